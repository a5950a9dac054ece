/*
 * Judges the union-contribution rows of a link, each picked by its index in kContribuicoes. The
 * membership indicator is checked against the associative CNPJs, and each non-empty CNPJ goes
 * through the entity critics. Each amount box goes through parsing, then the amount critic, then
 * the critic that weighs the amount against its CNPJ. Every function returns at its first refusal.
 */
#include "declaration/linkunion.h"

#include "validation/sharedcodes.h"
#include "validation/unionentities.h"

namespace paveno::declaration::link {

using namespace paveno::validation;
using V = VincVerdict;

V filiacao(const store::Record& v, int i) {
  // Only the two associative rows have a membership rule. The first also refuses a member with no
  // CNPJ and an unanswered indicator; both refuse a CNPJ beside indicator "2".
  if (i != 1 && i != 2) return V::aceito();
  const QString ind = v.value(vinc::InSindicalizadoVinculo).trimmed();
  const vinc::FieldId cnpj = kContribuicoes[size_t(i)].cnpj;
  const bool tem = !v.value(cnpj).trimmed().isEmpty();
  if (i == 1) {
    if (ind == u"1" && !tem) return V::recusado(QStringLiteral("3702"), cnpj);
    if (ind.isEmpty()) return V::recusado(QStringLiteral("3724"), vinc::InSindicalizadoVinculo);
  }
  if (ind == u"2" && tem) return V::recusado(QStringLiteral("3757"), cnpj);
  return V::aceito();
}

V cnpjContribuicao(const ReferenceLookup& ref, const store::Record& v, int i, const LinkContext& c) {
  const Contribuicao& k = kContribuicoes[size_t(i)];
  const QString cnpj = v.value(k.cnpj).trimmed();
  if (cnpj.isEmpty()) return V::aceito();
  if (auto r = V::exigido(CriticaCnpjEntidadeProprio(cnpj, c.key.inscricao, 1), k.cnpj); r.recusou()) return r;
  if (auto r = V::exigido(CriticaCnpjEntidade(cnpj, QString::fromLatin1(k.tipo), 1, false), k.cnpj, {"0050", "0051"});
      r.recusou()) {
    return r;
  }
  if (i == 2) {
    if (auto r = V::exigido(CriticaSegundaAssociativa(v.value(vinc::CoCNPJPrimAssociativa), cnpj), k.cnpj);
        r.recusou()) {
      return r;
    }
  }
  // The public union account skips the workers'-union lookup only for the union tax; on any other
  // row it still gets the question.
  if (i == 0 && cnpj == kContaSindicalPublica) return V::aceito();
  if (CriticaEntidadeTrabalhadores(ref, cnpj) == u"3689") {
    return V::perguntado(QStringLiteral("Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade "
                                        "sindical laboral. Confirma?"),
                         k.cnpj);
  }
  return V::aceito();
}

ContribuicaoVerdict valorContribuicao(const store::Record& v, int i, const QString& texto, bool saindo) {
  const Contribuicao& k = kContribuicoes[size_t(i)];
  ContribuicaoVerdict r;
  r.box = valorBox(texto, k.valor.width);
  if (!r.box.codigo.isEmpty()) {
    static_cast<V&>(r) = V::recusado(r.box.codigo, k.valor);
    return r;
  }
  if (auto x = V::exigido(CriticaValorContribuicao(r.box.armazenado), k.valor); x.recusou()) {
    static_cast<V&>(r) = x;
    return r;
  }
  const QString codigo =
      CriticaContribuicaoEntidade(v.value(k.cnpj).trimmed(), r.box.armazenado, QString::fromLatin1(k.tipo), 1, false,
                                  i == 0 ? QStringView(v.value(vinc::CoVinculo)) : QStringView());
  // For the union tax, 3687 never refuses. It becomes a warning when the box is being left;
  // otherwise the verdict stays as constructed, with the parsed box.
  if (i == 0 && codigo == u"3687") {
    if (saindo) static_cast<V&>(r) = V::aviso(codigo);
    return r;
  }
  // Any other code from the entity critic is judged with the focus on the CNPJ, not on the amount.
  static_cast<V&>(r) = V::exigido(codigo, k.cnpj);
  return r;
}

}  // namespace paveno::declaration::link
