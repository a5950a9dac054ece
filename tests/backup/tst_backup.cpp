// Backup and restore: a restore brings back every row as it was, and any archive it refuses or
// any failure half-way leaves the declaration exactly as before.
#include "backup/backup.h"
#include "declaration/linksave.h"
#include "platform/stagedfile.h"
#include "store/bulkinsert.h"
#include "store/database.h"
#include "store/establishments.h"
#include "store/office.h"
#include "store/record.h"
#include "store/schema.h"
#include "store/seathold.h"
#include "support/cleandeclaration.h"
#include "support/engines.h"
#include "support/scriptedinteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <stdexcept>
#include <utility>

using namespace paveno;
using namespace paveno::test;

namespace {

using Tabelas = QList<QStringList>;  // per table: its column names, then one line per row
using Entradas = QList<QPair<QString, QByteArray>>;

// Every row of the declaration tables. A completed restore gives its rows new row versions (above
// the ones the tables had): comparing what it restored leaves them out (versoes false).
Tabelas retrato(const QSqlDatabase& db, bool versoes = true) {
  Tabelas out;
  for (const char* nome : {"BD8Resp", "BD8Emp", "BD8Vinc"}) {
    QStringList colunasDaTabela = store::columnNames(db, QLatin1StringView(nome));
    if (!versoes) colunasDaTabela.removeAll(QLatin1StringView(store::kRowVersionColumn));
    QStringList linhas{colunasDaTabela.join(QLatin1Char('|'))};
    QSqlQuery q =
        store::run(db, QStringLiteral("SELECT * FROM ") + QLatin1StringView(nome) + QStringLiteral(" ORDER BY rowid"));
    const int colunas = q.record().count();
    const int versao = versoes ? -1 : q.record().indexOf(QLatin1StringView(store::kRowVersionColumn));
    while (q.next()) {
      QStringList valores;
      for (int i = 0; i < colunas; ++i) {
        if (i == versao) continue;
        valores << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
      }
      linhas << valores.join(QLatin1Char('|'));
    }
    out << linhas;
  }
  return out;
}

Entradas leZip(const QString& path) {
  Entradas out;
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (!za) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, zip_uint64_t(i), 0, &st);
    QByteArray data(qsizetype(st.size), '\0');
    zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    out << qMakePair(QString::fromUtf8(st.name), data);
  }
  zip_discard(za);
  return out;
}

bool gravaZip(const QString& path, const QString& comentario, const Entradas& entradas) {
  QFile::remove(path);
  int code = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE, &code);
  if (!za) return false;
  const QByteArray c = comentario.toUtf8();
  zip_set_archive_comment(za, c.constData(), zip_uint16_t(c.size()));
  for (const auto& [nome, dados] : entradas) {
    zip_source_t* s = zip_source_buffer(za, dados.constData(), zip_uint64_t(dados.size()), 0);
    const zip_int64_t i = zip_file_add(za, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    // Stored, so that a test can change the sizes in the headers and still be read.
    zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
  }
  return zip_close(za) == 0;  // reads the buffers, which live until here
}

// The CRC fields of the first entry, in its local header and in the central directory.
void estragaCrc(QByteArray& zip) {
  const qsizetype local = zip.indexOf("PK\x03\x04");
  const qsizetype central = zip.indexOf("PK\x01\x02");
  zip[local + 14] = char(zip[local + 14] ^ 0x5a);
  zip[central + 16] = char(zip[central + 16] ^ 0x5a);
}

// Declares the first (stored) entry 16 bytes shorter than it is, in both headers.
void encolheTamanho(QByteArray& zip) {
  for (const auto& [assinatura, campo] : {std::pair{"PK\x03\x04", 22}, std::pair{"PK\x01\x02", 24}}) {
    const qsizetype at = zip.indexOf(assinatura) + campo;
    quint32 size = qFromLittleEndian<quint32>(zip.constData() + at);
    qToLittleEndian<quint32>(size - 16, zip.data() + at);
  }
}

}  // namespace

class TstBackup : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void roundTrip();
  void refused_data();
  void refused();
  void failureHalfWay_data();
  void failureHalfWay();
  void oldFormat_data();
  void oldFormat();
  void interruptedBackupKeepsTarget();
  void killedBackupLeavesNothingBehind_data();
  void killedBackupLeavesNothingBehind();
  void backupIntoMissingFolderSaysSo();
  void linkAtTheTemporaryNameIsRefused();
  void fullDiskToldInWords();
  void volumes_data();
  void volumes();
  void volumeLimit_data();
  void volumeLimit();
  void opensWithUnzip();
  void cli_data();
  void cli();
  void restoreOnBothEngines_data();
  void restoreOnBothEngines();
  void restoredRowsOutrunOpenForms_data();
  void restoredRowsOutrunOpenForms();
  void refusedWhileAnotherSeatHolds();

 private:
  // A declaration with texts that CSV must quote; returns the archive of it.
  QString declaracaoComBackup(const QString& nome = QStringLiteral("Vetu2008_backup.bkp"));
  // The same declaration written into db, with `vinculos` links in all; returns its archive.
  QString declaracaoComBackup(const QSqlDatabase& db, const QString& nome, int vinculos = 4);
  QTemporaryDir* tmp_ = nullptr;
  QString data_;
  QSqlDatabase db_;
};

