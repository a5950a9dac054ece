/*
 * Turns the union-contribution critics into field verdicts for the establishment form.
 * Centralisation is checked in stages: first the answer against the CNPJ being there, then the
 * CNPJ as a number, then centralizacao for the union CNPJ, the permission and the company root.
 * Entity CNPJs go through cnpjEntidadePropria and cnpjEntidade. entidadePatronal turns an entity
 * outside the employers' list into a question rather than a refusal. Amounts pass through
 * checkAmountBox and then need the entity's CNPJ when non-zero.
 */
#include "declaration/establishmentunion.h"

#include "base/format.h"
#include "declaration/establishmentvalues.h"
#include "validation/sharedcodes.h"
#include "validation/unionentities.h"

namespace paveno::declaration::establishment {

using namespace paveno::validation;
namespace emp = store::emp;

EmpVerdict centralizacaoPermitida(const QString& tipo, const QString& centralizada) {
  // The critic gets the text "centralizado" where centralizacao passes the CNPJ. Any code other
  // than "0000" comes back as a warning, never as a refusal.
  const QString codigo = CriticaCentralizada(tipo, QStringLiteral("centralizado"), centralizada, false);
  return codigo == u"0000" ? EmpVerdict::aceito() : EmpVerdict::aviso(codigo);
}

EmpVerdict centralizada(const QString& centralizada, bool temCnpj) {
  // In order: "1" without a CNPJ marks the answer, "2" with a CNPJ marks the CNPJ box, and an
  // empty answer is refused last.
  if (centralizada == u"1" && !temCnpj) return EmpVerdict::recusado(QStringLiteral("3707"), emp::InCentralizada);
  if (centralizada == u"2" && temCnpj) return EmpVerdict::recusado(QStringLiteral("3719"), emp::CoCNPJCentralizada);
  if (centralizada.isEmpty()) return EmpVerdict::recusado(QStringLiteral("3720"), emp::InCentralizada);
  return EmpVerdict::aceito();
}

EmpVerdict cnpjCentralizadora(const QString& cnpj, const QString& inscricao) {
  return EmpVerdict::exigido(CriticaCnpjCentralizadora(cnpj, inscricao, true), emp::CoCNPJCentralizada,
                             {"0051", "0050", "3740"});
}

EmpVerdict centralizacao(const QString& cnpj, const QString& inscricao, const QString& tipo,
                         const QString& centralizada, const QString& cnpjSindical) {
  // Any union CNPJ refuses centralisation with 3695, before the critic runs.
  if (!cnpjSindical.isEmpty()) return EmpVerdict::recusado(QStringLiteral("3695"), emp::CoCNPJSindical);
  if (auto v = EmpVerdict::exigido(CriticaCentralizada(tipo, cnpj, centralizada, false), emp::CoCNPJCentralizada);
      v.recusou()) {
    return v;
  }
  // The first eight characters are compared, so a centralising CNPJ of another company root is
  // refused with 3740.
  if (cnpj.left(8) != inscricao.left(8)) return EmpVerdict::recusado(QStringLiteral("3740"), emp::CoCNPJCentralizada);
  return EmpVerdict::aceito();
}

EmpVerdict cnpjEntidadePropria(const QString& cnpj, const QString& inscricao, store::emp::FieldId campo) {
  return EmpVerdict::exigido(CriticaCnpjEntidadeProprio(cnpj, inscricao, 0), campo);
}

EmpVerdict cnpjEntidade(const QString& cnpj, const QString& kind, store::emp::FieldId campo) {
  return EmpVerdict::exigido(CriticaCnpjEntidade(cnpj, kind, 0, true), campo, {"0051", "0050"});
}

EmpVerdict entidadePatronal(const validation::ReferenceLookup& ref, const QString& cnpj, const QString& kind,
                            store::emp::FieldId campo) {
  if (CriticaEntidadeEmpregadores(ref, cnpj) == u"0000") return EmpVerdict::aceito();
  if (kind == u"sindical") {
    // For the union tax the public account passes without a question; the other kinds get slightly
    // different wording.
    if (cnpj == kContaSindicalPublica) return EmpVerdict::aceito();
    return EmpVerdict::perguntado(QStringLiteral("Este campo deve ser preenchido obrigatoriamente como CNPJ da "
                                                 "entidade sindical patronal. Confirma?"),
                                  campo);
  }
  return EmpVerdict::perguntado(QStringLiteral("Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade "
                                               "sindical patronal. Confirma?"),
                                campo);
}

ValorVerdict valorContribuicao(const QString& texto, bool temCnpj, store::emp::FieldId valor,
                               store::emp::FieldId cnpj) {
  // A blank box is checked as "0,00", so a cleared box counts as a zero amount.
  const QString t = texto.trimmed().isEmpty() ? QStringLiteral("0,00") : texto;
  const auto r = checkAmountBox(t);
  ValorVerdict v;
  if (r.codigo != u"0000") {
    static_cast<EmpVerdict&>(v) = EmpVerdict::recusado(r.codigo, valor);
    // After 0040 or 0315 the box keeps the text as typed; after any other refusal it shows the
    // text with its dots removed.
    v.exibicao = r.codigo != u"0040" && r.codigo != u"0315" ? app::removePontos(t) : t;
    return v;
  }
  v.exibicao = r.exibicao;
  // A non-zero amount needs the entity's CNPJ. 3744 marks the CNPJ field, not the amount.
  if (v.exibicao != u"0,00" && !temCnpj)
    static_cast<EmpVerdict&>(v) = EmpVerdict::recusado(QStringLiteral("3744"), cnpj);
  return v;
}

EmpVerdict sindicalizada(const QString& sindicalizada, bool temCnpjAssociativa) {
  if (sindicalizada == u"1" && !temCnpjAssociativa) {
    return EmpVerdict::recusado(QStringLiteral("3713"), emp::CoCNPJAssociativa);
  }
  if (sindicalizada == u"2" && temCnpjAssociativa) {
    return EmpVerdict::recusado(QStringLiteral("3756"), emp::CoCNPJAssociativa);
  }
  if (sindicalizada.isEmpty()) return EmpVerdict::recusado(QStringLiteral("3721"), emp::InSindicalizada);
  return EmpVerdict::aceito();
}

}  // namespace paveno::declaration::establishment
