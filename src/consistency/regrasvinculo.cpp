// Rules of an employment link, in the order the run applies them. Rows are of type "2".
// Within a step, a critic that follows a "then" runs only when the one before it accepted.
#include "base/codigomensagem.h"
#include "base/sharedvalues.h"
#include "consistency/regras.h"
#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/contract.h"
#include "validation/hours.h"
#include "validation/leave.h"
#include "validation/linkidentity.h"
#include "validation/pay.h"
#include "validation/sharedcodes.h"
#include "validation/termination.h"
#include "validation/thirteenth.h"
#include "validation/unionentities.h"

namespace paveno::consistency {
namespace {

using namespace validation;
using namespace Qt::StringLiterals;

// Holds a copy of the application's base-year text. Steps compare it with c.anoReferenciaTexto and
// pass it to the critics that need the base year.
const QString kAnoBase = app::kAnoBaseTexto;
// The text that the year-wide remuneration findings show in place of a field value.
const QString kSemRemuneracao = QStringLiteral("Não há remuneração informada.");

// The months' pay and hours fields, in month order, as the field list names them.
constexpr const auto& kMeses = vinc::kMonthlyAmounts;
// kHoras runs parallel to kMeses: index n - 1 of each holds month n.
constexpr const auto& kHoras = vinc::kMonthlyHours;

// Callers here pass 1 to 12 and get "01" to "12". There is no bounds check, so mes must stay
// within 0 to 12.
const QString& mesDoisDigitos(int mes) {
  static const QString kTextos[13] = {u"00"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s,
                                      u"07"_s, u"08"_s, u"09"_s, u"10"_s, u"11"_s, u"12"_s};
  return kTextos[mes];
}

void admissao(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  // The admission date must pass before anything compares it. After that, the reference-year,
  // closure, age and arrival checks all run, and none stops the others.
  if (!c.error(CriticaDataAdmissao(adm), {{adm, vinc::DaAdmissaoEmpregado}})) return;
  const QString& y = c.anoReferenciaTexto;
  c.error(CriticaAdmissaoAno(adm, y), {{adm, vinc::DaAdmissaoEmpregado}, {y, u"1658"_msg}});
  const QString& encerramento = (*c.est)[emp::DaEncerramentoAtividade];
  c.error(CriticaAdmissaoEncerramento(encerramento, adm),
          {{adm, vinc::DaAdmissaoEmpregado}, {encerramento, emp::DaEncerramentoAtividade}});
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  const QString idade = CriticaIdadeAdmissao(nasc, adm);
  // From the age critic, 0171 is a warning and any other refusal an error. The
  // birth-before-admission check runs only when the age critic accepted.
  if (!aceito(idade)) {
    c.record(idade == u"0171" ? Gravidade::Aviso : Gravidade::Erro, idade,
             {{adm, vinc::DaAdmissaoEmpregado}, {nasc, vinc::DaNascimentoEmpregado}});
  } else {
    // Past fourteen the age rule no longer looks at the dates; an admission before the birth is
    // still impossible (0177).
    c.error(CriticaAdmissaoNascimento(nasc, adm),
            {{adm, vinc::DaAdmissaoEmpregado}, {nasc, vinc::DaNascimentoEmpregado}});
  }
  const QString& chegada = l[vinc::AnChegadaEmpregado];
  c.error(CriticaChegadaAdmissao(chegada, adm, l[vinc::CoNacionalidade]),
          {{adm, vinc::DaAdmissaoEmpregado}, {chegada, vinc::AnChegadaEmpregado}});
}

void vinculoDuplicado(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& p = l[vinc::CoPisPasepEmpregado];
  const QString& n = l[vinc::NoEmpregado];
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  // mesmaAdmissao is given this row's PIS, name and admission date. A result of one or less gives
  // no finding; two or more record 1671 on this row.
  if (c.duplicados->mesmaAdmissao(p, n, adm) <= 1) return;
  c.record(Gravidade::Erro, u"1671"_msg,
           {{l[vinc::NuSequencialRegistro], vinc::NuSequencialRegistro},
            {p, vinc::CoPisPasepEmpregado},
            {n, vinc::NoEmpregado},
            {adm, vinc::DaAdmissaoEmpregado}});
}

void nome(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::NoEmpregado];
  // The name critic also receives the PIS.
  c.error(CriticaNomeEmpregado(c.ref, v, l[vinc::CoPisPasepEmpregado]), {{v, vinc::NoEmpregado}});
}

void nascimento(RuleContext& c) {
  const QString& v = (*c.vin)[vinc::DaNascimentoEmpregado];
  if (!c.error(CriticaDataNascimento(v), {{v, vinc::DaNascimentoEmpregado}})) return;
  // The year check runs only once the date passes. Code 0176 is a warning and other codes are
  // errors, shown against the reference year labelled 1658.
  const QString codigo = CriticaNascimentoAno(v, c.anoReferenciaTexto);
  if (aceito(codigo)) return;
  c.record(codigo == u"0176" ? Gravidade::Aviso : Gravidade::Erro, codigo,
           {{v, vinc::DaNascimentoEmpregado}, {c.anoReferenciaTexto, u"1658"_msg}});
}

void tipoDeficiencia(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& codigo = l[vinc::CoDeficienteFisico];
  const QString& indicador = l[vinc::InDeficienteFisico];
  // The type and the indicator are judged together in one call, with no chain.
  c.error(CriticaTipoDeficiencia(c.ref, codigo, indicador, c.analysingFile),
          {{indicador, vinc::InDeficienteFisico}, {codigo, vinc::CoDeficienteFisico}});
}

// The same worker under another birth date: one set of rows for every such link, each showing
// the values of the link being checked.
void nascimentoDuplicado(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& p = l[vinc::CoPisPasepEmpregado];
  const QString& n = l[vinc::NoEmpregado];
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  // outroNascimento returns a count: 2 records two identical 1672 findings on this row, and 0
  // records none.
  const int outros = c.duplicados->outroNascimento(p, n, nasc);
  for (int i = 0; i < outros; ++i) {
    c.record(Gravidade::Erro, u"1672"_msg,
             {{l[vinc::NuSequencialRegistro], vinc::NuSequencialRegistro},
              {p, vinc::CoPisPasepEmpregado},
              {n, vinc::NoEmpregado},
              {l[vinc::DaAdmissaoEmpregado], vinc::DaAdmissaoEmpregado},
              {nasc, vinc::DaNascimentoEmpregado}});
  }
}

void chegada(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::AnChegadaEmpregado];
  if (!c.error(CriticaAnoChegada(v), {{v, vinc::AnChegadaEmpregado}})) return;
  const QString& nac = l[vinc::CoNacionalidade];
  // Only the first two characters of the nationality go to this pairing, and its refusal ends the
  // step. The year and birth checks that follow receive the whole field, and both of them run.
  if (!c.error(CriticaChegadaNacionalidade(v, QStringView(nac).left(2)),
               {{v, vinc::AnChegadaEmpregado}, {nac, vinc::CoNacionalidade}}))
    return;
  c.error(CriticaChegadaAno(v, c.anoReferenciaTexto, nac),
          {{v, vinc::AnChegadaEmpregado}, {c.anoReferenciaTexto, u"1658"_msg}});
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  c.error(CriticaChegadaNascimento(v, nasc, nac), {{v, vinc::AnChegadaEmpregado}, {nasc, vinc::DaNascimentoEmpregado}});
}

