// Values the whole program shares: the base year and version fixed at build time, and the few
// run-time values that screens hand to one another.
#pragma once

#include <QString>

namespace paveno::app {

inline constexpr int kAnoBase = 2008;
inline constexpr int kAnoAnterior = kAnoBase - 1;
inline constexpr int kAnoSeguinte = kAnoBase + 1;
inline const QString kAnoBaseTexto = QStringLiteral("2008");
inline const QString kVersao = QStringLiteral("2008.02.04");
inline const QString kAmbienteProducao = QStringLiteral("Produção");
inline const QString kAmbienteDesenvolvimento = QStringLiteral("Desenvolvimento");
// The public site of the declaration, shown as a link on the main window and the boxes.
inline const QString kEnderecoSite = QStringLiteral("http://www.vetu.gov.br");

struct SharedValues {
  int anoBase = kAnoBase;
  QString versao = kVersao;
  QString ambiente = kAmbienteProducao;
  QString programaTransmissao;             // plain transmission
  QString programaTransmissaoCertificado;  // with digital certification; same program
  QString arquivoParametrosTransmissao;    // the one-line file the transmission program reads
  bool primeiraAtivacao = true;
  bool semDeclaracao = true;

  QString caption() const;  // window caption of the main window
};

// The one instance the desktop program and the command-line companion use.
SharedValues& shared();

}  // namespace paveno::app
