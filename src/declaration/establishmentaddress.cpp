/*
 * Wraps the address and contact critics of the validation layer as field verdicts for the
 * establishment form. Each check hands the critic's code to EmpVerdict::exigido together with the
 * row field the answer marks. Checks of two values run the single-value critic first and return
 * its refusal, so the combined critic only sees a value that passed on its own. The municipality
 * check goes through TCriticaVetu and keeps the name and state even when it refuses.
 */
#include "declaration/establishmentaddress.h"

#include "base/format.h"
#include "declaration/criticavetu.h"
#include "validation/address.h"

namespace paveno::declaration::establishment {

using namespace paveno::validation;
namespace emp = store::emp;

EmpVerdict logradouro(const QString& logradouro) {
  return EmpVerdict::exigido(CriticaLogradouro(logradouro), emp::EdEstabelecimento);
}

EmpVerdict numeroEndereco(const QString& numero) {
  // The number is trimmed and zero-filled to the stored width before the critic, so the critic
  // judges the stored form rather than the typed one.
  return EmpVerdict::exigido(
      CriticaNumeroEndereco(app::zerosEsquerda(numero.trimmed(), emp::NuEnderecoEstabelecimento.width)),
      emp::NuEnderecoEstabelecimento);
}

EmpVerdict complemento(const QString& numero, const QString& complemento) {
  if (auto v = EmpVerdict::exigido(CriticaComplemento(complemento), emp::TxComplemEstabelecimento); v.recusou())
    return v;
  return EmpVerdict::exigido(CriticaNumeroComplemento(numero, complemento), emp::TxComplemEstabelecimento);
}

EmpVerdict bairro(const QString& bairro) {
  return EmpVerdict::exigido(CriticaBairro(bairro), emp::NoBairroEstabelecimento);
}

EmpVerdict cep(const QString& cep) { return EmpVerdict::exigido(CriticaCep(cep), emp::CoCepEstabelecimento); }

MunicipioVerdict municipio(const validation::ReferenceLookup& ref, const QString& municipio, const QString& cep) {
  const auto r = TCriticaVetu::CriticaMunicipioCep(ref, municipio, cep);
  MunicipioVerdict v;
  v.nome = r.nomeMunicipio.left(emp::NoMunicEstabelecimento.width);
  v.uf = r.uf;
  // Resultado "1" marks the municipality field; "2" and "3" both mark the CEP field.
  if (!r.aceito()) {
    static_cast<EmpVerdict&>(v) =
        EmpVerdict::recusado(r.codigo, r.resultado == u"1" ? emp::CoMunicipio : emp::CoCepEstabelecimento);
  }
  return v;
}

EmpVerdict ddd(const QString& ddd, const QString& municipio) {
  if (auto v = EmpVerdict::exigido(CriticaDdd(ddd), emp::NuDDD); v.recusou()) return v;
  // The DDD is matched to the state through the municipality code's first two digits, the same
  // prefix TCriticaVetu uses to find the state.
  return EmpVerdict::exigido(CriticaDddUf(ddd, municipio.left(2)), emp::NuDDD);
}

EmpVerdict telefone(const QString& ddd, const QString& telefone) {
  if (auto v = EmpVerdict::exigido(CriticaTelefone(telefone), emp::NuTelefone); v.recusou()) return v;
  return EmpVerdict::exigido(CriticaDddTelefone(ddd, telefone), emp::NuTelefone);
}

EmpVerdict email(const QString& email) { return EmpVerdict::exigido(CriticaEmail(email), emp::TxEmailEstabelecimento); }

}  // namespace paveno::declaration::establishment
