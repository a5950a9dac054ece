// Writing the backup archive. libzip pulls each entry's bytes from a source callback while it
// compresses them into a temporary file beside the target, so a table is turned into CSV a
// block at a time as it is read from its statement, and the archive replaces the target only
// once it is complete.
#include "backup/backup.h"

#include "backup/entries.h"
#include "base/sharedvalues.h"
#include "platform/stagedfile.h"
#include "platform/writefailure.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/statement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace paveno::backup {

QString tituloBackup() { return QStringLiteral("Vetu") + app::kAnoBaseTexto; }

QString nomePadrao(const QString& dataDir) {
  return dataDir + QStringLiteral("/Vetu") + app::kAnoBaseTexto + QStringLiteral("_backup.bkp");
}

QString nomeSemAtualizacao() { return QStringLiteral("Vetu") + app::kAnoBaseTexto + QStringLiteral("_noupdate.bkp"); }

qint64 limiteVolume(qint64 freeBytes) {
  constexpr qint64 kMaximo = 2'000'000'000;
  constexpr qint64 kFolga = 20'000;
  if (freeBytes > kMaximo) return kMaximo;
  return freeBytes > kFolga ? freeBytes - kFolga : 0;
}

qint64 limiteVolumeDoCaminho(const QString& path) {
  const QFileInfo info(path);
  const QStorageInfo storage(info.exists() ? info.absoluteFilePath() : info.absolutePath());
  return limiteVolume(storage.isValid() ? storage.bytesAvailable() : 0);
}

QString mensagemInsiraVolume(int volume) { return QStringLiteral("Insira o volume n° ") + QString::number(volume); }

QString nomeDoVolume(const QString& path, int volume) {
  return path + QLatin1Char('.') + QString::number(volume).rightJustified(3, QLatin1Char('0'));
}

QString mensagemErroBackup(const QString& detail) {
  return QStringLiteral("Ocorreu um erro durante o processo de backup: [") + detail + QStringLiteral("].");
}

std::array<const store::TableDef*, 3> tabelasDoBackup() {
  return {&store::bd8Resp(), &store::bd8Emp(), &store::bd8Vinc()};
}

QString nomeDaEntrada(const store::TableDef& table) { return QLatin1StringView(table.name) + QStringLiteral(".csv"); }

QString textoErroZip(int zipError, const QString& file) {
  QString texto;
  switch (zipError) {
    case ZIP_ER_NOZIP:
      texto = QStringLiteral("não é um arquivo ZIP");
      break;
    case ZIP_ER_CRC:
      texto = QStringLiteral("conteúdo danificado: o código de verificação (CRC) não confere");
      break;
    case ZIP_ER_INCONS:
      texto = QStringLiteral("arquivo ZIP inconsistente (danificado ou montado à mão)");
      break;
    case ZIP_ER_EOF:
      texto = QStringLiteral("o arquivo termina antes do esperado (cortado)");
      break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      texto = QStringLiteral("dados compactados danificados");
      break;
    case ZIP_ER_EXISTS:
      texto = QStringLiteral("o arquivo já existe");
      break;
    case ZIP_ER_NOENT:
      texto = QStringLiteral("arquivo não encontrado");
      break;
    case ZIP_ER_OPEN:
      texto = QStringLiteral("o arquivo não pôde ser aberto");
      break;
    case ZIP_ER_TMPOPEN:
      texto = QStringLiteral("o arquivo temporário não pôde ser criado");
      break;
    case ZIP_ER_READ:
      texto = QStringLiteral("erro de leitura");
      break;
    case ZIP_ER_WRITE:
      texto = QStringLiteral("erro de gravação");
      break;
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
      texto = QStringLiteral("erro ao posicionar no arquivo");
      break;
    case ZIP_ER_RENAME:
      texto = QStringLiteral("o arquivo não pôde ser renomeado");
      break;
    case ZIP_ER_REMOVE:
      texto = QStringLiteral("o arquivo não pôde ser removido");
      break;
    case ZIP_ER_CLOSE:
      texto = QStringLiteral("o arquivo não pôde ser fechado");
      break;
    case ZIP_ER_MEMORY:
      texto = QStringLiteral("memória insuficiente");
      break;
    case ZIP_ER_MULTIDISK:
      texto = QStringLiteral("arquivo ZIP de vários discos, que o programa não lê");
      break;
    case ZIP_ER_COMPNOTSUPP:
      texto = QStringLiteral("método de compressão desconhecido");
      break;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      texto = QStringLiteral("conteúdo cifrado");
      break;
    default:
      texto = QStringLiteral("falha no tratamento do arquivo ZIP");
      break;
  }
  zip_error_t error;
  zip_error_init_with_code(&error, zipError);
  const QString original = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return QDir::toNativeSeparators(file) + QStringLiteral(": ") + texto + QStringLiteral(" (libzip: ") + original +
         QLatin1Char(')');
}