void carteiraTrabalho(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& num = l[vinc::NuCartTrabEmpregado];
  const QString& serie = l[vinc::SeCartTrabEmpregado];
  const QString& tipo = l[vinc::CoVinculo];
  // Number and series are each judged alone and never stop the step. The chain starts after them:
  // link-type pairing, then number-series, then series-nationality, then CPF.
  c.error(CriticaNumeroCtps(num), {{num, vinc::NuCartTrabEmpregado}});
  c.error(CriticaSerieCtps(serie), {{serie, vinc::SeCartTrabEmpregado}});
  if (!c.error(CriticaCtpsVinculo(num, tipo), {{num, vinc::NuCartTrabEmpregado}, {tipo, vinc::CoVinculo}})) return;
  if (!c.error(CriticaCtpsSerie(num, serie), {{num, vinc::NuCartTrabEmpregado}, {serie, vinc::SeCartTrabEmpregado}}))
    return;
  const QString& nac = l[vinc::CoNacionalidade];
  if (!c.error(CriticaSerieNacionalidade(serie, nac, num),
               {{num, vinc::NuCartTrabEmpregado}, {serie, vinc::SeCartTrabEmpregado}, {nac, vinc::CoNacionalidade}})) {
    return;
  }
  const QString& cpf = l[vinc::CoCpfEmpregado];
  const QString codigo = CriticaCtpsCpf(num, cpf, tipo);
  if (aceito(codigo)) return;
  // Code 3759 is a warning showing only the CPF; other refusals are errors showing both number and
  // CPF.
  if (codigo == u"3759") {
    c.record(Gravidade::Aviso, codigo, {{cpf, vinc::CoCpfEmpregado}});
  } else {
    c.record(Gravidade::Erro, codigo, {{num, vinc::NuCartTrabEmpregado}, {cpf, vinc::CoCpfEmpregado}});
  }
}

void tipoSalario(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoTipoSalarioContratual];
  // The contract salary is paired, as a warning, only after the salary type passes the
  // reference-table critic.
  if (!c.error(CriticaTipoSalario(c.ref, v), {{v, vinc::CoTipoSalarioContratual}})) return;
  const QString& sal = l[vinc::VaSalContratualEmpregado];
  c.warning(CriticaSalarioContratual(sal, v, l[vinc::CoVinculo]),
            {{sal, vinc::VaSalContratualEmpregado}, {v, vinc::CoTipoSalarioContratual}});
}

void cbo(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoCbo];
  const QString codigo = CriticaCbo(c.ref, v);
  // An accepted CBO is paired with the instruction code. A refused one is recorded, 3645 as a
  // warning and any other code as an error.
  if (aceito(codigo)) {
    const QString& instr = l[vinc::CoInstrucao];
    c.error(CriticaCboInstrucao(c.ref, instr, v), {{v, vinc::CoCbo}, {instr, vinc::CoInstrucao}});
  } else {
    c.record(codigo == u"3645" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, vinc::CoCbo}});
  }
}

