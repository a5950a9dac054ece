// The rules of the recording and verification wizards that are no screen: the establishment
// lists they show and how a line names its establishment back, the drives offered, the checks of
// the generation date and of the CREA, what the consistency result lets the person do next, and
// the writer's request of each mode. The wizards and paveno-cli call the same functions.
#pragma once

#include "declfile/writer.h"
#include "store/establishments.h"

#include <QChar>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace paveno::declfile {

// One establishment of the base year as the wizards list it (BD8Emp in key order).
struct ListedForRecording {
  store::EstablishmentKey key;
  QString tipo;                // InInscrEstabelecimento
  QString razao;               // NoRazaoEstabelecimento
  QString vinculos;            // NuVinculosEstabelecimento
  bool declaresLinks = false;  // InVetuNegEstabelecimento = "0"
  // The hidden list's item handed to the writer: AnBase + inscription + prefix.
  QString item() const { return key.anBase + key.inscricao + key.prefixo; }
};
std::vector<ListedForRecording> establishmentsForRecording(const QSqlDatabase& db, const QString& anBase);

// The recording and rectification line: the inscription formatted by its type and padded to 18,
// two blanks, the prefix, two blanks, the name padded or cut to 30, two blanks, the link count.
QString recordingLine(const ListedForRecording& e);
// The verification line: the formatted inscription padded to 18, two blanks, the prefix, two
// blanks, the whole name.
QString verificationLine(const ListedForRecording& e);
// The establishment a verification or recording line names: the digits of its first 18
// characters zero-filled to 14 (a CNPJ as it stands, a CEI after "00", a CPF after "000") and
// the prefix at positions 21-22.
store::EstablishmentKey keyOfLine(const QString& line, const QString& anBase);

// The drives the recording offers: A with one removable volume, A and B with two or more, and
// always C, the "Transmite" folder.
QList<QChar> drivesOffered(int removableVolumes);
QString driveLabel(QChar letter);  // "Drive A:"

// The generation date, ddmmyyyy: "0421" when it is not a date, "0420" before 1 January of the
// year after the base year, "0423" after 31 December of that year, else "0000".
QString criticaDataGeracao(const QString& ddmmyyyy, int anoBase);
// The CREA of a rectification: the receipt must be given and not twelve zeros, then be a
// receipt number; "0000" when accepted.
QString criticaCreaRetificacao(const QString& crea);
// Drive not chosen.
inline const QString kMsgDriveNaoEscolhido = QStringLiteral("0600");

// What the consistency result (its flags) lets the recording wizard do.
enum class Veredito { Correto, Avisos, Erros, Interrompido };
Veredito vereditoDe(int resultado);
inline bool permiteGravar(Veredito v) { return v == Veredito::Correto || v == Veredito::Avisos; }

// The writer's request of the recording wizard: the hidden list with the chosen establishments,
// from the declaration tables, CREA twelve zeros; in rectification mode no list, from the
// staging tables, as a rectification with the CREA typed.
RecordingRequest recordingRequest(bool rectification, const std::vector<ListedForRecording>& listed,
                                  const QList<bool>& chosen, const QString& generationDate, const QString& crea,
                                  const QString& timeStamp);

// Texts of the recording's outcome and of the done screen.
QString interruptedText(int anoBase);  // "A gravação do arquivo "VETU2008" interrompida pelo usuário!"
QString failedText(int anoBase);       // "Ocorreu um erro durante a gravação do arquivo de declaração VETU2008."
QString moreThanOneFileText(int files);
QString summaryFileName(const QString& lastName);  // "Resumo_" + name + ".pdf"
QString summaryOverwriteQuestion(const QString& lastName);
// "2008,V.02" from "2008.02.04": the label's version parameter.
QString labelVersion(const QString& versao);
inline const QString kConsistenciaInterrompida = QStringLiteral("Consistência interrompida pelo usuário");
inline const QString kMsgSemEstabelecimento = QStringLiteral("1700");
inline const QString kMsgNenhumEscolhido = QStringLiteral("1301");

}  // namespace paveno::declfile