void TstBackup::init() {
  tmp_ = new QTemporaryDir;
  QVERIFY(tmp_->isValid());
  data_ = makeDataDir(tmp_->path());
  db_ = store::openDatabase(data_ + QStringLiteral("/paveno.db"), QStringLiteral("tst_backup"), false);
}

void TstBackup::cleanup() {
  db_ = QSqlDatabase();
  store::closeDatabase(QStringLiteral("tst_backup"));
  delete tmp_;
}

QString TstBackup::declaracaoComBackup(const QString& nome) { return declaracaoComBackup(db_, nome); }

QString TstBackup::declaracaoComBackup(const QSqlDatabase& db, const QString& nome, int vinculos) {
  insere(db, store::bd8Resp(), responsavelLimpo());
  insere(db, store::bd8Emp(), com(estabelecimentoLimpo(), {{"TxtCnae", "Comércio, \"varejista\"\r\nde peças"}}));
  for (int n = 1; n <= 3; ++n) insere(db, store::bd8Vinc(), vinculoLimpo(n));
  // An analysed file may bring control characters and backslashes: a backup keeps them as they are.
  insere(db, store::bd8Vinc(),
         com(vinculoLimpo(4), {{"NoEmpregado", "JOÃO D'ÁVILA, \"JR\"\tC:\\X\r\n"}, {"TxtCBO", ""}}));
  if (vinculos > 4) {
    store::Transaction tx(db);
    store::BulkInsert links(db, QStringLiteral("BD8Vinc"), store::bd8Vinc().fieldNames());
    for (int n = 5; n <= vinculos; ++n) {
      const Campos campos = com(vinculoLimpo(n), {{"NoEmpregado", QStringLiteral("\\N \\. %1\t").arg(n)}});
      links.bindRow(store::blankRow(store::bd8Vinc()));
      for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        const int i = store::bd8Vinc().indexOf(it.key());
        if (store::bd8Vinc().fields[size_t(i)].kind == store::FieldKind::Boolean) {
          links.bindInt(i + 1, it.value() == u"1" ? 1 : 0);
        } else {
          links.bind(i + 1, it.value());
        }
      }
      links.add();
    }
    links.flush();
    tx.commit();
  }
  const QString path = tmp_->filePath(nome);
  ScriptedInteraction ui;
  const backup::Result r = backup::gravarBackup(db, path, ui);
  if (r.outcome != backup::Outcome::Done) qWarning() << r.detail;
  return path;
}

void TstBackup::roundTrip() {
  const QString path = declaracaoComBackup(QStringLiteral("COPIA.BKP"));
  const Tabelas antes = retrato(db_, false);
  store::run(db_, QStringLiteral("DELETE FROM BD8Vinc WHERE NuSequencialRegistro = '000002'"));
  store::run(db_, QStringLiteral("UPDATE BD8Emp SET TxtCnae = 'outra'"));
  store::run(db_, QStringLiteral("DELETE FROM BD8Resp"));
  insere(db_, store::bd8Vinc(), vinculoLimpo(7));
  QVERIFY(retrato(db_, false) != antes);

  ScriptedInteraction ui;
  const backup::Result r = backup::restaurarBackup(db_, path, ui);
  QCOMPARE(r.outcome, backup::Outcome::Done);
  QCOMPARE(r.rows, qint64(6));
  QVERIFY(!r.upgraded);
  QCOMPARE(retrato(db_, false), antes);
  QCOMPARE(ui.shown.last().second, backup::kMsgRestauracaoOk);
  QCOMPARE(ui.lastPosition, ui.lastTotal);
}

