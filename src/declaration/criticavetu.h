// TCriticaVetu: the municipality-and-CEP check the responsible form, the establishment form and
// the recording wizard share. It has no state.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::declaration {

class TCriticaVetu {
 public:
  struct Resultado {
    QString nomeMunicipio;  // written by the caller whatever the result
    QString uf;
    // "0" accepted; "1" municipality refused; "2" CEP outside the municipality (which has its own
    // CEP or ranges); "3" CEP outside the state; "4" accepted: a municipality without CEP data.
    QString resultado;
    QString codigo;  // message code of a refusal, "0000" otherwise
    bool aceito() const { return resultado == u"0" || resultado == u"4"; }
  };

  static Resultado CriticaMunicipioCep(const validation::ReferenceLookup& ref, QStringView municipio, QStringView cep);
};

}  // namespace paveno::declaration
