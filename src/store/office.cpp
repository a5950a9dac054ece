// The office server: its record in the data folder, the connection of a seat, the office schema.
#include "store/office.h"

#include "store/engine.h"
#include "store/schema.h"
#include "store/seathold.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

#include <libpq-fe.h>

#include <memory>

namespace paveno::store {

namespace {

// Every connection of the program holds this shared advisory lock for its whole session: the
// server lists the program's seats by it (another client with the same application name is no
// seat), and drops it with the session, however the seat ends.
constexpr int kSeatLockClass = 0x50617665;  // "Pave"
// The staging schema a run of a seat holds (second key: the hash of the schema's name).
constexpr int kSeatSchemaLockClass = 0x50617666;

// Serialises the creation and upgrade of the office schema between seats that connect at once.
constexpr qint64 kSchemaLock = 0x50617665'6e6f0001;

QString officeFile(const QString& dataDir) { return QDir(dataDir).filePath(QLatin1String(kOfficeFileName)); }

struct Options {
  std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> list{nullptr, PQconninfoFree};
  QString error;
};

Options parse(const QString& conninfo) {
  Options o;
  char* error = nullptr;
  o.list.reset(PQconninfoParse(conninfo.toUtf8().constData(), &error));
  if (error) {
    o.error = QString::fromUtf8(error).trimmed();
    PQfreemem(error);
  }
  return o;
}

// A value as libpq reads it in a keyword string: in single quotes, with backslash and quote
// escaped.
QString quotedValue(const QString& value) {
  QString v = value;
  v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  v.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + v + QLatin1Char('\'');
}

}  // namespace

bool carriesPassword(const QString& conninfo) {
  const Options o = parse(conninfo);
  if (!o.list) return false;
  for (const PQconninfoOption* opt = o.list.get(); opt->keyword; ++opt) {
    if (qstrcmp(opt->keyword, "password") == 0 && opt->val && *opt->val) return true;
  }
  return false;
}

std::optional<QString> recordedOffice(const QString& dataDir) {
  QFile file(officeFile(dataDir));
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) {
    throw DatabaseError(QStringLiteral("Não foi possível ler %1: %2")
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
  }
  // One line; lines starting with "#" are notes for whoever opens the file.
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QString text = QString::fromUtf8(line).trimmed();
    if (!text.isEmpty() && !text.startsWith(QLatin1Char('#'))) return text;
  }
  throw DatabaseError(QStringLiteral("O arquivo %1 não tem a conexão com o servidor do escritório. Conecte a pasta "
                                     "de novo (office connect) ou apague o arquivo para voltar ao arquivo local.")
                          .arg(QDir::toNativeSeparators(file.fileName())));
}

void recordOffice(const QString& dataDir, const QString& conninfo) {
  if (carriesPassword(conninfo)) {
    throw DatabaseError(QStringLiteral(
        "A conexão informada contém uma senha, e o Paveno não grava senhas. Retire a senha da conexão e "
        "guarde-a no arquivo de senhas do PostgreSQL (~/.pgpass) ou num arquivo de serviço (~/.pg_service.conf)."));
  }
  QSaveFile file(officeFile(dataDir));
  QByteArray text =
      "# Servidor do escritório onde está a declaração desta pasta (conexão do PostgreSQL).\n"
      "# Gravado pelo Paveno; \"office disconnect\" volta ao arquivo local.\n";
  text += conninfo.trimmed().toUtf8() + '\n';
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    throw DatabaseError(QStringLiteral("Não foi possível gravar %1: %2")
                            .arg(QDir::toNativeSeparators(officeFile(dataDir)), file.errorString()));
  }
}

