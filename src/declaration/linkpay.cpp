/*
 * Runs the pay critics for one box of a link and folds their codes into verdicts: a refusal stops
 * and names the box to focus, while codes that are only shown are collected alongside. mes, horas
 * and valor13 return derived verdicts that carry extra results, such as the parsed box, the shown
 * codes and the salary or excess-hours question. They fill their base verdict by assigning to its
 * slice. dezembro and sem13 sum the whole year from the stored record.
 */
#include "declaration/linkpay.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "validation/hours.h"
#include "validation/pay.h"
#include "validation/thirteenth.h"

namespace paveno::declaration::link {

using namespace paveno::validation;
using V = VincVerdict;

namespace {
// Turns a month index into its two-digit text: 0 gives "01" and 11 gives "12".
QString mesTexto(int m) { return QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')); }
}  // namespace

MesVerdict mes(const store::Record& v, int m, const QString& texto, const QString& anterior, const LinkContext& c) {
  MesVerdict r;
  const vinc::FieldId campo = kMeses[size_t(m)];
  const int w = campo.width;
  r.box = valorBox(texto, w);
  const ValorBox antes = valorBox(anterior, w);
  // The previous month's box is parsed as well because the ten-times critic compares against it. A
  // 0040 in either box refuses this month.
  if (r.box.codigo == u"0040" || antes.codigo == u"0040") {
    static_cast<V&>(r) = V::recusado(QStringLiteral("0040"), campo);
    return r;
  }
  if (!r.box.codigo.isEmpty()) {
    static_cast<V&>(r) = V::recusado(r.box.codigo, campo);
    return r;
  }
  const QString valor = r.box.armazenado;
  const QString mm = mesTexto(m);
  const QString adm = v.value(vinc::DaAdmissaoEmpregado);
  const QString desl = v.value(vinc::DaDesligamentoEmpregado);
  const QString ano = c.anoReferenciaTexto();
  const QString minimo = CriticaRemuneracaoMinimo(valor, mm, v.value(vinc::CoTipoSalarioContratual),
                                                  v.value(vinc::CoVinculo), c.natureza, desl, adm, ano);
  // From the minimum-wage critic, 0312 and 0313 are only shown, while any other non-accepting code
  // stops.
  if (minimo == u"0312" || minimo == u"0313") {
    r.mostrados << minimo;
  } else if (auto x = V::exigido(minimo, campo); x.recusou()) {
    static_cast<V&>(r) = x;
    return r;
  }
  if (const QString dez = CriticaRemuneracaoDezVezes(valor, mm, antes.armazenado); dez != u"0000") r.mostrados << dez;
  // The admission, termination and apprentice critics run only for a nonzero amount, and the
  // termination answer is only shown.
  if (centavos(valor) != 0) {
    if (auto x = V::exigido(CriticaRemuneracaoAdmissao(mm, adm, ano), campo); x.recusou()) {
      static_cast<V&>(r) = x;
      return r;
    }
    if (const QString d = CriticaRemuneracaoDesligamento(mm, desl); d != u"0000") r.mostrados << d;
    if (auto x =
            V::exigido(CriticaRemuneracaoAprendiz(mm, v.value(vinc::CoVinculo), v.value(vinc::DaNascimentoEmpregado),
                                                  v.value(vinc::CoDeficienteFisico), ano),
                       campo);
        x.recusou()) {
      static_cast<V&>(r) = x;
      return r;
    }
  }
  const QString s = CriticaRemuneracaoSalario(
      valor, mm, v.value(vinc::CoTipoSalarioContratual), v.value(vinc::VaSalContratualEmpregado),
      v.value(vinc::DaInicioprimeiroAfas), v.value(vinc::DaFinalPrimeiroAfas), v.value(vinc::DaInicioSegundoAfas),
      v.value(vinc::DaFinalSegundoAfas), v.value(vinc::DaInicioTerceiroAfas), v.value(vinc::DaFinalTerceiroAfas),
      v.value(vinc::CoVinculo), desl, adm);
  // The salary critic never refuses: 3728 only sets the question flag, and any other answer is
  // dropped.
  r.perguntaSalario = s == u"3728";
  return r;
}

QString perguntaSalario() {
  return QStringLiteral(
      "Atenção: O valor da remuneração declarada é menor do que o valor do salário contratual informado. Confirma?");
}

// Refuses with 3679 when the admission month (characters 3 and 4 of the admission date) has zero
// pay and there is no termination cause and no leave motive. Otherwise a year total of zero only
// warns 1060.
V dezembro(const store::Record& v) {
  // A blank cause and "00" both count as no termination.
  const bool semCausa =
      v.value(vinc::CoCausaDesligamento).trimmed().isEmpty() || v.value(vinc::CoCausaDesligamento).trimmed() == u"00";
  bool semAfastamento = true;
  for (const Afastamento& a : kAfastamentos) {
    const QString mo = v.value(a.motivo).trimmed();
    if (!mo.isEmpty() && mo != u"00") semAfastamento = false;
  }
  const QString mesAdmissao = v.value(vinc::DaAdmissaoEmpregado).mid(2, 2);
  qint64 total = 0;
  for (int m = 0; m < 12; ++m) {
    const qint64 x = centavos(v.value(kMeses[size_t(m)]));
    total += x;
    if (x == 0 && semCausa && semAfastamento && mesAdmissao == mesTexto(m)) {
      return V::recusado(QStringLiteral("3679"), vinc::HoTrabalhadasDezembro);
    }
  }
  return total == 0 ? V::aviso(QStringLiteral("1060")) : V::aceito();
}

// Checks in order the hours text, the hours against the month's pay, and the month against the
// closing date, the admission and the termination month, stopping at the first refusal. A 3698
// from the excess-hours critic is no refusal: it sets excessivas so the screen can ask.
HorasVerdict horas(const store::Record& v, int m, const LinkContext& c) {
  HorasVerdict r;
  const vinc::FieldId campo = kHoras[size_t(m)];
  const QString h = zeros(v.value(campo), campo.width);
  const QString valor = v.value(kMeses[size_t(m)]);
  // Copies the verdict into the base slice of r and returns r.
  const auto fail = [&r](const V& x) {
    static_cast<V&>(r) = x;
    return r;
  };
  if (auto x = V::exigido(CriticaHorasMes(h), campo); x.recusou()) return fail(x);
  if (auto x = V::exigido(CriticaHorasSemRemuneracao(h, valor), campo); x.recusou()) return fail(x);
  const QString adm = v.value(vinc::DaAdmissaoEmpregado);
  const QString desl = v.value(vinc::DaDesligamentoEmpregado).trimmed();
  // Takes the termination month from a four-character date and uses 0 otherwise: "2006" gives 6.
  const int mesDesl = desl.size() == 4 ? desl.mid(2, 2).toInt() : 0;
  const QString encerramento = c.daEncerramento.mid(4, 4);
  if (auto x = V::exigido(
          CriticaHorasCompetencia(centavos(valor), h.toLongLong(), m + 1, encerramento, adm.mid(2, 6), mesDesl), campo);
      x.recusou()) {
    return fail(x);
  }
  const QString e = CriticaHorasExcessivas(h);
  if (e == u"3698") {
    r.excessivas = true;
    return r;
  }
  return fail(V::exigido(e, campo));
}

// The advance checks its month and the admission, and checks the termination only on leaving. The
// final parcel also checks the pair of months, and that refusal blames the advance's month box.
V mes13(const store::Record& v, bool final, const LinkContext& c, bool saindo) {
  const vinc::FieldId campo = final ? vinc::Me13ParcelaFinalEmpregado : vinc::Me13AdiantamentoEmpregado;
  const QString m = zeros(v.value(campo), 2);
  const QString adm = v.value(vinc::DaAdmissaoEmpregado);
  const QString ano = c.anoReferenciaTexto();
  const QString desl = v.value(vinc::DaDesligamentoEmpregado);
  if (!final) {
    if (auto x = V::exigido(CriticaMesAdiantamento13(m), campo); x.recusou()) return x;
    if (auto x = V::exigido(CriticaMes13Admissao(m, adm, ano), campo); x.recusou()) return x;
    if (saindo) return V::exigido(CriticaMesAdiantamentoDesligamento(m, desl), campo);
    return V::aceito();
  }
  if (auto x = V::exigido(CriticaMesParcelaFinal13(m), campo); x.recusou()) return x;
  if (auto x = V::exigido(CriticaMesesParcelas13(zeros(v.value(vinc::Me13AdiantamentoEmpregado), 2), m),
                          vinc::Me13AdiantamentoEmpregado);
      x.recusou()) {
    return x;
  }
  if (auto x = V::exigido(CriticaMesFinal13Admissao(m, adm, ano), campo); x.recusou()) return x;
  if (saindo) return V::exigido(CriticaMesFinalDesligamento(m, zeros(desl, 4)), campo);
  return V::aceito();
}

// The box's parse code stops first, then the amount critic, then the month against the amount. A
// 0332 from that last critic becomes a warning only on leaving; otherwise r returns with no
// verdict assigned.
Valor13Verdict valor13(const store::Record& v, bool final, const QString& texto, bool saindo) {
  Valor13Verdict r;
  const vinc::FieldId campo = final ? vinc::Va13ParcelaFinalEmpregado : vinc::Va13AdiantamentoEmpregado;
  r.box = valorBox(texto, campo.width);
  if (!r.box.codigo.isEmpty()) {
    static_cast<V&>(r) = V::recusado(r.box.codigo, campo);
    return r;
  }
  const QString a = r.box.armazenado;
  const QString valor = final ? CriticaValorParcelaFinal13(a) : CriticaValorAdiantamento13(a);
  if (auto x = V::exigido(valor, campo); x.recusou()) {
    static_cast<V&>(r) = x;
    return r;
  }
  const QString m = zeros(v.value(final ? vinc::Me13ParcelaFinalEmpregado : vinc::Me13AdiantamentoEmpregado), 2);
  const QString parcela = final ? CriticaParcelaFinal13(m, a) : CriticaAdiantamento13(m, a);
  if (parcela == u"0332") {
    if (saindo) static_cast<V&>(r) = V::aviso(parcela);
    return r;
  }
  static_cast<V&>(r) = V::exigido(parcela, campo);
  return r;
}

// Warns 1061 only when the two thirteenth amounts add up to zero cents.
V sem13(const store::Record& v) {
  return centavos(v.value(vinc::Va13AdiantamentoEmpregado)) + centavos(v.value(vinc::Va13ParcelaFinalEmpregado)) == 0
             ? V::aviso(QStringLiteral("1061"))
             : V::aceito();
}

}  // namespace paveno::declaration::link
