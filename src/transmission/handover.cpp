// The hand-over to the transmission program and the per-file refusals of the screen's commands.
#include "transmission/handover.h"

#include "base/sharedvalues.h"
#include "transmission/receipt.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace paveno::transmission {

namespace {

// For a four-digit base year, "Vetu" plus the year takes 8 characters and ".dec" takes 4, which
// leaves 20 characters between them; a name of any other total length is out of pattern.
constexpr int kFileNameLength = 32;

}  // namespace

// Aggregate initialisation follows the struct's field order: program, then the certificate-capable
// program, then the parameter file; reordering either list would silently swap the paths.
TransmissionPaths TransmissionPaths::of(const app::SharedValues& values) {
  return {values.programaTransmissao, values.programaTransmissaoCertificado, values.arquivoParametrosTransmissao};
}

bool fileNameInPattern(const QString& path, int anoBase) {
  // The name itself is judged, not the last 32 characters of the path: a longer name would
  // otherwise pass whenever its tail looked right.
  const QString name = QFileInfo(path).fileName();
  return name.size() == kFileNameLength &&
         name.startsWith(QStringLiteral("Vetu") + QString::number(anoBase), Qt::CaseInsensitive) &&
         name.endsWith(QStringLiteral(".dec"), Qt::CaseInsensitive);
}

QString outOfPatternText() {
  return QStringLiteral(
      "A declaração não pode ser transmitida: nome do arquivo fora do padrão. Gere o arquivo novamente para "
      "transmissão.");
}

QString programMissingText(int anoBase) {
  // Each break is LF followed by CR, the same pair noCertificateSupportText uses; the blank line
  // before the protocol paragraph is this pair written twice.
  const QString lfcr = QStringLiteral("\n\r");
  return QStringLiteral("A transmissão da declaração via internet é feita com a utilização") + lfcr +
         QStringLiteral("do programa VetuNet") + QString::number(anoBase) +
         QStringLiteral(", não encontrado nesse computador.") + lfcr +
         QStringLiteral("Faça a cópia do programa(download) e instale em seu computador.") + lfcr + lfcr +
         QStringLiteral("Ao enviar a declaração, o protocolo de entrega será automaticamente") + lfcr +
         QStringLiteral("gravado no disco rígido ou disquete.");
}

QString noCertificateSupportText() {
  return QStringLiteral("Sua versão do VetuNet não tem suporte à certificação digital.") + QStringLiteral("\n\r") +
         QStringLiteral("Faça a cópia (download) da versão mais recente, instale em seu computador e tente novamente.");
}

QByteArray parameterLine(const QString& declarationPath, bool withCertificate) {
  // The digit follows the path directly, with no separator, so the reader must take the last
  // character before CR LF as the certification flag.
  return QFile::encodeName(QDir::toNativeSeparators(declarationPath)) + (withCertificate ? "1" : "2") + "\r\n";
}

bool writeParameterFile(const QString& parameterFile, const QString& declarationPath, bool withCertificate,
                        QString* error) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any previous parameter file as it was.
  QSaveFile file(parameterFile);
  const QByteArray line = parameterLine(declarationPath, withCertificate);
  // The chain stops at the first failing step, and errorString then describes that step; the
  // length check keeps a short write from being committed as a truncated line.
  if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

bool runAndWait(const QString& program, QString* error) {
  QProcess process;
  process.setProgram(program);
  process.setArguments({});
  // The program's output goes straight to this process's own stdout and stderr, so nothing has to
  // read the pipes while waiting.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  QEventLoop loop;
  bool failedToStart = false;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // Only FailedToStart ends the wait early; a crash also emits finished, which quits the loop
  // through the connection above.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) {
      failedToStart = true;
      loop.quit();
    }
  });
  // A failure to start may already be reported during start(), so the check below avoids entering
  // a loop that nothing would ever quit.
  process.start(QIODevice::ReadOnly);
  // No time limit: the person may take as long as the transmission needs.
  if (!failedToStart && process.state() != QProcess::NotRunning) loop.exec();
  // Checking process.error() as well covers a start failure whose signal did not reach the lambda.
  // Any exit status, including a crash or a nonzero code, counts as having run.
  if (failedToStart || process.error() == QProcess::FailedToStart) {
    if (error) *error = process.errorString();
    return false;
  }
  return true;
}

