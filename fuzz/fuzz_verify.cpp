// libFuzzer target of the verification of a declaration file with its delivery receipt, as the
// transmission screen and `paveno-cli verify` do it: the hash, what the records say, the receipt
// line and its check code. Any pair of files must be read without a crash or a hang, and the
// answers must agree with one another.
//
// The input is the declaration file, then optionally the line "--rec--" and the receipt file.
// Its first byte is a set of flags: bit 0 writes the right hash into the declaration, bit 1 the
// right check code into the receipt, so that the mutations also reach what follows those checks;
// bit 2 puts a FIFO under the receipt's name instead of the receipt, which must be seen and never
// read (a reader would wait on it for ever).
#include "fuzzsupport.h"
#include "platform/filehash.h"
#include "transmission/listing.h"
#include "transmission/receipt.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace paveno;
using fuzz::exigir;

PAVENO_FUZZ_APLICACAO

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const QByteArray entrada = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const qsizetype corte = entrada.indexOf("\n--rec--\n");
  const QByteArray declaracao = corte >= 0 ? entrada.left(corte) : entrada;
  QByteArray recibo = corte >= 0 ? entrada.mid(corte + 9) : QByteArray();
  const bool temRecibo = corte >= 0;

  if ((flags & 2) && recibo.size() >= transmission::kReceiptLength) {
    const QByteArray codigo = transmission::receiptCheckCode(recibo);
    recibo.replace(transmission::kReceiptCheckedLength, codigo.size(), codigo);
  }

  const QString nome = QStringLiteral("Vetu2008_112223330001810101G.dec");
  const QString caminho = fuzz::gravarArquivo(nome, declaracao);
  const QString caminhoRecibo = transmission::receiptPath(caminho);
  exigir(caminhoRecibo != caminho && caminhoRecibo.endsWith(QLatin1StringView(".rec")), "nome do recibo");
  const bool fila = temRecibo && (flags & 4);
  QFile::remove(caminhoRecibo);  // (a FIFO of the last input would hold the writing below)
  if (fila) {
    exigir(::mkfifo(QFile::encodeName(caminhoRecibo).constData(), 0600) == 0, "fila no lugar do recibo");
  } else if (temRecibo) {
    fuzz::gravarArquivo(QFileInfo(caminhoRecibo).fileName(), recibo);
  }

  bool hashEscrito = false;
  if (flags & 1) {
    const auto hash = platform::hashFileGenerate(caminho);
    exigir(hash.has_value() && hash->size() == platform::kHashLength, "hash de um arquivo legível");
    hashEscrito = platform::writeFileHash(caminho, *hash);
    exigir(hashEscrito == (declaracao.size() >= platform::kHashOffsetFromEnd), "hash gravado quando cabe");
  }
  const bool hashOk = platform::fileHashMatches(caminho);
  if (hashEscrito) exigir(hashOk, "hash gravado confere");
  exigir(hashOk == platform::fileHashMatches(caminho), "hash estável");

  const auto registros = transmission::readRecords(caminho);
  exigir(registros.has_value(), "arquivo legível lido");
  exigir(registros->transmitida == temRecibo, "recibo ao lado visto");
  const auto declarado = transmission::readDeclaration(caminho);
  if (declarado) exigir(hashOk, "só arquivo de hash conferido é listado");

  const QByteArray linha = transmission::readReceiptLine(caminhoRecibo);
  exigir(!linha.contains('\n') && !linha.contains('\r'), "linha do recibo sem fim de linha");
  exigir(temRecibo || linha.isEmpty(), "sem recibo, sem linha");
  exigir(!fila || linha.isEmpty(), "recibo que não é arquivo comum não é lido");
  const bool valido = transmission::receiptValid(linha);
  const QByteArray codigo = transmission::receiptCheckCode(linha);
  exigir(codigo.isEmpty() == (linha.size() < transmission::kReceiptCheckedLength), "código do recibo");
  exigir(!valido || linha.mid(transmission::kReceiptCheckedLength, 10) == codigo, "recibo válido tem o código");
  const QString crea = transmission::receiptCode(linha);
  exigir(crea == u" " || crea.size() == 12, "Nº CREA na largura", crea);
  if (valido) {
    const auto p = transmission::receiptReportParameters(linha, 2008);
    exigir(p.crea == crea && p.anoBase == u"2008", "parâmetros do recibo", p.crea);
  }

  const QList<transmission::ListedDeclaration> lista =
      transmission::listFolder(fuzz::pastaTemporaria(), 2008, fuzz::ui());
  exigir(lista.size() == (declarado ? 1 : 0), "listagem da pasta", QString::number(lista.size()));
  return 0;
}
