// SQLite access through Qt Sql.
#include "store/database.h"

#include "store/engine.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QUrl>

#include <fcntl.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace paveno::store {

QString functionName(const char* signature) {
  // The name ends where its parameter list begins; a lambda is named after the function that
  // holds it, whose parameter list comes first anyway.
  const QLatin1StringView s(signature ? signature : "");
  qsizetype end = s.indexOf(QLatin1Char('('));
  if (end < 0) end = s.size();
  const QLatin1StringView head = s.first(end);
  qsizetype begin = head.lastIndexOf(QLatin1StringView("::"));
  begin = begin < 0 ? 0 : begin + 2;
  const qsizetype space = head.lastIndexOf(QLatin1Char(' '));
  if (space + 1 > begin) begin = space + 1;
  return QString(head.sliced(begin));
}

StorageError::StorageError(QList<StorageErrorEntry> stack, QString statement, std::source_location location)
    : stack_(std::move(stack)),
      statement_(std::move(statement)),
      location_(location),
      where_(functionName(location.function_name())) {
  QString text = QStringLiteral("Storage error");
  for (const auto& e : stack_) {
    text += QStringLiteral(" [%1] %2").arg(e.state.isEmpty() ? QString::number(e.code) : e.state, e.description);
  }
  if (!where_.isEmpty()) {
    // The file by its own name: the folder it was built in says nothing to whoever reads this.
    const QString file = QString::fromUtf8(location_.file_name());
    text += QStringLiteral(" in ") + where_ + QStringLiteral(" (") +
            file.sliced(file.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1Char(':') + QString::number(location_.line()) +
            QLatin1Char(')');
  }
  if (!statement_.isEmpty()) text += QStringLiteral(": ") + statement_;
  what_ = text.toUtf8();
}

StorageErrorEntry serverErrorEntry(QByteArrayView state, QString description) {
  const QByteArray s = state.isEmpty() ? QByteArrayLiteral("XX000") : state.toByteArray();
  return {localCode(s), std::move(description), QString::fromLatin1(s)};
}

QString StorageError::engineCode() const {
  const QString s = state();
  return s.isEmpty() ? QStringLiteral("SQLite ") + QString::number(code()) : QStringLiteral("PostgreSQL ") + s;
}

namespace {

QString causeInWords(const StorageError& error) {
  const QString state = error.state();
  if (!state.isEmpty()) {
    if (state == u"53100") return QStringLiteral("não há espaço livre no disco do servidor do escritório");
    return {};
  }
  switch (error.code() & 0xff) {
    case SQLITE_FULL:
      return QStringLiteral("não há espaço livre no disco da pasta de dados");
    case SQLITE_READONLY:
      return QStringLiteral("o banco de dados não permite gravação");
    case SQLITE_IOERR:
      return QStringLiteral("o disco recusou uma leitura ou gravação");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return QStringLiteral("o arquivo do banco de dados está danificado");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return QStringLiteral("o banco de dados está ocupado por outra execução");
    default:
      return {};
  }
}

}  // namespace

QString describeFailure(const StorageError& error) {
  constexpr qsizetype kStatementShown = 120;
  const QString engine = error.stack().isEmpty() ? QString() : error.stack().last().description;
  const QString cause = causeInWords(error);
  QString text =
      cause.isEmpty() ? QString(engine + QStringLiteral(" (")) : QString(cause + QStringLiteral(" (") + engine + u"; ");
  text += error.engineCode();
  if (!error.where().isEmpty()) text += QStringLiteral(", em ") + error.where();
  text += QLatin1Char(')');
  if (!error.statement().isEmpty()) {
    QString statement = error.statement().simplified();
    if (statement.size() > kStatementShown) statement = statement.left(kStatementShown) + QStringLiteral("…");
    text += QStringLiteral("; comando: ") + statement;
  }
  return text;
}

DatabaseError::DatabaseError(QString message) : message_(std::move(message)), what_(message_.toUtf8()) {}

FolderNotWritable::FolderNotWritable(const QString& folder, const QString& detail)
    : DatabaseError(QStringLiteral("A pasta de dados %1 não permite gravação. O Paveno guarda a declaração nessa "
                                   "pasta: dê ao usuário permissão de gravar nela ou use outra pasta de dados.\n\n"
                                   "Detalhe técnico: %2")
                        .arg(QDir::toNativeSeparators(folder), detail)) {}

namespace {

// Proves the folder takes new files (SQLite writes its journal and shared-memory files beside the
// database) by creating one; the system's answer is the detail when it refuses.
void requireWritableFolder(const QString& path) {
  // A database in memory (":memory:", an empty name) or named by a URI has no folder of its own.
  if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:"))) return;
  const QString folder = QFileInfo(path).absolutePath();
  QTemporaryFile probe(folder + QStringLiteral("/.paveno-XXXXXX"));
  if (!probe.open()) throw FolderNotWritable(folder, probe.errorString());
  probe.close();
  if (QFileInfo::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
      throw FolderNotWritable(folder, path + QStringLiteral(": ") + file.errorString());
  }
}

// The declaration database is this run's alone while it is open (no other program may read or
// change its tables). SQLite's own locks are POSIX record locks, which the kernel drops for the
// whole process as soon as any descriptor of the file is closed: a file dialog that peeks into
// the file to guess its type, an icon lookup, a copy or a hash would silently hand the database
// to any other SQLite user, who would then take the write-ahead log for abandoned, checkpoint
// it and delete it under our feet. So the lock is held here instead, as an open-file-description
// lock on SQLite's own lock bytes, taken through a descriptor of our own: it lives until that
// descriptor is closed, whoever else opens and closes the file, and every SQLite peer sees it
// (its record locks conflict with it) and is refused with "database is locked". Our connection
// runs without locks of its own ("unix-none") in exclusive locking mode, which keeps the
// write-ahead log's index in memory, so it never touches the shared-memory file either.
#if defined(F_OFD_SETLK)
constexpr bool kOwnLock = true;
#else
constexpr bool kOwnLock = true;
#endif
constexpr off_t kSqliteLockStart = 0x40000000;  // SQLite's PENDING byte, then RESERVED and SHARED
constexpr off_t kSqliteLockLength = 512;

struct HeldDatabase {
  dev_t device = 0;
  ino_t inode = 0;
  int descriptor = -1;
  QString connection;
};

std::vector<HeldDatabase>& heldDatabases() {
  static std::vector<HeldDatabase> held;
  return held;
}

// The connection of this run that holds the file, or an empty name.
QString holderOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  for (const HeldDatabase& h : heldDatabases()) {
    if (h.device == st.st_dev && h.inode == st.st_ino) return h.connection;
  }
  return {};
}

void releaseHeld(const QString& connection) {
  auto& held = heldDatabases();
  for (auto it = held.begin(); it != held.end(); ++it) {
    if (it->connection == connection) {
      ::close(it->descriptor);
      held.erase(it);
      return;
    }
  }
}

QString inUseText(const QString& path) {
  return QStringLiteral(
             "O arquivo %1 está em uso por outra execução do Paveno ou por outro programa; feche-o e "
             "tente novamente.")
      .arg(QDir::toNativeSeparators(path));
}

// Takes the lock for connection; throws DatabaseError when another process holds the file.
void holdDatabase(const QString& path, const QString& connection) {
#if defined(F_OFD_SETLK)
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    throw DatabaseError(
        QStringLiteral("Não foi possível abrir %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSqliteLockStart;
  lock.l_len = kSqliteLockLength;
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EAGAIN || error == EACCES) throw DatabaseError(inUseText(path));
    throw DatabaseError(QStringLiteral("Não foi possível reservar %1 para esta execução: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(error))));
  }
  // Every other connection that has the file open in write-ahead mode keeps a shared lock on it,
  // which this lock excludes: so no one is using a shared-memory file beside it. One found here
  // is what a read-only opening (the folder's checks) left, since such a connection cannot remove
  // it; this run uses none, and the next connection that wants one makes it anew.
  ::unlink(QFile::encodeName(path + QStringLiteral("-shm")).constData());
  struct stat st {};
  ::fstat(fd, &st);
  heldDatabases().push_back({st.st_dev, st.st_ino, fd, connection});
#else
  (void)path;
  (void)connection;
#endif
}

bool isPlainPath(const QString& path) {
  return !path.isEmpty() && !path.startsWith(QLatin1Char(':')) && !path.startsWith(QLatin1String("file:"));
}

// A read-only connection to a file in write-ahead mode makes the shared-memory file (and an empty
// log) beside it, and cannot remove them when it closes; a run that only looked at the folder
// (the folder's checks of a command refused for its arguments) would leave them behind. Once it
// is closed they are removed under the same lock holdDatabase takes: granted, it proves that no
// connection of any process has the file open in write-ahead mode (each keeps a shared lock it
// excludes), so nothing is using them. A log with frames in it is a dead writer's work and stays
// for the next writer to recover. Skipped while another connection of this run has the file
// open: closing a descriptor of the file would drop that connection's own record locks.
void removeLeftoversOfReading(const QString& path) {
#if defined(F_OFD_SETLK)
  const QByteArray shm = QFile::encodeName(path + QStringLiteral("-shm"));
  const QByteArray wal = QFile::encodeName(path + QStringLiteral("-wal"));
  struct stat st {};
  if (::stat(shm.constData(), &st) != 0) return;
  if (!holderOf(path).isEmpty()) return;
  for (const QString& name : QSqlDatabase::connectionNames()) {
    const QSqlDatabase other = QSqlDatabase::database(name, false);
    if (other.isOpen() && other.databaseName() == path) return;
  }
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;  // a file this run may not write keeps them: it could not have removed them either
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSqliteLockStart;
  lock.l_len = kSqliteLockLength;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
    ::unlink(shm.constData());
    if (::stat(wal.constData(), &st) == 0 && st.st_size == 0) ::unlink(wal.constData());
  }
  ::close(fd);
#else
  (void)path;
#endif
}

}  // namespace

StorageError storageError(const QSqlError& error, const QString& statement, std::source_location where) {
  bool ok = false;
  int code = error.nativeErrorCode().toInt(&ok);
  QString state;
  // The server's native code is its five-character error state.
  if (error.driverText().contains(QLatin1String("PSQL")) || error.nativeErrorCode().size() == 5) {
    state = error.nativeErrorCode().isEmpty() ? QStringLiteral("XX000") : error.nativeErrorCode();
    code = localCode(state.toLatin1());
    ok = true;
  }
  if (!ok) code = SQLITE_ERROR;
  QList<StorageErrorEntry> stack;
  QString description = error.databaseText();
  if (description.isEmpty()) description = error.driverText();
  if (description.isEmpty()) description = QString::fromUtf8(sqlite3_errstr(code));
  stack.append({code, description, state});
  return StorageError(stack, statement, where);
}

QSqlDatabase openDatabase(const QString& path, const QString& connectionName, bool readOnly) {
  if (QSqlDatabase::contains(connectionName)) closeDatabase(connectionName);
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
    throw DatabaseError(QStringLiteral("O driver SQLite do Qt não está instalado."));
  }
  if (readOnly && !QFileInfo::exists(path)) {
    throw DatabaseError(QStringLiteral("Arquivo de dados não encontrado: %1").arg(path));
  }
  // A file this run already holds is reached through the connection that holds it: a second
  // connection would keep its own view of the write-ahead log.
  if (isPlainPath(path)) {
    const QString holder = holderOf(path);
    if (!holder.isEmpty()) return QSqlDatabase::database(holder, false);
  }
  if (readOnly) recoverInterruptedChange(path);
  if (!readOnly) requireWritableFolder(path);
  const bool own = kOwnLock && !readOnly && isPlainPath(path);
  if (own) holdDatabase(path, connectionName);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
  // A busy table waits a little before failing: another copy may be finishing a write.
  QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000");
  if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
  if (own) {
    db.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
                       QStringLiteral("?vfs=unix-none"));
    options += QStringLiteral(";QSQLITE_OPEN_URI");
  } else {
    db.setDatabaseName(path);
  }
  db.setConnectOptions(options);
  const auto fail = [&](const QString& message) {
    if (db.isOpen()) db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    releaseHeld(connectionName);
    throw DatabaseError(message);
  };
  if (!db.open()) fail(QStringLiteral("Não foi possível abrir %1: %2").arg(path, db.lastError().text()));
  // Reading the schema proves the file is a database and not something else with its name.
  QString probeError;
  int probeCode = 0;
  {
    QSqlQuery probe(db);
    // Before the first read: the write-ahead log's index then stays in this connection's memory.
    if (own && !probe.exec(QStringLiteral("pragma locking_mode=EXCLUSIVE"))) probeError = probe.lastError().text();
    if (probeError.isEmpty() && !probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
      probeError = probe.lastError().text();
      probeCode = probe.lastError().nativeErrorCode().toInt() & 0xff;
    }
  }
  if (probeCode == SQLITE_BUSY || probeCode == SQLITE_LOCKED) fail(inUseText(path));
  if (!probeError.isEmpty()) fail(QStringLiteral("%1 não é um banco de dados válido: %2").arg(path, probeError));
  if (!readOnly) {
    run(db, QStringLiteral("pragma journal_mode=WAL")).finish();
    run(db, QStringLiteral("pragma synchronous=NORMAL")).finish();
  }
  return db;
}

