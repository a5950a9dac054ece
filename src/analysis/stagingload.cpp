// Loading of the staging tables through prepared statements on the engine's own handle under the
// Qt connection (store::Statement), the links through the engine's bulk load (store::BulkInsert:
// COPY on the office server): a file may carry a million links, and binding straight into the
// engine keeps the load within seconds. Statement texts still come from the table definitions
// only.
#include "analysis/stagingload.h"

#include "store/bulkinsert.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"

#include <QStringList>

namespace paveno::analysis {
namespace {

QString nome(const store::TableDef& t) { return store::quoted(QLatin1StringView(t.name)); }

}  // namespace

struct StagingLoad::Comandos {
  explicit Comandos(const QSqlDatabase& db)
      : responsavel(db, store::insertSql(store::te8Resp())),
        estabelecimento(db, store::insertSql(store::te8Emp())),
        vinculo(db, QLatin1StringView(store::te8Vinc().name), store::te8Vinc().fieldNames()),
        contadores(db, QStringLiteral("UPDATE ") + nome(store::te8Emp()) +
                           QStringLiteral(" SET \"NuVinculosEstabelecimento\" = ?, \"NuEstrangeirosEstabelec\" = ? "
                                          "WHERE rowid = ?")),
        pesquisa(
            db, QStringLiteral("UPDATE ") + nome(store::te8Resp()) + QStringLiteral(" SET \"NuRespostaPesquisa\" = ?")),
        procura(db, QStringLiteral("SELECT \"NuSequencialRegistro\", \"InVetuNegEstabelecimento\" FROM ") +
                        nome(store::te8Emp()) +
                        QStringLiteral(" WHERE \"AnBase\" = ? AND \"CoCgcCeiEstabelecimento\" = ? AND "
                                       "\"NuPrefixoEstabelecimento\" = ? LIMIT 1")) {}
  store::Statement responsavel, estabelecimento;
  // Nothing reads the links back while the file loads: they reach the table in batches, before
  // each commit.
  store::BulkInsert vinculo;
  store::Statement contadores, pesquisa, procura;
};

StagingLoad::StagingLoad(QSqlDatabase db, int linhasPorTransacao)
    : db_(std::move(db)), linhasPorTransacao_(qMax(1, linhasPorTransacao)) {}

StagingLoad::~StagingLoad() {
  // The statements go before the transaction they ran in is rolled back.
  finalizarComandos();
  transacao_.reset();
}

void StagingLoad::finalizarComandos() { comandos_.reset(); }

namespace {

// Present while a load is under way: created in its first transaction, dropped in its last. A
// run killed in between (the load commits every so many rows) leaves it behind with half a file
// in the staging tables.
const QString kCargaEmCurso = QStringLiteral("\"Te8Carga\"");

}  // namespace

void StagingLoad::dropTables(const QSqlDatabase& db) {
  store::Transaction tx(db);
  for (const store::TableDef* t : {&store::te8Resp(), &store::te8Emp(), &store::te8Vinc()}) {
    store::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + nome(*t));
  }
  store::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + kCargaEmCurso);
  const bool durable = tx.outermost();
  tx.commit();
  if (durable) store::reclaimFreePages(db);
}

bool StagingLoad::dropInterruptedLoad(const QSqlDatabase& db) {
  if (!store::tableExists(db, QStringLiteral("Te8Carga"))) return false;
  dropTables(db);
  return true;
}

