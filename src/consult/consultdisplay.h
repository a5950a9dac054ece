// What the consultation screens share: how stored values are shown, the grids over the staging
// tables and the pages of contributions. Only the consultation's own files include it.
#pragma once

#include "consult/consultscreens.h"
#include "store/codenames.h"
#include "store/fielddisplay.h"
#include "store/record.h"
#include "store/referencedata.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>

class QTableView;

namespace paveno::consult {

// --- display rules (stored values are shown by their field's kind: store/fielddisplay.h) ---
// A link amount: the consultation shows an amount the file left empty as the nine
// zeros of an empty field; any other by its kind (centavos, "1.917,30").
QString valor(const QString& stored);
QString comNome(const QString& codigo, const QString& nome);
// "(61)3222-3333": each part only when given.
QString telefone(const QString& ddd, const QString& numero);
QString porte(const store::Record& r);

std::optional<store::Record> porRowid(const QSqlDatabase& db, const store::TableDef& t, qint64 rowid);

// A query model whose columns are shown through their own formatting.
class FormattedModel : public QSqlQueryModel {
 public:
  using Format = std::function<QString(const QSqlRecord&, int column)>;
  FormattedModel(Format format, QObject* parent) : QSqlQueryModel(parent), format_(std::move(format)) {}
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QSqlQueryModel::data(index, role);
    return format_(record(index.row()), index.column());
  }

 private:
  Format format_;
};

// A grid reads its rows as it scrolls, so its query must be able to move back: the store's
// queries are forward-only. Values are bound by name.
QSqlQuery consultaDaGrade(const QSqlDatabase& db, const QString& sql, const QList<QPair<QString, QString>>& valores);
QTableView* grade(QWidget* parent);
// The description of a coded field's code in its reference list; empty when the list lacks it.
template <store::TableFamily F>
QString referencia(const validation::ReferenceLookup& ref, store::Field<F> campo, const QString& codigo) {
  const store::CodeNames nomes = store::codeNames(campo);
  const auto row = ref.find(nomes.table, codigo);
  return row ? row->value(nomes.column) : QString();
}

// The CNPJ and the amount of each union contribution, a pair of lines per contribution.
template <class FieldId>
void addContribuicoes(DetailPage* page,
                      std::initializer_list<std::tuple<const char*, FieldId, FieldId>> contribuicoes) {
  for (const auto& [titulo, cnpjCampo, valorCampo] : contribuicoes) {
    const FieldId c = cnpjCampo;
    const FieldId va = valorCampo;
    page->add(QStringLiteral("CNPJ ") + QString::fromUtf8(titulo),
              [c](const store::Record& r) -> QString { return store::displayValue(r, c); });
    page->add(QStringLiteral("Valor ") + QString::fromUtf8(titulo),
              [va](const store::Record& r) -> QString { return valor(r.value(va)); });
  }
}

}  // namespace paveno::consult
