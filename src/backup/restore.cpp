// Restoring a backup archive. Every entry is judged before the tables are touched (bare known
// names, sizes, methods); then the rows are streamed from the archive straight into the tables
// inside one transaction, so a fault found late (a bad CRC, a truncated entry, a row that does
// not fit, an interruption) rolls everything back and the declaration stays as it was. No file
// is ever extracted, so no entry name can reach a path.
#include "backup/backup.h"
#include "backup/entries.h"
#include "store/bulkinsert.h"
#include "store/csv.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "store/seathold.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSqlQuery>

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace paveno::backup {

namespace {

// An archive the restore will not take, with what is wrong with it.
// Far more than any row of the declaration tables, quoted; bounds what one forged row can hold.
constexpr qsizetype kMaxRecordChars = 1024 * 1024;

struct Recusa {
  QString detail;
};
struct Interrompido {};

// One archive entry read as a device, with its checks: no more bytes than its header declares,
// exactly as many at the end, and libzip's CRC check at its end.
class EntradaZip : public QIODevice {
 public:
  EntradaZip(zip_file_t* file, qint64 declared, QString name)
      : file_(file), declared_(declared), name_(std::move(name)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  ~EntradaZip() override { zip_fclose(file_); }
  EntradaZip(const EntradaZip&) = delete;
  EntradaZip& operator=(const EntradaZip&) = delete;

  bool isSequential() const override { return true; }
  qint64 lidos() const { return read_; }
  // Empty while the entry reads cleanly; after the end, also reports a short entry.
  QString falha() const {
    if (!failure_.isEmpty()) return failure_;
    return read_ == declared_ ? QString() : QStringLiteral("entrada truncada");
  }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (!failure_.isEmpty()) return -1;
    const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
    if (n < 0) {
      failure_ = textoErroZip(zip_error_code_zip(zip_file_get_error(file_)), name_);
      return -1;
    }
    read_ += n;
    if (read_ > declared_) {
      failure_ = QStringLiteral("entrada maior que o tamanho declarado");
      return -1;
    }
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  zip_file_t* file_;
  qint64 declared_;
  QString name_;
  qint64 read_ = 0;
  QString failure_;
};

// An open archive, closed on every way out.
struct Arquivo {
  zip_t* za = nullptr;
  ~Arquivo() {
    if (za) zip_discard(za);
  }
};

// The volumes of a split archive read as the one file they were cut from, for libzip, which
// seeks in it to find the central directory and then each entry.
class Volumes {
 public:
  explicit Volumes(const QString& path) {
    for (int n = 1;; ++n) {
      const QString name = n == 1 ? path : nomeDoVolume(path, n);
      const QFileInfo info(name);
      if (!info.isFile()) break;
      files_.push_back(name);
      starts_.push_back(size_);
      size_ += info.size();
    }
    zip_error_init(&error_);
  }
  ~Volumes() { zip_error_fini(&error_); }
  Volumes(const Volumes&) = delete;
  Volumes& operator=(const Volumes&) = delete;

  static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    return static_cast<Volumes*>(self)->handle(data, len, cmd);
  }

  qint64 size() const { return size_; }
  // len bytes from pos of the joined volumes (fewer at the end, empty after a read error).
  QByteArray bytesAt(qint64 pos, qint64 len) {
    QByteArray out;
    if (pos < 0 || len <= 0 || pos >= size_) return out;
    out.resize(qsizetype(std::min(len, size_ - pos)));
    pos_ = pos;
    qsizetype got = 0;
    while (got < out.size()) {
      const zip_int64_t n = read(out.data() + got, out.size() - got);
      if (n <= 0) return {};
      got += qsizetype(n);
    }
    return out;
  }

 private:
  zip_int64_t handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        pos_ = 0;
        return 0;
      case ZIP_SOURCE_READ:
        return read(static_cast<char*>(data), qint64(std::min<zip_uint64_t>(len, zip_uint64_t(1) << 30)));
      case ZIP_SOURCE_CLOSE:
        file_.close();
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(size_);
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(*st);
      }
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t to =
            zip_source_seek_compute_offset(zip_uint64_t(pos_), zip_uint64_t(size_), data, len, &error_);
        if (to < 0) return -1;
        pos_ = to;
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return pos_;
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, len);
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0;  // an empty file is no archive, however libzip would take it
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_ACCEPT_EMPTY, -1);
      default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  // Reads from the volume that holds the position, never across two: libzip asks again.
  zip_int64_t read(char* out, qint64 len) {
    if (pos_ >= size_ || len == 0) return 0;
    size_t v = files_.size() - 1;
    while (starts_[v] > pos_) --v;
    if (current_ != v) {
      file_.close();
      file_.setFileName(files_[v]);
      current_ = v;
      if (!file_.open(QIODevice::ReadOnly)) {
        current_ = size_t(-1);
        zip_error_set(&error_, ZIP_ER_OPEN, 0);
        return -1;
      }
    }
    const qint64 end = v + 1 < files_.size() ? starts_[v + 1] : size_;
    if (!file_.seek(pos_ - starts_[v])) {
      zip_error_set(&error_, ZIP_ER_SEEK, 0);
      return -1;
    }
    const qint64 n = file_.read(out, std::min(len, end - pos_));
    if (n < 0) {
      zip_error_set(&error_, ZIP_ER_READ, 0);
      return -1;
    }
    pos_ += n;
    return n;
  }

  std::vector<QString> files_;
  std::vector<qint64> starts_;
  qint64 size_ = 0;
  qint64 pos_ = 0;
  QFile file_;
  size_t current_ = size_t(-1);
  zip_error_t error_;
};

