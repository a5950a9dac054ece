// Values the whole program shares: the base year and version fixed at build time, and the run's
// own values (SharedValues), which the start-up fills and hands by value to whoever needs them.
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

// The run's values. No global holds them: the desktop's start-up fills one, the main window keeps
// it, and the screens' wiring hands it (or the part they need) to the screens; a test makes its
// own. Its defaults are the program's build-time values, with no transmission program.
struct SharedValues {
  int anoBase = kAnoBase;
  QString versao = kVersao;
  QString ambiente = kAmbienteProducao;
  QString programaTransmissao;             // plain transmission
  QString programaTransmissaoCertificado;  // with digital certification; same program
  QString arquivoParametrosTransmissao;    // the one-line file the transmission program reads
  bool semDeclaracao = true;               // the main window's last ControlaBotoes: no declaration of the base year

  QString caption() const;  // window caption of the main window
};

}  // namespace paveno::app