void TstBackup::refused_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("mensagem");
  QTest::addColumn<QString>("detalhe");  // the reason given beside it
  QTest::newRow("other year") << "Vetu2007" << backup::kMsgTituloInvalido << "Vetu2007";
  QTest::newRow("no title") << "" << backup::kMsgTituloInvalido << "título";
  QTest::newRow("zip extension") << "zip" << backup::kMsgExtensaoInvalida << "";
  QTest::newRow("missing") << "missing" << backup::kMsgArquivoInexistente << "";
  // The reason in Portuguese and on which file, libzip's own words only after it.
  QTest::newRow("not a zip") << "garbage" << backup::kMsgErroRestauracao
                             << "caso.bkp: não é um arquivo ZIP (libzip: Not a zip archive)";
  QTest::newRow("truncated") << "truncated" << backup::kMsgErroRestauracao << "caso.bkp: ";
  QTest::newRow("bad crc") << "crc" << backup::kMsgErroRestauracao
                           << "BD8Resp.csv: conteúdo danificado: o código de verificação (CRC) não confere";
  QTest::newRow("larger than declared") << "larger" << backup::kMsgErroRestauracao << "maior que o tamanho declarado";
  QTest::newRow("parent folder") << "../BD8Emp.csv" << backup::kMsgErroRestauracao << "pasta";
  QTest::newRow("folder part") << "dados/BD8Emp.csv" << backup::kMsgErroRestauracao << "pasta";
  QTest::newRow("unknown entry") << "leiame.txt" << backup::kMsgErroRestauracao << "desconhecida";
  QTest::newRow("missing entry") << "no vinc" << backup::kMsgErroRestauracao << "ausente: BD8Vinc";
  QTest::newRow("unknown column") << "column" << backup::kMsgErroRestauracao << "coluna desconhecida";
  QTest::newRow("short row") << "short row" << backup::kMsgErroRestauracao << "colunas em vez de";
  QTest::newRow("endless quote") << "quote" << backup::kMsgErroRestauracao << "passa de";
  QTest::newRow("duplicate key") << "duplicate" << backup::kMsgErroRestauracao << "repete a chave";
  // The reader's precise reason, not "entrada sem cabeçalho".
  QTest::newRow("header not UTF-8") << "latin1" << backup::kMsgErroRestauracao
                                    << "BD8Resp.csv: o arquivo não está em UTF-8";
  QTest::newRow("header ended by CR alone")
      << "cr" << backup::kMsgErroRestauracao << "BD8Resp.csv: a linha 1 termina só com CR";
  QTest::newRow("empty file") << "empty" << backup::kMsgErroRestauracao << "caso.bkp: não é um arquivo ZIP";
  // Values the tables cannot hold, and a name that is another name up to a NUL.
  QTest::newRow("prefix wider than its field")
      << "wide prefix" << backup::kMsgErroRestauracao << "o campo NuPrefixoEstabelecimento tem mais de 2 caracteres";
  QTest::newRow("NUL inside a value") << "nul value" << backup::kMsgErroRestauracao
                                      << "o campo NoResponsavelArquivo contém um caractere nulo";
  QTest::newRow("NUL inside an entry name")
      << "nul name" << backup::kMsgErroRestauracao << "nome de entrada com caractere nulo: BD8Resp.csv\\0.txt";
}

void TstBackup::refused() {
  QFETCH(QString, caso);
  QFETCH(QString, mensagem);
  QFETCH(QString, detalhe);
  const QString original = declaracaoComBackup();
  // What the archive would replace: other data than what it holds.
  store::run(db_, QStringLiteral("DELETE FROM BD8Vinc WHERE NuSequencialRegistro = '000001'"));
  const Tabelas antes = retrato(db_);

  Entradas entradas = leZip(original);
  QCOMPARE(entradas.size(), 3);
  QString path = tmp_->filePath(QStringLiteral("caso.bkp"));
  QString titulo = backup::tituloBackup();
  QFile::copy(original, path);
  QFile f(path);
  if (caso.startsWith(u"Vetu") || caso.isEmpty()) {
    titulo = caso;
  } else if (caso == u"zip") {
    path = tmp_->filePath(QStringLiteral("caso.zip"));
    QFile::copy(original, path);
  } else if (caso == u"missing") {
    path = tmp_->filePath(QStringLiteral("nada.bkp"));
  } else if (caso == u"garbage" || caso == u"truncated" || caso == u"crc") {
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    if (caso == u"garbage") bytes = "isto não é um arquivo zip";
    if (caso == u"truncated") bytes.truncate(bytes.size() * 2 / 3);
    if (caso == u"crc") estragaCrc(bytes);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
  } else if (caso.contains(u"BD8Emp")) {
    entradas[1].first = caso;
  } else if (caso == u"leiame.txt") {
    entradas << qMakePair(caso, QByteArray("olá"));
  } else if (caso == u"no vinc") {
    entradas.removeLast();
  } else if (caso == u"column") {
    entradas[0].second.replace("CoCgcCeiResponsavel", "Outra");
  } else if (caso == u"short row") {
    entradas[2].second.append("2008,1\r\n");
  } else if (caso == u"quote") {
    entradas[0].second.append("\"" + QByteArray(3 * 1024 * 1024, 'a'));
  } else if (caso == u"latin1") {
    entradas[0].second.prepend("\xe3");
  } else if (caso == u"cr") {
    entradas[0].second.replace("\r\n", "\r");
  } else if (caso == u"empty") {
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
  } else if (caso == u"wide prefix") {
    // A backup writes what the table holds; the table itself takes any length.
    store::Transaction change(db_);
    store::run(db_, QStringLiteral("UPDATE BD8Emp SET NuPrefixoEstabelecimento = '0123456789'"));
    ScriptedInteraction quiet;
    QCOMPARE(backup::gravarBackup(db_, path, quiet).outcome, backup::Outcome::Done);
  } else if (caso == u"nul value") {
    entradas[0].second.replace("CONTABILIDADE DE TESTES", QByteArray("CONTABILIDADE\0DE TESTES", 23));
  } else if (caso == u"nul name") {
    entradas[0].first = QStringLiteral("BD8Resp.csvX.txt");
  } else if (caso == u"duplicate") {
    const QByteArray vinc = entradas[2].second;
    entradas[2].second.append(vinc.mid(vinc.indexOf('\n') + 1));
  }
  if (caso != u"zip" && caso != u"missing" && caso != u"garbage" && caso != u"truncated" && caso != u"crc" &&
      caso != u"empty" && caso != u"wide prefix") {
    QVERIFY(gravaZip(path, titulo, entradas));
  }
  if (caso == u"nul name") {
    // The same name in the local header and the central directory, so the archive is consistent.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QCOMPARE(bytes.count("BD8Resp.csvX.txt"), 2);
    bytes.replace("BD8Resp.csvX.txt", QByteArray("BD8Resp.csv\0.txt", 16));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
  }
  if (caso == u"larger") {
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    encolheTamanho(bytes);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
  }

  ScriptedInteraction ui;
  const backup::Result r = backup::restaurarBackup(db_, path, ui);
  QCOMPARE(r.outcome, backup::Outcome::Refused);
  QCOMPARE(ui.shown.size(), 1);
  QCOMPARE(ui.shown.first().second, mensagem);
  QVERIFY2(r.detail.contains(detalhe), qPrintable(r.detail));
  QCOMPARE(retrato(db_), antes);
}