QString textoFalhaArquivo(const QString& what, const QString& file, const QString& systemDetail) {
  const QFileInfo info(file);
  if (!info.absoluteDir().exists()) {
    return QStringLiteral("%1 %2: a pasta %3 não existe")
        .arg(what, QDir::toNativeSeparators(file), QDir::toNativeSeparators(info.absolutePath()));
  }
  return QStringLiteral("%1 %2 (%3)").arg(what, QDir::toNativeSeparators(file), systemDetail);
}

namespace {

// Reading is paused for the compressor once this much CSV is ready.
constexpr qsizetype kBloco = 256 * 1024;

struct Interrupted {};

// The state shared by the three entries of one backup.
struct Trabalho {
  QSqlDatabase db;
  app::Interaction& ui;
  app::CancelToken* cancel;
  qint64 totalRows = 0;
  qint64 rowsDone = 0;
  std::exception_ptr failure;  // what a callback caught: nothing may unwind through libzip
  bool interrupted = false;
};

// One table as a CSV entry, produced while libzip reads it.
class FonteTabela {
 public:
  FonteTabela(Trabalho& trabalho, const store::TableDef& table) : trabalho_(trabalho), table_(table) {
    zip_error_init(&error_);
  }
  ~FonteTabela() { zip_error_fini(&error_); }
  FonteTabela(const FonteTabela&) = delete;
  FonteTabela& operator=(const FonteTabela&) = delete;

  static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    return static_cast<FonteTabela*>(self)->handle(data, len, cmd);
  }

 private:
  zip_int64_t handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    try {
      switch (cmd) {
        case ZIP_SOURCE_OPEN:
          open();
          return 0;
        case ZIP_SOURCE_READ:
          return read(static_cast<char*>(data), len);
        case ZIP_SOURCE_CLOSE:
          statement_.reset();
          return 0;
        case ZIP_SOURCE_STAT: {
          auto* st = static_cast<zip_stat_t*>(data);
          zip_stat_init(st);
          st->mtime = time_t(QDateTime::currentSecsSinceEpoch());
          st->valid |= ZIP_STAT_MTIME;
          return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
          return zip_error_to_data(&error_, data, len);
        case ZIP_SOURCE_FREE:
          return 0;
        case ZIP_SOURCE_SUPPORTS:
          return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
          zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
          return -1;
      }
    } catch (const Interrupted&) {
      trabalho_.interrupted = true;
    } catch (...) {
      trabalho_.failure = std::current_exception();
    }
    zip_error_set(&error_, ZIP_ER_INTERNAL, 0);
    return -1;
  }