quint32 le32(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 le16(const QByteArray& b, qsizetype at) {
  const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
  return quint16(p[0] | p[1] << 8);
}
quint64 le64(const QByteArray& b, qsizetype at) { return quint64(le32(b, at)) | quint64(le32(b, at + 4)) << 32; }

// libzip hands entry names over as C strings, so a name holding a NUL byte ("BD8Resp.csv\0.txt")
// would reach us cut at it, as another name. The central directory's own bytes are read here
// and such a name is refused. Called after libzip has accepted the archive, so the directory's
// place is known to be sound; a directory this cannot walk is refused too.
void recusaNomesComNulo(Volumes& volumes) {
  constexpr qint64 kCauda = 22 + 65535;  // the end record and the longest archive comment
  const qint64 inicioCauda = std::max<qint64>(0, volumes.size() - kCauda);
  const QByteArray cauda = volumes.bytesAt(inicioCauda, volumes.size() - inicioCauda);
  const qsizetype fim = cauda.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
  if (fim < 0 || fim + 22 > cauda.size()) throw Recusa{QStringLiteral("diretório central ilegível")};
  qint64 inicio = le32(cauda, fim + 16);
  qint64 tamanho = le32(cauda, fim + 12);
  if (inicio == 0xFFFFFFFF || tamanho == 0xFFFFFFFF) {
    // ZIP64: the locator just before the end record points at the ZIP64 end record.
    const qint64 localizador = inicioCauda + fim - 20;
    const QByteArray loc = volumes.bytesAt(localizador, 20);
    if (loc.size() != 20 || !loc.startsWith(QByteArrayView("PK\x06\x07", 4)))
      throw Recusa{QStringLiteral("diretório central ilegível")};
    const QByteArray fim64 = volumes.bytesAt(qint64(le64(loc, 8)), 56);
    if (fim64.size() != 56 || !fim64.startsWith(QByteArrayView("PK\x06\x06", 4)))
      throw Recusa{QStringLiteral("diretório central ilegível")};
    tamanho = qint64(le64(fim64, 40));
    inicio = qint64(le64(fim64, 48));
  }
  // Three entries take a few hundred bytes; far more is no archive of this program.
  if (tamanho < 0 || tamanho > 1024 * 1024) throw Recusa{QStringLiteral("diretório central grande demais")};
  const QByteArray dir = volumes.bytesAt(inicio, tamanho);
  if (dir.size() != tamanho) throw Recusa{QStringLiteral("diretório central ilegível")};
  for (qsizetype at = 0; at + 46 <= dir.size();) {
    if (le32(dir, at) != 0x02014b50) throw Recusa{QStringLiteral("diretório central ilegível")};
    const qsizetype nome = le16(dir, at + 28);
    const qsizetype extra = le16(dir, at + 30);
    const qsizetype comentario = le16(dir, at + 32);
    if (at + 46 + nome > dir.size()) throw Recusa{QStringLiteral("diretório central ilegível")};
    const QByteArray bytes = dir.mid(at + 46, nome);
    if (bytes.contains('\0')) {
      QString mostrado = QString::fromUtf8(bytes);
      mostrado.replace(QChar(0), QStringLiteral("\\0"));
      throw Recusa{QStringLiteral("nome de entrada com caractere nulo: ") + mostrado};
    }
    at += 46 + nome + extra + comentario;
  }
}

struct Entrada {
  zip_uint64_t index = 0;
  qint64 size = 0;
  bool found = false;
};

bool nomeNu(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QLatin1Char(':')) && !name.contains(QStringLiteral(".."));
}

