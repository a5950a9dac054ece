// The staging tables Te8Resp, Te8Emp and Te8Vinc as the analyser fills them: created empty
// from the one definition of their declaration twins, loaded through prepared statements in a
// few large transactions, dropped again when the analysis does not succeed.
//
// On its own the load commits every kRowsPerTransaction rows. Inside a transaction the caller
// opened (an import that wraps analysis, load and merge in one) it is one savepoint instead:
// finish hands the rows to the caller's transaction, discard undoes only the load.
#pragma once

#include "analysis/loadtarget.h"
#include "store/database.h"

#include <QSqlDatabase>

#include <memory>

namespace paveno::analysis {

// Takes the links of some establishments instead of the staging table: an import that knows its
// choice before the file is read writes them where they end up, so they are not written twice.
// It runs inside the load's transaction, so whatever undoes the load undoes its rows too.
class LinkDiversion {
 public:
  virtual ~LinkDiversion() = default;
  // Each establishment as loaded (te8Emp() order): true when its links go to takeLink.
  virtual bool divert(const QVariantList& establishment) = 0;
  virtual void takeLink(const QVariantList& link) = 0;  // te8Vinc() order
};

class StagingLoad : public LoadTarget {
 public:
  // Rows per transaction: large enough that a commit is rare, small enough that the
  // write-ahead log is checkpointed while a big file loads (when the load is no part of a
  // larger transaction).
  static constexpr int kRowsPerTransaction = 50000;

  explicit StagingLoad(QSqlDatabase db, int linhasPorTransacao = kRowsPerTransaction);
  ~StagingLoad() override;  // rolls back what was not concluded

  // Set before begin; may be null (every link goes to Te8Vinc).
  void setDiversion(LinkDiversion* desvio) { desvio_ = desvio; }

  // Drops and recreates the three tables empty, Te8Emp with the index of BD8Emp, then opens the
  // first transaction.
  void begin();
  // Gives Te8Vinc its key index and commits what was loaded (into the caller's transaction, if
  // any).
  void finish();
  void discard();  // rolls back and drops the three tables

  // Drops the three staging tables (after a fault, an interruption or a failed copy).
  static void dropTables(const QSqlDatabase& db);
  // Drops what a load killed half-way left in the staging tables; true when there was one.
  static bool dropInterruptedLoad(const QSqlDatabase& db);

  void storeResponsible(const QVariantList& linha) override;
  qint64 storeEstablishment(const QVariantList& linha) override;
  void storeCounters(qint64 estabelecimento, const QString& vinculos, const QString& estrangeiros) override;
  void storeLink(const QVariantList& linha) override;
  void storeSurvey(const QString& resposta) override;
  std::optional<LoadedEstablishment> findEstablishment(const QString& anBase, const QString& inscricao,
                                                       const QString& prefixo) override;

 private:
  struct Comandos;
  void contarLinha();
  void finalizarComandos();

  QSqlDatabase db_;
  int linhasPorTransacao_;
  int linhasNaTransacao_ = 0;
  std::unique_ptr<store::Transaction> transacao_;
  std::unique_ptr<Comandos> comandos_;
  LinkDiversion* desvio_ = nullptr;
  bool desviando_ = false;  // the current establishment's links go to desvio_
};

}  // namespace paveno::analysis
