// libFuzzer target of the restore: any archive must end in the three declaration tables replaced
// by rows that fit their fields, or in a refusal that leaves them exactly as they were, without a
// crash or a hang.
//
// An input starting with "Z" is the archive itself. Any other input is three CSV entries (split at
// the lines "--BD8Emp--" and "--BD8Vinc--") that the target wraps in a well-formed archive with the
// right title, so that the mutations reach the reading of the rows instead of dying at the CRC.
// An input starting with "H" (or "h") is rows only: each entry gets its header line written from
// the table's definition, of this version ("H") or of the first one, without the description
// columns the upgrade adds ("h"), so that the mutations reach the rows, the repeated keys and the
// upgrade instead of dying at a header.
#include "backup/backup.h"
#include "backup/entries.h"
#include "fuzzsupport.h"
#include "store/database.h"

#include <zip.h>

#include <array>

using namespace paveno;
using fuzz::exigir;

namespace {

QSqlDatabase& banco() {
  static QSqlDatabase db = [] {
    QSqlDatabase d = store::openDatabase(QStringLiteral(":memory:"), QStringLiteral("FUZZ"), false);
    store::createDeclarationTables(d);
    return d;
  }();
  return db;
}

// The state a refused archive must leave: one responsible row named "FUZZ", nothing else.
void estadoInicial() {
  for (const store::TableDef* t : backup::tabelasDoBackup()) store::recreateTable(banco(), *t);
  QVariantList linha = store::blankRow(store::bd8Resp());
  linha[store::bd8Resp().requireIndex("NoResponsavelArquivo")] = QStringLiteral("FUZZ");
  store::run(banco(), store::insertSql(store::bd8Resp()), linha);
}

bool noEstadoInicial() {
  QSqlQuery q(banco());
  int total = 0;
  for (const store::TableDef* t : backup::tabelasDoBackup()) {
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + store::quoted(QLatin1StringView(t->name))) || !q.next()) {
      return false;
    }
    total += q.value(0).toInt();
  }
  return total == 1 && q.exec(QStringLiteral("SELECT NoResponsavelArquivo FROM BD8Resp")) && q.next() &&
         q.value(0).toString() == u"FUZZ";
}

// The header line an archive of this version (or of the first, without the description columns)
// has for the table.
QByteArray cabecalho(const store::TableDef& t, bool primeiraVersao) {
  QStringList nomes;
  for (const store::FieldDef& f : t.fields) {
    if (!primeiraVersao || f.since <= 1) nomes << QLatin1StringView(f.name);
  }
  return nomes.join(QLatin1Char(',')).toUtf8() + '\n';
}

// A ZIP of the three parts with the backup's title, in memory.
QByteArray arquivoDe(const std::array<QByteArray, 3>& partes) {
  zip_error_t erro;
  zip_error_init(&erro);
  zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &erro);
  zip_t* za = destino ? zip_open_from_source(destino, ZIP_TRUNCATE, &erro) : nullptr;
  exigir(za != nullptr, "arquivo em memória criado");
  zip_source_keep(destino);
  const QByteArray titulo = backup::tituloBackup().toUtf8();
  zip_set_archive_comment(za, titulo.constData(), zip_uint16_t(titulo.size()));
  const auto tabelas = backup::tabelasDoBackup();
  for (size_t i = 0; i < partes.size(); ++i) {
    zip_source_t* s = zip_source_buffer(za, partes[i].constData(), zip_uint64_t(partes[i].size()), 0);
    exigir(s && zip_file_add(za, backup::nomeDaEntrada(*tabelas[i]).toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) >= 0,
           "entrada adicionada");
  }
  exigir(zip_close(za) == 0, "arquivo em memória fechado");
  QByteArray bytes;
  zip_stat_t st;
  if (zip_source_stat(destino, &st) == 0 && zip_source_open(destino) == 0) {
    bytes.resize(qsizetype(st.size));
    exigir(zip_source_read(destino, bytes.data(), st.size) == zip_int64_t(st.size), "arquivo em memória lido");
    zip_source_close(destino);
  }
  zip_source_free(destino);
  zip_error_fini(&erro);
  return bytes;
}

}  // namespace

PAVENO_FUZZ_APLICACAO

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray entrada = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QByteArray arquivo;
  if (entrada.startsWith('Z')) {
    arquivo = entrada.mid(1);
  } else {
    const bool soLinhas = entrada.startsWith('H') || entrada.startsWith('h');
    const QByteArray texto = soLinhas ? entrada.mid(1) : entrada;
    std::array<QByteArray, 3> partes;
    const qsizetype emp = texto.indexOf("\n--BD8Emp--\n");
    const qsizetype vinc = texto.indexOf("\n--BD8Vinc--\n", emp < 0 ? 0 : emp);
    const qsizetype fimResp = emp >= 0 ? emp : (vinc >= 0 ? vinc : texto.size());
    // The separators' line ends belong to the separators: each entry is the text between them.
    partes[0] = texto.left(fimResp);
    if (emp >= 0) partes[1] = texto.mid(emp + 12, (vinc >= 0 ? vinc : texto.size()) - (emp + 12));
    if (vinc >= 0) partes[2] = texto.mid(vinc + 13);
    if (soLinhas) {
      const auto tabelas = backup::tabelasDoBackup();
      for (size_t i = 0; i < partes.size(); ++i) {
        partes[i].prepend(cabecalho(*tabelas[i], entrada.startsWith('h')));
      }
    }
    arquivo = arquivoDe(partes);
  }
  const QString caminho = fuzz::gravarArquivo(QStringLiteral("entrada.bkp"), arquivo);

  estadoInicial();
  const backup::Result r = backup::restaurarBackup(banco(), caminho, fuzz::ui());
  exigir(r.outcome != backup::Outcome::Interrupted, "interrompida sem pedido");
  if (r.outcome == backup::Outcome::Done) {
    qint64 linhas = 0;
    for (const store::TableDef* t : backup::tabelasDoBackup()) linhas += fuzz::conferirLarguras(banco(), *t);
    exigir(linhas == r.rows, "linhas restauradas contadas");
  } else {
    exigir(noEstadoInicial(), "recusa sem mudar as tabelas", r.detail);
  }
  return 0;
}
