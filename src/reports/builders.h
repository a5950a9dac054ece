// What every report builder receives from the engine besides its parameters, and what the
// builders (one per report of the catalogue, each in a file of its own, declared with its
// registration in reports/registry.h) share. Internal to src/reports.
#pragma once

#include "base/messages.h"
#include "reports/registry.h"
#include "reports/report.h"
#include "store/fields.h"
#include "store/schema.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <memory>

namespace paveno::reports::detail {

struct Sources {
  QSqlDatabase db;
  const app::MessageCatalogue* catalogo = nullptr;
  QString titulo;  // the report's registered title

  // The catalogue text of a code; a code the catalogue lacks is named, never printed blank.
  QString messageText(const QString& codigo) const;
};

// A table's name for a statement: the definitions' own names, quoted.
inline QString tabela(const store::TableDef& t) { return store::quoted(QLatin1StringView(t.name)); }

// A row read by column name, case-insensitively, as the tables of other software may spell them.
struct Linha {
  QSqlRecord r;
  QString operator[](const char* nome) const {
    const int i = r.indexOf(QLatin1StringView(nome));
    return i < 0 ? QString() : r.value(i).toString();
  }
  // A column a table copies from a declaration table, by that table's field.
  template <store::TableFamily F>
  QString operator[](store::Field<F> campo) const {
    return (*this)[campo.name];
  }
};

// The files of the protocol tables (quProtocolo), one NuDisquete each, and the identification
// row of one of them: the protocol and the label both print per file.
QStringList arquivosDoProtocolo(const QSqlDatabase& db);
Linha identificacao(const QSqlDatabase& db, const QString& disco);

// A line "Label: value" pairs joined by two spaces, skipping nothing: an empty value still shows
// its label so the reader sees it was blank.
QString pares(std::initializer_list<std::pair<QString, QString>> itens);
// The page header: the version (the program's own when the caller gives none) and the base year.
ReportHeader cabecalho(const ParametrosBase& p, const QString& titulo, const QString& subtitulo = {});

}  // namespace paveno::reports::detail