void recoverInterruptedChange(const QString& path) {
  const QString journal = path + QStringLiteral("-journal");
  if (QFileInfo(journal).size() <= 0) return;
  // SQLite rolls a hot journal back on the first read of a connection that may write; a journal
  // that belongs to a live transaction of another run is left to it (its lock says so).
  ::sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(handle, 2000);
    rc = sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
  }
  const QString cause = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
  sqlite3_close(handle);
  if (rc != SQLITE_OK) {
    throw DatabaseError(QStringLiteral("%1 ficou com uma alteração interrompida (%2) que não pôde ser desfeita: %3")
                            .arg(path, journal, cause));
  }
}

void closeDatabase(const QString& connectionName) {
  QString readPath;
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE") &&
        db.connectOptions().contains(QLatin1String("QSQLITE_OPEN_READONLY")) && isPlainPath(db.databaseName())) {
      readPath = db.databaseName();
    }
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
  releaseHeld(connectionName);
  if (!readPath.isEmpty()) removeLeftoversOfReading(readPath);
}

QString holdingConnection(const QString& path) { return isPlainPath(path) ? holderOf(path) : QString(); }

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values, std::source_location where) {
  QSqlQuery query(db);
  if (engineOf(db) == Engine::Server) {
    // Qt's driver reads a forward-only result a row at a time and leaves the connection busy
    // meanwhile; the whole result lets the raw statements run between two reads, as on SQLite.
    // The server prepares only queries and changes of rows: a statement without values (the
    // creation of a table, a schema) runs as it is.
    if (values.isEmpty()) {
      if (!query.exec(serverSql(sql, false))) throw storageError(query.lastError(), sql, where);
      return query;
    }
    if (!query.prepare(serverSql(sql, false))) throw storageError(query.lastError(), sql, where);
    // Flags are 0/1 integers on both engines; the driver would spell a boolean TRUE/FALSE.
    for (const QVariant& v : values)
      query.addBindValue(v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v);
    if (!query.exec()) throw storageError(query.lastError(), sql, where);
    return query;
  }
  query.setForwardOnly(true);
  if (!query.prepare(sql)) throw storageError(query.lastError(), sql, where);
  for (const QVariant& v : values) query.addBindValue(v);
  if (!query.exec()) throw storageError(query.lastError(), sql, where);
  return query;
}