bool forgetOffice(const QString& dataDir) {
  QFile file(officeFile(dataDir));
  if (!file.exists()) return false;
  if (!file.remove()) {
    throw DatabaseError(QStringLiteral("Não foi possível apagar %1: %2")
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
  }
  return true;
}

QString seatName() {
  const QString own = qEnvironmentVariable("PAVENO_POSTO").trimmed();
  if (!own.isEmpty()) return own;
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
  if (user.isEmpty()) user = QStringLiteral("paveno");
  return user + QLatin1Char('@') + QSysInfo::machineHostName();
}

QByteArray applicationNameOf(const QString& seat) {
  // Printable ASCII passes as it is, so the name still reads in the server's own tools; the name
  // is cut between two letters, never inside one's escapes.
  constexpr qsizetype kMaximum = 63;
  QByteArray name;
  for (const uint letter : seat.toUcs4()) {
    QByteArray piece;
    if (letter >= 0x20 && letter <= 0x7e && letter != '%') {
      piece = QByteArray(1, char(letter));
    } else {
      for (const char byte : QString::fromUcs4(reinterpret_cast<const char32_t*>(&letter), 1).toUtf8()) {
        piece += '%' + QByteArray::number(uchar(byte), 16).toUpper().rightJustified(2, '0');
      }
    }
    if (name.size() + piece.size() > kMaximum) break;
    name += piece;
  }
  return name;
}

QString seatOfApplicationName(const QString& applicationName) {
  return QUrl::fromPercentEncoding(applicationName.toLatin1());
}

QString seatSchema(const QString& seat) {
  // Letters and digits of the seat's name, so that the schema reads plainly in the server's
  // tools; the server cuts names at 63 bytes.
  QString name = QStringLiteral("posto_");
  for (const QChar c : seat.toLower()) {
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
      name += c;
    } else if (!name.endsWith(QLatin1Char('_'))) {
      name += QLatin1Char('_');
    }
  }
  return name.left(63);
}

