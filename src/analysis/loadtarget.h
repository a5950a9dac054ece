// Where the structure analyser puts what it reads: the staging tables in the program, an
// in-memory stand-in in the fuzz target. Rows are in the field order of the table definitions.
#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace paveno::analysis {

// What the analyser needs to know of an establishment loaded earlier from the same file.
struct LoadedEstablishment {
  QString NuSequencialRegistro;
  QString InVetuNegEstabelecimento;
};

class LoadTarget {
 public:
  virtual ~LoadTarget() = default;
  virtual void storeResponsible(const QVariantList& linha) = 0;  // te8Resp() order
  // Returns a handle with which the establishment's counters are stored later.
  virtual qint64 storeEstablishment(const QVariantList& linha) = 0;  // te8Emp() order
  virtual void storeCounters(qint64 estabelecimento, const QString& vinculos, const QString& estrangeiros) = 0;
  virtual void storeLink(const QVariantList& linha) = 0;  // te8Vinc() order
  virtual void storeSurvey(const QString& resposta) = 0;  // NuRespostaPesquisa of the responsible row
  virtual std::optional<LoadedEstablishment> findEstablishment(const QString& anBase, const QString& inscricao,
                                                               const QString& prefixo) = 0;
};

}  // namespace paveno::analysis