namespace {

// A table's name as the server's catalogue functions read it: lower case, quoted, and its schema
// apart when it names one ("paveno.schema_version").
QString serverName(const QString& table) {
  const qsizetype dot = table.indexOf(QLatin1Char('.'));
  if (dot < 0) return quoted(table.toLower());
  return quoted(table.left(dot).toLower()) + QLatin1Char('.') + quoted(table.mid(dot + 1).toLower());
}

}  // namespace

QSqlQuery prepare(const QSqlDatabase& db, const QString& sql, std::source_location where) {
  QSqlQuery query(db);
  const bool server = engineOf(db) == Engine::Server;
  // Forward-only on SQLite; on the server the whole result, as in run.
  query.setForwardOnly(!server);
  if (!query.prepare(server ? serverSql(sql, false) : sql)) throw storageError(query.lastError(), sql, where);
  return query;
}

void exec(QSqlQuery& query, const QVariantList& values, std::source_location where) {
  const bool server = query.driver() && query.driver()->handle().typeName() &&
                      qstrcmp(query.driver()->handle().typeName(), "sqlite3*") != 0;
  for (qsizetype i = 0; i < values.size(); ++i) {
    const QVariant& v = values[i];
    query.bindValue(int(i), server && v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v);
  }
  if (!query.exec()) throw storageError(query.lastError(), query.lastQuery(), where);
}

