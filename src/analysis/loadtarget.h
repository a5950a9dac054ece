// Where the structure analyser puts what it reads: the staging tables in the program, an
// in-memory stand-in in the fuzz target. Rows are in the field order of the table definitions.
#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace paveno::analysis {

// What the analyser needs to know of an establishment loaded earlier from the same file.
struct EstabelecimentoCarregado {
  QString NuSequencialRegistro;
  QString InVetuNegEstabelecimento;
};

class DestinoCarga {
 public:
  virtual ~DestinoCarga() = default;
  virtual void gravarResponsavel(const QVariantList& linha) = 0;  // te8Resp() order
  // Returns a handle with which the establishment's counters are stored later.
  virtual qint64 gravarEstabelecimento(const QVariantList& linha) = 0;  // te8Emp() order
  virtual void gravarContadores(qint64 estabelecimento, const QString& vinculos, const QString& estrangeiros) = 0;
  virtual void gravarVinculo(const QVariantList& linha) = 0;  // te8Vinc() order
  virtual void gravarPesquisa(const QString& resposta) = 0;   // NuRespostaPesquisa of the responsible row
  virtual std::optional<EstabelecimentoCarregado> procurarEstabelecimento(const QString& anBase,
                                                                          const QString& inscricao,
                                                                          const QString& prefixo) = 0;
};

}  // namespace paveno::analysis
