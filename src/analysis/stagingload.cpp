// Loading of the staging tables through the SQLite handle of the Qt connection: a file may
// carry a million links, and binding through prepared statements of the engine itself keeps
// the load within seconds. Statement texts still come from the table definitions only.
#include "analysis/stagingload.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QSqlDriver>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

namespace paveno::analysis {
namespace {

sqlite3* handleOf(const QSqlDatabase& db) {
  const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
  if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0) {
    sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
    if (h) return h;
  }
  throw store::DatabaseError(QStringLiteral("A conexão do banco de dados não é SQLite."));
}

[[noreturn]] void falhaSqlite(sqlite3* h, const QString& sql, const char* onde) {
  throw store::StorageError({{sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h))}}, sql,
                            QString::fromLatin1(onde));
}

void executar(sqlite3* h, const QString& sql, const char* onde) {
  if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) falhaSqlite(h, sql, onde);
}

// One prepared statement, reset after each step.
class Comando {
 public:
  Comando(sqlite3* h, QString sql) : h_(h), sql_(std::move(sql)) {
    const QByteArray utf8 = sql_.toUtf8();
    if (sqlite3_prepare_v2(h_, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK) {
      falhaSqlite(h_, sql_, "CargaTemporaria");
    }
  }
  ~Comando() { sqlite3_finalize(stmt_); }
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;

  // Texts are bound as texts, never NULL; booleans as 0/1. Texts go in as UTF-8, the
  // database's own encoding, so that the engine does not convert every value.
  void ligar(int i, const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) {
      if (sqlite3_bind_int(stmt_, i, v.toBool() ? 1 : 0) != SQLITE_OK) falhaSqlite(h_, sql_, "CargaTemporaria");
      return;
    }
    if (v.typeId() == QMetaType::QString) {
      ligar(i, *static_cast<const QString*>(v.constData()));
    } else {
      ligar(i, v.toString());
    }
  }
  void ligar(int i, QStringView s) {
    // One buffer per parameter, kept until the statement runs: the engine reads the bytes in
    // place instead of copying every value.
    if (i > int(utf8_.size())) utf8_.resize(size_t(i));
    QByteArray& b = utf8_[size_t(i - 1)];
    b.resize(s.size() * 3 + 1);
    char* p = b.data();
    bool ascii = true;
    for (const QChar c : s) {
      if (c.unicode() >= 0x80) {
        ascii = false;
        break;
      }
      *p++ = char(c.unicode());
    }
    if (!ascii) {
      b = s.toUtf8();
      p = b.data() + b.size();
    }
    if (sqlite3_bind_text(stmt_, i, b.constData(), int(p - b.constData()), SQLITE_STATIC) != SQLITE_OK) {
      falhaSqlite(h_, sql_, "CargaTemporaria");
    }
  }
  void ligar(int i, const QString& s) { ligar(i, QStringView(s)); }
  void ligar(int i, qint64 n) {
    if (sqlite3_bind_int64(stmt_, i, n) != SQLITE_OK) falhaSqlite(h_, sql_, "CargaTemporaria");
  }
  void ligarLinha(const QVariantList& linha) {
    for (qsizetype i = 0; i < linha.size(); ++i) ligar(int(i + 1), linha[i]);
  }
  // Runs the statement; true when it produced a row (read it before the next call).
  bool passo() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE) falhaSqlite(h_, sql_, "CargaTemporaria");
    return false;
  }
  QString texto(int coluna) const {
    const void* p = sqlite3_column_text16(stmt_, coluna);
    const int n = sqlite3_column_bytes16(stmt_, coluna);
    return p ? QString(static_cast<const QChar*>(p), n / 2) : QString();
  }
  void encerrar() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3* h_;
  QString sql_;
  sqlite3_stmt* stmt_ = nullptr;
  std::vector<QByteArray> utf8_;
};

QString nome(const store::TableDef& t) { return store::quoted(QLatin1StringView(t.name)); }

QString listaCampos(std::initializer_list<const char*> campos) {
  QStringList l;
  for (const char* c : campos) l << store::quoted(QLatin1StringView(c));
  return l.join(QLatin1Char(','));
}

}  // namespace

struct CargaTemporaria::Comandos {
  explicit Comandos(sqlite3* h)
      : responsavel(h, store::insertSql(store::te8Resp())),
        estabelecimento(h, store::insertSql(store::te8Emp())),
        vinculo(h, store::insertSql(store::te8Vinc())),
        contadores(h, QStringLiteral("UPDATE ") + nome(store::te8Emp()) +
                          QStringLiteral(" SET \"NuVinculosEstabelecimento\" = ?, \"NuEstrangeirosEstabelec\" = ? "
                                         "WHERE rowid = ?")),
        pesquisa(
            h, QStringLiteral("UPDATE ") + nome(store::te8Resp()) + QStringLiteral(" SET \"NuRespostaPesquisa\" = ?")),
        procura(h, QStringLiteral("SELECT \"NuSequencialRegistro\", \"InVetuNegEstabelecimento\" FROM ") +
                       nome(store::te8Emp()) +
                       QStringLiteral(" WHERE \"AnBase\" = ? AND \"CoCgcCeiEstabelecimento\" = ? AND "
                                      "\"NuPrefixoEstabelecimento\" = ? LIMIT 1")) {}
  Comando responsavel, estabelecimento, vinculo, contadores, pesquisa, procura;
};