void tipoVinculo(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const LinhaEmp& e = *c.est;
  const QString& v = l[vinc::CoVinculo];
  if (!c.error(CriticaVinculo(c.ref, v), {{v, vinc::CoVinculo}})) return;
  const QString& p = l[vinc::CoPisPasepEmpregado];
  // The PIS pairing does not stop the step, but the inscription-type pairing does. After that
  // pairing, the apprentice check and the two warnings for CNAE and legal nature all run.
  c.error(CriticaVinculoPis(v, p), {{v, vinc::CoVinculo}, {p, vinc::CoPisPasepEmpregado}});
  const QString& tipoInsc = e[emp::InInscrEstabelecimento];
  if (!c.error(CriticaVinculoTipoInscricao(v, tipoInsc),
               {{v, vinc::CoVinculo}, {textoTipoInscricaoCgc(tipoInsc), u"1601"_msg}})) {
    return;
  }
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  c.error(CriticaVinculoAprendiz(v, nasc, l[vinc::DaAdmissaoEmpregado], l[vinc::InDeficienteFisico]),
          {{v, vinc::CoVinculo}, {nasc, vinc::DaNascimentoEmpregado}});
  const QString& cnae = e[emp::CoCnae2];
  c.warning(CriticaVinculoCnae(v, cnae), {{v, vinc::CoVinculo}, {cnae, emp::CoCnae2}});
  const QString& natureza = e[emp::CoNaturezaJuridica];
  c.warning(CriticaVinculoNatureza(v, natureza), {{v, vinc::CoVinculo}, {natureza, emp::CoNaturezaJuridica}});
}

void alvara(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::InAlvaraEmpregado];
  // The age pairing runs only after the indicator passes.
  if (!c.error(CriticaIndicadorAlvara(v), {{v, vinc::InAlvaraEmpregado}})) return;
  const QString& tipo = l[vinc::CoVinculo];
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  c.error(CriticaAlvaraIdade(v, nasc, tipo, l[vinc::DaAdmissaoEmpregado]),
          {{v, vinc::InAlvaraEmpregado}, {tipo, vinc::CoVinculo}, {nasc, vinc::DaNascimentoEmpregado}});
}

void causaDesligamento(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = (*c.vin)[vinc::CoCausaDesligamento];
  // Only a cause accepted by the reference table is paired with the closure flag, the
  // establishment's base year and kAnoBase.
  if (!c.error(CriticaCausaDesligamento(c.ref, v), {{v, vinc::CoCausaDesligamento}})) return;
  const QString& encerrou = e[emp::InEncerramentoAtividade];
  c.error(CriticaCausaEncerramento(encerrou, e[emp::AnBase], v, kAnoBase),
          {{v, vinc::CoCausaDesligamento}, {encerrou, emp::InEncerramentoAtividade}});
}

// The rescission amounts. verbasRescisorias relies on this order through its indices 0 to 4.
constexpr vinc::FieldId kVerbas[] = {vinc::VaGlobalFerias, vinc::VaGlobalMultas, vinc::VaGlobalBcoHoras,
                                     vinc::VaGlobalDissidio, vinc::VaGlobalGratificacoes};

void desligamento(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const LinhaEmp& e = *c.est;
  const QString& v = l[vinc::DaDesligamentoEmpregado];
  const QString& y = c.anoReferenciaTexto;
  // The termination date is judged against kAnoBase and must pass before any pairing. The cause
  // pairing always follows it.
  if (!c.error(CriticaDataDesligamento(v, kAnoBase), {{v, vinc::DaDesligamentoEmpregado}})) return;
  const QString& causa = l[vinc::CoCausaDesligamento];
  c.error(CriticaDesligamentoCausa(v, causa), {{v, vinc::DaDesligamentoEmpregado}, {causa, vinc::CoCausaDesligamento}});
  // When the reference year is not the base year and the date is "0000", 0294 is recorded. In that
  // case the rescission amounts are not checked, since the two branches exclude each other.
  if (y != kAnoBase && v == u"0000") {
    // The establishment closes in a later year, so every worker left it: a link without a
    // termination date cannot be right.
    c.record(Gravidade::Erro, u"0294"_msg, {{v, vinc::DaDesligamentoEmpregado}, {y, u"1658"_msg}});
  } else if (!causa.trimmed().isEmpty() && causa != u"00") {
    // With a cause other than blank or "00", the five amounts are judged together. A refusal is
    // recorded as a warning five times, once against each amount.
    const QString codigo =
        CriticaVerbasRescisorias(l[vinc::VaGlobalFerias], l[vinc::VaGlobalMultas], l[vinc::VaGlobalBcoHoras],
                                 l[vinc::VaGlobalDissidio], l[vinc::VaGlobalGratificacoes]);
    if (!aceito(codigo)) {
      for (const vinc::FieldId verba : kVerbas) c.record(Gravidade::Aviso, codigo, {{l[verba], verba}});
    }
  }
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  // The admission and closure comparisons run whichever branch was taken above.
  c.error(CriticaDesligamentoAdmissao(v, adm, y),
          {{v, vinc::DaDesligamentoEmpregado}, {adm, vinc::DaAdmissaoEmpregado}});
  const QString& encerramento = e[emp::DaEncerramentoAtividade];
  const QString codigo = CriticaDesligamentoEncerramento(v, encerramento, y);
  if (!aceito(codigo)) {
    const QString comAno = v + y;  // the date as the finding shows it, built only then
    c.record(Gravidade::Erro, codigo, {{comAno, u"1640"_msg}, {encerramento, u"3619"_msg}});
  }
}