  void open() {
    // The columns the table has, in definition order: today's, or those of an older folder
    // that has not been brought up to date.
    // The table's own columns decide rather than the recorded version: what is read must exist.
    const QStringList presentes = store::columnNames(trabalho_.db, QLatin1StringView(table_.name));
    int versao = 1;
    for (int v = 2; v <= store::kSchemaVersion; ++v) {
      bool todas = true;
      for (const store::FieldDef& f : table_.fields) {
        if (store::fieldVersion(f) == v && !presentes.contains(QLatin1StringView(f.name), Qt::CaseInsensitive)) {
          todas = false;
        }
      }
      if (!todas) break;
      versao = v;
    }
    QStringList nomes;
    QStringList colunas;
    for (const store::FieldDef& f : store::fieldsOfVersion(table_, versao)) {
      nomes << QLatin1StringView(f.name);
      colunas << store::quoted(QLatin1StringView(f.name));
    }
    statement_.emplace(trabalho_.db,
                       QStringLiteral("SELECT ") + colunas.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                           store::quoted(QLatin1StringView(table_.name)) + QStringLiteral(" ORDER BY rowid"),
                       store::Statement::Rows::Many);
    columns_ = int(nomes.size());
    buffer_ = (store::csvLine(nomes) + QStringLiteral("\r\n")).toUtf8();
    pos_ = 0;
    done_ = false;
  }

  zip_int64_t read(char* out, zip_uint64_t len) {
    while (qsizetype(pos_) >= buffer_.size() && !done_) refill();
    const qsizetype n = std::min<qsizetype>(qsizetype(len), buffer_.size() - pos_);
    if (n > 0) std::memcpy(out, buffer_.constData() + pos_, size_t(n));
    pos_ += n;
    return n;
  }

  void refill() {
    buffer_.clear();
    buffer_.reserve(kBloco + 64 * 1024);
    pos_ = 0;
    while (buffer_.size() < kBloco) {
      if (!statement_->step()) {
        done_ = true;
        return;
      }
      // The engine's UTF-8 goes into the CSV as it is, each value looked at once. A NUL (which
      // only an analysed file can bring in) is written as a space, as the declaration file does:
      // a table cannot hold it again, and the restore refuses it.
      for (int i = 0; i < columns_; ++i) {
        if (i > 0) buffer_.append(',');
        store::appendCsvField(buffer_, statement_->utf8(i));
      }
      buffer_.append("\r\n", 2);
      ++trabalho_.rowsDone;
      trabalho_.ui.progress(trabalho_.rowsDone, trabalho_.totalRows);
      if (app::interruptionRequested(trabalho_.ui, trabalho_.cancel)) throw Interrupted{};
    }
  }

  Trabalho& trabalho_;
  const store::TableDef& table_;
  std::optional<store::Statement> statement_;
  int columns_ = 0;
  QByteArray buffer_;
  qsizetype pos_ = 0;
  bool done_ = false;
  zip_error_t error_{};
};

// The archive as libzip writes it: straight into the staged file of the target (hidden beside
// it, locked while this run lives, taken over from a run that died), never into a temporary file
// of libzip's own, which a killed run would leave behind under a new random name every time.
class ArquivoEmPreparo {
 public:
  explicit ArquivoEmPreparo(platform::StagedFile& staged) : file_(staged.file()) { zip_error_init(&error_); }
  ~ArquivoEmPreparo() { zip_error_fini(&error_); }
  ArquivoEmPreparo(const ArquivoEmPreparo&) = delete;
  ArquivoEmPreparo& operator=(const ArquivoEmPreparo&) = delete;

  static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    return static_cast<ArquivoEmPreparo*>(self)->handle(data, len, cmd);
  }

 private:
  zip_int64_t falha(int code) {
    zip_error_set(&error_, code, errno);
    return -1;
  }

  zip_int64_t handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:
      case ZIP_SOURCE_REMOVE:
        return 0;
      case ZIP_SOURCE_STAT: {
        // Nothing is there yet: the archive is new (libzip's own file source says so this way).
        if (!escrito_) {
          zip_error_set(&error_, ZIP_ER_READ, ENOENT);
          return -1;
        }
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(file_.size());
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(*st);
      }
      case ZIP_SOURCE_READ:
      case ZIP_SOURCE_SEEK:
        return falha(ZIP_ER_OPNOTSUPP);
      case ZIP_SOURCE_TELL:
        return 0;
      case ZIP_SOURCE_BEGIN_WRITE:
        escrito_ = true;
        return file_.resize(0) && file_.seek(0) ? 0 : falha(ZIP_ER_WRITE);
      case ZIP_SOURCE_WRITE: {
        const qint64 n = file_.write(static_cast<const char*>(data), qint64(len));
        return n == qint64(len) ? zip_int64_t(n) : falha(ZIP_ER_WRITE);
      }
      case ZIP_SOURCE_SEEK_WRITE: {
        const zip_int64_t to =
            zip_source_seek_compute_offset(zip_uint64_t(file_.pos()), zip_uint64_t(file_.size()), data, len, &error_);
        if (to < 0) return -1;
        return file_.seek(to) ? 0 : falha(ZIP_ER_SEEK);
      }
      case ZIP_SOURCE_TELL_WRITE:
        return file_.pos();
      case ZIP_SOURCE_COMMIT_WRITE:
        return file_.flush() ? 0 : falha(ZIP_ER_WRITE);
      case ZIP_SOURCE_ROLLBACK_WRITE:
        (void)file_.resize(0);
        return 0;
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, len);
      case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
      default:
        return falha(ZIP_ER_OPNOTSUPP);
    }
  }

  QFile& file_;
  bool escrito_ = false;
  zip_error_t error_;
};

