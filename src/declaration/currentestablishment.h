// The establishment and link the employee screens and the batch wizards work on: set by the
// establishment form (and the lists) before they hand over, read by the link screens.
#pragma once

#include <QString>

namespace paveno::declaration {

struct CurrentEstablishment {
  QString anBase;
  QString inscricao;
  QString prefixo;
  QString razao;
  QString tipoInscricao;
  bool encerraAnoSeguinte = false;  // closes in the year after the base year
  // False while the establishment handed to the employee screens is declared under the year
  // after the base year: the establishment list then first shows that year.
  bool anoCorrente = true;
};

struct CurrentLink {
  QString pis;
  QString admissao;
  QString nome;
};

CurrentEstablishment& currentEstablishment();
CurrentLink& currentLink();

}  // namespace paveno::declaration
