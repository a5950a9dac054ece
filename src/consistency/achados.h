// Recording of findings: one te8errwa row per field that takes part in a fault, each row carrying
// the identification of the record being checked, the running number and the severity.
#pragma once

#include "consistency/linha.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <memory>

namespace paveno::store {
class BulkInsert;
}

namespace paveno::consistency {

enum class Gravidade { Erro, Aviso };

// One field of a finding: the value shown and the label code whose text names the field. A
// field of the tables gives the label its definition declares (store::label).
struct Campo {
  constexpr Campo(QStringView v, QStringView r) : valor(v), rotulo(r) {}
  template <store::TableFamily F>
  constexpr Campo(QStringView v, store::Field<F> campo) : valor(v), rotulo(store::label(campo)) {}

  QStringView valor;
  QStringView rotulo;
};

class Achados {
 public:
  // Creates te8errwa; the run drops it again when nothing was recorded.
  explicit Achados(const QSqlDatabase& db);
  ~Achados();
  Achados(const Achados&) = delete;
  Achados& operator=(const Achados&) = delete;

  // Which record the following rows belong to.
  void responsavel();
  void estabelecimento(const LinhaEmp& est);
  void vinculo(const LinhaVinc& vin);  // kept by reference until the next call

  // One row per field, all with the same code.
  void grava(Gravidade gravidade, QStringView codigo, std::initializer_list<Campo> campos);
  // Every row recorded so far is in the table (on the office server rows are sent in batches);
  // rows recorded and not yet sent when the object goes are dropped with it.
  void termina();

  bool houveErro() const { return erro_; }
  bool houveAviso() const { return aviso_; }
  qint64 linhas() const { return sequencial_; }

 private:
  std::unique_ptr<store::BulkInsert> insere_;
  QStringView tipoRegistro_ = u"0";
  // The establishment's; null for the responsible record, and stored as NULL then.
  QString inscricao_, tipoInscricao_, prefixo_, razaoSocial_;
  const LinhaVinc* vinculo_ = nullptr;  // the link being checked; it outlives its rules
  qint64 sequencial_ = 0;
  bool erro_ = false;
  bool aviso_ = false;
};

}  // namespace paveno::consistency
