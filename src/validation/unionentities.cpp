// Union-entity critics: who may receive each contribution, and which amounts need an entity.
#include "validation/unionentities.h"

#include "base/codigomensagem.h"
#include "base/referencenames.h"
#include "base/valueformat.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/linktypes.h"
#include "validation/sharedcodes.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// "Not informed": zeros in a file from elsewhere, blank when keyed here.
bool ausente(QStringView v, bool r) { return r ? SoZeros(aparado(v)) : texto::vazio(v); }

}  // namespace

// With r unset, every value passes. With r set, only an untrimmed empty text gives 0030, so a text
// made only of blanks passes.
QString CriticaObrigatorio(QStringView valor, bool r) { return !r || !valor.isEmpty() ? u"0000"_msg : u"0030"_msg; }

// The checks run in this order. First, any code from CriticaNumerico is returned. Next, all zeros
// give 0000 when zerosPermitidos is set, and 3746 otherwise. Then a CNPJ whose four characters
// from offset 8 are not 0001 is refused according to tipo. Finally the check digits decide: CNPJ
// and CEI both valid give 0050, CNPJ alone gives 0051, CEI alone gives 0052, and neither gives
// 0059.
QString CriticaCnpjEntidade(QStringView cnpj, QStringView tipo, int /*nivel*/, bool zerosPermitidos) {
  const QStringView v = aparado(cnpj);
  const QString c = CriticaNumerico(v, 14);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return zerosPermitidos ? u"0000"_msg : u"3746"_msg;
  if (v.sliced(8, 4) != u"0001") {  // contributions go to the entity's head office
    if (tipo == u"associativa") return u"3684"_msg;
    // A union-tax entity off the head office passes only when it is kContaSindicalPublica. Any
    // tipo outside the four named here falls through to the digit checks.
    if (tipo == u"sindical") return v == kContaSindicalPublica ? u"0000"_msg : u"0059"_msg;
    if (tipo == u"assistencial") return u"3690"_msg;
    if (tipo == u"confederativa") return u"3692"_msg;
  }
  const bool cnpjValido = CnpjValido(v);
  const bool ceiValido = CeiValido(v);
  if (cnpjValido && ceiValido) return u"0050"_msg;
  if (cnpjValido) return u"0051"_msg;
  if (ceiValido) return u"0052"_msg;
  return u"0059"_msg;
}

// An empty CNPJ passes. The establishment's own CNPJ gives 3742 when nivel is 0, and 3743 for any
// other nivel.
QString CriticaCnpjEntidadeProprio(QStringView cnpj, QStringView cnpjProprio, int nivel) {
  const QStringView v = aparado(cnpj);
  if (v.isEmpty()) return u"0000"_msg;
  if (v == aparado(cnpjProprio)) return nivel == 0 ? u"3742"_msg : u"3743"_msg;
  // The two federal banks are often keyed as the entity because the tax was paid there.
  if (v == u"00000000000191" || v == u"00360305000104") return u"3741"_msg;
  return u"0000"_msg;
}

// This check has no branch test. The centraliser must differ from cnpjProprio but share its first
// eight digits. For example, own 11222333000181 and 11222333000262 share 11222333, while any other
// root gives 3740. After that, a valid CNPJ gives 0050 when it also passes CeiValido, and 0051
// otherwise.
QString CriticaCnpjCentralizadora(QStringView cnpj, QStringView cnpjProprio, bool zerosPermitidos) {
  const QStringView v = aparado(cnpj);
  const QString c = CriticaNumerico(v, 14);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return zerosPermitidos ? u"0000"_msg : u"3746"_msg;
  const QStringView proprio = aparado(cnpjProprio);
  if (v == proprio) return u"3742"_msg;
  if (v.first(8) != texto::inicio(proprio, 8)) return u"3740"_msg;  // another company
  if (!CnpjValido(v)) return u"0059"_msg;
  return CeiValido(v) ? u"0050"_msg : u"0051"_msg;
}

QString CriticaSegundaAssociativa(QStringView primeira, QStringView segunda) {
  // Only trimming is applied, so two blank entries also count as the same and give 3745.
  return aparado(primeira) == aparado(segunda) ? u"3745"_msg : u"0000"_msg;
}

QString CriticaValorContribuicao(QStringView valor) {
  return texto::vazio(valor) ? u"3648"_msg : CriticaNumerico(valor, 8);
}

