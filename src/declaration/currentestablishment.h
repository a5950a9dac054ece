// The establishment and link the employee screens and the batch wizards work on. The
// establishment is handed over, not kept globally: the establishment form answers it, the entry
// flow carries it to the employee screens and to the next establishment list.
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

}  // namespace paveno::declaration
