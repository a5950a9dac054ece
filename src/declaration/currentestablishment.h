// The establishment and link the employee screens and the batch wizards work on. The
// establishment and the link are handed over, not kept globally: the establishment form answers
// the establishment, the entry flow carries it to the employee screens and to the next
// establishment list, and the link list hands a link to the form it opens.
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

// The link an employee screen opens on.
struct CurrentLink {
  QString pis;
  QString admissao;
  QString nome;
};

}  // namespace paveno::declaration