// Judges every entry before anything is touched: each must be one of the three tables, named
// bare, stored or deflated without encryption, and of a sane size.
std::array<Entrada, 3> examinaEntradas(zip_t* za) {
  const auto tabelas = tabelasDoBackup();
  std::array<Entrada, 3> entradas{};
  const zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) throw Recusa{QStringLiteral("entrada ilegível")};
    const QString name = QString::fromUtf8(st.name);
    if (!nomeNu(name)) throw Recusa{QStringLiteral("nome de entrada com pasta: ") + name};
    size_t t = 0;
    while (t < tabelas.size() && name.compare(nomeDaEntrada(*tabelas[t]), Qt::CaseInsensitive) != 0) ++t;
    if (t == tabelas.size()) throw Recusa{QStringLiteral("entrada desconhecida: ") + name};
    if (entradas[t].found) throw Recusa{QStringLiteral("entrada repetida: ") + name};
    if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size > zip_uint64_t(kMaxEntryBytes)) {
      throw Recusa{QStringLiteral("entrada grande demais: ") + name};
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      throw Recusa{QStringLiteral("entrada cifrada: ") + name};
    }
    if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) {
      throw Recusa{QStringLiteral("método de compressão desconhecido: ") + name};
    }
    entradas[t] = {zip_uint64_t(i), qint64(st.size), true};
  }
  for (size_t t = 0; t < tabelas.size(); ++t) {
    if (!entradas[t].found) throw Recusa{QStringLiteral("entrada ausente: ") + nomeDaEntrada(*tabelas[t])};
  }
  return entradas;
}

// The header of a table's entry, matched with the definition by name in any order and case.
// Answers the version of the database the entry was written from, by the columns it carries;
// any other set of columns is refused. A table that no later version changed answers the latest.
struct Cabecalho {
  std::vector<int> campos;  // definition index of each CSV column
  int versao = store::kSchemaVersion;
};

Cabecalho leCabecalho(const store::TableDef& table, const QStringList& header) {
  Cabecalho c;
  std::vector<bool> visto(table.fields.size(), false);
  for (const QString& name : header) {
    const int i = table.indexOf(name);
    if (i < 0) throw Recusa{QStringLiteral("coluna desconhecida em %1: %2").arg(QLatin1StringView(table.name), name)};
    if (visto[size_t(i)])
      throw Recusa{QStringLiteral("coluna repetida em %1: %2").arg(QLatin1StringView(table.name), name)};
    visto[size_t(i)] = true;
    c.campos.push_back(i);
  }
  for (size_t i = 0; i < table.fields.size(); ++i) {
    if (store::fieldVersion(table.fields[i]) == 1 && !visto[i]) {
      throw Recusa{QStringLiteral("coluna ausente em %1: %2")
                       .arg(QLatin1StringView(table.name), QLatin1StringView(table.fields[i].name))};
    }
  }
  // Each later version's columns come whole, and only after those of the version before.
  c.versao = 1;
  bool faltou = false;
  for (int v = 2; v <= store::kSchemaVersion; ++v) {
    int presentes = 0;
    int total = 0;
    for (size_t i = 0; i < table.fields.size(); ++i) {
      if (store::fieldVersion(table.fields[i]) != v) continue;
      ++total;
      presentes += visto[i] ? 1 : 0;
    }
    if ((presentes != 0 && presentes != total) || (presentes != 0 && faltou)) {
      throw Recusa{QStringLiteral("colunas de descrição incompletas em %1").arg(QLatin1StringView(table.name))};
    }
    if (total != 0 && presentes == 0) faltou = true;
    if (!faltou) c.versao = v;
  }
  return c;
}