void StagingLoad::begin() {
  finalizarComandos();
  transacao_.reset();
  transacao_ = std::make_unique<store::Transaction>(db_);
  // Diverted links belong to the caller's transaction: a load on its own commits every so many
  // rows, and would leave half an import in the declaration.
  if (transacao_->outermost()) desvio_ = nullptr;
  for (const store::TableDef* t : {&store::te8Resp(), &store::te8Emp(), &store::te8Vinc()}) {
    store::run(db_, QStringLiteral("DROP TABLE IF EXISTS ") + nome(*t));
    store::createTable(db_, *t);
  }
  // Te8Emp takes the primary index of BD8Emp; the analyser refuses a repeated establishment
  // before it is written, so the index can stay unique.
  QStringList chaveEmp;
  for (const char* c : store::bd8Emp().primaryKey) chaveEmp << store::quoted(QLatin1StringView(c));
  store::run(db_, QStringLiteral("CREATE UNIQUE INDEX \"Te8Emp_Main\" ON ") + nome(store::te8Emp()) +
                      QStringLiteral(" (") + chaveEmp.join(QLatin1Char(',')) + QLatin1Char(')'));
  store::run(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kCargaEmCurso + QStringLiteral(" (x INTEGER)"));
  comandos_ = std::make_unique<Comandos>(db_);
  linhasNaTransacao_ = 0;
}

void StagingLoad::finish() {
  if (transacao_ && comandos_) comandos_->vinculo.flush();
  finalizarComandos();
  if (transacao_) {
    // The links' key index, made once every row is in: built from the sorted rows it costs less
    // than kept up row by row. The consistency run and the writer find it by its columns.
    store::ensureKeyIndex(db_, store::te8Vinc(), store::linkKey());
    store::run(db_, QStringLiteral("DROP TABLE IF EXISTS ") + kCargaEmCurso);
    const bool durable = transacao_->outermost();
    transacao_->commit();
    transacao_.reset();
    // What the previous file's tables held beyond this one's goes back to the file system.
    if (durable) store::reclaimFreePages(db_);
  }
}

void StagingLoad::discard() {
  finalizarComandos();
  transacao_.reset();
  dropTables(db_);
}

void StagingLoad::contarLinha() {
  if (++linhasNaTransacao_ < linhasPorTransacao_) return;
  linhasNaTransacao_ = 0;
  // Inside a caller's transaction a commit here would only end a savepoint: nothing becomes
  // durable and the log cannot be checkpointed before the caller commits, so the load simply
  // stays in that one transaction.
  if (!transacao_->outermost()) return;
  comandos_->vinculo.flush();
  transacao_->commit();
  transacao_.reset();
  transacao_ = std::make_unique<store::Transaction>(db_);
}

void StagingLoad::storeResponsible(const QVariantList& linha) {
  comandos_->responsavel.bindRow(linha);
  comandos_->responsavel.execute();
  contarLinha();
}

qint64 StagingLoad::storeEstablishment(const QVariantList& linha) {
  desviando_ = desvio_ && desvio_->divert(linha);
  comandos_->estabelecimento.bindRow(linha);
  comandos_->estabelecimento.execute();
  const qint64 id = comandos_->estabelecimento.lastInsertRowId();
  contarLinha();
  return id;
}

void StagingLoad::storeCounters(qint64 estabelecimento, const QString& vinculos, const QString& estrangeiros) {
  store::Statement& c = comandos_->contadores;
  c.bind(1, vinculos);
  c.bind(2, estrangeiros);
  c.bindInt(3, estabelecimento);
  c.execute();
}

void StagingLoad::storeLink(const QVariantList& linha) {
  if (desviando_) {
    desvio_->takeLink(linha);
    contarLinha();
    return;
  }
  comandos_->vinculo.bindRow(linha);
  comandos_->vinculo.add();
  contarLinha();
}

void StagingLoad::storeSurvey(const QString& resposta) {
  comandos_->pesquisa.bind(1, resposta);
  comandos_->pesquisa.execute();
}

std::optional<LoadedEstablishment> StagingLoad::findEstablishment(const QString& anBase, const QString& inscricao,
                                                                  const QString& prefixo) {
  store::Statement& c = comandos_->procura;
  c.bind(1, anBase);
  c.bind(2, inscricao);
  c.bind(3, prefixo);
  std::optional<LoadedEstablishment> r;
  if (c.step()) {
    r = LoadedEstablishment{c.text(0), c.text(1)};
    c.reset();
  }
  return r;
}

}  // namespace paveno::analysis