CargaTemporaria::CargaTemporaria(QSqlDatabase db, int linhasPorTransacao)
    : db_(std::move(db)), linhasPorTransacao_(qMax(1, linhasPorTransacao)) {}

CargaTemporaria::~CargaTemporaria() {
  finalizarComandos();
  if (transacaoAberta_) sqlite3_exec(handleOf(db_), "ROLLBACK", nullptr, nullptr, nullptr);
}

void CargaTemporaria::finalizarComandos() { comandos_.reset(); }

void CargaTemporaria::apagarTabelas(const QSqlDatabase& db) {
  store::Transaction tx(db);
  for (const store::TableDef* t : {&store::te8Resp(), &store::te8Emp(), &store::te8Vinc()}) {
    store::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + nome(*t), {}, "CargaTemporaria::apagarTabelas");
  }
  tx.commit();
}

void CargaTemporaria::iniciar() {
  sqlite3* h = handleOf(db_);
  finalizarComandos();
  executar(h, QStringLiteral("BEGIN"), "CargaTemporaria::iniciar");
  transacaoAberta_ = true;
  for (const store::TableDef* t : {&store::te8Resp(), &store::te8Emp(), &store::te8Vinc()}) {
    executar(h, QStringLiteral("DROP TABLE IF EXISTS ") + nome(*t), "CargaTemporaria::iniciar");
    executar(h, store::createTableSql(*t), "CargaTemporaria::iniciar");
  }
  // Te8Emp takes the primary index of BD8Emp; the analyser refuses a repeated establishment
  // before it is written, so the index can stay unique.
  executar(h,
           QStringLiteral("CREATE UNIQUE INDEX \"Te8Emp_Main\" ON ") + nome(store::te8Emp()) + QStringLiteral(" (") +
               listaCampos({"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento"}) + QLatin1Char(')'),
           "CargaTemporaria::iniciar");
  // Files from other software may repeat a link, so this one is not unique.
  executar(h,
           QStringLiteral("CREATE INDEX \"Te8Vinc_Main\" ON ") + nome(store::te8Vinc()) + QStringLiteral(" (") +
               listaCampos({"AnBase", "CoCgcCeiEstabelecimento", "NuPrefixoEstabelecimento", "CoPisPasepEmpregado",
                            "DaAdmissaoEmpregado", "NoEmpregado", "NuSequencialRegistro"}) +
               QLatin1Char(')'),
           "CargaTemporaria::iniciar");
  comandos_ = std::make_unique<Comandos>(h);
  linhasNaTransacao_ = 0;
}

void CargaTemporaria::concluir() {
  finalizarComandos();
  if (transacaoAberta_) {
    sqlite3* h = handleOf(db_);
    executar(h, QStringLiteral("COMMIT"), "CargaTemporaria::concluir");
    transacaoAberta_ = false;
  }
}

void CargaTemporaria::descartar() {
  finalizarComandos();
  if (transacaoAberta_) {
    sqlite3_exec(handleOf(db_), "ROLLBACK", nullptr, nullptr, nullptr);
    transacaoAberta_ = false;
  }
  apagarTabelas(db_);
}

void CargaTemporaria::contarLinha() {
  if (++linhasNaTransacao_ < linhasPorTransacao_) return;
  sqlite3* h = handleOf(db_);
  executar(h, QStringLiteral("COMMIT"), "CargaTemporaria");
  transacaoAberta_ = false;
  executar(h, QStringLiteral("BEGIN"), "CargaTemporaria");
  transacaoAberta_ = true;
  linhasNaTransacao_ = 0;
}

void CargaTemporaria::gravarResponsavel(const QVariantList& linha) {
  comandos_->responsavel.ligarLinha(linha);
  comandos_->responsavel.passo();
  contarLinha();
}

qint64 CargaTemporaria::gravarEstabelecimento(const QVariantList& linha) {
  comandos_->estabelecimento.ligarLinha(linha);
  comandos_->estabelecimento.passo();
  const qint64 id = sqlite3_last_insert_rowid(handleOf(db_));
  contarLinha();
  return id;
}

void CargaTemporaria::gravarContadores(qint64 estabelecimento, const QString& vinculos, const QString& estrangeiros) {
  Comando& c = comandos_->contadores;
  c.ligar(1, vinculos);
  c.ligar(2, estrangeiros);
  c.ligar(3, estabelecimento);
  c.passo();
}

void CargaTemporaria::gravarVinculo(const QVariantList& linha) {
  comandos_->vinculo.ligarLinha(linha);
  comandos_->vinculo.passo();
  contarLinha();
}

void CargaTemporaria::gravarPesquisa(const QString& resposta) {
  comandos_->pesquisa.ligar(1, resposta);
  comandos_->pesquisa.passo();
}

std::optional<EstabelecimentoCarregado> CargaTemporaria::procurarEstabelecimento(const QString& anBase,
                                                                                 const QString& inscricao,
                                                                                 const QString& prefixo) {
  Comando& c = comandos_->procura;
  c.ligar(1, anBase);
  c.ligar(2, inscricao);
  c.ligar(3, prefixo);
  std::optional<EstabelecimentoCarregado> r;
  if (c.passo()) {
    r = EstabelecimentoCarregado{c.texto(0), c.texto(1)};
    c.encerrar();
  }
  return r;
}

}  // namespace paveno::analysis
