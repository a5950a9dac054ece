// Monthly-pay critics and the minimum wage of the base year. A build for another base year
// replaces the monthly wages below.
#include "validation/pay.h"

#include "base/codigomensagem.h"
#include "base/sharedvalues.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/linktypes.h"
#include "validation/textutil.h"

#include <algorithm>

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// The minimum wage rose in March of the base year.
constexpr qint64 kSalarioMinimo[12] = {38000, 38000, 41500, 41500, 41500, 41500,
                                       41500, 41500, 41500, 41500, 41500, 41500};
constexpr qint64 kTetoEmSalarios = 150;

// Legal natures whose employees may earn less than the minimum wage in a month (public bodies
// paying by other rules).
bool naturezaIsenta(QStringView natureza) {
  return texto::umDe(aparado(natureza), {u"1015", u"1040", u"1074", u"1104", u"1139", u"1163"});
}

// A month given as text: its number, or 0 when it is not a number.
int mesDe(QStringView mes) { return int(qMin<qint64>(texto::numeroOuZero(mes), 1000)); }

QStringView semZerosAEsquerda(QStringView v) {
  qsizetype i = 0;
  while (i < v.size() && v[i] == u'0') ++i;
  return v.sliced(i);
}

// A numeric, non-zero text as a number; -1 otherwise.
qint64 positivo(QStringView v) {
  const auto n = texto::numero(aparado(v));
  return n && *n > 0 ? *n : -1;
}

std::optional<texto::Data> dataInformada(QStringView v) {
  const QStringView t = aparado(v);
  if (SoZeros(t)) return std::nullopt;
  return texto::data(t);
}

}  // namespace

qint64 SalarioMinimo(int mes) { return mes >= 1 && mes <= 12 ? kSalarioMinimo[mes - 1] : 0; }

bool AbaixoDoMinimo(QStringView valor, int mes) { return texto::numeroOuZero(valor) < SalarioMinimo(mes); }

bool AcimaDoTeto(QStringView valor, int mes) {
  const qint64 minimo = SalarioMinimo(mes);
  return minimo > 0 && texto::numeroOuZero(valor) >= kTetoEmSalarios * minimo;
}

QString CriticaRemuneracaoMinimo(QStringView valor, QStringView mes, QStringView tipoSalario, QStringView tipoVinculo,
                                 QStringView naturezaJuridica, QStringView desligamento, QStringView admissao,
                                 QStringView anoReferencia) {
  const QStringView v = aparado(valor);
  if (v.isEmpty()) return u"0315"_msg;
  const QString c = CriticaNumerico(v, 9);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_msg;
  if (!EhNumerico(tipoVinculo) || VinculoIsento(tipoVinculo)) return u"0000"_msg;

  const int m = mesDe(mes);
  auto teto = [&] { return AcimaDoTeto(v, m) ? u"0313"_msg : u"0000"_msg; };
  if (aparado(tipoSalario) != u"1") return teto();  // only a monthly salary has a monthly floor

  // A full month: the worker was not dismissed, or was dismissed in a later month.
  const QStringView d = aparado(desligamento);
  const int mesDesligamento = texto::doisDigitos(d, 2);
  const bool cheio = d.isEmpty() || SoZeros(d) || (mesDesligamento >= 0 && m < mesDesligamento);
  auto minimoETeto = [&] {
    if (AbaixoDoMinimo(v, m)) return naturezaIsenta(naturezaJuridica) ? u"0000"_msg : u"0312"_msg;
    return teto();
  };

  const QStringView a = aparado(admissao);
  const int anoAdmissao = texto::quatroDigitos(a, 4);
  const auto y = texto::numero(aparado(anoReferencia));
  if (!y || anoAdmissao != *y) return cheio ? minimoETeto() : u"0000"_msg;
  // Admitted in the reference year: the admission month is paid only in part.
  if (cheio && m != texto::doisDigitos(a, 2)) return minimoETeto();
  return teto();
}

QString CriticaRemuneracaoSalario(QStringView valor, QStringView mes, QStringView tipoSalario, QStringView salario,
                                  QStringView inicio1, QStringView fim1, QStringView inicio2, QStringView fim2,
                                  QStringView inicio3, QStringView fim3, QStringView tipoVinculo,
                                  QStringView desligamento, QStringView admissao) {
  auto ou = [](QStringView v, QStringView padrao) { return v.isEmpty() ? padrao : v; };
  const QStringView v = ou(semZerosAEsquerda(aparado(valor)), u"0");
  const QStringView s = ou(semZerosAEsquerda(aparado(salario)), u"0");
  const auto quantia = texto::numero(v);
  if (!quantia || *quantia <= 0) return u"0000"_msg;
  // At least 70 % of the contract salary, compared in whole centavos.
  if (*quantia * 10 >= texto::numero(s).value_or(0) * 7) return u"0000"_msg;

  const QStringView m = ou(aparado(mes), u"0000");
  const QStringView d = ou(aparado(desligamento), u"0000");
  const QStringView tipo = ou(aparado(tipoSalario), u"0");
  const QStringView vinculo = ou(aparado(tipoVinculo), u"00");
  const QStringView afastamentos[] = {ou(aparado(inicio1), u"0000"), ou(aparado(fim1), u"0000"),
                                      ou(aparado(inicio2), u"0000"), ou(aparado(fim2), u"0000"),
                                      ou(aparado(inicio3), u"0000"), ou(aparado(fim3), u"0000")};
  bool numericos = EhNumerico(m) && EhNumerico(admissao) && EhNumerico(d) && EhNumerico(vinculo);
  for (QStringView a : afastamentos) numericos = numericos && EhNumerico(a);
  if (!numericos || tipo != u"1" || VinculoIsento(vinculo)) return u"0000"_msg;

  // A month in which a leave starts or ends is paid only in part.
  const int numeroMes = mesDe(m);
  for (QStringView a : afastamentos) {
    if (texto::doisDigitos(a, 2) == numeroMes) return u"0000"_msg;
  }
  const int mesDesligamento = texto::doisDigitos(d, 2);
  if (mesDesligamento > 0) return numeroMes < mesDesligamento ? u"3728"_msg : u"0000"_msg;
  return u"3728"_msg;
}