bool tableExists(const QSqlDatabase& db, const QString& table) {
  if (engineOf(db) == Engine::Server) {
    // Found along the search path: the seat's own schema, then the office's.
    QSqlQuery q = run(db, QStringLiteral("select to_regclass(?) is not null"), {serverName(table)});
    return q.next() && q.value(0).toBool();
  }
  QSqlQuery q = run(db,
                    QStringLiteral("select 1 from sqlite_master where type = 'table' and "
                                   "lower(name) = lower(?)"),
                    {table});
  return q.next();
}

namespace {

// A column of a table the program defines, spelled as the definition spells it: the server
// keeps every name in lower case.
QString definitionSpelling(const QString& table, const QString& column) {
  const QString bare = table.mid(table.indexOf(QLatin1Char('.')) + 1);
  for (const auto& list : {declarationTables(), referenceTables()}) {
    for (const TableDef* t : list) {
      if (bare.compare(QLatin1StringView(t->name), Qt::CaseInsensitive) != 0) continue;
      if (const FieldDef* f = t->field(column)) return QLatin1StringView(f->name);
    }
  }
  for (const TableDef* t : {&te8Resp(), &te8Emp(), &te8Vinc(), &te8Imp()}) {
    if (bare.compare(QLatin1StringView(t->name), Qt::CaseInsensitive) != 0) continue;
    if (const FieldDef* f = t->field(column)) return QLatin1StringView(f->name);
  }
  if (column.compare(QLatin1StringView(kRowVersionColumn), Qt::CaseInsensitive) == 0) {
    return QLatin1StringView(kRowVersionColumn);
  }
  return column;
}

}  // namespace

