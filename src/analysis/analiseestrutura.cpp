// The analysis as the screens call it: the working copy of the file in the data folder, the
// staging tables, the record check, and what is left behind for each result.
#include "analysis/analiseestrutura.h"

#include "analysis/faulttable.h"
#include "analysis/stagingload.h"
#include "platform/writefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace paveno::analysis {
namespace {

constexpr qint64 kBlocoCopia = 32766;
constexpr int kProgressoCopia = 8;  // the copy fills the bar up to here

// Removes the working copy however the analysis ends.
class CopiaTemporaria {
 public:
  explicit CopiaTemporaria(QString caminho) : caminho_(std::move(caminho)) {}
  ~CopiaTemporaria() { QFile::remove(caminho_); }
  CopiaTemporaria(const CopiaTemporaria&) = delete;
  CopiaTemporaria& operator=(const CopiaTemporaria&) = delete;

 private:
  QString caminho_;
};

}  // namespace

TAnaliseEstrutura::TAnaliseEstrutura(QSqlDatabase db, const validation::ReferenceLookup& ref, app::Interaction& ui)
    : db_(std::move(db)), ref_(ref), ui_(ui) {}

// Copies in blocks. Only a regular file is copied: a device or a pipe could feed the analysis
// forever. The source is never the copy itself, which would be deleted before being read.
QString TAnaliseEstrutura::copiar(const QString& origem, const QString& destino) {
  const QFileInfo info(origem);
  if (!info.exists()) return QStringLiteral("arquivo não encontrado");
  if (!info.isFile()) return QStringLiteral("não é um arquivo comum");
  if (info.canonicalFilePath() == QFileInfo(destino).canonicalFilePath()) {
    return QStringLiteral("é a própria cópia de trabalho da pasta de dados");
  }
  QFile saida(destino);
  if (QFileInfo::exists(destino) && !saida.remove()) {
    return QStringLiteral("a cópia anterior %1 não pôde ser apagada: %2").arg(destino, saida.errorString());
  }

  QFile entrada(origem);
  if (!entrada.open(QIODevice::ReadOnly)) return entrada.errorString();
  // Unbuffered: the blocks are large already, and a write the disk refuses then fails at once with
  // the system's own reason ("No space left on device") instead of a later flush without one.
  if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    return QStringLiteral("%1 não pôde ser criado: %2").arg(destino, saida.errorString());
  }
  // A file that grows while it is copied is taken at the size it had when opened.
  const qint64 tamanho = entrada.size();
  QByteArray bloco(kBlocoCopia, Qt::Uninitialized);
  qint64 copiados = 0;
  while (tamanho == 0 || copiados < tamanho) {
    const qint64 pedir = tamanho == 0 ? kBlocoCopia : qMin(kBlocoCopia, tamanho - copiados);
    const qint64 lidos = entrada.read(bloco.data(), pedir);
    if (lidos < 0) break;
    if (lidos == 0) break;
    errno = 0;
    if (saida.write(bloco.constData(), lidos) != lidos) {
      const QString causa =
          QStringLiteral("%1 não pôde ser gravado: %2").arg(destino, platform::writeFailureReason(saida, errno));
      saida.close();
      QFile::remove(destino);
      return causa;
    }
    copiados += lidos;
    if (tamanho > 0) ui_.progress(copiados * kProgressoCopia / tamanho, 100);
  }
  QString causa;
  if (entrada.error() != QFileDevice::NoError) {
    causa = entrada.errorString();
  } else if (errno = 0; !saida.flush() || saida.error() != QFileDevice::NoError) {
    causa = QStringLiteral("%1 não pôde ser gravado: %2").arg(destino, platform::writeFailureReason(saida, errno));
  }
  saida.close();
  if (!causa.isEmpty()) QFile::remove(destino);
  return causa;
}

Analise TAnaliseEstrutura::Analisar(const QString& arquivo, const QString& anoBase, bool importacao,
                                    const QString& pastaDados) {
  Analise analise;
  ui_.progress(0, 100);
  apagarTabelaFalhas(db_);

  const QString copia = QDir(pastaDados).filePath(nomeCopia());
  const QString causa = copiar(arquivo, copia);
  if (!causa.isEmpty()) {
    ui_.show(app::DialogKind::Warning,
             QStringLiteral("Ocorreu erro na cópia do arquivo ") + arquivo + QStringLiteral(": ") + causa);
    // Whatever an earlier analysis left must not pass for this file.
    StagingLoad::dropTables(db_);
    analise.resultado = kInterrompida;
    analise.copiaFalhou = true;
    return analise;
  }
  CopiaTemporaria remocao(copia);
  ui_.progress(kProgressoCopia, 100);

  QFile entrada(copia);
  if (!entrada.open(QIODevice::ReadOnly)) throw LeituraError(entrada.errorString());

  ParametrosVerificacao parametros;
  parametros.versao = versao_;
  parametros.anoBase = anoBase;
  parametros.importacao = importacao;
  parametros.cancelar = cancelar_;

  StagingLoad carga(db_);
  carga.setDiversion(desvio_);
  ResultadoVerificacao r;
  try {
    carga.begin();
    VerificadorEstrutura verificador(ref_, carga, ui_);
    r = verificador.verificar(entrada, parametros, kProgressoCopia);
    if (r.desfecho == Desfecho::Aceito) {
      carga.finish();
    } else {
      carga.discard();
    }
  } catch (...) {
    // The error reaches the calling screen; the half-loaded tables do not stay behind.
    try {
      carga.discard();
    } catch (...) {
    }
    throw;
  }
  entrada.close();

  analise.estabelecimentos = r.estabelecimentos;
  analise.vinculos = r.vinculos;
  analise.formato = r.formato;
  switch (r.desfecho) {
    case Desfecho::Falha:
      gravarFalhas(db_, r.falhas);
      analise.resultado = kFalhaEstrutura;
      break;
    case Desfecho::Interrompido:
      analise.resultado = kInterrompida;
      break;
    case Desfecho::Aceito:
      analise.resultado = r.retificadora ? kRetificadora : kSucesso;
      break;
  }
  ui_.progress(100, 100);
  return analise;
}

}  // namespace paveno::analysis