void TstBackup::failureHalfWay_data() {
  QTest::addColumn<QString>("falhaApos");  // table after which a failure is injected
  QTest::addColumn<int>("cancelAfter");    // progress calls before Cancel; -1 never
  QTest::addColumn<int>("outcome");
  QTest::newRow("after BD8Resp") << "BD8Resp" << -1 << int(backup::Outcome::Failed);
  QTest::newRow("after BD8Vinc") << "BD8Vinc" << -1 << int(backup::Outcome::Failed);
  QTest::newRow("cancelled") << QString() << 3 << int(backup::Outcome::Interrupted);
  QTest::newRow("cancelled by token") << "token" << 3 << int(backup::Outcome::Interrupted);
}

void TstBackup::failureHalfWay() {
  QFETCH(QString, falhaApos);
  QFETCH(int, cancelAfter);
  QFETCH(int, outcome);
  const QString path = declaracaoComBackup();
  store::run(db_, QStringLiteral("DELETE FROM BD8Vinc WHERE NuSequencialRegistro = '000003'"));
  store::run(db_, QStringLiteral("UPDATE BD8Resp SET CoCrea = '999'"));
  const Tabelas antes = retrato(db_);

  ScriptedInteraction ui;
  ui.cancelAfterProgress = cancelAfter;
  ui.answers << app::kMrYes;  // to the interruption question
  backup::RestoreOptions options;
  app::CancelToken token;
  if (falhaApos == u"token") {
    ui.cancelToken = &token;
    options.cancel = &token;
  }
  options.afterTable = [&falhaApos](const QString& table) {
    if (table == falhaApos) throw std::runtime_error("disco cheio");
  };
  const backup::Result r = backup::restaurarBackup(db_, path, ui, options);
  QCOMPARE(int(r.outcome), outcome);
  QCOMPARE(retrato(db_), antes);
}

void TstBackup::oldFormat_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<bool>("semAtualizacao");
  QTest::addColumn<bool>("colunas");  // the description columns are there afterwards
  QTest::newRow("upgraded") << "Vetu2008_backup.bkp" << false << true;
  QTest::newRow("noupdate name") << "Vetu2008_noupdate.bkp" << false << false;
  QTest::newRow("noupdate option") << "Vetu2008_backup.bkp" << true << false;
}