QStringList columnNames(const QSqlDatabase& db, const QString& table) {
  QStringList names;
  if (engineOf(db) == Engine::Server) {
    // The row number column every server table carries stands for SQLite's hidden rowid.
    QSqlQuery q = run(db,
                      QStringLiteral("select attname from pg_attribute where attrelid = to_regclass(?) and "
                                     "attnum > 0 and not attisdropped and attname <> 'rowid' order by attnum"),
                      {serverName(table)});
    while (q.next()) names << definitionSpelling(table, q.value(0).toString());
    return names;
  }
  QSqlQuery q = run(db, QStringLiteral("select name from pragma_table_info(?)"), {table});
  while (q.next()) names << q.value(0).toString();
  return names;
}

namespace {
std::atomic<int> liveServerWork{0};
}  // namespace

ServerWorkMark::~ServerWorkMark() {
  if (on_) --liveServerWork;
}

void ServerWorkMark::begin() {
  if (on_) return;
  on_ = true;
  ++liveServerWork;
}

int ServerWorkMark::alive() { return liveServerWork.load(); }

Transaction::Transaction(QSqlDatabase db, std::source_location where) : db_(std::move(db)), where_(where) {
  if (engineOf(db_) == Engine::Server) {
    server_ = serverHandle(db_);
    mark_.begin();
    outermost_ = PQtransactionStatus(server_) == PQTRANS_IDLE;
  } else {
    handle_ = sqliteHandle(db_);
    outermost_ = sqlite3_get_autocommit(handle_) != 0;
  }
  // Savepoints share one name: both engines release or roll back the most recent one of a
  // name, and these scopes end in the reverse order of their beginning.
  exec(outermost_ ? "BEGIN" : "SAVEPOINT paveno_nested");
  open_ = true;
}

Transaction::~Transaction() {
  if (!open_) return;
  // Nothing may escape a destructor; a failed rollback leaves what the engine itself left, and an
  // error that already ended the whole transaction leaves nothing to roll back.
  if (server_) {
    if (PQtransactionStatus(server_) == PQTRANS_IDLE) return;
    PGresult* r = PQexec(server_, outermost_ ? "ROLLBACK" : "ROLLBACK TO paveno_nested; RELEASE paveno_nested");
    PQclear(r);
    return;
  }
  if (outermost_) {
    if (sqlite3_get_autocommit(handle_) == 0) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
  } else if (sqlite3_get_autocommit(handle_) == 0) {
    sqlite3_exec(handle_, "ROLLBACK TO paveno_nested; RELEASE paveno_nested", nullptr, nullptr, nullptr);
  }
}

void Transaction::commit() {
  exec(outermost_ ? "COMMIT" : "RELEASE paveno_nested");
  open_ = false;
}

void Transaction::exec(const char* sql) {
  if (server_) {
    PGresult* r = PQexec(server_, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const QByteArray state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    const QByteArray tag = PQcmdStatus(r);
    PQclear(r);
    // A COMMIT of a transaction that a failed statement had already spoilt answers ROLLBACK, not
    // an error: it must not pass for a commit.
    if (ok && qstrcmp(sql, "COMMIT") == 0 && tag == "ROLLBACK") {
      throw StorageError({{SQLITE_ERROR, QStringLiteral("a transação não terminou")}}, QString::fromLatin1(sql),
                         where_);
    }
    if (!ok) {
      throw StorageError({serverErrorEntry(state, QString::fromUtf8(PQerrorMessage(server_)).trimmed())},
                         QString::fromLatin1(sql), where_);
    }
    return;
  }
  if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw StorageError({{sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_))}},
                       QString::fromLatin1(sql), where_);
  }
}

}  // namespace paveno::store
