/*
 * Runs the contract critics of a link record and turns each answer into a VincVerdict, mostly
 * through exigido, so "0000" passes and any other code refuses with the field to focus. The rules
 * with several critics run them in a fixed order and return at the first refusal. The derived
 * verdicts (admission, salary) are filled by assigning only their VincVerdict part, which keeps
 * their extra member. LimitedWarning keeps a counter in each object, so the limit lasts as long as
 * the LinkWarnings the caller passes in.
 */
#include "declaration/linkcontract.h"

#include "validation/contract.h"
#include "validation/linkidentity.h"

#include <QStringList>

namespace paveno::declaration::link {

using namespace paveno::validation;
using V = VincVerdict;

AdmissaoVerdict admissao(const store::Record& v, const LinkContext& c) {
  AdmissaoVerdict r;
  const QString adm = v.value(vinc::DaAdmissaoEmpregado);
  // The braced list builds every code before the loop starts, so all three critics always run; the
  // loop only picks the first one that refuses.
  for (const QString& codigo : {CriticaDataAdmissao(adm), CriticaAdmissaoAno(adm, c.anoReferenciaTexto()),
                                CriticaAdmissaoEncerramento(c.daEncerramento, adm)}) {
    if (auto x = V::exigido(codigo, vinc::DaAdmissaoEmpregado); x.recusou()) {
      // Assigning through the base reference replaces only the verdict part of r. At the later
      // refusals below, an avisoIdade already set to "0171" stays alongside the refusal.
      static_cast<V&>(r) = x;
      return r;
    }
  }
  const QString idade = CriticaIdadeAdmissao(v.value(vinc::DaNascimentoEmpregado), adm);
  // "0171" does not stop the checks: it is kept apart and the remaining critics still run. Any
  // other refusing code of the age critic focuses the birth date instead of the admission date.
  if (idade == u"0171") {
    r.avisoIdade = idade;
  } else if (auto x = V::exigido(idade, vinc::DaNascimentoEmpregado); x.recusou()) {
    static_cast<V&>(r) = x;
    return r;
  }
  if (auto x =
          V::exigido(CriticaAdmissaoNascimento(v.value(vinc::DaNascimentoEmpregado), adm), vinc::DaAdmissaoEmpregado);
      x.recusou()) {
    static_cast<V&>(r) = x;
    return r;
  }
  // A blank arrival year reaches the critic as "0000", the same way anoChegada fills it.
  if (auto x = V::exigido(CriticaChegadaAdmissao(v.value(vinc::AnChegadaEmpregado).trimmed().isEmpty()
                                                     ? QStringLiteral("0000")
                                                     : v.value(vinc::AnChegadaEmpregado),
                                                 adm, v.value(vinc::CoNacionalidade)),
                          vinc::AnChegadaEmpregado);
      x.recusou()) {
    static_cast<V&>(r) = x;
  }
  return r;
}

V tipoAdmissao(const ReferenceLookup& ref, const QString& t) {
  return V::exigido(CriticaTipoAdmissao(ref, t), vinc::CoTipoAdmissao);
}

SalarioVerdict salario(const QString& texto) {
  SalarioVerdict r;
  // The box is computed from the text at the stored width of the salary field and is returned with
  // the verdict whether it passes or not.
  r.box = valorBox(texto, vinc::VaSalContratualEmpregado.width);
  // A code from the box itself refuses before the salary critic sees the value; the critic only
  // judges the stored form the box produced.
  if (!r.box.codigo.isEmpty()) {
    static_cast<V&>(r) = V::recusado(r.box.codigo, vinc::VaSalContratualEmpregado);
    return r;
  }
  static_cast<V&>(r) = V::exigido(CriticaValorSalario(r.box.armazenado), vinc::VaSalContratualEmpregado);
  return r;
}

V horasSemanais(const QString& h) {
  // The hours are zero-filled to the field's width before the critic sees them.
  return V::exigido(CriticaHorasSemanais(zeros(h, vinc::HoSemanaisEmpregado.width)), vinc::HoSemanaisEmpregado);
}

V tipoSalario(const ReferenceLookup& ref, const QString& t) {
  return V::exigido(CriticaTipoSalario(ref, t), vinc::CoTipoSalarioContratual);
}

V salarioContratual(const store::Record& v) {
  const QString codigo = CriticaSalarioContratual(v.value(vinc::VaSalContratualEmpregado),
                                                  v.value(vinc::CoTipoSalarioContratual), v.value(vinc::CoVinculo));
  // Every code other than "0000" becomes a warning with no field to focus, so this rule never
  // refuses.
  return codigo == u"0000" ? V::aceito() : V::aviso(codigo);
}

V cbo(const ReferenceLookup& ref, const QString& c) {
  const QString codigo = CriticaCbo(ref, c);
  // "3645" is shown as a warning; exigido would have made it a refusal.
  if (codigo == u"3645") return V::aviso(codigo);
  return V::exigido(codigo, vinc::CoCbo);
}

V cboInstrucao(const ReferenceLookup& ref, const store::Record& v) {
  return V::exigido(CriticaCboInstrucao(ref, v.value(vinc::CoInstrucao), v.value(vinc::CoCbo)), vinc::CoInstrucao);
}

V vinculo(const ReferenceLookup& ref, const store::Record& v, const LinkContext& c) {
  const QString t = v.value(vinc::CoVinculo);
  // All four critics are evaluated when the list is built; the loop returns the first refusal, in
  // this order.
  for (const QString& codigo :
       {CriticaVinculo(ref, t), CriticaVinculoPis(t, v.value(vinc::CoPisPasepEmpregado)),
        CriticaVinculoTipoInscricao(t, c.tipoInscricao),
        CriticaVinculoAprendiz(t, v.value(vinc::DaNascimentoEmpregado), v.value(vinc::DaAdmissaoEmpregado),
                               v.value(vinc::InDeficienteFisico))}) {
    if (auto r = V::exigido(codigo, vinc::CoVinculo); r.recusou()) return r;
  }
  return V::aceito();
}

bool LimitedWarning::allow() {
  // Trace from the start value 1: the calls leave 2, then 3, then 4, which is reset to 0. All
  // three answer true, and every later call finds 0 and answers false, so three showings in all.
  if (counter_ < 1 || counter_ > 3) return false;
  ++counter_;
  if (counter_ > 3) counter_ = 0;
  return true;
}

QStringList vinculoAvisos(const store::Record& v, const LinkContext& c, LinkWarnings& w) {
  QStringList codigos;
  const QString t = v.value(vinc::CoVinculo);
  // allow() is called only when the code is not "0000", because of the short-circuit, so only
  // warnings that are really shown use up the three allowed.
  if (const QString a = CriticaVinculoCnae(t, c.cnae); a != u"0000" && w.cnae.allow()) codigos << a;
  if (const QString b = CriticaVinculoNatureza(t, c.natureza); b != u"0000" && w.natureza.allow()) codigos << b;
  return codigos;
}

QString alvaraIdade(const store::Record& v) {
  // The critic's answer is returned as it is; turning it into a question or a refusal is left to
  // the caller.
  return CriticaAlvaraIdade(v.value(vinc::InAlvaraEmpregado), v.value(vinc::DaNascimentoEmpregado),
                            v.value(vinc::CoVinculo), v.value(vinc::DaAdmissaoEmpregado));
}

}  // namespace paveno::declaration::link
