// The recording run. One pass reads the chosen establishments and, for each, its links in key
// order; every record goes straight to the file, so memory does not grow with the number of
// links. The protocol rows are written in one transaction that is committed only when the run
// succeeds.
#include "declfile/writer.h"

#include "base/cancel.h"
#include "base/sharedvalues.h"
#include "declfile/layout.h"
#include "declfile/prompts.h"
#include "declfile/protocoltables.h"
#include "declfile/recordcomposer.h"
#include "platform/filehash.h"
#include "platform/oscode.h"
#include "platform/stagedfile.h"
#include "platform/writefailure.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <source_location>

namespace paveno::declfile {

QString readErrorText(int anoBase) {
  return QStringLiteral("Erro na leitura dos dados para gravação do arquivo Vetu") + QString::number(anoBase) +
         QLatin1Char('!');
}

QString transmittedQuestion(const QString& fileName, QChar letter) {
  return QStringLiteral(" A declaração \"") + fileName + QStringLiteral("\" no drive ") + letter +
         QStringLiteral(": .\rjá foi transmitida. Deseja gravar mesmo assim?");
}

QString overwriteQuestion(const QString& fileName, QChar letter) {
  return QStringLiteral("Existe um arquivo de nome \"") + fileName + QStringLiteral("\" no drive ") + letter +
         QStringLiteral(": .\rAutoriza gravar sobre?");
}

QString busyFileText(const QString& fileName) {
  return QStringLiteral("O arquivo \"") + fileName +
         QStringLiteral("\" está sendo gravado por outra execução; a gravação foi recusada.");
}

QString cannotWriteText(const QString& path, const QString& cause) {
  return QStringLiteral("Não foi possível gravar o arquivo \"") + QDir::toNativeSeparators(path) +
         QStringLiteral("\": ") + cause;
}

QString databaseFailureText(const QString& databaseFile, const QString& cause, const QString& engineCode) {
  return QStringLiteral("Não foi possível gravar o protocolo da gravação no banco de dados \"") +
         QDir::toNativeSeparators(databaseFile) + QStringLiteral("\": ") + cause + QStringLiteral(" (") + engineCode +
         QLatin1Char(')');
}

QString cannotDeleteText(const QString& fileName) {
  return QStringLiteral("O arquivo \"") + fileName + QStringLiteral(".\" não pode ser excluido.");
}

namespace {

const QString kZeroDate = QStringLiteral("00000000");

QString sqlName(const char* name) { return store::quoted(QLatin1StringView(name)); }

QString keyWhere() {
  return QStringLiteral(
      " WHERE \"AnBase\" = ? AND \"CoCgcCeiEstabelecimento\" = ? AND "
      "\"NuPrefixoEstabelecimento\" = ?");
}

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

// Values of the current row of a query into a row in table-definition order.
void readInto(const QSqlQuery& q, const QList<int>& columns, QStringList& row) {
  for (qsizetype j = 0; j < columns.size(); ++j) row[columns[j]] = q.value(int(j)).toString();
}

// An establishment key: AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento.
struct Key {
  QString anBase, inscricao, prefixo;
};

// The key at the start of an establishment list item.
Key keyOfItem(const QString& text) { return {text.mid(0, 4), text.mid(4, 14), text.mid(18, 2)}; }

void execOrThrow(QSqlQuery& q, const QVariantList& values,
                 std::source_location where = std::source_location::current()) {
  store::exec(q, values, where);
}

// The row number of the row an insert ... returning rowid gave back.
QVariant insertedRow(QSqlQuery& q) {
  const QVariant id = q.next() ? q.value(0) : QVariant();
  q.finish();
  return id;
}

class Recorder {
 public:
  Recorder(const QSqlDatabase& db, platform::Medium& medium, app::Interaction& ui, const RecordingRequest& request)
      : db_(db),
        medium_(medium),
        ui_(ui),
        req_(request),
        format_(request.format ? *request.format : currentFormat()),
        line_(format_.lineLength()),
        composer_(format_) {}