QString CriticaRemuneracaoDezVezes(QStringView valor, QStringView mes, QStringView anterior) {
  if (!EhNumerico(anterior) || mesDe(mes) < 2) return u"0000"_msg;
  const qint64 atual = texto::numeroOuZero(valor);
  const qint64 antes = texto::numeroOuZero(anterior);
  // Ten times the month before: usually the decimal comma typed one place too far.
  return atual != 0 && antes != 0 && atual == 10 * antes ? u"0314"_msg : u"0000"_msg;
}

QString CriticaRemuneracaoAdmissao(QStringView mes, QStringView admissao, QStringView anoReferencia) {
  const qint64 m = positivo(mes);
  const auto adm = dataInformada(admissao);
  const qint64 y = positivo(anoReferencia);
  if (m < 0 || !adm || y < 0 || adm->ano != y) return u"0000"_msg;
  return m < adm->mes ? u"0310"_msg : u"0000"_msg;
}

QString CriticaRemuneracaoDesligamento(QStringView mes, QStringView desligamento) {
  const QStringView d = aparado(desligamento);
  if (d.size() != 4 || !texto::digitos(d) || SoZeros(d)) return u"0000"_msg;
  const auto m = texto::numero(aparado(mes));
  if (!m) return u"0000"_msg;
  return *m > texto::doisDigitos(d, 2) ? u"0311"_msg : u"0000"_msg;
}

QString CriticaRemuneracaoAprendiz(QStringView mes, QStringView tipoVinculo, QStringView nascimento,
                                   QStringView codigoDeficiencia, QStringView anoBase) {
  if (aparado(tipoVinculo) != u"55") return u"0000"_msg;
  const QStringView deficiencia = aparado(codigoDeficiencia);
  if (!deficiencia.isEmpty() && deficiencia != u"0") return u"0000"_msg;
  const auto nasc = dataInformada(nascimento);
  if (!nasc) return u"0000"_msg;
  const qint64 idade = texto::numeroOuZero(anoBase) - nasc->ano;
  const int m = mesDe(mes);
  // Apprentices are paid from the 14th to the 24th birthday.
  if (idade == 24 && m > nasc->mes) return u"3503"_msg;
  if (idade == 14 && m < nasc->mes) return u"3503"_msg;
  return u"0000"_msg;
}

QString CriticaSemRemuneracao(QStringView motivo, QStringView inicio, QStringView fim, QStringView dias,
                              std::span<const QString> meses, QStringView admissao, QStringView causa,
                              QStringView desligamento, qint64 total) {
  Q_UNUSED(motivo);  // the first leave is judged by its dates
  const QStringView i = aparado(inicio);
  const QStringView f = aparado(fim);
  const QStringView d = aparado(desligamento);
  const QStringView a = aparado(admissao);
  QString resposta = u"0000"_msg;

  if (total == 0) {
    // Reasons for a year without pay: the worker left when the leave ended, was away all year,
    // was admitted on leave until the year's end, left for a cause without pay, left in
    // January, or was away 366 days.
    const bool desligouNoFim = !d.isEmpty() && d != u"0000" && !f.isEmpty() && f != u"0000" && d == f;
    const bool anoInteiro = i == u"0101" && f == u"3112";
    const bool admitidoAfastado =
        texto::quatroDigitos(a, 4) == app::kAnoBase && a.size() == 8 && a.first(4) == i && f == u"3112";
    const bool causaSemPagamento =
        texto::umDe(aparado(causa), {u"30", u"31", u"60", u"70", u"72", u"73", u"74", u"75", u"76", u"79"});
    const bool desligouEmJaneiro = texto::trecho(d, 2, 2) == u"01";
    const bool ano366 = aparado(dias) == u"366";
    if (!desligouNoFim && !anoInteiro && !admitidoAfastado && !causaSemPagamento && !desligouEmJaneiro && !ano366) {
      resposta = u"1674"_msg;
    }
  }
  if (!texto::aceito(resposta) || !EhNumerico(a) || !EhNumerico(i)) return resposta;

  // Dismissed in the month the leave ended: the months worked before the leave must show pay.
  const auto adm = texto::data(a);
  if (!adm || texto::trecho(d, 2, 2) != texto::trecho(f, 2, 2)) return resposta;
  const int mesInicio = texto::doisDigitos(i, 2);
  int primeiro = 0;
  if (adm->ano < app::kAnoBase) {
    primeiro = 1;
  } else if (adm->ano == app::kAnoBase && adm->mes < mesInicio) {
    primeiro = adm->mes;
  } else {
    return resposta;
  }
  const int ultimo = std::min(mesInicio - 1, 12);
  if (primeiro > ultimo) return resposta;  // no month to look at
  for (int mes = primeiro; mes <= ultimo; ++mes) {
    if (size_t(mes - 1) < meses.size() && texto::numeroOuZero(meses[size_t(mes - 1)]) != 0) {
      return resposta;
    }
  }
  return u"1674"_msg;
}

}  // namespace paveno::validation