// An amount with no entity gives 3744 whatever tipo is. With no amount, a missing entity of tipo
// "sindical" gives 3687 unless VinculoIsento accepts tipoVinculo. Any other tipo, such as
// "sindicalestab", passes with no entity and no amount.
QString CriticaContribuicaoEntidade(QStringView cnpj, QStringView valor, QStringView tipo, int /*nivel*/, bool /*r*/,
                                    QStringView tipoVinculo) {
  const bool semCnpj = app::emptyOrZeros(cnpj);
  if (!app::emptyOrZeros(valor) && semCnpj) return u"3744"_msg;
  if (semCnpj && tipo == u"sindical" && !VinculoIsento(tipoVinculo)) return u"3687"_msg;
  return u"0000"_msg;
}

QString CriticaSemContribuicaoSindical(QStringView cnpjSindical, QStringView cnpjCentralizada, QStringView negativa,
                                       QStringView naturezaJuridica, QStringView simples, bool r) {
  // Whether a CNPJ counts as absent depends on r, through ausente. Either entity being present, or
  // negativa "1", ends the check with 0000.
  if (!ausente(cnpjSindical, r) || !ausente(cnpjCentralizada, r)) return u"0000"_msg;
  if (aparado(negativa) == u"1") return u"0000"_msg;
  // Public administration (1xxx) and non-profit entities (3xxx) under Simples are exempt.
  const QStringView natureza = aparado(naturezaJuridica);
  const bool isenta = natureza.startsWith(u'1') || natureza.startsWith(u'3');
  // Both conditions are needed to pass. For example, natureza 2062 gives 3687, and so does
  // natureza 1031 with simples "2".
  if (isenta && aparado(simples) == u"1") return u"0000"_msg;
  return u"3687"_msg;
}

QString CriticaSindicalCentralizadora(QStringView cnpjSindical, QStringView cnpjCentralizada, bool r) {
  // With r set, a zero-filled CNPJ counts as not informed. Without r only blanks do, so zeros
  // keyed on screen count as informed. When both CNPJs are informed the result is 3706.
  auto informado = [r](QStringView v) { return r ? !app::emptyOrZeros(v) : !texto::vazio(v); };
  return informado(cnpjSindical) && informado(cnpjCentralizada) ? u"3706"_msg : u"0000"_msg;
}

QString CriticaCentralizada(QStringView tipoInscricao, QStringView cnpjCentralizada, QStringView centralizada, bool r) {
  const bool presente = !ausente(cnpjCentralizada, r);
  // With tipoInscricao "3" a centralising CNPJ gives 3719. Without one, the flag check below still
  // applies.
  if (aparado(tipoInscricao) == u"3" && presente) return u"3719"_msg;
  const bool marcada = aparado(centralizada) == u"1";
  // The flag and the CNPJ must agree. Flag "1" with no CNPJ, or a CNPJ with any other flag, gives
  // 3725.
  return marcada != presente ? u"3725"_msg : u"0000"_msg;
}

QString CriticaAssociativaSindicalizado(QStringView cnpj, QStringView sindicalizado, int nivel) {
  const bool semCnpj = app::emptyOrZeros(cnpj);
  const QStringView s = aparado(sindicalizado);
  // sindicalizado "1" needs an entity and "2" forbids one. Nivel 0 gives 3713 or 3756, and any
  // other nivel gives 3702 or 3757. Other indicator values pass here and are left to
  // CriticaIndicadorSindicalizado.
  if (s == u"1" && semCnpj) return nivel == 0 ? u"3713"_msg : u"3702"_msg;
  if (s == u"2" && !semCnpj) return nivel == 0 ? u"3756"_msg : u"3757"_msg;
  return u"0000"_msg;
}

QString CriticaSegundaAssociativaSindicalizado(QStringView cnpj, QStringView sindicalizado) {
  // Only the case of "2" with an entity is checked here. A "1" without a second entity passes.
  return aparado(sindicalizado) == u"2" && !app::emptyOrZeros(cnpj) ? u"3757"_msg : u"0000"_msg;
}

QString CriticaEntidadeTrabalhadores(const ReferenceLookup& ref, QStringView cnpj) {
  // The trimmed CNPJ must be a key of the ref::tbTrab table, and when it is not found the result
  // is 3689. CriticaEntidadeEmpregadores does the same against ref::tbEmpreg and returns 3688.
  return ref.exists(ref::tbTrab::kName, aparado(cnpj)) ? u"0000"_msg : u"3689"_msg;
}

QString CriticaEntidadeEmpregadores(const ReferenceLookup& ref, QStringView cnpj) {
  return ref.exists(ref::tbEmpreg::kName, aparado(cnpj)) ? u"0000"_msg : u"3688"_msg;
}

QString CriticaIndicadorSindicalizado(QStringView sindicalizado) {
  // Only "1" or "2" after trimming passes. A blank gives 3704.
  return texto::umDe(aparado(sindicalizado), {u"1", u"2"}) ? u"0000"_msg : u"3704"_msg;
}

}  // namespace paveno::validation