class Restorer {
 public:
  Restorer(const QSqlDatabase& db, zip_t* za, app::Interaction& ui, const RestoreOptions& options, qint64 total)
      : db_(db), za_(za), ui_(ui), options_(options), total_(total) {}

  qint64 linhas() const { return linhas_; }

  // Replaces the table with the rows of its entry, in the shape the entry has. Returns the
  // version of that shape.
  // Replaces the table by the archive's entry; every row of a table that carries row versions is
  // written at `versao` as it is loaded (no pass over the rows afterwards).
  int substitui(const store::TableDef& table, const Entrada& entrada, qint64 versao) {
    zip_file_t* file = zip_fopen_index(za_, entrada.index, 0);
    if (!file) throw Recusa{textoErroZip(zip_error_code_zip(zip_get_error(za_)), nomeDaEntrada(table))};
    EntradaZip device(file, entrada.size, nomeDaEntrada(table));
    store::CsvReader csv(&device);
    csv.setMaxRecordLength(kMaxRecordChars);
    const QString nome = QLatin1StringView(table.name);

    const std::optional<QStringList> header = csv.next();
    if (!header) {
      // The reader's own reason (bytes that are not UTF-8, a line ended by CR alone) says more.
      if (!csv.error().isEmpty()) throw Recusa{nomeDaEntrada(table) + QStringLiteral(": ") + csv.error()};
      throw Recusa{QStringLiteral("entrada sem cabeçalho: ") + nomeDaEntrada(table) + detalhe(device)};
    }
    const Cabecalho cabecalho = leCabecalho(table, *header);

    const std::vector<store::FieldDef> campos = store::fieldsOfVersion(table, cabecalho.versao);
    const store::TableDef forma{table.name, campos, table.primaryKey, table.family};
    store::run(db_, QStringLiteral("DROP TABLE IF EXISTS ") + store::quoted(nome));
    store::createTable(db_, forma);

    QStringList colunas;
    std::vector<bool> booleano;
    std::vector<const store::FieldDef*> campoDaColuna;
    for (int i : cabecalho.campos) {
      colunas << QLatin1StringView(table.fields[size_t(i)].name);
      booleano.push_back(table.fields[size_t(i)].kind == store::FieldKind::Boolean);
      campoDaColuna.push_back(&table.fields[size_t(i)]);
    }
    // The row version is no column of the archive: it follows the archive's own columns.
    const bool versionada = store::hasRowVersion(table);
    if (versionada) colunas << QLatin1StringView(store::kRowVersionColumn);
    // The engine's bulk load (COPY on the office server): a repeated key may then be found only
    // when a batch of rows is sent, so the line of each row is kept to name the refused one.
    store::BulkInsert insert(db_, nome, colunas);
    std::vector<qint64> linhaDaLinha;
    const auto chaveRepetida = [&](const store::StorageError& e) {
      const qint64 n = insert.refusedRow();
      const qint64 linha = n >= 1 && n <= qint64(linhaDaLinha.size()) ? linhaDaLinha[size_t(n - 1)] : csv.line();
      return Recusa{QStringLiteral("linha %1 de %2 repete a chave de uma linha anterior (%3)")
                        .arg(linha)
                        .arg(nomeDaEntrada(table), e.stack().isEmpty() ? QString() : e.stack().last().description)};
    };
    while (const std::optional<QStringList> row = csv.next()) {
      if (row->size() != header->size()) {
        throw Recusa{QStringLiteral("linha %1 de %2 com %3 colunas em vez de %4")
                         .arg(csv.line())
                         .arg(nomeDaEntrada(table))
                         .arg(row->size())
                         .arg(header->size())};
      }
      for (qsizetype c = 0; c < row->size(); ++c) {
        const QString& value = row->at(c);
        const store::FieldDef& campo = *campoDaColuna[size_t(c)];
        // What the table cannot hold is refused here, as the reference import does: a value
        // wider than its field (the writer would cut it, or refuse the whole declaration) or
        // holding a NUL (which SQLite and the declaration file both end a text at).
        if (value.contains(QChar(0))) {
          throw Recusa{QStringLiteral("linha %1 de %2: o campo %3 contém um caractere nulo")
                           .arg(csv.line())
                           .arg(nomeDaEntrada(table), QLatin1StringView(campo.name))};
        }
        if (!booleano[size_t(c)] && value.size() > campo.width) {
          throw Recusa{QStringLiteral("linha %1 de %2: o campo %3 tem mais de %4 caracteres")
                           .arg(csv.line())
                           .arg(nomeDaEntrada(table), QLatin1StringView(campo.name))
                           .arg(campo.width)};
        }
        if (!booleano[size_t(c)]) {
          insert.bind(int(c) + 1, value);
        } else if (value.isEmpty() || value == u"0" || value == u"1") {
          insert.bindInt(int(c) + 1, value == u"1" ? 1 : 0);
        } else {
          throw Recusa{
              QStringLiteral("valor lógico inválido na linha %1 de %2").arg(csv.line()).arg(nomeDaEntrada(table))};
        }
      }
      if (versionada) insert.bindInt(int(colunas.size()), versao);
      linhaDaLinha.push_back(csv.line());
      try {
        insert.add();
      } catch (const store::StorageError& e) {
        if ((e.code() & 0xff) != SQLITE_CONSTRAINT) throw;
        throw chaveRepetida(e);
      }
      ++linhas_;
      ui_.progress(feito_ + device.lidos(), total_);
      if (app::interruptionRequested(ui_, options_.cancel)) throw Interrompido{};
    }
    try {
      insert.flush();
    } catch (const store::StorageError& e) {
      if ((e.code() & 0xff) != SQLITE_CONSTRAINT) throw;
      throw chaveRepetida(e);
    }
    if (!csv.error().isEmpty()) throw Recusa{nomeDaEntrada(table) + QStringLiteral(": ") + csv.error()};
    if (!device.falha().isEmpty()) throw Recusa{nomeDaEntrada(table) + QStringLiteral(": ") + device.falha()};
    feito_ += device.lidos();
    return cabecalho.versao;
  }

