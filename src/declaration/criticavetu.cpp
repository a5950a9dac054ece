// The municipality is judged first; the CEP is then judged against the municipality and, when
// that fails, against the state, so the person learns which of the two is wrong.
#include "declaration/criticavetu.h"

#include "base/referencenames.h"
#include "validation/address.h"

namespace paveno::declaration {

TCriticaVetu::Resultado TCriticaVetu::CriticaMunicipioCep(const validation::ReferenceLookup& ref, QStringView municipio,
                                                          QStringView cep) {
  Resultado r;
  r.resultado = QStringLiteral("0");
  const QString codigo = municipio.trimmed().toString();
  r.codigo = validation::CriticaMunicipio(ref, codigo);
  if (r.codigo != u"0000") {
    r.resultado = QStringLiteral("1");
    return r;
  }
  const auto linha = ref.find(ref::tb8MUNIC::kName, codigo);
  if (linha) r.nomeMunicipio = linha->value(ref::tb8MUNIC::NoMunicipio).trimmed();
  const QString coUf = codigo.left(2);
  for (const validation::ReferenceRow& uf : ref.rows(ref::TbUf::kName)) {
    if (uf.value(ref::TbUf::CoUf).trimmed() == coUf) {
      r.uf = uf.value(ref::TbUf::SgUf).trimmed();
      break;
    }
  }
  r.codigo = validation::CriticaCepMunicipio(ref, cep, codigo, 0);
  if (r.codigo == u"0000") return r;
  const QString guardado = r.codigo;
  r.codigo = validation::CriticaCepUf(ref, cep, coUf);
  if (r.codigo != u"0000") {
    r.resultado = QStringLiteral("3");
    return r;
  }
  if (linha && !linha->value(ref::tb8MUNIC::CoCep).trimmed().isEmpty()) {
    r.resultado = QStringLiteral("2");
    r.codigo = guardado;
  } else {
    r.resultado = QStringLiteral("4");
    r.codigo = QStringLiteral("0000");
  }
  return r;
}

}  // namespace paveno::declaration