void TstBackup::oldFormat() {
  QFETCH(QString, nome);
  QFETCH(bool, semAtualizacao);
  QFETCH(bool, colunas);
  // Tables of an older folder: no description columns, no row version.
  for (const store::TableDef* t : {&store::bd8Resp(), &store::bd8Emp(), &store::bd8Vinc()}) {
    for (const store::FieldDef& f : t->fields) {
      if (f.addedByUpgrade) {
        store::run(db_, QStringLiteral("ALTER TABLE ") + QLatin1StringView(t->name) + QStringLiteral(" DROP COLUMN ") +
                            QLatin1StringView(f.name));
      }
    }
    store::run(db_, QStringLiteral("ALTER TABLE ") + QLatin1StringView(t->name) + QStringLiteral(" DROP COLUMN ") +
                        QLatin1StringView(store::kRowVersionColumn));
  }
  insere(db_, store::bd8Resp(), responsavelLimpo());
  QVariantList emp = store::blankRow(store::bd8Emp()).mid(0, 54);
  emp[0] = QStringLiteral("2008");
  QStringList marks(emp.size(), QStringLiteral("?"));
  store::run(db_, QStringLiteral("INSERT INTO BD8Emp VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), emp);
  ScriptedInteraction ui;
  const QString path = tmp_->filePath(nome);
  QCOMPARE(backup::gravarBackup(db_, path, ui).outcome, backup::Outcome::Done);

  // Restored into today's tables, which the archive's replace.
  store::run(db_, QStringLiteral("DROP TABLE BD8Emp"));
  store::run(db_, QStringLiteral("DROP TABLE BD8Vinc"));
  store::createDeclarationTables(db_);
  backup::RestoreOptions options;
  options.semAtualizacao = semAtualizacao;
  const backup::Result r = backup::restaurarBackup(db_, path, ui, options);
  QCOMPARE(r.outcome, backup::Outcome::Done);
  QCOMPARE(r.upgraded, colunas);
  const QStringList emps = store::columnNames(db_, QStringLiteral("BD8Emp"));
  const QStringList vincs = store::columnNames(db_, QStringLiteral("BD8Vinc"));
  QCOMPARE(emps.contains(QStringLiteral("TxtCnae")), colunas);
  QCOMPARE(emps.contains(QStringLiteral("TxtNatJur")), colunas);
  QCOMPARE(vincs.contains(QStringLiteral("TxtNacionalidade")), colunas);
  // Whatever the archive's age, the tables it fills carry the row version (which no archive holds).
  QVERIFY(emps.contains(QLatin1StringView(store::kRowVersionColumn)));
  QVERIFY(vincs.contains(QLatin1StringView(store::kRowVersionColumn)));
  QCOMPARE(emps.size(), colunas ? 57 : 55);
  // The restored folder is at the archive's version, or brought up to today's.
  QCOMPARE(store::schemaVersion(db_), colunas ? store::kSchemaVersion : 1);
  QSqlQuery q = store::run(db_, QStringLiteral("SELECT count(*) FROM BD8Emp"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toInt(), 1);
  // Its rows start above the versions the tables had, as a today's archive's do.
  QSqlQuery v = store::run(db_, QStringLiteral("SELECT min(NuVersao) FROM BD8Emp"));
  QVERIFY(v.next());
  QVERIFY(v.value(0).toLongLong() >= 1);
}

void TstBackup::interruptedBackupKeepsTarget() {
  const QString path = declaracaoComBackup();
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray anterior = f.readAll();
  f.close();
  insere(db_, store::bd8Vinc(), vinculoLimpo(8));

  ScriptedInteraction ui;
  ui.cancelAfterProgress = 2;
  ui.answers << app::kMrYes;
  QCOMPARE(backup::gravarBackup(db_, path, ui).outcome, backup::Outcome::Interrupted);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), anterior);
  QCOMPARE(QDir(tmp_->path()).entryList(QDir::Files), QStringList{QStringLiteral("Vetu2008_backup.bkp")});
}

// Ends its own process at a given progress call: a backup killed half-way, as by kill -9.
class KilledAt : public ScriptedInteraction {
 public:
  explicit KilledAt(qint64 call) : call_(call) {}
  void progress(qint64 position, qint64 total) override {
    ScriptedInteraction::progress(position, total);
    if (progressCalls >= call_) ::kill(::getpid(), SIGKILL);
  }

 private:
  qint64 call_;
};

// A killed backup leaves at most its one staged file beside the target, never a new one per
// kill, and the next backup takes it over: nothing piles up.
void TstBackup::killedBackupLeavesNothingBehind_data() {
  QTest::addColumn<int>("kills");
  QTest::newRow("one kill") << 1;
  QTest::newRow("five kills in a row") << 5;
}

void TstBackup::killedBackupLeavesNothingBehind() {
  QFETCH(int, kills);
  const QString path = declaracaoComBackup();
  const QDir folder(tmp_->path());
  const auto files = [&folder] { return folder.entryList(QDir::Files | QDir::Hidden); };
  for (int k = 0; k < kills; ++k) {
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      KilledAt ui(2);
      (void)backup::gravarBackup(db_, path, ui);
      ::_exit(0);  // not reached: the progress ends the process first
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QVERIFY2(files().size() <= 2, qPrintable(files().join(u' ')));
  }
  ScriptedInteraction ui;
  QCOMPARE(backup::gravarBackup(db_, path, ui).outcome, backup::Outcome::Done);
  QCOMPARE(files(), QStringList{QStringLiteral("Vetu2008_backup.bkp")});
}

void TstBackup::backupIntoMissingFolderSaysSo() {
  const QString path = tmp_->filePath(QStringLiteral("nao/existe/copia.bkp"));
  ScriptedInteraction ui;
  const backup::Result r = backup::gravarBackup(db_, path, ui);
  QCOMPARE(r.outcome, backup::Outcome::Failed);
  QCOMPARE(ui.shown.size(), 1);
  const QString shown = ui.shown.first().second;
  QVERIFY2(shown.startsWith(QStringLiteral("Ocorreu um erro durante o processo de backup: [")), qPrintable(shown));
  QVERIFY2(shown.contains(QStringLiteral("a pasta ") + tmp_->filePath(QStringLiteral("nao/existe")) +
                          QStringLiteral(" não existe")),
           qPrintable(shown));
}

// In a folder others can write to, a link at the archive's temporary name would have the backup
// overwrite the file it names and then give the archive's name to the link.
void TstBackup::linkAtTheTemporaryNameIsRefused() {
  const QString victim = tmp_->filePath(QStringLiteral("victim.txt"));
  {
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep me");
  }
  const QString path = tmp_->filePath(QStringLiteral("b.bkp"));
  QVERIFY(QFile::link(victim, platform::StagedFile::temporaryPathOf(path)));
  insere(db_, store::bd8Resp(), responsavelLimpo());
  ScriptedInteraction ui;
  const backup::Result r = backup::gravarBackup(db_, path, ui);
  QCOMPARE(r.outcome, backup::Outcome::Failed);
  QVERIFY2(ui.shown.last().second.contains(QStringLiteral("link")), qPrintable(ui.shown.last().second));
  QFile v(victim);
  QVERIFY(v.open(QIODevice::ReadOnly));
  QCOMPARE(v.readAll(), QByteArray("keep me"));
  QVERIFY(!QFile::exists(path) && !QFileInfo(path).isSymLink());
}

// A restore that met a full disk told SQLite's English and the whole INSERT of a hundred columns.
void TstBackup::fullDiskToldInWords() {
  if (db_.driverName() != u"QSQLITE") QSKIP("a size limit of the file's own");
  const QString path = declaracaoComBackup(db_, QStringLiteral("cheio.bkp"), 3000);
  for (const char* table : {"BD8Vinc", "BD8Emp", "BD8Resp"}) {
    store::run(db_, QStringLiteral("delete from ") + QLatin1StringView(table));
  }
  store::run(db_, QStringLiteral("VACUUM"));
  QSqlQuery pages = store::run(db_, QStringLiteral("PRAGMA page_count"));
  QVERIFY(pages.next());
  const int pageCount = pages.value(0).toInt();
  pages.finish();  // a statement left open keeps the tables locked
  store::run(db_, QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount + 2));
  ScriptedInteraction ui;
  const backup::Result r = backup::restaurarBackup(db_, path, ui);
  store::run(db_, QStringLiteral("PRAGMA max_page_count = 1073741823"));
  QCOMPARE(r.outcome, backup::Outcome::Failed);
  QVERIFY2(r.detail.startsWith(QStringLiteral("não há espaço livre no disco da pasta de dados")), qPrintable(r.detail));
  QVERIFY2(r.detail.size() < 400, qPrintable(r.detail));
  QSqlQuery links = store::run(db_, QStringLiteral("select count(*) from BD8Vinc"));
  QVERIFY(links.next());
  QCOMPARE(links.value(0).toInt(), 0);
}