namespace {

bool asksForPassword(const QString& detail) {
  return detail.contains(QLatin1String("no password supplied")) ||
         detail.contains(QLatin1String("password authentication failed"));
}

// The connection the folder-level calls open of their own, apart from a session's.
constexpr char kOwnConnection[] = "PAVENO_OFFICE";

struct ClosingOwn {
  ~ClosingOwn() { closeDatabase(QLatin1String(kOwnConnection)); }
};

// The staging schema a connection was opened with, kept on its driver.
constexpr char kStagingProperty[] = "pavenoStagingSchema";

// What a seat's session sets up once connected, at its first opening and again when it reconnects.
void startSeatSession(const QSqlDatabase& db, const QString& stagingSchema) {
  // The server's notices ("already exists, skipping") are no news to the person.
  PQsetNoticeProcessor(
      serverHandle(db), [](void*, const char*) {}, nullptr);
  // Two runs of one seat (two data folders of the same person and machine joined to the
  // office) must not share staging tables, or one analysis would empty the other's: each run
  // takes its schema under a session lock, and a run that finds its seat's schema taken uses
  // the next free one. The lock goes with the session, so a crashed run frees its schema.
  const QString base = stagingSchema.isEmpty() ? seatSchema(seatName()) : stagingSchema;
  QString seat;
  for (int n = 1; seat.isEmpty(); ++n) {
    if (n > 64)
      throw DatabaseError(QStringLiteral("Há execuções demais do posto %1 ligadas ao escritório.").arg(seatName()));
    const QString candidate = n == 1 ? base : base.left(63 - 4) + QStringLiteral("_%1").arg(n);
    QSqlQuery q = run(db, QStringLiteral("select pg_try_advisory_lock(?, hashtext(?))"),
                      {QVariant(kSeatSchemaLockClass), candidate});
    if (q.next() && q.value(0).toBool()) seat = candidate;
  }
  run(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + quoted(seat));
  // Who used it last, for whoever clears the schemas of seats gone for good (office status). The
  // comment is spelt by the server's own quoting: no value becomes SQL text here.
  {
    QSqlQuery q =
        run(db, QStringLiteral("select format('comment on schema %I is %L', ?::text, ?::text)"),
            {seat, QStringLiteral("posto %1, %2")
                       .arg(seatName(), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")))});
    if (q.next()) run(db, q.value(0).toString());
  }
  run(db, QStringLiteral("select set_config('search_path', ?, false)"),
      {QString(quoted(seat) + QStringLiteral(", ") + quoted(QLatin1StringView(kOfficeSchema)))});
  run(db, QStringLiteral("select set_config('client_encoding', 'UTF8', false)"));
  // The seat's name whole, as the holds write it: the application name keeps ASCII only.
  run(db, QStringLiteral("select set_config('paveno.posto', ?, false)"), {seatName()});
  run(db, QStringLiteral("select pg_advisory_lock_shared(?, 0)"), {QVariant(kSeatLockClass)});
}

}  // namespace

QString refusalText(const QString& conninfo, const QString& serverText) {
  QString text = QStringLiteral("Não foi possível conectar ao servidor do escritório (%1).").arg(conninfo);
  const QString detail = serverText.trimmed();
  if (detail.contains(QLatin1String("password authentication failed"))) {
    text += QStringLiteral(
        " O servidor recusou a senha: confira a senha do usuário no arquivo de senhas do "
        "PostgreSQL (~/.pgpass), no arquivo de serviço ou a que foi digitada.");
  } else if (asksForPassword(detail)) {
    text += QStringLiteral(
        " O servidor pediu uma senha: guarde-a no arquivo de senhas do PostgreSQL (~/.pgpass) ou num arquivo de "
        "serviço; o Paveno não grava senhas.");
  } else if (detail.contains(QLatin1String("permission denied"))) {
    text += QStringLiteral(
        " O usuário não tem permissão de conectar a esse banco de dados do servidor (direito "
        "CONNECT) ou de usar o esquema do Paveno: peça-a ao administrador do servidor.");
  } else if (detail.contains(QLatin1String("does not exist"))) {
    text += QStringLiteral(" O banco de dados ou o usuário informado não existe no servidor.");
  } else if (detail.contains(QLatin1String("Connection refused")) ||
             detail.contains(QLatin1String("No such file or directory")) ||
             detail.contains(QLatin1String("could not translate host name")) ||
             detail.contains(QLatin1String("timeout expired"))) {
    text += QStringLiteral(" Verifique se o servidor está ligado e se o endereço está correto.");
  }
  if (!detail.isEmpty()) text += QStringLiteral("\n\nDetalhe técnico: ") + detail;
  return text;
}

QSqlDatabase openServer(const QString& conninfo, const QString& connectionName, const QString& password,
                        const QString& stagingSchema) {
  if (QSqlDatabase::contains(connectionName)) closeDatabase(connectionName);
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
    throw DatabaseError(QStringLiteral("O driver PostgreSQL do Qt não está instalado (pacote libqt6sql6-psql)."));
  }
  const Options o = parse(conninfo);
  if (!o.list) throw DatabaseError(refusalText(conninfo, o.error));
  // Qt's driver builds its own connection string from its options: a URI or a service name
  // reaches libpq as the keywords it stands for.
  QStringList keywords;
  for (const PQconninfoOption* opt = o.list.get(); opt->keyword; ++opt) {
    if (!opt->val || !*opt->val || qstrcmp(opt->keyword, "application_name") == 0) continue;
    keywords << QString::fromUtf8(opt->keyword) + QLatin1Char('=') + quotedValue(QString::fromUtf8(opt->val));
  }
  // The seat's name from the first moment: a refused seat shows in the server's log by it.
  keywords << QStringLiteral("application_name=") + quotedValue(QString::fromLatin1(applicationNameOf(seatName())));
  // A server that does not answer is reported instead of hanging the program.
  if (!conninfo.contains(QLatin1String("connect_timeout"))) keywords << QStringLiteral("connect_timeout=10");
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
  db.setConnectOptions(keywords.join(QLatin1Char(';')));
  // The driver quotes it into the string it hands libpq; it stays out of the options above, which
  // show in error texts.
  if (!password.isEmpty()) db.setPassword(password);
  if (!db.open()) {
    const QString detail =
        db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    if (asksForPassword(detail)) throw PasswordNeeded(refusalText(conninfo, detail));
    throw DatabaseError(refusalText(conninfo, detail));
  }
  // Kept on the driver, which outlives a lost session, for reconnectServer.
  db.driver()->setProperty(kStagingProperty, stagingSchema);
  try {
    startSeatSession(db, stagingSchema);
  } catch (const StorageError& e) {
    db = QSqlDatabase();
    closeDatabase(connectionName);
    throw DatabaseError(refusalText(conninfo, e.stack().isEmpty() ? QString() : e.stack().last().description));
  }
  return db;
}

bool connectionLost(const QSqlDatabase& db) {
  if (engineOf(db) != Engine::Server) return false;
  const PGconn* handle = serverHandleIfAny(db);
  // libpq learns that the session ended when it next reads from it: after a failed statement.
  return !handle || PQstatus(handle) != CONNECTION_OK;
}

bool serverSessionEnded(const QSqlDatabase& db) {
  if (engineOf(db) != Engine::Server) return false;
  if (connectionLost(db)) return true;
  PGconn* handle = serverHandleIfAny(db);
  // Reads what the server sent an idle session (its "terminating connection", or the end of the
  // socket) without sending anything; a session inside a transaction is left to its work.
  // (Twice: the first read may bring the server's last message, the second the socket's end.)
  if (PQtransactionStatus(handle) == PQTRANS_IDLE) {
    for (int read = 0; read < 2 && PQstatus(handle) == CONNECTION_OK; ++read) PQconsumeInput(handle);
  }
  return PQstatus(handle) != CONNECTION_OK;
}

QString reconnectServer(QSqlDatabase db) {
  if (engineOf(db) != Engine::Server) return {};
  if (ServerWorkMark::alive() > 0) {
    // Reopening would free the handle that work still keeps: it must end first (the failure it
    // meets unwinds it), and the seat reconnects then.
    return QStringLiteral("Uma operação no servidor do escritório ainda está em andamento.");
  }
  // The driver keeps the options and the password it was opened with; closing first frees the
  // dead session's handle instead of leaving it behind.
  db.close();
  if (!db.open()) {
    const QString detail =
        db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText();
    return detail.trimmed().isEmpty() ? QStringLiteral("o servidor não respondeu") : detail.trimmed();
  }
  try {
    startSeatSession(db, db.driver()->property(kStagingProperty).toString());
    reacquireHolds(db);
  } catch (const StorageError& e) {
    db.close();
    return e.stack().isEmpty() ? QStringLiteral("o servidor recusou a sessão") : e.stack().last().description;
  } catch (const DatabaseError& e) {
    db.close();
    return e.message();
  }
  return {};
}

void joinOffice(const QString& dataDir, const QString& conninfo, const QString& password) {
  // Refused before anything is sent: the string would end up in the folder and in listings.
  if (carriesPassword(conninfo)) recordOffice(dataDir, conninfo);  // throws the refusal
  ClosingOwn closing;
  const QSqlDatabase db = openServer(conninfo, QLatin1String(kOwnConnection), password, seatSchemaOf(dataDir));
  prepareOfficeSchema(db);
  recordOffice(dataDir, conninfo);
}

OfficeStatus officeStatus(const QString& dataDir, const QString& password) {
  OfficeStatus status;
  status.conninfo = recordedOffice(dataDir);
  if (!status.conninfo) return status;
  ClosingOwn closing;
  const QSqlDatabase db = openServer(*status.conninfo, QLatin1String(kOwnConnection), password, seatSchemaOf(dataDir));
  status.schemaVersion = schemaVersion(db);
  status.seats = connectedSeats(db);
  status.stagingSchemas = stagingSchemas(db);
  return status;
}

void prepareOfficeSchema(const QSqlDatabase& db) {
  {
    Transaction tx(db);
    run(db, QStringLiteral("select pg_advisory_xact_lock(?)"), {QVariant(kSchemaLock)});
    run(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + quoted(QLatin1StringView(kOfficeSchema)));
    const int version = schemaVersion(db);
    if (version > kSchemaVersion) {
      throw DatabaseError(QStringLiteral("A declaração do servidor do escritório foi preparada por uma versão mais "
                                         "nova do Paveno (esquema %1; esta versão conhece até o %2). Atualize o "
                                         "Paveno nesta estação.")
                              .arg(version)
                              .arg(kSchemaVersion));
    }
    if (!missingDeclarationTables(db).isEmpty()) createDeclarationTables(db);
    upgradeSchema(db);
    // Tables made before their row number was indexed get the index its own table now makes
    // (under the name the server gives that one).
    for (const TableDef* t : {&bd8Resp(), &bd8Emp(), &bd8Vinc()}) {
      const QString name = QString::fromLatin1(t->name).toLower();
      run(db, QStringLiteral("create unique index if not exists ") + name + QStringLiteral("_rowid_key on ") +
                  quoted(QLatin1StringView(kOfficeSchema)) + QLatin1Char('.') + name + QStringLiteral(" (rowid)"));
    }
    // Who holds which establishment (store/seathold.h); its rows are believed only while the
    // seat's session holds the lock they name.
    run(db, QStringLiteral("create table if not exists ") + quoted(QLatin1StringView(kOfficeSchema)) +
                QStringLiteral(".\"em_uso\" (chave bigint primary key, posto text not null, desde timestamptz not "
                               "null, pid integer not null)"));
    tx.commit();
  }
  for (const TableDef* t : {&bd8Resp(), &bd8Emp(), &bd8Vinc()}) {
    const QStringList columns =
        columnNames(db, QLatin1StringView(kOfficeSchema) + QLatin1Char('.') + QLatin1StringView(t->name));
    for (const FieldDef& f : t->fields) {
      if (!columns.contains(QLatin1StringView(f.name), Qt::CaseInsensitive)) {
        throw DatabaseError(QStringLiteral("A tabela %1 do servidor do escritório não tem o campo %2; ela não foi "
                                           "criada pelo Paveno ou foi alterada.")
                                .arg(QLatin1StringView(t->name), QLatin1StringView(f.name)));
      }
    }
  }
}

QString seatSchemaOf(const QString& dataDir) {
  const QString path = QDir(dataDir).filePath(QLatin1String(kSeatIdFileName));
  QString id;
  {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) id = QString::fromLatin1(file.readAll()).trimmed();
  }
  const auto wellFormed = [](const QString& text) {
    if (text.size() != 12) return false;
    for (const QChar c : text) {
      if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    }
    return true;
  };
  if (!wellFormed(id)) {
    id = QUuid::createUuid().toString(QUuid::Id128).left(12);
    QSaveFile file(path);
    const QByteArray text = id.toLatin1() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
      return seatSchema(seatName());  // a folder that keeps nothing: the seat's name, as before
    }
  }
  return QStringLiteral("posto_") + id;
}

