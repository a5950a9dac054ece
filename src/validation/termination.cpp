// Termination critics of an employment link.
#include "validation/termination.h"

#include "base/codigomensagem.h"
#include "base/referencenames.h"
#include "base/valueformat.h"
#include "validation/checkdigits.h"
#include "validation/helpers.h"
#include "validation/textutil.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;
using texto::aparado;

namespace {

// A ddmm date that is four digits and not zeros: its mmdd, else -1.
int diaMesInformado(QStringView ddmm) {
  const QStringView t = aparado(ddmm);
  // Size, digit and zero checks come first, so mesDia only sees a four-digit informed date. The
  // mmdd form lets two dates of one year compare as numbers: 0503 gives 305, below 1201.
  if (t.size() != 4 || !texto::digitos(t) || SoZeros(t)) return -1;
  return texto::mesDia(t);
}

// A ddmmyyyy date that is eight digits, not zeros and in the given year: its mmdd, else -1.
int diaMesNoAno(QStringView data, QStringView ano) {
  const QStringView t = aparado(data);
  // Zeros are refused before parsing, and a date of another year also yields -1, so the comparison
  // critics below skip it instead of comparing across years.
  const auto d = SoZeros(t) ? std::nullopt : texto::data(t);
  const auto y = texto::numero(aparado(ano));
  if (!d || !y || d->ano != *y) return -1;
  return texto::mesDia(t);
}

}  // namespace

QString CriticaCausaDesligamento(const ReferenceLookup& ref, QStringView causa) {
  const QStringView v = aparado(causa);
  // An empty cause reports 0280, the same code as a cause absent from the table. All zeros means
  // no termination and needs no lookup.
  if (v.isEmpty()) return u"0280"_msg;
  const QString c = CriticaNumericoCurto(v, 2);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_msg;
  return ref.exists(ref::tb8DESL::kName, v) ? u"0000"_msg : u"0280"_msg;
}

QString CriticaDataDesligamento(QStringView desligamento, QStringView anoBase) {
  const QStringView v = aparado(desligamento);
  if (v.isEmpty()) return u"0292"_msg;
  const QString c = CriticaNumerico(v, 4);
  if (!texto::aceito(c)) return c;
  if (SoZeros(v)) return u"0000"_msg;
  // The four-digit ddmm is judged together with the base year passed to DataValida; zeros were
  // accepted just above as no termination.
  return DataValida(v, aparado(anoBase)) ? u"0000"_msg : u"0292"_msg;
}

QString CriticaDesligamentoCausa(QStringView desligamento, QStringView causa) {
  const QStringView d = aparado(desligamento);
  const QStringView c = aparado(causa);
  // Values that are not all digits are left to the format critics and pass here.
  if (!texto::digitos(d) || !texto::digitos(c)) return u"0000"_msg;
  // Transfers and similar causes end the link without a termination date.
  if (texto::umDe(c, {u"71", u"78", u"80"})) return SoZeros(d) ? u"0000"_msg : u"3512"_msg;
  // Any other informed cause needs a date (0291), and a zero cause that carries a date gives 0293.
  if (!SoZeros(c)) return SoZeros(d) ? u"0291"_msg : u"0000"_msg;
  return SoZeros(d) ? u"0000"_msg : u"0293"_msg;
}

QString CriticaDesligamentoAdmissao(QStringView desligamento, QStringView admissao, QStringView anoReferencia) {
  const int deslig = diaMesInformado(desligamento);
  const int adm = diaMesNoAno(admissao, anoReferencia);
  // This is skipped unless both dates are usable. A termination on the admission day itself
  // passes, since only a strictly earlier mmdd gives 0290.
  if (deslig < 0 || adm < 0) return u"0000"_msg;
  return deslig < adm ? u"0290"_msg : u"0000"_msg;
}

QString CriticaDesligamentoEncerramento(QStringView desligamento, QStringView encerramento, QStringView anoReferencia) {
  const int deslig = diaMesInformado(desligamento);
  const int enc = diaMesNoAno(encerramento, anoReferencia);
  if (deslig < 0 || enc < 0) return u"0000"_msg;
  return deslig > enc ? u"3603"_msg : u"0000"_msg;
}

QString CriticaCausaEncerramento(QStringView encerrou, QStringView anBase, QStringView causa, QStringView anoBase) {
  // This applies only when anBase equals anoBase and encerrou is exactly "1"; then an empty or
  // zero cause gives 0281.
  if (aparado(anBase) != aparado(anoBase) || aparado(encerrou) != u"1") return u"0000"_msg;
  return app::emptyOrZeros(causa) ? u"0281"_msg : u"0000"_msg;
}

QString CriticaAvisoPrevio(QStringView valor) { return texto::vazio(valor) ? u"0335"_msg : CriticaNumerico(valor, 9); }

QString CriticaValorVerba(QStringView valor) {
  // Any code CriticaNumerico returns for a width of 8 is replaced by 3648, so the caller never
  // sees the finer format reason.
  return texto::aceito(CriticaNumerico(valor, 8)) ? u"0000"_msg : u"3648"_msg;
}

QString CriticaQuantidadeCompetencias(QStringView meses) {
  return texto::aceito(CriticaNumerico(meses, 2)) ? u"0000"_msg : u"3648"_msg;
}

QString CriticaVerbaRescisoria(QStringView causa, QStringView valor) {
  const QStringView c = aparado(causa);
  // This is judged only when the cause is empty or "00"; the value must then be one of the listed
  // zero spellings, or the result is 3675.
  if (!c.isEmpty() && c != u"00") return u"0000"_msg;
  const QStringView v = aparado(valor);
  return texto::umDe(v, {u"0,00", u"", u"00000000", u"0"}) ? u"0000"_msg : u"3675"_msg;
}

QString CriticaCompetencias(QStringView valor, QStringView meses, Competencia verba) {
  const bool semValor = texto::numeroOuZero(valor) == 0;
  const bool semMeses = texto::numeroOuZero(meses) == 0;
  // When neither is given the result passes. A value without months gives 3680, and months without
  // a value give the code of the verba.
  if (semValor && semMeses) return u"0000"_msg;
  if (semValor) {
    switch (verba) {
      case Competencia::BancoDeHoras:
        return u"3681"_msg;
      case Competencia::Dissidio:
        return u"3682"_msg;
      case Competencia::Gratificacoes:
        return u"3683"_msg;
    }
  }
  return semMeses ? u"3680"_msg : u"0000"_msg;
}

QString CriticaVerbasRescisorias(QStringView ferias, QStringView multas, QStringView bancoHoras, QStringView dissidio,
                                 QStringView gratificacoes) {
  qint64 soma = 0;
  for (QStringView v : {ferias, multas, bancoHoras, dissidio, gratificacoes}) {
    // Values that are not numbers count as zero, so five empty or zero amounts give 3758.
    soma += texto::numeroOuZero(v);
  }
  return soma != 0 ? u"0000"_msg : u"3758"_msg;
}

}  // namespace paveno::validation