void removeVolumes(const QString& path, int from) {
  for (int n = from; QFile::exists(nomeDoVolume(path, n)); ++n) QFile::remove(nomeDoVolume(path, n));
}

// Moves the bytes of the complete archive at path beyond the first volume into the volumes
// 2, 3, ..., asking for each, then cuts path down to the first volume. Until that last cut the
// archive at path stays whole, so a failure or a Cancel only has to remove the new volumes.
// Returns the number of volumes; 0 after a Cancel; throws std::runtime_error on a failure.
int divideEmVolumes(const QString& path, const BackupOptions& options, app::Interaction& ui) {
  auto limite = [&] { return options.limiteVolume > 0 ? options.limiteVolume : limiteVolumeDoCaminho(path); };
  QFile whole(path);
  if (!whole.open(QIODevice::ReadOnly)) throw std::runtime_error(whole.errorString().toStdString());
  const qint64 size = whole.size();
  const qint64 first = limite();
  if (first <= 0) throw std::runtime_error("sem espaço para o primeiro volume");
  if (size <= first) return 1;
  qint64 pos = first;
  int volume = 1;
  QByteArray block;
  while (pos < size) {
    ++volume;
    if (ui.showOkCancel(app::DialogKind::Information, mensagemInsiraVolume(volume)) != app::kMrOk) {
      removeVolumes(path, 2);
      return 0;
    }
    const qint64 end = std::min(size, pos + limite());
    if (end <= pos) {
      removeVolumes(path, 2);
      throw std::runtime_error("sem espaço para o volume " + std::to_string(volume));
    }
    QFile out(nomeDoVolume(path, volume));
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && whole.seek(pos);
    while (ok && pos < end) {
      block = whole.read(std::min<qint64>(kBloco, end - pos));
      ok = !block.isEmpty() && out.write(block) == block.size();
      pos += block.size();
    }
    ok = ok && out.flush();
    if (!ok) {
      const QString why = platform::writeFailureReason(out, errno);
      out.close();
      removeVolumes(path, 2);
      throw std::runtime_error(why.toStdString());
    }
  }
  whole.close();
  if (!QFile::resize(path, first)) {
    removeVolumes(path, 2);
    throw std::runtime_error("o primeiro volume não pôde ser cortado");
  }
  return volume;
}

}  // namespace