  RecordingResult run();

 private:
  // Preparation
  void prepareQueries();
  bool locate(const Key& key);  // establishment row into emp_
  qint64 linkCount(const Key& key);
  qint64 progressTotal();
  void computeRunValues();

  // Writing
  bool establishmentLoop();
  bool writeEstablishmentWithLinks();
  bool openNewFile();
  bool finishFile();
  bool writeResponsible();
  bool writeEstablishment();
  bool writeLink();
  bool writeTrailer();
  bool writeRecord(RecordType type);
  void advanceProgress() { ui_.progress(++position_, total_); }
  bool interrupt() {
    if (!app::interruptionRequested(ui_, req_.cancel)) return false;
    interrupted_ = true;
    return true;
  }

  // Protocol rows
  void appendIdRow();
  void appendEsRow();
  void storeEsLinks();
  void storeIdCounts();

  // Completion
  void discardCurrentFile();
  // The finished files of a folder set: all take their names, or none stays.
  bool commitFinished();
  void discardFinished();
  // The first I/O failure of the run is shown with its file and the system's reason; the run
  // then stops as it does after any I/O error.
  void ioFailure(const QString& cause) {
    if (!ioError_) ui_.show(app::DialogKind::Error, cannotWriteText(currentPath_, cause));
    ioError_ = true;
  }
  void dropProtocolTables();

  QString fileNumberText() const {
    return (fileNumber_ < 10 ? QStringLiteral("0") : QString()) + QString::number(fileNumber_);
  }
  QString currentName() const { return baseName_ + fileNumberText() + suffix_; }
  // References into the held rows, so that views of them stay valid until the row is reread.
  const QString& empValue(store::emp::FieldId field) const { return valueIn(emp_, field.index); }
  const QString& respValue(store::resp::FieldId field) const { return valueIn(resp_, field.index); }
  static const QString& valueIn(const QStringList& row, int i) {
    static const QString kEmpty;
    return i >= 0 && i < row.size() ? row[i] : kEmpty;
  }

  QSqlDatabase db_;
  platform::Medium& medium_;
  app::Interaction& ui_;
  const RecordingRequest& req_;
  const FormatVersion& format_;
  const qint64 line_;  // bytes a record takes in the file
  RecordComposer composer_;
  RunValues runValues_;
  RecordingResult result_;

  // Source tables of this run.
  const store::TableDef* respTable_ = nullptr;
  const store::TableDef* empTable_ = nullptr;
  const store::TableDef* vincTable_ = nullptr;
  QSqlQuery findEmp_;
  QSqlQuery countLinks_;
  // The link query is the writer's hot path: read straight on SQLite as views into one buffer
  // reused from link to link, spared a QVariant and a QString for every field of every link.
  std::unique_ptr<store::Statement> links_;
  std::vector<QStringView> linkColumnViews_;
  QSqlQuery insertId_, insertEs_, updateEs_, updateId_;
  QList<int> empColumns_, linkColumns_, respColumns_;
  QStringList resp_, emp_;
  std::vector<QStringView> respViews_, empViews_, linkViews_;

