// paveno-cli verify FILE...: for each declaration file, what the transmission screen checks: the
// hash in its trailer, what its records say, and the receipt beside it.
#include "cli/command.h"
#include "platform/filehash.h"
#include "store/csv.h"
#include "transmission/listing.h"
#include "transmission/receipt.h"

#include <QFileInfo>

namespace paveno::cli {
namespace {

int runVerify(Context& ctx) {
  if (ctx.args.isEmpty()) {
    ctx.err << "uso: paveno-cli verify ARQUIVO...\n";
    return kExitUsage;
  }
  for (const QString& path : ctx.args) {
    if (!QFileInfo(path).isFile()) {
      ctx.err << "arquivo não encontrado: " << path << '\n';
      return kExitUsage;
    }
  }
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
    const bool receipt = d && d->transmitida;
    const bool receiptOk = receipt && transmission::receiptValid(line);
    if (!hashOk || (receipt && !receiptOk)) allGood = false;
    const auto yesNo = [](bool b) { return b ? QStringLiteral("sim") : QStringLiteral("nao"); };
    const transmission::ListedDeclaration none;
    const transmission::ListedDeclaration& r = d ? *d : none;
    ctx.out << store::escapedCsvLine(
                   {path, hashOk ? QStringLiteral("ok") : QStringLiteral("erro"), r.inscricao, r.prefixo,
                    r.numeroArquivo, r.estabelecimentos, r.vinculos, yesNo(r.retificadora), yesNo(receipt),
                    receipt ? (receiptOk ? QStringLiteral("valido") : QStringLiteral("invalido")) : QString(),
                    r.codigoRecibo})
            << '\n';
  }
  return allGood ? kExitOk : kExitFindings;
}

const Registration reg({QStringLiteral("verify"), QStringLiteral("ARQUIVO..."),
                        QStringLiteral("confere o hash de arquivos de declaração e o recibo de entrega ao lado"),
                        runVerify, DataNeeds::Nothing, false, /*writes=*/false});

}  // namespace
}  // namespace paveno::cli