Result gravarBackup(const QSqlDatabase& db, const QString& path, app::Interaction& ui, const BackupOptions& options) {
  app::CancelToken* cancel = options.cancel;
  Result result;
  auto falhou = [&](const QString& detail) {
    result.outcome = Outcome::Failed;
    result.detail = detail;
    ui.show(app::DialogKind::Error, mensagemErroBackup(detail));
    return result;
  };

  Trabalho trabalho{db, ui, cancel, 0, 0, nullptr, false};
  // A read transaction: the three tables are taken from one snapshot even if another
  // connection writes meanwhile. It is never committed; it changes nothing.
  std::optional<store::Transaction> leitura;
  try {
    leitura.emplace(db);
    for (const store::TableDef* t : tabelasDoBackup()) {
      QSqlQuery q = store::run(db, QStringLiteral("SELECT count(*) FROM ") + store::quoted(QLatin1StringView(t->name)));
      if (q.next()) trabalho.totalRows += q.value(0).toLongLong();
    }
  } catch (const std::exception& e) {
    return falhou(QString::fromUtf8(e.what()));
  }

  // The archive is written under the staged name and takes path's place once complete. What runs
  // killed before they finished left in the folder goes first.
  platform::StagedFile::removeAbandoned(QFileInfo(path).absolutePath());
  platform::StagedFile staged;
  switch (staged.open(path)) {
    case platform::StagedFile::OpenResult::Opened:
      break;
    case platform::StagedFile::OpenResult::Busy:
      return falhou(QStringLiteral("outra execução está gravando uma cópia em %1").arg(path));
    case platform::StagedFile::OpenResult::Refused:
      return falhou(QStringLiteral("não foi possível criar a cópia %1: %2")
                        .arg(QDir::toNativeSeparators(path), staged.errorText()));
    case platform::StagedFile::OpenResult::Failed:
      return falhou(textoFalhaArquivo(QStringLiteral("não foi possível criar a cópia"), staged.temporaryPath(),
                                      staged.errorText()));
  }
  ArquivoEmPreparo destino(staged);
  zip_t* za = nullptr;
  {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_function_create(&ArquivoEmPreparo::callback, &destino, &error);
    if (target) {
      za = zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error);
      if (!za) zip_source_free(target);
    }
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!za) return falhou(textoErroZip(code, path));
  }

  ui.progressText(kRotuloProgressoBackup);
  ui.progress(0, trabalho.totalRows);

  std::vector<std::unique_ptr<FonteTabela>> fontes;
  const QByteArray titulo = tituloBackup().toUtf8();
  bool ok = zip_set_archive_comment(za, titulo.constData(), zip_uint16_t(titulo.size())) == 0;
  for (const store::TableDef* t : tabelasDoBackup()) {
    if (!ok) break;
    fontes.push_back(std::make_unique<FonteTabela>(trabalho, *t));
    zip_source_t* source = zip_source_function(za, &FonteTabela::callback, fontes.back().get());
    if (!source) {
      ok = false;
      break;
    }
    const zip_int64_t index = zip_file_add(za, nomeDaEntrada(*t).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      ok = false;
      break;
    }
    // The fastest level: a backup is taken often and read rarely.
    ok = zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) == 0;
  }
  if (ok) ok = zip_close(za) == 0;
  leitura.reset();  // the snapshot is no longer needed, and no prompt below should hold it
  if (!ok) {
    const QString detail = textoErroZip(zip_error_code_zip(zip_get_error(za)), path);
    zip_discard(za);
    staged.discard();  // the target keeps what it held
    if (trabalho.interrupted) {
      result.outcome = Outcome::Interrupted;
      return result;
    }
    if (trabalho.failure) {
      try {
        std::rethrow_exception(trabalho.failure);
      } catch (const std::exception& e) {
        return falhou(QString::fromUtf8(e.what()));
      } catch (...) {
        return falhou(detail);
      }
    }
    return falhou(detail);
  }
  if (!staged.sync() || !staged.commit()) {
    return falhou(textoFalhaArquivo(QStringLiteral("não foi possível gravar a cópia"), path, staged.errorText()));
  }
  result.bytes = QFileInfo(path).size();
  // Volumes left by an earlier, larger backup of this name would be joined to this one.
  removeVolumes(path, 2);
  try {
    result.volumes = divideEmVolumes(path, options, ui);
  } catch (const std::exception& e) {
    return falhou(QString::fromUtf8(e.what()));
  }
  if (result.volumes == 0) {
    result.outcome = Outcome::Interrupted;
    result.detail = QStringLiteral("volumes cancelados; o arquivo ficou inteiro em ") + path;
    return result;
  }
  result.outcome = Outcome::Done;
  result.rows = trabalho.rowsDone;
  ui.show(app::DialogKind::Information, kMsgGravacaoOk);
  return result;
}

}  // namespace paveno::backup
