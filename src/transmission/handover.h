// The hand-over of a declaration file to the separate transmission program: the one-line
// parameter file it reads, the certification question, starting it and waiting for it. Also the
// per-file refusals of the transmission screen's commands. The program never sends anything
// itself.
#pragma once

#include "base/interaction.h"
#include "base/sharedvalues.h"
#include "reports/registry.h"
#include "transmission/listing.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace paveno::transmission {

struct TransmissionPaths {
  QString program;             // the transmission program; "installed" when this file exists
  QString programCertificate;  // the program that can transmit with a digital certificate
  QString parameterFile;       // the one-line file the program reads

  // The paths the start-up put into the run's values.
  static TransmissionPaths of(const app::SharedValues& values);
};

// The file name has the shape the writer gives it: 32 characters, "Vetu" + base year at the
// start and ".dec" at the end (compared without regard to case).
bool fileNameInPattern(const QString& path, int anoBase);

QString outOfPatternText();  // "A declaração não pode ser transmitida: nome do arquivo fora do padrão. ..."
QString programMissingText(int anoBase);  // the warning that says where to get the program
QString noCertificateSupportText();       // "Sua versão do VetuNet não tem suporte à certificação digital. ..."

inline const QString kJaTransmitida = QStringLiteral("Declaração já transmitida.");
inline const QString kNaoTransmitida = QStringLiteral("Declaração não transmitida.");
inline const QString kReciboInvalido = QStringLiteral("Arquivo .rec inválido");
inline const QString kPerguntaTransmitir = QStringLiteral("Deseja Transmitir a Declaração?");
inline const QString kPerguntaCertificacao = QStringLiteral("Deseja Transmitir a Declaração com certificação?");

// The parameter file's one line: the native path of the declaration file, "1" (with a digital
// certificate) or "2" (without), CR LF. The path is in the encoding of file names of the system.
QByteArray parameterLine(const QString& declarationPath, bool withCertificate);
// Replaces the parameter file as a whole; on failure returns false with the reason in *error.
bool writeParameterFile(const QString& parameterFile, const QString& declarationPath, bool withCertificate,
                        QString* error);

// Starts the program by its path, with no arguments and no shell, and waits for it to end while
// the event loop keeps running (the caller disables its window meanwhile). False with the reason
// when it cannot be started.
using ProgramRunner = std::function<bool(const QString& program, QString* error)>;
bool runAndWait(const QString& program, QString* error);

enum class HandOverResult {
  Ran,                   // the program ran and ended
  NoCertificateSupport,  // certification asked for, the capable program missing
  ProgramMissing,        // the parameter file is written, but there is no program to start
  Failed,                // the parameter file could not be written or the program not started
};

// The questions and steps of the hand-over, each refusal shown through ui.
HandOverResult handOver(const QString& declarationPath, const TransmissionPaths& paths, int anoBase,
                        app::Interaction& ui, const ProgramRunner& run);

// The closing offer of the recording and analyser wizards. With the program missing only its
// warning; with more than one file written nothing is asked (each file is handed over from the
// transmission screen); otherwise "Deseja Transmitir a Declaração?" and, on Yes, the hand-over. Returns whether the
// program ran.
bool offerHandOver(const QString& declarationPath, int filesWritten, const TransmissionPaths& paths, int anoBase,
                   app::Interaction& ui, const ProgramRunner& run);

// "&Transmitir" for one listed file: false, after its message, for a file already transmitted
// or whose name is out of the pattern.
bool mayTransmit(const ListedDeclaration& d, int anoBase, app::Interaction& ui);

// "&Imprime" for one listed file: the receipt report's parameters, or nullopt after "Declaração
// não transmitida." or "Arquivo .rec inválido".
std::optional<reports::ParametrosRecibo> receiptToPrint(const ListedDeclaration& d, int anoBase, app::Interaction& ui);

}  // namespace paveno::transmission