 private:
  static QString detalhe(const EntradaZip& device) {
    const QString falha = device.falha();
    return falha.isEmpty() ? QString() : QStringLiteral(" (") + falha + QLatin1Char(')');
  }

  QSqlDatabase db_;
  zip_t* za_;
  app::Interaction& ui_;
  const RestoreOptions& options_;
  qint64 total_;
  qint64 feito_ = 0;
  qint64 linhas_ = 0;
};

// The row versions the restored rows start at: above every version the three tables hold now,
// so that no form open before the restore (on another seat, were its hold ever missed) finds its
// row's version again and saves over the restored data. The archive carries no versions.
qint64 versaoAcimaDasAtuais(const QSqlDatabase& db) {
  qint64 maior = 0;
  const QString coluna = store::quoted(QLatin1StringView(store::kRowVersionColumn));
  for (const store::TableDef* t : tabelasDoBackup()) {
    const QString nome = QLatin1StringView(t->name);
    if (!store::columnNames(db, nome).contains(QLatin1StringView(store::kRowVersionColumn), Qt::CaseInsensitive)) {
      continue;
    }
    QSqlQuery q = store::run(
        db, QStringLiteral("select coalesce(max(") + coluna + QStringLiteral("), 0) from ") + store::quoted(nome));
    if (q.next()) maior = std::max(maior, q.value(0).toLongLong());
  }
  return maior + 1;
}

}  // namespace

QString restoreConfirmation(const QSqlDatabase& db) {
  if (store::engineOf(db) != store::Engine::Server) return kMsgConfirmaRestauracao;
  return QStringLiteral(
             "A declaração desta pasta está no servidor do escritório: a restauração substitui a "
             "declaração de todos os postos do escritório, não só a deste.\r\n") +
         kMsgConfirmaRestauracao;
}