  // Run state.
  qint64 capacity_ = 0;
  qint64 used_ = 0;
  qint64 lastCapacity_ = -1;
  qint64 position_ = 0;
  qint64 total_ = 0;
  int fileNumber_ = 0;
  QString baseName_;
  QString suffix_;
  // The file being written, under its temporary name until its hash is in.
  std::unique_ptr<platform::StagedFile> staged_ = std::make_unique<platform::StagedFile>();
  QString currentPath_;  // its final path
  // On a folder, the finished files of the set wait under their temporary names, locked, until
  // the whole set is written: they take their names together, so two runs writing into one
  // folder can never leave a set made of files of both (the second is refused at the first file
  // the other holds), and a failure leaves none of the set's new files behind.
  std::vector<std::unique_ptr<platform::StagedFile>> finished_;
  QStringList finishedPaths_;
  QByteArray buffer_;
  platform::HashCode hash_;  // of the file being written, up to its last record written
  // Per file.
  int sequence_ = 1;
  int type1_ = 0;
  int type2_ = 0;
  int linksSinceEstab_ = 0;
  int idFile_ = 9999;  // file for which the identification row was last added
  QString lastInscricao_, lastPrefixo_;
  bool estabWritten_ = false;
  QVariant idRow_, esRow_;
  // Flags.
  bool fileOpen_ = false;
  bool ioError_ = false;
  bool error_ = false;
  bool interrupted_ = false;
  bool overwriteConfirmed_ = false;
  bool couldNotDelete_ = false;
};

void Recorder::computeRunValues() {
  const bool staging = req_.fromStaging;
  const bool rect = req_.rectification;
  const QString given = isBlank(req_.generationDate) ? kZeroDate : req_.generationDate;
  const QString stagedRect = respValue(store::resp::DaRetificacao);
  const QString stagedGen = respValue(store::resp::DaGeracao);
  runValues_.rectificationIndicator = rect ? QStringLiteral("1") : QStringLiteral("2");
  // Where a staged date is blank and the user gave none, the field would stay empty; it gets
  // "00000000" like the other dates that are absent.
  if (!rect) {
    runValues_.rectificationDate = staging ? stagedRect : kZeroDate;
  } else {
    runValues_.rectificationDate = staging && !isBlank(stagedRect) ? stagedRect : given;
  }
  if (!staging) {
    runValues_.generationDate = given;
  } else if (!rect) {
    runValues_.generationDate = stagedGen;
  } else {
    runValues_.generationDate = !isBlank(stagedGen) ? stagedGen : given;
  }
  runValues_.crea = req_.crea;
  runValues_.versionMark = RecordComposer::versionMark(req_.version);
  runValues_.baseYear = QString::number(app::kAnoBase);
  runValues_.statistics = platform::currentOsCode() + (staging ? QLatin1Char('2') : QLatin1Char('1'));
}

void Recorder::prepareQueries() {
  const bool stagingLinks = req_.fromStaging || req_.rectification;
  respTable_ = stagingLinks ? &store::te8Resp() : &store::bd8Resp();
  vincTable_ = stagingLinks ? &store::te8Vinc() : &store::bd8Vinc();
  empTable_ = req_.fromStaging ? &store::te8Emp() : &store::bd8Emp();
  // The staging tables come from the analyser with their key indexes; tables filled by other
  // means may lack them, and without one every establishment would scan all links.
  if (req_.fromStaging) store::ensureKeyIndex(db_, *empTable_, store::bd8Emp().primaryKey);
  if (stagingLinks) store::ensureKeyIndex(db_, *vincTable_, store::linkKey());

  // Responsible and establishment rows are few and read whole; of a link only the fields the
  // layout writes are read.
  for (int i = 0; i < int(store::bd8Resp().fields.size()); ++i) respColumns_ << i;
  for (int i = 0; i < int(store::bd8Emp().fields.size()); ++i) empColumns_ << i;
  QStringList linkFields;
  for (const LayoutField& f : format_.layout(RecordType::Link).fields) {
    if (f.table != SourceTable::Link || f.field.isEmpty()) continue;
    linkColumns_ << f.column;
    linkFields << store::quoted(f.field);
  }
  resp_ = QStringList(qsizetype(store::bd8Resp().fields.size()));
  emp_ = QStringList(qsizetype(store::bd8Emp().fields.size()));
  linkViews_.assign(store::bd8Vinc().fields.size(), QStringView());

  QSqlQuery r = store::run(db_, store::selectAllSql(*respTable_) + QStringLiteral(" LIMIT 1"));
  // An empty responsible table gives blank responsible fields; the consistency check speaks
  // of it before anyone records.
  if (r.next()) readInto(r, respColumns_, resp_);
  respViews_ = viewsOf(resp_);
  empViews_ = viewsOf(emp_);

  auto prepare = [this](QSqlQuery& q, const QString& sql) { q = store::prepare(db_, sql); };
  prepare(findEmp_, store::selectAllSql(*empTable_) + keyWhere());
  prepare(countLinks_, QStringLiteral("Select count(*) as numVinculos From ") + sqlName(vincTable_->name) + keyWhere());
  QStringList order;
  for (const char* k : store::linkKey()) order << sqlName(k);
  links_ = std::make_unique<store::Statement>(db_,
                                              QStringLiteral("SELECT ") + linkFields.join(QLatin1Char(',')) +
                                                  QStringLiteral(" FROM ") + sqlName(vincTable_->name) + keyWhere() +
                                                  QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(',')),
                                              store::Statement::Rows::Many);
  linkColumnViews_.assign(size_t(linkColumns_.size()), QStringView());
  // Each protocol row is completed once its records are counted: its number comes back from the
  // insert itself.
  prepare(insertId_, store::insertSql(te8ProId()) + QStringLiteral(" RETURNING rowid"));
  prepare(insertEs_, store::insertSql(te8ProEs()) + QStringLiteral(" RETURNING rowid"));
  const auto nome = [](const char* n) { return store::quoted(QLatin1StringView(n)); };
  prepare(updateEs_, QStringLiteral("UPDATE ") + nome(te8ProEs().name) + QStringLiteral(" SET ") +
                         nome(store::emp::NuVinculosEstabelecimento.name) + QStringLiteral(" = ? WHERE rowid = ?"));
  prepare(updateId_, QStringLiteral("UPDATE ") + nome(te8ProId().name) + QStringLiteral(" SET ") +
                         nome(protocolo::NuEstabelecimentos) + QStringLiteral(" = ?, ") + nome(protocolo::NuVinculos) +
                         QStringLiteral(" = ? WHERE rowid = ?"));
}

bool Recorder::locate(const Key& key) {
  execOrThrow(findEmp_, {key.anBase, key.inscricao, key.prefixo});
  const bool found = findEmp_.next();
  if (found) {
    readInto(findEmp_, empColumns_, emp_);
    empViews_ = viewsOf(emp_);
  }
  findEmp_.finish();
  return found;
}

qint64 Recorder::linkCount(const Key& key) {
  execOrThrow(countLinks_, {key.anBase, key.inscricao, key.prefixo});
  const qint64 n = countLinks_.next() ? countLinks_.value(0).toLongLong() : 0;
  countLinks_.finish();
  return n;
}

qint64 Recorder::progressTotal() {
  qint64 total = 0;
  auto add = [&](const Key& key, const QString& vetuNeg) {
    total += 1;
    if (vetuNeg.trimmed() == u"0") total += linkCount(key);
  };
  if (req_.establishments) {
    for (const EstablishmentItem& item : *req_.establishments) {
      if (!item.selected) continue;
      const Key key = keyOfItem(item.text);
      if (locate(key)) add(key, empValue(store::emp::InVetuNegEstabelecimento));
    }
  } else {
    QSqlQuery q = store::run(db_, QStringLiteral("SELECT \"AnBase\", \"CoCgcCeiEstabelecimento\", "
                                                 "\"NuPrefixoEstabelecimento\", \"InVetuNegEstabelecimento\" FROM ") +
                                      sqlName(empTable_->name));
    while (q.next()) {
      add({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, q.value(3).toString());
    }
  }
  return total;
}

bool Recorder::writeRecord(RecordType type) {
  RecordInput in;
  in.sequence = sequence_;
  in.responsible = respViews_;
  in.establishment = empViews_;
  in.link = linkViews_;
  in.run = &runValues_;
  if (type == RecordType::Responsible) {
    in.inscription = empValue(store::emp::CoCgcCeiEstabelecimento);
    in.prefix = empValue(store::emp::NuPrefixoEstabelecimento);
  } else {
    in.inscription = lastInscricao_;
    in.prefix = lastPrefixo_;
  }
  buffer_.clear();
  composer_.appendLine(type, in, buffer_);
  // The hash is taken from the records as they go out, and the trailer carries it out: the file
  // is never read back.
  if (type != RecordType::Trailer) {
    hash_.add(buffer_);
  } else if (!hash_.addLast(buffer_.data(), buffer_.size())) {
    ioFailure(QStringLiteral("o código de controle não pôde ser gravado"));
    return false;
  }
  if (staged_->file().write(buffer_) != buffer_.size()) {
    ioFailure(platform::writeFailureReason(staged_->file(), errno));
    return false;
  }
  ++sequence_;
  return true;
}

bool Recorder::writeResponsible() {
  sequence_ = 1;
  if (!writeRecord(RecordType::Responsible)) return false;
  sequence_ = 2;
  type1_ = type2_ = 0;
  return true;
}

bool Recorder::writeEstablishment() {
  if (estabWritten_) storeEsLinks();
  lastInscricao_ = empValue(store::emp::CoCgcCeiEstabelecimento);
  lastPrefixo_ = empValue(store::emp::NuPrefixoEstabelecimento);
  if (!writeRecord(RecordType::Establishment)) return false;
  if (idFile_ != fileNumber_) {
    appendIdRow();
    idFile_ = fileNumber_;
  }
  appendEsRow();
  estabWritten_ = true;
  linksSinceEstab_ = 0;
  ++type1_;
  used_ += line_;
  return true;
}

bool Recorder::writeLink() {
  if (!writeRecord(RecordType::Link)) return false;
  ++type2_;
  ++linksSinceEstab_;
  used_ += line_;
  return true;
}

bool Recorder::writeTrailer() {
  runValues_.type1Count = type1_;
  runValues_.type2Count = type2_;
  if (!writeRecord(RecordType::Trailer)) return false;
  storeEsLinks();
  storeIdCounts();
  estabWritten_ = false;
  return true;
}

void Recorder::appendIdRow() {
  QVariantList v;
  const auto e = [this](store::emp::FieldId f) { return QVariant(empValue(f)); };
  const auto r = [this](store::resp::FieldId f) { return QVariant(respValue(f)); };
  v << fileNumberText() << e(store::emp::AnBase) << e(store::emp::CoCgcCeiEstabelecimento)
    << e(store::emp::NuPrefixoEstabelecimento) << e(store::emp::InInscrEstabelecimento)
    << e(store::emp::NoRazaoEstabelecimento) << e(store::emp::EdEstabelecimento)
    << e(store::emp::NuEnderecoEstabelecimento) << e(store::emp::TxComplemEstabelecimento)
    << e(store::emp::NoBairroEstabelecimento) << e(store::emp::CoCepEstabelecimento) << e(store::emp::CoMunicipio)
    << e(store::emp::NoMunicEstabelecimento) << e(store::emp::SgUf) << e(store::emp::NuDDD) << e(store::emp::NuTelefone)
    << e(store::emp::TxEmailEstabelecimento) << r(store::resp::CoCgcCeiResponsavel)
    << r(store::resp::InInscrResponsavel) << r(store::resp::NoResponsavelArquivo)
    << r(store::resp::EdLogradouroRespArquivo) << r(store::resp::NuLogradouroRespArquivo)
    << r(store::resp::TxComplementoRespArquivo) << r(store::resp::NoBairroRespArquivo)
    << r(store::resp::CoCepRespArquivo) << r(store::resp::CoMunicipioRespArquivo)
    << r(store::resp::NoMunicipioRespArquivo) << r(store::resp::SgUfRespArquivo) << r(store::resp::NuFoneDDD)
    << r(store::resp::NuFoneAssinante) << r(store::resp::TxEMailRespArquivo)
    << QVariant(respValue(store::resp::InReciboParaRespArquivo).toInt() != 0) << QVariant(req_.rectification)
    << req_.generationDate << req_.timeStamp << QString() << QString() << e(store::emp::InEncerramentoAtividade)
    << e(store::emp::DaEncerramentoAtividade);
  execOrThrow(insertId_, v);
  idRow_ = insertedRow(insertId_);
}

void Recorder::appendEsRow() {
  execOrThrow(insertEs_, {fileNumberText(), empValue(store::emp::CoCgcCeiEstabelecimento),
                          empValue(store::emp::NuPrefixoEstabelecimento), empValue(store::emp::CoCgcVinculado),
                          empValue(store::emp::InInscrEstabelecimento), empValue(store::emp::NoRazaoEstabelecimento),
                          QString(), empValue(store::emp::DaEncerramentoAtividade)});
  esRow_ = insertedRow(insertEs_);
}

void Recorder::storeEsLinks() { execOrThrow(updateEs_, {RecordComposer::zeroFilled(linksSinceEstab_, 6), esRow_}); }

void Recorder::storeIdCounts() {
  execOrThrow(updateId_, {RecordComposer::zeroFilled(type1_, 6), RecordComposer::zeroFilled(type2_, 6), idRow_});
}

// The file gets its final name only once its hash is in (the trailer brings it) and it is on
// the disk: until then it lives under the temporary name, so a run stopped at any point leaves
// nothing that looks finished.
bool Recorder::finishFile() {
  if (!writeTrailer()) return false;
  if (!staged_->sync()) {
    ioFailure(staged_->errorText());
    return false;
  }
  fileOpen_ = false;
  if (interrupt()) return false;
  if (medium_.isDiskette()) {
    // A diskette leaves the drive once its file is done: that file takes its name now.
    if (!staged_->commit()) {
      ioFailure(staged_->errorText());
      return false;
    }
    result_.files << currentPath_;
  } else {
    finished_.push_back(std::move(staged_));
    staged_ = std::make_unique<platform::StagedFile>();
    finishedPaths_ << currentPath_;
  }
  currentPath_.clear();
  return true;
}

bool Recorder::commitFinished() {
  for (size_t i = 0; i < finished_.size(); ++i) {
    if (!finished_[i]->commit()) {
      ioFailure(finished_[i]->errorText());
      discardFinished();
      return false;
    }
    result_.files << finishedPaths_[qsizetype(i)];
  }
  finished_.clear();
  finishedPaths_.clear();
  // The person agreed to replace the old set: its files beyond the new set's last number go too
  // (a transmitted one, with its receipt beside it, stays).
  if (overwriteConfirmed_) {
    for (int n = fileNumber_ + 1; n <= 99; ++n) {
      const QString name =
          baseName_ + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n) + suffix_ + kDeclarationExtension;
      if (medium_.fileExists(name) && !medium_.fileExists(receiptFileName(name))) {
        QFile::remove(medium_.filePath(name));
      }
    }
  }
  return true;
}

void Recorder::discardFinished() {
  for (auto& f : finished_) f->discard();
  finished_.clear();
  finishedPaths_.clear();
}

bool Recorder::openNewFile() {
  if (fileOpen_ && !finishFile()) return false;
  ++fileNumber_;
  ++result_.filesWritten;
  sequence_ = 1;
  type1_ = type2_ = 0;
  linksSinceEstab_ = 0;
  bool newDiskette = false;
  for (;;) {
    suffix_ = req_.rectification ? QStringLiteral("R") : QStringLiteral("G");
    if (baseName_.isEmpty()) {
      baseName_ = QStringLiteral("Vetu") + QString::number(app::kAnoBase) + QLatin1Char('_') +
                  empValue(store::emp::CoCgcCeiEstabelecimento) + empValue(store::emp::NuPrefixoEstabelecimento);
    }
    const QString name = currentName();
    const QString decName = name + kDeclarationExtension;
    const QChar letter = medium_.letter();
    if (medium_.isDiskette()) {
      if ((result_.filesWritten > 1 || newDiskette) && !askForDiskette(medium_, ui_, fileNumber_)) {
        interrupted_ = true;
        return false;
      }
      if (!waitForReadyMedium(medium_, ui_)) {
        interrupted_ = true;
        return false;
      }
    }
    if (result_.filesWritten > 1) result_.moreThanOneFile = true;
    if (medium_.isDiskette() &&
        (medium_.hasTwoOrMoreEntries() || (medium_.hasEntries() && !medium_.fileExists(decName)))) {
      ui_.show(app::DialogKind::Information, kDiscoComArquivos);
      newDiskette = true;
      continue;
    }
    if (medium_.hasEntries() && medium_.fileExists(decName)) {
      if (medium_.fileExists(receiptFileName(decName))) {
        if (!ui_.ask(transmittedQuestion(decName, letter))) {
          interrupted_ = true;
          return false;
        }
        ++fileNumber_;  // leave the transmitted file alone and take the next number
        continue;
      }
      if (!overwriteConfirmed_) {
        if (!ui_.askBeforeLosing(overwriteQuestion(decName, letter))) {
          interrupted_ = true;
          return false;
        }
        overwriteConfirmed_ = true;
        // On a folder the new file replaces the old one by its rename, once the whole set is
        // written: a run stopped or failing before leaves the old set whole. A diskette needs the
        // old file's room now.
        if (medium_.isDiskette() && !QFile::remove(medium_.filePath(decName))) {
          ui_.show(app::DialogKind::Information, cannotDeleteText(decName));
          couldNotDelete_ = true;
          error_ = true;
          return false;
        }
      }
    }
    capacity_ = medium_.isDiskette() ? medium_.capacity() : kHardDiskCapacity;
    lastCapacity_ = capacity_;
    if (capacity_ < kMinimumCapacity) {
      ui_.show(app::DialogKind::Information, kEspacoAbaixoDoMinimo);
      error_ = true;
      return false;
    }
    const QString path = medium_.filePath(decName);
    result_.lastPath = path;
    result_.lastName = name;
    const platform::StagedFile::OpenResult opened = staged_->open(path);
    if (opened == platform::StagedFile::OpenResult::Busy) {
      ui_.show(app::DialogKind::Error, busyFileText(decName));
      error_ = true;
      return false;
    }
    if (opened != platform::StagedFile::OpenResult::Opened) {
      // The hard-disk folder would only fail again: its reason is told. Another diskette may do,
      // but not in place of something planted at the temporary name.
      if (!medium_.isDiskette() || opened == platform::StagedFile::OpenResult::Refused) {
        ui_.show(app::DialogKind::Error, cannotWriteText(path, staged_->errorText()));
        error_ = true;
        return false;
      }
      ui_.show(app::DialogKind::Information, kDiscoComProblema);
      newDiskette = true;
      continue;
    }
    currentPath_ = path;
    fileOpen_ = true;
    hash_.restart();  // a file given up before its trailer left its bytes in the hash
    if (!writeResponsible()) return false;
    used_ = 0;
    return true;
  }
}

bool Recorder::writeEstablishmentWithLinks() {
  const bool hasLinks = empValue(store::emp::InVetuNegEstabelecimento).trimmed() == u"0";
  // An establishment with links never starts on a file with room for its own record only.
  if (used_ >= capacity_ - kReservedBytes || (hasLinks && used_ >= capacity_ - kReservedBytes - line_)) {
    if (!openNewFile()) return false;
  }
  if (!writeEstablishment()) return false;
  advanceProgress();
  if (!hasLinks) return true;

  const Key key{empValue(store::emp::AnBase), empValue(store::emp::CoCgcCeiEstabelecimento),
                empValue(store::emp::NuPrefixoEstabelecimento)};
  links_->reset();
  links_->bind(1, key.anBase);
  links_->bind(2, key.inscricao);
  links_->bind(3, key.prefixo);
  while (links_->step()) {
    if (interrupt()) break;
    links_->readViews(linkColumnViews_);
    for (qsizetype j = 0; j < linkColumns_.size(); ++j) {
      linkViews_[size_t(linkColumns_[j])] = linkColumnViews_[size_t(j)];
    }
    if (used_ >= capacity_ - kReservedBytes) {
      // The establishment goes on in the next file, opened again by its own record.
      if (!openNewFile() || !writeEstablishment()) break;
    }
    if (!writeLink()) break;
    advanceProgress();
  }
  links_->reset();
  return !(interrupted_ || error_ || ioError_);
}

bool Recorder::establishmentLoop() {
  if (req_.establishments) {
    for (const EstablishmentItem& item : *req_.establishments) {
      if (!item.selected) continue;
      if (interrupt()) return false;
      if (!locate(keyOfItem(item.text))) {
        ui_.show(app::DialogKind::Error, readErrorText(app::kAnoBase));
        error_ = true;
        return false;
      }
      if (!writeEstablishmentWithLinks()) return false;
    }
    return true;
  }
  QSqlQuery all = store::run(db_, store::selectAllSql(*empTable_) + QStringLiteral(" ORDER BY rowid"));
  while (all.next()) {
    if (interrupt()) return false;
    readInto(all, empColumns_, emp_);
    empViews_ = viewsOf(emp_);
    if (!writeEstablishmentWithLinks()) return false;
  }
  return true;
}

void Recorder::discardCurrentFile() {
  staged_->discard();
  fileOpen_ = false;
  currentPath_.clear();
}

void Recorder::dropProtocolTables() {
  for (const store::TableDef* t : {&te8ProId(), &te8ProEs()}) {
    try {
      store::run(db_, QStringLiteral("DROP TABLE IF EXISTS ") + sqlName(t->name));
    } catch (const store::StorageError&) {
      // The run has failed already; a protocol table left behind is recreated by the next run.
    }
  }
}

RecordingResult Recorder::run() {
  try {
    store::recreateTable(db_, te8ProId());
    store::recreateTable(db_, te8ProEs());
  } catch (const store::StorageError& e) {
    ui_.show(app::DialogKind::Error,
             databaseFailureText(db_.databaseName(), e.stack().isEmpty() ? QString() : e.stack().last().description,
                                 e.engineCode()));
    dropProtocolTables();
    result_.error = true;
    return result_;
  }
  try {
    prepareQueries();
    computeRunValues();
    store::Transaction tx(db_);
    total_ = progressTotal();
    ui_.progress(0, total_);
    if (!waitForReadyMedium(medium_, ui_)) {
      interrupted_ = true;
    } else {
      // Runs killed before they finished left their temporary files here, under whatever names.
      platform::StagedFile::removeAbandoned(QFileInfo(medium_.filePath(QStringLiteral("x"))).absolutePath());
      capacity_ = medium_.isDiskette() ? medium_.capacity() : kHardDiskCapacity;
      used_ = capacity_ - kReservedBytes;  // the first establishment opens the first file
      if (establishmentLoop() && fileOpen_) finishFile();
    }
    if (ioError_) error_ = true;
    const bool failed =
        error_ || interrupted_ || couldNotDelete_ || (lastCapacity_ >= 0 && lastCapacity_ < kMinimumCapacity);
    // A file cut short by a failure or an interruption is no declaration: it goes, while the
    // files completed before it stay on their media.
    if (failed) {
      discardCurrentFile();
      discardFinished();
    } else if (commitFinished()) {
      tx.commit();
    } else {
      error_ = true;
    }
  } catch (const store::StorageError&) {
    discardCurrentFile();
    discardFinished();
    dropProtocolTables();
    overwriteConfirmed_ = false;
    throw;
  }
  overwriteConfirmed_ = false;
  result_.error =
      error_ || (!interrupted_ && (couldNotDelete_ || (lastCapacity_ >= 0 && lastCapacity_ < kMinimumCapacity)));
  result_.interrupted = !error_ && interrupted_;
  if (!result_.ok()) dropProtocolTables();
  return result_;
}

}  // namespace

RecordingResult GravarDeclaracao(const QSqlDatabase& db, platform::Medium& medium, app::Interaction& ui,
                                 const RecordingRequest& request) {
  Recorder recorder(db, medium, ui, request);
  return recorder.run();
}

}  // namespace paveno::declfile