void TstBackup::volumes_data() {
  QTest::addColumn<qint64>("limite");
  QTest::addColumn<QStringList>("respostas");  // to the "insert volume" prompts
  QTest::addColumn<bool>("apagaUltimo");       // the last volume is lost before the restore
  QTest::addColumn<int>("outcome");            // of the restore (of the backup when interrupted)
  QTest::newRow("one volume") << qint64(1'000'000) << QStringList() << false << int(backup::Outcome::Done);
  QTest::newRow("several") << qint64(1000) << QStringList(20, app::kMrOk) << false << int(backup::Outcome::Done);
  QTest::newRow("last volume lost") << qint64(1000) << QStringList(20, app::kMrOk) << true
                                    << int(backup::Outcome::Refused);
  QTest::newRow("cancelled at volume 3") << qint64(1000) << QStringList{app::kMrOk, app::kMrCancel} << false
                                         << int(backup::Outcome::Interrupted);
}

void TstBackup::volumes() {
  QFETCH(qint64, limite);
  QFETCH(QStringList, respostas);
  QFETCH(bool, apagaUltimo);
  QFETCH(int, outcome);
  insere(db_, store::bd8Resp(), responsavelLimpo());
  insere(db_, store::bd8Emp(), estabelecimentoLimpo());
  for (int n = 1; n <= 12; ++n) insere(db_, store::bd8Vinc(), vinculoLimpo(n));
  const Tabelas antes = retrato(db_, false);
  const QString path = tmp_->filePath(QStringLiteral("Vetu2008_backup.bkp"));
  QFile stale(backup::nomeDoVolume(path, 2));  // of an earlier, larger backup
  QVERIFY(stale.open(QIODevice::WriteOnly));
  stale.close();

  ScriptedInteraction ui;
  ui.answers = respostas;
  backup::BackupOptions options;
  options.limiteVolume = limite;
  const backup::Result b = backup::gravarBackup(db_, path, ui, options);
  if (outcome == int(backup::Outcome::Interrupted)) {
    QCOMPARE(int(b.outcome), outcome);
    QVERIFY(!QFile::exists(backup::nomeDoVolume(path, 2)));
    QCOMPARE(QFileInfo(path).size(), b.bytes);  // whole again
    return;
  }
  QCOMPARE(b.outcome, backup::Outcome::Done);
  QCOMPARE(b.volumes, int((b.bytes + limite - 1) / limite));
  QStringList prompts;
  for (int n = 2; n <= b.volumes; ++n) prompts << backup::mensagemInsiraVolume(n);
  QStringList shown;
  for (const auto& [kind, text] : std::as_const(ui.shown)) {
    if (text != backup::kMsgGravacaoOk) shown << text;
  }
  QCOMPARE(shown, prompts);
  qint64 total = 0;
  for (int n = 1; n <= b.volumes; ++n) {
    const qint64 size = QFileInfo(n == 1 ? path : backup::nomeDoVolume(path, n)).size();
    QVERIFY(size <= limite);
    total += size;
  }
  QCOMPARE(total, b.bytes);
  QVERIFY(!QFile::exists(backup::nomeDoVolume(path, b.volumes + 1)));
  if (apagaUltimo) QVERIFY(QFile::remove(backup::nomeDoVolume(path, b.volumes)));

  store::run(db_, QStringLiteral("DELETE FROM BD8Vinc WHERE NuSequencialRegistro > '000006'"));
  const Tabelas mudado = retrato(db_, false);
  ScriptedInteraction ui2;
  QCOMPARE(int(backup::restaurarBackup(db_, path, ui2).outcome), outcome);
  QCOMPARE(retrato(db_, false), outcome == int(backup::Outcome::Done) ? antes : mudado);
}