void remuneracaoMensal(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const LinhaEmp& e = *c.est;
  const QString& y = c.anoReferenciaTexto;
  const QString& tipoSal = l[vinc::CoTipoSalarioContratual];
  const QString& sal = l[vinc::VaSalContratualEmpregado];
  const QString& tipo = l[vinc::CoVinculo];
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  const QString& natureza = e[emp::CoNaturezaJuridica];
  // Characters 4 to 7 of the admission date are compared with the reference year. desligado means
  // characters 2 and 3 of the termination date are not "00".
  const bool admitidoNoAno = QStringView(adm).mid(4, 4) == y;
  const bool desligado = QStringView(deslig).mid(2, 2) != u"00";
  bool salarioAvisado = false;  // the contract salary is named once per link
  QStringView anterior = u"0";
  for (int n = 1; n <= 12; ++n) {
    const QString& v = l[kMeses[n - 1]];
    const vinc::FieldId rotulo = kMeses[n - 1];
    const QString& mm = mesDoisDigitos(n);
    const QString salarioMes = CriticaRemuneracaoSalario(
        v, mm, tipoSal, sal, l[vinc::DaInicioprimeiroAfas], l[vinc::DaFinalPrimeiroAfas], l[vinc::DaInicioSegundoAfas],
        l[vinc::DaFinalSegundoAfas], l[vinc::DaInicioTerceiroAfas], l[vinc::DaFinalTerceiroAfas], tipo, deslig, adm);
    // Code 3728 is a warning on the month every time it occurs. The contract salary gets the same
    // warning only the first time, across all twelve months.
    if (codigoIgual(salarioMes, u"3728")) {
      c.record(Gravidade::Aviso, salarioMes, {{v, rotulo}});
      if (!salarioAvisado) c.record(Gravidade::Aviso, salarioMes, {{sal, vinc::VaSalContratualEmpregado}});
      salarioAvisado = true;
    }
    const QString minimo = CriticaRemuneracaoMinimo(v, mm, tipoSal, tipo, natureza, deslig, adm, y);
    // Codes 0312 and 0313 are warnings and the month goes on. Any other refusal is an error and
    // skips the rest of that month, leaving anterior at the last month that got through.
    if (codigoIgual(minimo, u"0312") || codigoIgual(minimo, u"0313")) {
      c.record(Gravidade::Aviso, minimo, {{v, rotulo}});
    } else if (!aceito(minimo)) {
      c.record(Gravidade::Erro, minimo, {{v, rotulo}});
      continue;
    }
    // pago follows SoZeros, so the admission, termination and apprentice checks run only for
    // months with a non-zero amount.
    const bool pago = !SoZeros(v);
    if (admitidoNoAno && pago) {
      c.error(CriticaRemuneracaoAdmissao(mm, adm, y), {{v, rotulo}, {adm, vinc::DaAdmissaoEmpregado}});
    }
    if (desligado && pago) {
      c.warning(CriticaRemuneracaoDesligamento(mm, deslig), {{v, rotulo}, {deslig, vinc::DaDesligamentoEmpregado}});
    }
    // Each month is compared with anterior. January is compared with "0" under the termination
    // date's label, and later months under the previous month's label. Example: if March fails the
    // minimum check with an error, April is compared with February.
    c.warning(
        CriticaRemuneracaoDezVezes(v, mm, anterior),
        {{anterior, n == 1 ? store::label(vinc::DaDesligamentoEmpregado) : store::label(kMeses[n - 2])}, {v, rotulo}});
    if (pago) {
      c.error(CriticaRemuneracaoAprendiz(mm, tipo, nasc, l[vinc::CoDeficienteFisico], kAnoBase),
              {{v, rotulo}, {tipo, vinc::CoVinculo}, {nasc, vinc::DaNascimentoEmpregado}});
    }
    // anterior is a view into the row's own string, which outlives the loop.
    anterior = v;
  }
}

void mesAdiantamento13(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Me13AdiantamentoEmpregado];
  // The month must pass before the admission check. The termination warning follows it either way.
  if (!c.error(CriticaMesAdiantamento13(v), {{v, vinc::Me13AdiantamentoEmpregado}})) return;
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  c.error(CriticaMes13Admissao(v, adm, c.anoReferenciaTexto),
          {{v, vinc::Me13AdiantamentoEmpregado}, {adm, vinc::DaAdmissaoEmpregado}});
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  c.warning(CriticaMesAdiantamentoDesligamento(v, deslig),
            {{v, vinc::Me13AdiantamentoEmpregado}, {deslig, vinc::DaDesligamentoEmpregado}});
}

void valorAdiantamento13(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Va13AdiantamentoEmpregado];
  if (!c.error(CriticaValorAdiantamento13(v), {{v, vinc::Va13AdiantamentoEmpregado}})) return;
  const QString& mes = l[vinc::Me13AdiantamentoEmpregado];
  const QString codigo = CriticaAdiantamento13(mes, v);
  // The pairing runs only after the amount passes. From it, 0332 is a warning and any other
  // refusal an error.
  if (aceito(codigo)) return;
  c.record(codigo == u"0332" ? Gravidade::Aviso : Gravidade::Erro, codigo,
           {{mes, vinc::Me13AdiantamentoEmpregado}, {v, vinc::Va13AdiantamentoEmpregado}});
}

void mesParcelaFinal13(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Me13ParcelaFinalEmpregado];
  if (!c.error(CriticaMesParcelaFinal13(v), {{v, vinc::Me13ParcelaFinalEmpregado}})) return;
  const QString& adiantamento = l[vinc::Me13AdiantamentoEmpregado];
  // The final month is paired with the advance month, with the admission and, as a warning, with
  // the termination. None of these stops the others.
  c.error(CriticaMesesParcelas13(adiantamento, v),
          {{adiantamento, vinc::Me13AdiantamentoEmpregado}, {v, vinc::Me13ParcelaFinalEmpregado}});
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  c.error(CriticaMes13Admissao(v, adm, c.anoReferenciaTexto),
          {{v, vinc::Me13ParcelaFinalEmpregado}, {adm, vinc::DaAdmissaoEmpregado}});
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  c.warning(CriticaMesFinalDesligamento(v, deslig),
            {{v, vinc::Me13ParcelaFinalEmpregado}, {deslig, vinc::DaDesligamentoEmpregado}});
}