Result restaurarBackup(const QSqlDatabase& db, const QString& path, app::Interaction& ui,
                       const RestoreOptions& options) {
  Result result;
  auto recusa = [&](const QString& message, const QString& detail) {
    result.outcome = Outcome::Refused;
    result.detail = detail;
    ui.show(app::DialogKind::Error, message);
    return result;
  };

  const QFileInfo info(path);
  if (info.suffix().compare(QStringLiteral("bkp"), Qt::CaseInsensitive) != 0) {
    return recusa(kMsgExtensaoInvalida, QString());
  }
  if (!info.isFile()) {
    return recusa(kMsgArquivoInexistente,
                  info.exists() ? path + QStringLiteral(" existe, mas não é um arquivo comum") : QString());
  }

  // The volumes outlive the archive that reads them.
  Volumes volumes(path);
  Arquivo arquivo;
  {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&Volumes::callback, &volumes, &error);
    if (source) {
      arquivo.za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
      if (!arquivo.za) zip_source_free(source);
    }
    const QString detail = textoErroZip(zip_error_code_zip(&error), path);
    zip_error_fini(&error);
    // A damaged archive (truncated, a volume missing, its directory lost) looks to libzip like no
    // ZIP at all, so both are errors of the restore; the title message is for readable archives.
    if (!arquivo.za) return recusa(kMsgErroRestauracao, detail);
  }
  int length = 0;
  const char* comment = zip_get_archive_comment(arquivo.za, &length, ZIP_FL_ENC_RAW);
  const QString titulo = comment ? QString::fromUtf8(comment, length) : QString();
  if (titulo != tituloBackup()) return recusa(kMsgTituloInvalido, QStringLiteral("título: ") + titulo);

  try {
    recusaNomesComNulo(volumes);
    const std::array<Entrada, 3> entradas = examinaEntradas(arquivo.za);
    qint64 total = 0;
    for (const Entrada& e : entradas) total += e.size;

    ui.progressText(kRotuloProgressoRestauracao);
    ui.progress(0, total);
    Restorer restauracao(db, arquivo.za, ui, options, total);
    // The restore replaces every establishment: none may be open on another seat of the office.
    store::EstablishmentHolds holds(db);
    holds.takeAll();
    store::Transaction tx(db);
    const qint64 versaoRestaurada = versaoAcimaDasAtuais(db);
    const auto tabelas = tabelasDoBackup();
    std::array<int, 3> versoes{};
    for (size_t t = 0; t < tabelas.size(); ++t) {
      versoes[t] = restauracao.substitui(*tabelas[t], entradas[t], versaoRestaurada);
      if (options.afterTable) options.afterTable(QLatin1StringView(tabelas[t]->name));
    }
    // The upgrade steps change the establishment and link tables together: both must be of the
    // same version, which is then the database's.
    if (versoes[1] != versoes[2]) {
      throw Recusa{QStringLiteral("BD8Emp e BD8Vinc de versões diferentes")};
    }
    store::setSchemaVersion(db, versoes[1]);
    // The tables were created again with their primary keys; any other index the start-up
    // check expects comes back here rather than as a repair at the next start.
    store::createMissingIndexes(db, store::DatabaseFile::Declaration);
    const bool semAtualizacao = options.semAtualizacao || info.fileName() == nomeSemAtualizacao();
    if (!semAtualizacao) result.upgraded = store::upgradeSchema(db);
    tx.commit();
    result.rows = restauracao.linhas();
  } catch (const Recusa& r) {
    return recusa(kMsgErroRestauracao, r.detail);
  } catch (const store::EstablishmentInUse& e) {
    // The message says it all: which establishment, who holds it since when.
    // A refusal, not an error of the program.
    result.outcome = Outcome::Refused;
    result.heldElsewhere = true;
    ui.show(app::DialogKind::Warning, e.message());
    return result;
  } catch (const store::StorageError& e) {
    // Rows the table will not take (a repeated key) are the archive's fault; anything else is
    // the storage's.
    if ((e.code() & 0xff) == SQLITE_CONSTRAINT) {
      return recusa(kMsgErroRestauracao, e.stack().isEmpty() ? QString() : e.stack().last().description);
    }
    result.outcome = Outcome::Failed;
    result.detail = store::describeFailure(e);
    ui.show(app::DialogKind::Error, kMsgErroRestauracao);
    return result;
  } catch (const Interrompido&) {
    result.outcome = Outcome::Interrupted;
    return result;
  } catch (const std::exception& e) {
    result.outcome = Outcome::Failed;
    result.detail = QString::fromUtf8(e.what());
    ui.show(app::DialogKind::Error, kMsgErroRestauracao);
    return result;
  }
  result.outcome = Outcome::Done;
  ui.show(app::DialogKind::Information, kMsgRestauracaoOk);
  return result;
}

}  // namespace paveno::backup