void TstBackup::volumeLimit_data() {
  QTest::addColumn<qint64>("livre");
  QTest::addColumn<qint64>("limite");
  QTest::newRow("above 2 GB") << qint64(5'000'000'000) << qint64(2'000'000'000);
  QTest::newRow("just above") << qint64(2'000'000'001) << qint64(2'000'000'000);
  QTest::newRow("exactly 2 GB") << qint64(2'000'000'000) << qint64(1'999'980'000);
  QTest::newRow("a diskette") << qint64(1'457'664) << qint64(1'437'664);
  QTest::newRow("nearly full") << qint64(19'999) << qint64(0);
}

void TstBackup::volumeLimit() {
  QFETCH(qint64, livre);
  QFETCH(qint64, limite);
  QCOMPARE(backup::limiteVolume(livre), limite);
}

void TstBackup::opensWithUnzip() {
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (unzip.isEmpty()) QSKIP("unzip is not installed");
  const QString path = declaracaoComBackup();
  QProcess p;
  p.start(unzip, {QStringLiteral("-t"), path});
  QVERIFY(p.waitForFinished(30000));
  QCOMPARE(p.exitCode(), 0);
  const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
  for (const char* nome : {"BD8Resp.csv", "BD8Emp.csv", "BD8Vinc.csv"})
    QVERIFY2(out.contains(QLatin1StringView(nome)), qPrintable(out));
  QVERIFY(out.contains(QStringLiteral("Vetu2008")));  // the comment
}

void TstBackup::cli_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("exitCode");
  QTest::newRow("backup") << QStringList{"backup", "saida.bkp"} << 0;
  QTest::newRow("restore") << QStringList{"restore", "Vetu2008_backup.bkp"} << 0;
  QTest::newRow("restore noupdate") << QStringList{"restore", "--noupdate", "Vetu2008_backup.bkp"} << 0;
  QTest::newRow("refused") << QStringList{"restore", "nada.bkp"} << 1;
  QTest::newRow("backup not bkp") << QStringList{"backup", "saida.zip"} << 2;
  QTest::newRow("backup no file") << QStringList{"backup"} << 2;
  QTest::newRow("restore unknown option") << QStringList{"restore", "--x", "Vetu2008_backup.bkp"} << 2;
}