void valorParcelaFinal13(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Va13ParcelaFinalEmpregado];
  if (!c.error(CriticaValorParcelaFinal13(v), {{v, vinc::Va13ParcelaFinalEmpregado}})) return;
  const QString& mes = l[vinc::Me13ParcelaFinalEmpregado];
  const QString codigo = CriticaParcelaFinal13(mes, v);
  if (aceito(codigo)) return;
  // Severities match the advance: 0332 is a warning and other codes are errors.
  c.record(codigo == u"0332" ? Gravidade::Aviso : Gravidade::Erro, codigo,
           {{mes, vinc::Me13ParcelaFinalEmpregado}, {v, vinc::Va13ParcelaFinalEmpregado}});
}

// The twelve months are consecutive fields of the link: the critic reads them where they are.
static_assert(vinc::VaDezembroEmpregado.index == vinc::VaJaneiroEmpregado.index + 11);

void semRemuneracao(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  qint64 meses = 0;
  // The months and the thirteenth are summed in cents separately.
  for (vinc::FieldId campo : kMeses) meses += centavos(l[campo]);
  // A span over the twelve month strings starting at January, which the static_assert above keeps
  // contiguous.
  const std::span<const QString> valores = l.seguidos(vinc::VaJaneiroEmpregado, 12);
  const qint64 decimo = centavos(l[vinc::Va13AdiantamentoEmpregado]) + centavos(l[vinc::Va13ParcelaFinalEmpregado]);
  // The year-wide critic runs unless the months sum to zero while the thirteenth does not. For
  // example, meses 0 with decimo 50000 skips it and records warning 1675 instead.
  if ((meses == 0 && decimo == 0) || meses != 0) {
    c.error(
        CriticaSemRemuneracao(l[vinc::CoMotivoPrimAfas], l[vinc::DaInicioprimeiroAfas], l[vinc::DaFinalPrimeiroAfas],
                              l[vinc::QtDiasAfas], valores, l[vinc::DaAdmissaoEmpregado], l[vinc::CoCausaDesligamento],
                              l[vinc::DaDesligamentoEmpregado], meses + decimo),
        {{kSemRemuneracao, u"1664"_msg}});
  }
  // Months paid without any thirteenth give warning 1676. The two conditions exclude each other,
  // so at most one of these warnings fires.
  if (meses != 0 && decimo == 0) c.record(Gravidade::Aviso, u"1676"_msg, {{kSemRemuneracao, u"1665"_msg}});
  if (meses == 0 && decimo != 0) c.record(Gravidade::Aviso, u"1675"_msg, {{kSemRemuneracao, u"1664"_msg}});
}

// A thirteenth salary above one and a half times the average month is probably mistyped.
void decimoTerceiroPlausivel(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  qint64 soma = 0;
  qint64 pagos = 0;
  for (vinc::FieldId campo : kMeses) {
    const qint64 v = centavos(l[campo]);
    // Zero months are left out of both the sum and the count, so the average covers paid months
    // only.
    if (v == 0) continue;
    soma += v;
    ++pagos;
  }
  const qint64 decimo = centavos(l[vinc::Va13AdiantamentoEmpregado]) + centavos(l[vinc::Va13ParcelaFinalEmpregado]);
  // A + A/2 < S with A = soma/pagos, kept in integers.
  if (pagos == 0 || 3 * soma >= 2 * pagos * decimo) return;
  c.record(Gravidade::Aviso, u"3508"_msg,
           {{QString::number(soma), u"1664"_msg}, {QString::number(decimo), u"1665"_msg}});
}

// The reasons of the three leave periods, in order.
constexpr vinc::FieldId kMotivos[3] = {vinc::CoMotivoPrimAfas, vinc::CoMotivoSeguAfas, vinc::CoMotivoTercAfas};

void motivosAfastamento(RuleContext& c) {
  for (vinc::FieldId campo : kMotivos) {
    const QString& v = (*c.vin)[campo];
    // Each reason is judged alone and labelled by message 3636, not by its own field.
    c.error(CriticaMotivoAfastamento(v), {{v, u"3636"_msg}});
  }
}

void datasAfastamento(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  struct Periodo {
    vinc::FieldId motivo, inicio, fim;
  };
  static constexpr Periodo kPeriodos[] = {
      {vinc::CoMotivoPrimAfas, vinc::DaInicioprimeiroAfas, vinc::DaFinalPrimeiroAfas},
      {vinc::CoMotivoSeguAfas, vinc::DaInicioSegundoAfas, vinc::DaFinalSegundoAfas},
      {vinc::CoMotivoTercAfas, vinc::DaInicioTerceiroAfas, vinc::DaFinalTerceiroAfas},
  };
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  // Each period is checked start date first, then end date. A date refused by its critic skips
  // that date's other checks.
  for (const Periodo& p : kPeriodos) {
    const QString& motivo = l[p.motivo];
    const QString& inicio = l[p.inicio];
    const QString& fim = l[p.fim];
    for (const bool ehInicio : {true, false}) {
      const QString& data = ehInicio ? inicio : fim;
      if (!c.error(CriticaDataAfastamento(data, kAnoBase), {{data, u"3637"_msg}})) continue;
      c.error(CriticaAfastamentoAdmissao(data, adm, c.anoReferenciaTexto),
              {{data, u"3637"_msg}, {adm, vinc::DaAdmissaoEmpregado}});
      // This finding is shown against the termination date with the reference year appended,
      // labelled 1640.
      const QString aposDesligamento = CriticaAfastamentoDesligamento(data, deslig);
      if (!aceito(aposDesligamento)) {
        const QString desligComAno = deslig + c.anoReferenciaTexto;  // as the finding shows it
        c.record(Gravidade::Erro, aposDesligamento, {{data, u"3637"_msg}, {desligComAno, u"1640"_msg}});
      }
      // The reason pairing is told whether the date is a start. The start-end check sits inside
      // the date loop, so it runs once for each of the period's dates that passed.
      c.error(CriticaAfastamentoMotivo(data, motivo, ehInicio), {{motivo, u"3642"_msg}, {data, u"3637"_msg}});
      c.error(CriticaPeriodoAfastamento(inicio, fim), {{inicio, u"3637"_msg}, {fim, u"3637"_msg}});
    }
  }
}