QList<StagingSchema> stagingSchemas(const QSqlDatabase& db) {
  QList<StagingSchema> schemas;
  QSqlQuery q =
      run(db,
          QStringLiteral("select n.nspname, coalesce(obj_description(n.oid, 'pg_namespace'), ''), exists "
                         "(select 1 from pg_locks l where l.locktype = 'advisory' and l.granted and "
                         "l.objsubid = 2 and l.classid = ? and l.objid::bigint = (hashtext(n.nspname)::bigint "
                         "& 4294967295) and l.database = (select oid from pg_database where datname = "
                         "current_database())) from pg_namespace n where n.nspname like 'posto\\_%' order "
                         "by n.nspname"),
          {qint64(kSeatSchemaLockClass)});
  while (q.next()) schemas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()});
  return schemas;
}

void dropStagingSchema(const QSqlDatabase& db, const QString& name) {
  const auto inUse = [&name] {
    return DatabaseError(
        QStringLiteral("O esquema %1 está em uso por um posto conectado agora; nada foi apagado.").arg(name));
  };
  for (const StagingSchema& s : stagingSchemas(db)) {
    if (s.name != name) continue;
    if (s.inUse) {
      throw inUse();
    }
    Transaction tx(db);
    // Taken for the drop, so that a seat starting meanwhile waits for another schema instead.
    QSqlQuery lock = run(db, QStringLiteral("select pg_try_advisory_xact_lock(?, hashtext(?))"),
                         {QVariant(kSeatSchemaLockClass), name});
    if (!lock.next() || !lock.value(0).toBool()) {
      throw inUse();
    }
    run(db, QStringLiteral("DROP SCHEMA ") + quoted(name) + QStringLiteral(" CASCADE"));
    tx.commit();
    return;
  }
  throw DatabaseError(
      QStringLiteral("%1 não é um esquema de trabalho de um posto (veja office status); nada foi apagado.").arg(name));
}

QList<ConnectedSeat> connectedSeats(const QSqlDatabase& db) {
  QList<ConnectedSeat> seats;
  QSqlQuery q = run(db,
                    QStringLiteral("select a.application_name, coalesce(host(a.client_addr), ''), a.backend_start, "
                                   "a.pid = pg_backend_pid() from pg_stat_activity a join pg_locks l on l.pid = a.pid "
                                   "where l.locktype = 'advisory' and l.classid = ? and l.objid = 0 and l.objsubid = 2 "
                                   "and l.granted and l.database = (select oid from pg_database where datname = "
                                   "current_database()) order by a.backend_start"),
                    {qint64(kSeatLockClass)});
  while (q.next()) {
    seats.append({seatOfApplicationName(q.value(0).toString()), q.value(1).toString(), q.value(2).toDateTime(),
                  q.value(3).toBool()});
  }
  return seats;
}

}  // namespace paveno::store