HandOverResult handOver(const QString& declarationPath, const TransmissionPaths& paths, int anoBase,
                        app::Interaction& ui, const ProgramRunner& run) {
  // The certification question comes first, and its refusal returns before the parameter file is
  // touched, so that file keeps its previous content.
  const bool withCertificate = ui.ask(kPerguntaCertificacao);
  if (withCertificate && !QFileInfo::exists(paths.programCertificate)) {
    ui.show(app::DialogKind::Error, noCertificateSupportText());
    return HandOverResult::NoCertificateSupport;
  }
  QString reason;
  // The parameter file is written before the program's presence is checked, which is why
  // ProgramMissing still leaves the new file in place.
  if (!writeParameterFile(paths.parameterFile, declarationPath, withCertificate, &reason)) {
    ui.show(app::DialogKind::Error, QStringLiteral("Não foi possível gravar o arquivo \"") +
                                        QDir::toNativeSeparators(paths.parameterFile) + QStringLiteral("\": ") +
                                        reason);
    return HandOverResult::Failed;
  }
  if (!QFileInfo::exists(paths.program)) {
    ui.show(app::DialogKind::Warning, programMissingText(anoBase));
    return HandOverResult::ProgramMissing;
  }
  // run is injected, so screens can disable their window around runAndWait; its reason replaces
  // the write step's unused one.
  if (!run(paths.program, &reason)) {
    ui.show(app::DialogKind::Error, QStringLiteral("Não foi possível iniciar o programa de transmissão \"") +
                                        QDir::toNativeSeparators(paths.program) + QStringLiteral("\": ") + reason);
    return HandOverResult::Failed;
  }
  return HandOverResult::Ran;
}

bool offerHandOver(const QString& declarationPath, int filesWritten, const TransmissionPaths& paths, int anoBase,
                   app::Interaction& ui, const ProgramRunner& run) {
  // The missing-program warning comes before the file-count check, so it is shown even when
  // several files were written.
  if (!QFileInfo::exists(paths.program)) {
    ui.show(app::DialogKind::Warning, programMissingText(anoBase));
    return false;
  }
  // For example, with filesWritten 2 the function returns false without asking anything; 0 or 1
  // goes on to the question.
  if (filesWritten > 1) return false;
  if (!ui.ask(kPerguntaTransmitir)) return false;
  return handOver(declarationPath, paths, anoBase, ui, run) == HandOverResult::Ran;
}

// Checks run in this order: a transmitted file with a malformed name gets only the "já
// transmitida" warning.
bool mayTransmit(const ListedDeclaration& d, int anoBase, app::Interaction& ui) {
  if (d.transmitida) {
    ui.show(app::DialogKind::Warning, kJaTransmitida);
    return false;
  }
  if (!fileNameInPattern(d.path, anoBase)) {
    ui.show(app::DialogKind::Error, outOfPatternText());
    return false;
  }
  return true;
}

std::optional<reports::ParametrosRecibo> receiptToPrint(const ListedDeclaration& d, int anoBase, app::Interaction& ui) {
  if (!d.transmitida) {
    ui.show(app::DialogKind::Warning, kNaoTransmitida);
    return std::nullopt;
  }
  // A receipt that has vanished since listing or is not a regular file yields an empty line, which
  // fails validation and shows kReciboInvalido rather than a crash.
  const QByteArray line = readReceiptLine(receiptPath(d.path));
  if (!receiptValid(line)) {
    ui.show(app::DialogKind::Error, kReciboInvalido);
    return std::nullopt;
  }
  return receiptReportParameters(line, anoBase);
}

}  // namespace paveno::transmission