// Periods that overlap (3634), one error for each such pair, showing the four dates.
void afastamentosSobrepostos(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  static constexpr vinc::FieldId kDatas[3][2] = {{vinc::DaInicioprimeiroAfas, vinc::DaFinalPrimeiroAfas},
                                                 {vinc::DaInicioSegundoAfas, vinc::DaFinalSegundoAfas},
                                                 {vinc::DaInicioTerceiroAfas, vinc::DaFinalTerceiroAfas}};
  // The pairs are first-second, first-third and second-third: three calls, each of which can
  // record one 3634 error.
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      const QString& ia = l[kDatas[i][0]];
      const QString& fa = l[kDatas[i][1]];
      const QString& ib = l[kDatas[j][0]];
      const QString& fb = l[kDatas[j][1]];
      c.error(CriticaAfastamentosSobrepostos(ia, fa, ib, fb, {}, {}),
              {{ia, u"3637"_msg}, {fa, u"3637"_msg}, {ib, u"3637"_msg}, {fb, u"3637"_msg}});
    }
  }
}

void diasAfastamento(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& dias = l[vinc::QtDiasAfas];
  const QString& primeiro = l[vinc::CoMotivoPrimAfas];
  const QString codigo = CriticaQuantidadeDias(dias, primeiro);
  // Code 3753 shows the days together with the first reason. Any other outcome goes through
  // c.error against the days only. The check against all three reasons runs in either case.
  if (codigoIgual(codigo, u"3753")) {
    c.record(Gravidade::Erro, codigo, {{dias, vinc::QtDiasAfas}, {primeiro, vinc::CoMotivoPrimAfas}});
  } else {
    c.error(codigo, {{dias, vinc::QtDiasAfas}});
  }
  c.error(CriticaDiasAfastamento(primeiro, l[vinc::CoMotivoSeguAfas], l[vinc::CoMotivoTercAfas], dias),
          {{dias, vinc::QtDiasAfas}});
}

void sequenciaAfastamentos(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& m1 = l[vinc::CoMotivoPrimAfas];
  const QString& m2 = l[vinc::CoMotivoSeguAfas];
  const QString& m3 = l[vinc::CoMotivoTercAfas];
  // One call covers the three reasons in order.
  c.error(CriticaSequenciaAfastamentos(m1, m2, m3), {{m1, u"3636"_msg}, {m2, u"3636"_msg}, {m3, u"3636"_msg}});
}

void municipioTrabalho(RuleContext& c) {
  const QString& v = (*c.vin)[vinc::CoMunicipioTrabalho];
  if (!c.error(CriticaObrigatorio(v, c.analysingFile), {{v, vinc::CoMunicipioTrabalho}})) return;
  // "0000000" or a blank code ends the step after the required check, so only a filled code
  // reaches the municipality table.
  if (v == u"0000000" || v.trimmed().isEmpty()) return;
  c.error(CriticaMunicipioTrabalho(c.ref, v), {{v, vinc::CoMunicipioTrabalho}});
}

// The chain every entity CNPJ of a link goes through. avisoTabela: the workers' entity table is
// consulted (the public union-tax account is exempt from it).
bool cadeiaEntidade(RuleContext& c, vinc::FieldId campo, const QString& tipo, bool isentaContaPublica) {
  // Returns false when the value is missing or when the required, own-CNPJ or entity critic
  // refuses. It returns true for the public union-tax account when that is exempt, and otherwise
  // the result of the table warning. Only cnpjSegundaAssociativa reads the result.
  const QString& v = (*c.vin)[campo];
  if (!c.error(CriticaObrigatorio(v, c.analysingFile), {{v, campo}})) return false;
  if (faltando(v)) return false;
  // The own-CNPJ critic here and the entity critic below receive 1, where the establishment's
  // steps pass 0.
  if (!c.error(CriticaCnpjEntidadeProprio(v, (*c.est)[emp::CoCgcCeiEstabelecimento], 1), {{v, campo}})) return false;
  const QString codigo = CriticaCnpjEntidade(v, tipo, 1, true);
  if (!entidadeAceita(codigo)) {
    c.record(Gravidade::Erro, codigo, {{v, campo}});
    return false;
  }
  // The exemption compares the trimmed value, so padding around the public account still matches.
  if (isentaContaPublica && QStringView(v).trimmed() == validation::kContaSindicalPublica) return true;
  return c.warning(CriticaEntidadeTrabalhadores(c.ref, v), {{v, campo}});
}

void cnpjSindical(RuleContext& c) { cadeiaEntidade(c, vinc::CoCNPJSindical, QStringLiteral("sindical"), true); }

