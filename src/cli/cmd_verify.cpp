// paveno-cli verify FILE...: for each declaration file, what the transmission screen checks: the
// hash in its trailer, what its records say, and the receipt beside it.
#include "cli/command.h"
#include "platform/filehash.h"
#include "store/csv.h"
#include "transmission/listing.h"
#include "transmission/receipt.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace paveno::cli {
namespace {

// Why path cannot be verified, in words that tell a missing file from one of another kind or one
// this user cannot read; empty when it is a readable regular file.
QString unusableFile(const QString& path) {
  // ::stat follows symbolic links, so a link to a readable regular file passes. errno is read
  // right after the failed call, before anything else can change it.
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
    // ENOTDIR covers a path that runs through something that is not a folder, such as
    // report.txt/x. The user sees that the same way as a plain missing file.
    if (errno == ENOENT || errno == ENOTDIR) return QStringLiteral("arquivo não encontrado: ") + path;
    return QStringLiteral("não foi possível consultar o arquivo %1 (%2)")
        .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
  }
  if (S_ISDIR(st.st_mode)) return QStringLiteral("%1 é uma pasta, não um arquivo de declaração").arg(path);
  // Non-regular files are named and refused before the open below, because opening a FIFO for
  // reading could wait for a writer.
  if (!S_ISREG(st.st_mode)) {
    const QString kind = S_ISFIFO(st.st_mode)                         ? QStringLiteral("uma fila (FIFO)")
                         : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? QStringLiteral("um dispositivo")
                                                                      : QStringLiteral("um arquivo especial");
    return QStringLiteral("%1 é %2, não um arquivo de declaração").arg(path, kind);
  }
  QFile file(path);
  // Opening proves that this user may read the file; the QFile closes it again when it goes out of
  // scope.
  if (!file.open(QIODevice::ReadOnly)) {
    return QStringLiteral("não foi possível ler o arquivo %1 (%2)").arg(path, file.errorString());
  }
  return {};
}

int runVerify(Context& ctx) {
  if (ctx.args.isEmpty()) {
    ctx.err << "uso: paveno-cli verify ARQUIVO...\n";
    return kExitUsage;
  }
  // Every path is checked before the header is printed, so one bad path ends the run with
  // kExitUsage and no CSV at all.
  for (const QString& path : ctx.args) {
    const QString problem = unusableFile(path);
    if (!problem.isEmpty()) {
      ctx.err << "paveno-cli: " << problem << '\n';
      return kExitUsage;
    }
  }
  // The header's eleven columns must stay in the same order as the row written for each file
  // below.
  ctx.out << store::escapedCsvLine({QStringLiteral("arquivo"), QStringLiteral("hash"), QStringLiteral("inscricao"),
                                    QStringLiteral("prefixo"), QStringLiteral("numero_arquivo"),
                                    QStringLiteral("estabelecimentos"), QStringLiteral("vinculos"),
                                    QStringLiteral("retificadora"), QStringLiteral("recibo"),
                                    QStringLiteral("recibo_valido"), QStringLiteral("codigo_recibo")})
          << '\n';
  bool allGood = true;
  for (const QString& path : ctx.args) {
    const bool hashOk = platform::fileHashMatches(path);
    const auto d = transmission::readRecords(path);
    const QByteArray line = transmission::readReceiptLine(transmission::receiptPath(path));
    // A receipt is expected only when the records could be read and say transmitted. The receipt
    // line is read either way but judged only then.
    const bool receipt = d && d->transmitida;
    const bool receiptOk = receipt && transmission::receiptValid(line);
    // A hash mismatch, or an expected receipt that fails, marks the run. A file whose records
    // cannot be read counts only by its hash.
    if (!hashOk || (receipt && !receiptOk)) allGood = false;
    const auto yesNo = [](bool b) { return b ? QStringLiteral("sim") : QStringLiteral("nao"); };
    const transmission::ListedDeclaration none;
    // When the records cannot be read, r refers to a default ListedDeclaration, so the record
    // columns print that default's fields.
    const transmission::ListedDeclaration& r = d ? *d : none;
    ctx.out << store::escapedCsvLine(
                   {path, hashOk ? QStringLiteral("ok") : QStringLiteral("erro"), r.inscricao, r.prefixo,
                    r.numeroArquivo, r.estabelecimentos, r.vinculos, yesNo(r.retificadora), yesNo(receipt),
                    receipt ? (receiptOk ? QStringLiteral("valido") : QStringLiteral("invalido")) : QString(),
                    r.codigoRecibo})
            << '\n';
  }
  // kExitFindings is returned only after every file has its row.
  return allGood ? kExitOk : kExitFindings;
}

// This is registered during static initialisation. DataNeeds::Nothing skips the data-folder check,
// and with writes false no folder lock is taken.
const Registration reg({QStringLiteral("verify"), QStringLiteral("ARQUIVO..."),
                        QStringLiteral("confere o hash de arquivos de declaração e o recibo de entrega ao lado"),
                        runVerify, DataNeeds::Nothing, false, /*writes=*/false});

}  // namespace
}  // namespace paveno::cli
