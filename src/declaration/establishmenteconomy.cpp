/*
 * Turns the economic-data critics into field verdicts for the establishment form and its other
 * callers. Most checks pass a critic's code to EmpVerdict::exigido with the field it marks, and
 * chained checks stop at the first refusal. The CNAE and legal-nature checks take their
 * description from the reference table that store::codeNames names for the field. They add their
 * extra code only when the caller says the field is being left. The PAT checks compare six-digit
 * counts and the participation indicator.
 */
#include "declaration/establishmenteconomy.h"

#include "base/format.h"
#include "store/codenames.h"
#include "validation/establishment.h"
#include "validation/helpers.h"

namespace paveno::declaration::establishment {

using namespace paveno::validation;
namespace emp = store::emp;

DescribedVerdict cnae(const validation::ReferenceLookup& ref, const QString& codigo, const QString& razao,
                      bool leaving) {
  DescribedVerdict v;
  // A refusal is copied into the base part of v, so descricao stays empty.
  if (auto r = EmpVerdict::exigido(CriticaCnae(ref, codigo), emp::CoCnae2, {"0364"}); r.recusou()) {
    static_cast<EmpVerdict&>(v) = r;
    return v;
  }
  // The name critic's code is kept apart because it decides both the refusal below and the code
  // added on leaving.
  const QString porNome = CriticaCnaeRazaoSocial(codigo, razao.trimmed());
  if (auto r = EmpVerdict::exigido(porNome, emp::CoCnae2, {"0363"}); r.recusou()) {
    static_cast<EmpVerdict&>(v) = r;
    return v;
  }
  const auto cnae = store::codeNames(emp::CoCnae2);
  const auto linha = ref.find(cnae.table, codigo);
  v.descricao = linha ? linha->value(cnae.column) : QString();
  // 0363 is in exigido's list, so v gets this far; the code is set on v only when the field is
  // being left.
  if (leaving && porNome == u"0363") v.codigo = porNome;
  return v;
}

DescribedVerdict naturezaJuridica(const validation::ReferenceLookup& ref, const QString& codigo, const QString& razao,
                                  bool leaving) {
  DescribedVerdict v;
  if (auto r = EmpVerdict::exigido(CriticaNaturezaJuridica(ref, codigo), emp::CoNaturezaJuridica); r.recusou()) {
    static_cast<EmpVerdict&>(v) = r;
    return v;
  }
  const auto natureza = store::codeNames(emp::CoNaturezaJuridica);
  const auto linha = ref.find(natureza.table, codigo);
  v.descricao = linha ? linha->value(natureza.column) : QString();
  // The city-hall critic runs only once the code is accepted, and its code is kept only on
  // leaving.
  const QString prefeitura = CriticaNaturezaPrefeitura(codigo, razao.trimmed());
  if (leaving && prefeitura != u"0000") v.codigo = prefeitura;
  return v;
}

EmpVerdict proprietarios(const QString& numero) {
  const int largura = emp::NuProprietEstabelecimento.width;
  return EmpVerdict::exigido(CriticaNumerico(app::zerosEsquerda(numero.trimmed(), largura), largura),
                             emp::NuProprietEstabelecimento);
}

EmpVerdict mesDataBase(const QString& mes, const QString& negativa) {
  // The month is zero-filled to the field width before both critics. For example, "3" becomes "03"
  // when the width is 2.
  const QString m = app::zerosEsquerda(mes.trimmed(), emp::MeDataBase.width);
  if (auto v = EmpVerdict::exigido(CriticaMesDataBase(m), emp::MeDataBase); v.recusou()) return v;
  return EmpVerdict::exigido(CriticaDataBaseNegativa(m, negativa), emp::MeDataBase);
}

EmpVerdict porte(const QString& porte) { return EmpVerdict::exigido(CriticaPorte(porte), emp::InPorte); }

EmpVerdict simplesPorte(const QString& simples, const QString& porte) {
  if (auto v = EmpVerdict::exigido(CriticaOptanteSimples(simples), emp::InOptanteSimples); v.recusou()) return v;
  return EmpVerdict::exigido(CriticaSimplesPorte(simples, porte), emp::InOptanteSimples);
}

EmpVerdict lembreteSimples(const QString& natureza, const QString& cnpjSindical, const QString& cnpjCentralizada,
                           const QString& negativa, const QString& simples) {
  // There is no reminder when either CNPJ is filled, for a declaration without employees, or for a
  // legal nature not starting with 2, 4 or 5. For example, natureza "2062" with simples "2" gives
  // 3687.
  if (!cnpjSindical.isEmpty() || !cnpjCentralizada.isEmpty()) return EmpVerdict::aceito();
  if (negativa == u"1") return EmpVerdict::aceito();
  if (natureza.isEmpty() || !QStringLiteral("245").contains(natureza.at(0))) return EmpVerdict::aceito();
  return simples != u"1" ? EmpVerdict::aviso(QStringLiteral("3687")) : EmpVerdict::aceito();
}

EmpVerdict participaPat(const QString& participa) {
  return EmpVerdict::exigido(CriticaParticipaPat(participa), emp::InParticipaPAT);
}

EmpVerdict patMaior5(const QString& maior) {
  return EmpVerdict::exigido(CriticaQuantidadePat(maior), emp::NuVinculoPatMaior5);
}

EmpVerdict patMenor5(const QString& participa, const QString& maior, const QString& menor) {
  // All counts zero with participation "1" gives 3626 at once, without running the count critic.
  const bool nenhum = menor == u"000000" && maior == u"000000" && participa == u"1";
  return EmpVerdict::exigido(nenhum ? QStringLiteral("3626") : CriticaQuantidadePat(menor), emp::NuVinculoPatMenor5);
}

EmpVerdict patVinculos(const QString& participa, const QString& menor, const QString& maior) {
  const QString codigo = CriticaPatVinculos(participa, menor, maior);
  if (codigo == u"0000") return EmpVerdict::aceito();
  // The code is sorted here rather than by exigido, so a refusal marks the participation field and
  // not a count.
  if (codigo == u"3522" || codigo == u"3525") return EmpVerdict::aviso(codigo);
  return EmpVerdict::recusado(codigo, emp::InParticipaPAT);
}

EmpVerdict percentualPat(const QString& percentual, store::emp::FieldId campo) {
  return EmpVerdict::exigido(CriticaPercentualPat(percentual), campo, {"3521"});
}

EmpVerdict percentuaisPat(const QString& participa, const PercentuaisPat& p) {
  // A refusal of any percentage is marked on PoServicoProprio. The critic takes servicoProprio
  // before admCozinha, which is not the order of the struct.
  return EmpVerdict::exigido(CriticaPatPercentuais(participa, p.servicoProprio, p.admCozinha, p.refeicaoConvenio,
                                                   p.refeicaoTransportadora, p.cestaAlimento, p.alimentacaoConvenio),
                             emp::PoServicoProprio);
}

}  // namespace paveno::declaration::establishment