void cnpjPrimeiraAssociativa(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoCNPJPrimAssociativa];
  const QString& sind = l[vinc::InSindicalizadoVinculo];
  // The unionised pairing gates the chain: if it refuses, the CNPJ itself is never judged.
  if (!c.error(CriticaAssociativaSindicalizado(v, sind, 1),
               {{sind, vinc::InSindicalizadoVinculo}, {v, vinc::CoCNPJPrimAssociativa}}))
    return;
  cadeiaEntidade(c, vinc::CoCNPJPrimAssociativa, QStringLiteral("associativa"), false);
}

void cnpjSegundaAssociativa(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoCNPJSegAssociativa];
  const QString& sind = l[vinc::InSindicalizadoVinculo];
  if (!c.error(CriticaSegundaAssociativaSindicalizado(v, sind),
               {{sind, vinc::InSindicalizadoVinculo}, {v, vinc::CoCNPJSegAssociativa}}))
    return;
  // The comparison with the first associative CNPJ needs the whole chain to return true, so a
  // blank second CNPJ never reaches it.
  if (!cadeiaEntidade(c, vinc::CoCNPJSegAssociativa, QStringLiteral("associativa"), false)) return;
  const QString& primeira = l[vinc::CoCNPJPrimAssociativa];
  c.error(CriticaSegundaAssociativa(primeira, v),
          {{primeira, vinc::CoCNPJPrimAssociativa}, {v, vinc::CoCNPJSegAssociativa}});
}

void cnpjAssistencial(RuleContext& c) {
  cadeiaEntidade(c, vinc::CoCNPJAssistencial, QStringLiteral("assistencial"), false);
}

void cnpjConfederativa(RuleContext& c) {
  cadeiaEntidade(c, vinc::CoCNPJConfederativa, QStringLiteral("confederativa"), false);
}

void valorSindical(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::VaGlobalSindical];
  if (!c.error(CriticaValorContribuicao(v), {{v, vinc::VaGlobalSindical}})) return;
  const QString& cnpj = l[vinc::CoCNPJSindical];
  // Only the union-tax amount passes the link type to the entity critic. From it, 3687 is a
  // warning and other refusals are errors.
  const QString codigo =
      CriticaContribuicaoEntidade(cnpj, v, QStringLiteral("sindical"), 1, c.analysingFile, l[vinc::CoVinculo]);
  if (aceito(codigo)) return;
  c.record(codigo == u"3687" ? Gravidade::Aviso : Gravidade::Erro, codigo,
           {{cnpj, vinc::CoCNPJSindical}, {v, vinc::VaGlobalSindical}});
}

void valorEntidade(RuleContext& c, vinc::FieldId valor, vinc::FieldId cnpj) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[valor];
  if (!c.error(CriticaValorContribuicao(v), {{v, valor}})) return;
  const QString& ent = l[cnpj];
  // The entity critic receives an empty type here.
  c.error(CriticaContribuicaoEntidade(ent, v, QString(), 1, c.analysingFile), {{ent, cnpj}, {v, valor}});
}

void valorPrimeiraAssociativa(RuleContext& c) {
  valorEntidade(c, vinc::VaGlobalPrimAssociativa, vinc::CoCNPJPrimAssociativa);
}

void valorSegundaAssociativa(RuleContext& c) {
  valorEntidade(c, vinc::VaGlobalSegAssociativa, vinc::CoCNPJSegAssociativa);
}

void valorAssistencial(RuleContext& c) { valorEntidade(c, vinc::VaGlobalAssistencial, vinc::CoCNPJAssistencial); }

void valorConfederativa(RuleContext& c) { valorEntidade(c, vinc::VaGlobalConfederativa, vinc::CoCNPJConfederativa); }

// The five rescission amounts, each followed by its number of months where it has one.
void verbasRescisorias(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  struct Quantidade {
    vinc::FieldId meses = vinc::QtCompBcoHoras;  // amounts without months leave it unused
    Competencia competencia;
  };
  struct VerbaComMeses {
    vinc::FieldId verba;
    bool temMeses;
    Quantidade quantidade;
  };
  // The first two amounts have no month count. The last three are each paired with their own count
  // field and Competencia.
  static constexpr VerbaComMeses kLista[] = {
      {kVerbas[0], false, {}},
      {kVerbas[1], false, {}},
      {kVerbas[2], true, {vinc::QtCompBcoHoras, Competencia::BancoDeHoras}},
      {kVerbas[3], true, {vinc::QtCompDissidio, Competencia::Dissidio}},
      {kVerbas[4], true, {vinc::QtCompGratificacoes, Competencia::Gratificacoes}},
  };
  const QString& causa = l[vinc::CoCausaDesligamento];
  for (const VerbaComMeses& item : kLista) {
    const QString& v = l[item.verba];
    // A refused amount still has its month count judged, and CriticaCompetencias then receives the
    // amount as written.
    if (c.error(CriticaValorVerba(v), {{v, item.verba}})) {
      const QString codigo = CriticaVerbaRescisoria(causa, v);
      if (!aceito(codigo)) {
        // Bonuses are also paid to workers who stay; any other rescission amount needs a cause.
        const bool gratificacao = item.verba == vinc::VaGlobalGratificacoes;
        c.record(gratificacao ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, item.verba}});
      }
    }
    if (!item.temMeses) continue;
    const QString& meses = l[item.quantidade.meses];
    // The month count must pass its own critic before it is paired with the amount.
    if (!c.error(CriticaQuantidadeCompetencias(meses), {{meses, item.quantidade.meses}})) continue;
    c.error(CriticaCompetencias(v, meses, item.quantidade.competencia), {{meses, item.quantidade.meses}});
  }
}

