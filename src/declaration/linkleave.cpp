/*
 * Judges the three leave periods of a link, each rule reading the whole stored record so it can
 * consult the admission, the termination and the other periods. Each function runs its critics in
 * a fixed order and returns the first refusal, naming the box the focus goes to. It answers
 * accepted only when every critic passes. Blank motives and dates are read as zero codes before
 * judging, and the end-date rule finishes by checking overlaps with the other periods.
 */
#include "declaration/linkleave.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "validation/leave.h"

namespace paveno::declaration::link {

using namespace paveno::validation;
using V = VincVerdict;

namespace {
// Gives the trimmed text, or the given zero placeholder when the box is blank: an empty motive
// becomes "00" and an empty date "0000".
QString ou(const QString& v, const char* vazio) {
  return v.trimmed().isEmpty() ? QString::fromLatin1(vazio) : v.trimmed();
}
}  // namespace

// Row 0 is judged alone. Rows 1 and 2 also run the sequence check, so the order of the motives is
// judged only when a later motive is left.
V motivo(const store::Record& v, int i) {
  const Afastamento& a = kAfastamentos[size_t(i)];
  if (auto r = V::exigido(CriticaMotivoAfastamento(ou(v.value(a.motivo), "00")), a.motivo); r.recusou()) return r;
  return i == 0 ? V::aceito() : sequenciaAfastamentos(v);
}

// The sequence critic sees all three motives as stored, not defaulted to "00", and any refusal
// lands on the first motive box.
V sequenciaAfastamentos(const store::Record& v) {
  return V::exigido(CriticaSequenciaAfastamentos(v.value(vinc::CoMotivoPrimAfas), v.value(vinc::CoMotivoSeguAfas),
                                                 v.value(vinc::CoMotivoTercAfas)),
                    vinc::CoMotivoPrimAfas);
}

// The order matters: first the date itself, then the date against the motive, then the admission,
// then the termination. A motive answer other than "0000" refuses, with the focus on the start box
// only for 3638 and on the motive box for any other code.
V inicioAfastamento(const store::Record& v, int i, const LinkContext& c) {
  const Afastamento& a = kAfastamentos[size_t(i)];
  const QString inicio = ou(v.value(a.inicio), "0000");
  if (auto r = V::exigido(CriticaDataAfastamento(inicio, app::kAnoBaseTexto), a.inicio); r.recusou()) return r;
  const QString m = CriticaAfastamentoMotivo(inicio, v.value(a.motivo), true);
  if (m != u"0000") return V::recusado(m, m == u"3638" ? a.inicio : a.motivo);
  if (auto r = V::exigido(
          CriticaAfastamentoAdmissao(zeros(inicio, 4), v.value(vinc::DaAdmissaoEmpregado), c.anoReferenciaTexto()),
          a.inicio);
      r.recusou()) {
    return r;
  }
  return V::exigido(CriticaAfastamentoDesligamento(inicio, v.value(vinc::DaDesligamentoEmpregado)), a.inicio);
}

// This follows the same chain as the start, with the period check between start and end added. The
// admission check still reads the start date and blames the start box, so leaving an end date can
// send the focus to its period's start.
V fimAfastamento(const store::Record& v, int i, const LinkContext& c) {
  const Afastamento& a = kAfastamentos[size_t(i)];
  const QString inicio = ou(v.value(a.inicio), "0000");
  const QString fim = ou(v.value(a.fim), "0000");
  if (auto r = V::exigido(CriticaDataAfastamento(fim, app::kAnoBaseTexto), a.fim); r.recusou()) return r;
  if (auto r = V::exigido(CriticaPeriodoAfastamento(inicio, fim), a.fim); r.recusou()) return r;
  const QString m = CriticaAfastamentoMotivo(fim, v.value(a.motivo), false);
  if (m != u"0000") return V::recusado(m, m == u"3643" ? a.fim : a.motivo);
  if (auto r = V::exigido(
          CriticaAfastamentoAdmissao(zeros(inicio, 4), v.value(vinc::DaAdmissaoEmpregado), c.anoReferenciaTexto()),
          a.inicio);
      r.recusou()) {
    return r;
  }
  if (auto r = V::exigido(CriticaAfastamentoDesligamento(fim, v.value(vinc::DaDesligamentoEmpregado)), a.fim);
      r.recusou()) {
    return r;
  }
  return afastamentosSobrepostos(v, i);
}

// Walks the pairs (0,1), (0,2) and (1,2) in that order, with j the later period. With periodo 1,
// the pair (0,2) is skipped, so only (0,1) and then (1,2) are judged.
V afastamentosSobrepostos(const store::Record& v, int periodo) {
  for (int j = 1; j < 3; ++j) {
    const Afastamento& b = kAfastamentos[size_t(j)];
    for (int i = 0; i < j; ++i) {
      if (periodo >= 0 && periodo != i && periodo != j) continue;
      const Afastamento& a = kAfastamentos[size_t(i)];
      const QString codigo =
          CriticaAfastamentosSobrepostos(v.value(a.inicio), v.value(a.fim), v.value(b.inicio), v.value(b.fim), {}, {});
      // The box to correct is the later period's start whoever judges it: no end date can cure a
      // start inside the other period, and a refusal that kept the focus on an end date would
      // hold the person there against going back to mend either period.
      if (auto r = V::exigido(codigo, b.inicio); r.recusou()) return r;
    }
  }
  return V::aceito();
}

// The days are judged against all three motives first, then against the first motive alone, where
// a 3753 answer blames the first motive rather than the days. The last step refuses with 0040
// unless the days text is three characters, all digits.
V diasAfastamento(const store::Record& v) {
  const QString dias = zeros(v.value(vinc::QtDiasAfas), 3);
  if (auto r = V::exigido(CriticaDiasAfastamento(v.value(vinc::CoMotivoPrimAfas), v.value(vinc::CoMotivoSeguAfas),
                                                 v.value(vinc::CoMotivoTercAfas), dias),
                          vinc::QtDiasAfas);
      r.recusou()) {
    return r;
  }
  const QString q = CriticaQuantidadeDias(dias, v.value(vinc::CoMotivoPrimAfas));
  if (q == u"3753") return V::recusado(q, vinc::CoMotivoPrimAfas);
  if (auto r = V::exigido(q, vinc::QtDiasAfas); r.recusou()) return r;
  if (dias.size() != 3 || !app::soDigitos(dias)) return V::recusado(QStringLiteral("0040"), vinc::QtDiasAfas);
  return V::aceito();
}

// Uses CRLF line breaks and takes the base year from the shared values, so the message follows the
// base year.
QString avisoInicioAfastamento() {
  return QStringLiteral("As informações referem-se ao ano-base ") + app::kAnoBaseTexto + QStringLiteral(".\r\n") +
         QStringLiteral("Se o início do afastamento ocorreu em anos anteriores,\r\n") +
         QStringLiteral("a data de início a ser declarada será 01/01.");
}

}  // namespace paveno::declaration::link