void TstBackup::cli() {
  QFETCH(QStringList, args);
  QFETCH(int, exitCode);
  declaracaoComBackup();
  // The declaration database is one run's alone while it is open: the command's run comes after.
  db_ = QSqlDatabase();
  store::closeDatabase(QStringLiteral("tst_backup"));
  QProcess p;
  p.setWorkingDirectory(tmp_->path());
  p.start(QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli"), QStringList{QStringLiteral("--data"), data_} + args);
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(p.exitCode(), exitCode);
}

void TstBackup::restoreOnBothEngines_data() {
  QTest::addColumn<paveno::store::Engine>("engine");
  QTest::addColumn<QString>("caso");
  for (const auto& [name, engine] :
       {std::pair{"local", store::Engine::Local}, std::pair{"server", store::Engine::Server}}) {
    for (const char* caso : {"round trip", "duplicate key", "cancelled", "failure after BD8Vinc"}) {
      QTest::addRow("%s, %s", name, caso) << engine << QString::fromLatin1(caso);
    }
  }
}

// On the office server the rows go in by the engine's bulk load, a batch at a time: every value
// comes back as it was, a refused row is named by its line, and whatever stops the restore
// half-way leaves the declaration as before.
void TstBackup::restoreOnBothEngines() {
  QFETCH(paveno::store::Engine, engine);
  QFETCH(QString, caso);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  // Enough links that the load sends more than one batch.
  constexpr int kVinculos = 9000;
  const QString path = declaracaoComBackup(db, QStringLiteral("motores.bkp"), kVinculos);
  const Tabelas original = retrato(db, false);
  store::run(db, QStringLiteral("DELETE FROM BD8Vinc WHERE NuSequencialRegistro = '000002'"));
  store::run(db, QStringLiteral("UPDATE BD8Resp SET CoCrea = '999'"));
  const Tabelas antes = retrato(db);

  QString archive = path;
  if (caso == u"duplicate key") {
    // The last link repeats the key of the first: found only in the last batch.
    Entradas entradas = leZip(path);
    QByteArray& vinc = entradas[2].second;
    const qsizetype first = vinc.indexOf('\n') + 1;
    vinc.append(vinc.mid(first, vinc.indexOf('\n', first) + 1 - first));
    archive = tmp_->filePath(QStringLiteral("repetida.bkp"));
    QVERIFY(gravaZip(archive, backup::tituloBackup(), entradas));
  }
  ScriptedInteraction ui;
  ui.answers << app::kMrYes;                                // to the interruption question
  if (caso == u"cancelled") ui.cancelAfterProgress = 8500;  // after the first batch went
  backup::RestoreOptions options;
  options.afterTable = [&caso](const QString& table) {
    if (caso == u"failure after BD8Vinc" && table == u"BD8Vinc") throw std::runtime_error("disco cheio");
  };
  const backup::Result r = backup::restaurarBackup(db, archive, ui, options);
  if (caso == u"round trip") {
    QCOMPARE(r.outcome, backup::Outcome::Done);
    QCOMPARE(retrato(db, false), original);
    return;
  }
  if (caso == u"duplicate key") {
    QCOMPARE(r.outcome, backup::Outcome::Refused);
    // The header, then one line per link, link 4 on two (its name holds a line break).
    QVERIFY2(r.detail.contains(QStringLiteral("linha %1 de BD8Vinc.csv repete a chave").arg(kVinculos + 3)),
             qPrintable(r.detail));
  } else {
    QCOMPARE(r.outcome, caso == u"cancelled" ? backup::Outcome::Interrupted : backup::Outcome::Failed);
  }
  QCOMPARE(retrato(db), antes);
}

void TstBackup::restoredRowsOutrunOpenForms_data() { addEngineRows(); }

// Forms read rows before a restore (on another seat, whose hold was somehow missed): none of
// them may save or delete over the restored rows, which start above every version the tables
// had, however the rows they read had been changed.
void TstBackup::restoredRowsOutrunOpenForms() {
  namespace link = declaration::link;
  QFETCH(paveno::store::Engine, engine);
  PAVENO_ENGINE_CONNECTION(c, engine);
  const QSqlDatabase db = c.db();
  const QString path = declaracaoComBackup(db, QStringLiteral("versoes.bkp"));
  store::run(db, QStringLiteral("update BD8Vinc set NuVersao = 5 where NuSequencialRegistro = '000002'"));
  const store::EstablishmentKey key{QStringLiteral("2008"), kCnpj, kPrefixo};
  const auto vinculo = link::findLink(db, key, pisValido(1), QStringLiteral("01022005"), QString());
  QVERIFY(vinculo);
  QCOMPARE(vinculo->row.version(), std::optional<qint64>(0));
  store::Record responsavel = *store::firstRecord(db, store::bd8Resp());
  store::Record estabelecimento = *store::findEstablishment(db, key);

  ScriptedInteraction ui;
  QCOMPARE(backup::restaurarBackup(db, path, ui).outcome, backup::Outcome::Done);
  for (const char* tabela : {"BD8Resp", "BD8Emp", "BD8Vinc"}) {
    QSqlQuery q = store::run(db, QStringLiteral("select min(NuVersao), count(*) from ") + QLatin1StringView(tabela));
    QVERIFY(q.next());
    QVERIFY2(q.value(0).toLongLong() > 5, tabela);
    QVERIFY(q.value(1).toInt() > 0);
  }
  QCOMPARE(link::saveLink(db, vinculo->row, vinculo->rowid).outcome, link::SaveOutcome::ChangedElsewhere);
  QVERIFY(!link::deleteReadLink(db, key, vinculo->rowid, vinculo->row.version()));
  QCOMPARE(store::saveFirstRecord(db, responsavel), store::WriteOutcome::Changed);
  QCOMPARE(store::saveEstablishment(db, estabelecimento, false), store::WriteOutcome::Changed);
}

// An establishment another seat has open stops the restore before anything changes: the person
// reads the one message that says who holds it, and nothing is repeated as a detail.
void TstBackup::refusedWhileAnotherSeatHolds() {
  PAVENO_ENGINE_CONNECTION(c, store::Engine::Server);
  const QSqlDatabase db = c.db();
  const QString path = declaracaoComBackup(db, QStringLiteral("emuso.bkp"));
  store::run(db, QStringLiteral("UPDATE BD8Resp SET CoCrea = '999'"));
  const Tabelas antes = retrato(db);
  {
    QSqlDatabase outro = store::openServer(c.conninfo(), QStringLiteral("outro posto"));
    store::EstablishmentHold hold(outro, store::EstablishmentKey{QStringLiteral("2008"), kCnpj, kPrefixo});
    QVERIFY(hold.held());
    ScriptedInteraction ui;
    const backup::Result r = backup::restaurarBackup(db, path, ui);
    QCOMPARE(r.outcome, backup::Outcome::Refused);
    QVERIFY(r.heldElsewhere);
    QVERIFY(backup::restoreConfirmation(db).contains(QStringLiteral("todos os postos do escritório")));
    QCOMPARE(ui.shown.size(), 1);
    QCOMPARE(ui.shown.front().first, app::DialogKind::Warning);  // a refusal, not an error
    QVERIFY2(ui.shown.front().second.contains(QStringLiteral(" está em uso por ")),
             qPrintable(ui.shown.front().second));
    QVERIFY2(r.detail.isEmpty(), qPrintable(r.detail));
    QCOMPARE(retrato(db), antes);
  }
  store::closeDatabase(QStringLiteral("outro posto"));
}

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