int mesDe(QStringView texto) {
  const QStringView t = texto.trimmed();
  // Returns the number when EhNumerico accepts the trimmed text and it has at most four
  // characters, and 0 otherwise; "03" gives 3.
  return EhNumerico(t) && t.size() <= 4 ? t.toInt() : 0;
}

void horasTrabalhadas(RuleContext& c) {
  const LinhaVinc& l = *c.vin;
  // Takes characters 4 to 7 of the closure date, characters 2 to 7 of the admission date, and
  // characters 2 and 3 of the termination date.
  const QStringView anoEncerramento = QStringView((*c.est)[emp::DaEncerramentoAtividade]).mid(4, 4);
  const QStringView admissaoMesAno = QStringView(l[vinc::DaAdmissaoEmpregado]).mid(2, 6);
  const int mesDesligamento = mesDe(QStringView(l[vinc::DaDesligamentoEmpregado]).mid(2, 2));
  for (int n = 1; n <= 12; ++n) {
    const QString& h = l[kHoras[n - 1]];
    const QString& v = l[kMeses[n - 1]];
    const vinc::FieldId rotulo = kMeses[n - 1];
    // Each month runs a chain: hours critic, then hours against pay and dates, then hours without
    // pay, and last a warning for excess. Each refusal skips that month's later checks.
    if (!c.error(CriticaHorasMes(h), {{h, kHoras[n - 1]}})) continue;
    // Pay and hours are both passed through centavos before the comparison.
    if (!c.error(CriticaHorasCompetencia(centavos(v), centavos(h), n, anoEncerramento, admissaoMesAno, mesDesligamento),
                 {{h, kHoras[n - 1]}, {v, rotulo}})) {
      continue;
    }
    if (!c.error(CriticaHorasSemRemuneracao(h, v), {{h, kHoras[n - 1]}, {v, rotulo}})) continue;
    c.warning(CriticaHorasExcessivas(h), {{h, kHoras[n - 1]}});
  }
}

// The run applies these steps in this order. Entries made with fieldRuleOf name a single field of
// the link rather than a step of this file.
constexpr Rule kRegras[] = {
    {"PIS/PASEP", fieldRuleOf<vinc::CoPisPasepEmpregado>},
    {"admissão", admissao},
    {"vínculo duplicado", vinculoDuplicado},
    {"nome", nome},
    {"nascimento", nascimento},
    {"tipo de deficiência", tipoDeficiencia},
    {"indicador de deficiência", fieldRuleOf<vinc::InDeficienteFisico>},
    {"raça/cor", fieldRuleOf<vinc::CoTipoRaca>},
    {"mesmo trabalhador, outro nascimento", nascimentoDuplicado},
    {"nacionalidade", fieldRuleOf<vinc::CoNacionalidade>},
    {"sexo", fieldRuleOf<vinc::InSexo>},
    {"ano de chegada", chegada},
    {"instrução", fieldRuleOf<vinc::CoInstrucao>},
    {"carteira de trabalho", carteiraTrabalho},
    {"CPF", fieldRuleOf<vinc::CoCpfEmpregado>},
    {"tipo de admissão", fieldRuleOf<vinc::CoTipoAdmissao>},
    {"salário contratual", fieldRuleOf<vinc::VaSalContratualEmpregado>},
    {"tipo de salário", tipoSalario},
    {"horas semanais", fieldRuleOf<vinc::HoSemanaisEmpregado>},
    {"CBO", cbo},
    {"tipo de vínculo", tipoVinculo},
    {"alvará", alvara},
    {"causa do desligamento", causaDesligamento},
    {"desligamento", desligamento},
    {"aviso prévio", fieldRuleOf<vinc::VaAvisoPrevioEmpregado>},
    {"remuneração mensal", remuneracaoMensal},
    {"mês do adiantamento do 13º", mesAdiantamento13},
    {"adiantamento do 13º", valorAdiantamento13},
    {"mês da parcela final do 13º", mesParcelaFinal13},
    {"parcela final do 13º", valorParcelaFinal13},
    {"remuneração do ano", semRemuneracao},
    {"13º plausível", decimoTerceiroPlausivel},
    {"motivos de afastamento", motivosAfastamento},
    {"datas de afastamento", datasAfastamento},
    {"afastamentos sobrepostos", afastamentosSobrepostos},
    {"dias de afastamento", diasAfastamento},
    {"sequência de afastamentos", sequenciaAfastamentos},
    {"uso da empresa", fieldRuleOf<vinc::TxUsoEmpregado>},
    {"município de trabalho", municipioTrabalho},
    {"CNPJ sindical", cnpjSindical},
    {"CNPJ primeira associativa", cnpjPrimeiraAssociativa},
    {"CNPJ segunda associativa", cnpjSegundaAssociativa},
    {"CNPJ assistencial", cnpjAssistencial},
    {"CNPJ confederativa", cnpjConfederativa},
    {"valor sindical", valorSindical},
    {"valor primeira associativa", valorPrimeiraAssociativa},
    {"valor segunda associativa", valorSegundaAssociativa},
    {"valor assistencial", valorAssistencial},
    {"valor confederativa", valorConfederativa},
    {"verbas rescisórias", verbasRescisorias},
    {"horas trabalhadas", horasTrabalhadas},
    {"sindicalizado", fieldRuleOf<vinc::InSindicalizadoVinculo>},
};

}  // namespace

std::span<const Rule> regrasVinculo() {
  // The table is built once on the first call, and every call returns a span over the same static
  // vector.
  static const std::vector<Rule> regras = withFieldRules<store::TableFamily::Vinc>(kRegras);
  return regras;
}

}  // namespace paveno::consistency
