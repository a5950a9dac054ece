// What every report builder receives from the engine, and the builders themselves (one per
// report of the catalogue, each in a file of its own). Internal to src/reports.
#pragma once

#include "app/messages.h"
#include "reports/report.h"
#include "reports/selecao.h"
#include "store/schema.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <memory>

namespace paveno::reports::detail {

struct Fontes {
  QSqlDatabase db;
  const app::MessageCatalogue* catalogo = nullptr;
  QHash<QString, QString> parametros;
  SelecaoImpressao selecao;  // qrConsulta
  QString tipoErro;          // quErros: "err" or "war"

  QString parametro(const QString& nome) const { return parametros.value(nome); }
  // The catalogue text of a code; a code the catalogue lacks is named, never printed blank.
  QString textoMensagem(const QString& codigo) const;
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
};

// The files of the protocol tables (quProtocolo), one NuDisquete each, and the identification
// row of one of them: the protocol and the label both print per file.
QStringList arquivosDoProtocolo(const QSqlDatabase& db);
Linha identificacao(const QSqlDatabase& db, const QString& disco);

// A line "Label: value" pairs joined by two spaces, skipping nothing: an empty value still shows
// its label so the reader sees it was blank.
QString pares(std::initializer_list<std::pair<QString, QString>> itens);
// The page header from the parameters: "Versao" (the program's version when the caller sets
// none, as for the receipt) and the base year parameter the report takes.
ReportHeader cabecalho(const Fontes& f, const QString& parametroAno, const QString& titulo,
                       const QString& subtitulo = {});

std::unique_ptr<Report> relatorioDeclaracao(const Fontes& f, TipoRelatorio tipo);
std::unique_ptr<Report> cartela(const Fontes& f);
std::unique_ptr<Report> rptErros(const Fontes& f);
std::unique_ptr<Report> rptErrosEstrutura(const Fontes& f);
std::unique_ptr<Report> rptImportacao(const Fontes& f);
std::unique_ptr<Report> rptProtocolo(const Fontes& f);
std::unique_ptr<Report> rptEtiqueta(const Fontes& f);
std::unique_ptr<Report> transmissao(const Fontes& f);

}  // namespace paveno::reports::detail
