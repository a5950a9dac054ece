/*
 * Converts stored establishment values into the texts the lists, the deletion screen and the
 * establishment form show, and turns contribution box texts back into stored amounts. Masks and
 * number formats come from the app formatting helpers. The deletion screen labels the inscription
 * by CriticaInscricao's answer first, and uses the stored type only to break ties or as a
 * fallback. checkAmountBox parses, formats and stores a typed amount, then hands the stored form
 * to the contribution critic.
 */
#include "declaration/establishmentvalues.h"

#include "base/format.h"
#include "base/sharedvalues.h"
#include "base/valueformat.h"
#include "store/fields.h"
#include "validation/checkdigits.h"
#include "validation/identifiers.h"
#include "validation/unionentities.h"

namespace paveno::declaration {

QString listInscricao(const QString& inscricao, const QString& tipo) {
  if (tipo == u"1" || tipo == u"3") return app::inscriptionForDisplay(inscricao, tipo);
  return inscricao;
}

QString listCeiVinculado(const QString& cei) { return app::displayValue(store::emp::CoCgcVinculado.shape, cei); }

InscricaoExibida deletionInscricao(const QString& inscricao, const QString& tipoArmazenado) {
  const QString codigo = validation::CriticaInscricao(inscricao);
  const InscricaoExibida cnpj{app::inscriptionForDisplay(inscricao, QStringLiteral("1")), QStringLiteral("CNPJ")};
  const InscricaoExibida cei{app::inscriptionForDisplay(inscricao, QStringLiteral("3")), QStringLiteral("CEI")};
  // 0051 and 0052 decide the label whatever the stored type says.
  if (codigo == u"0051") return cnpj;
  if (codigo == u"0052") return cei;
  if (codigo == u"0050") {
    // A number valid both ways is shown as its stored type says (CNPJ included: leaving the box
    // empty would hide which establishment is about to be deleted).
    if (tipoArmazenado == u"3") return cei;
    if (tipoArmazenado == u"1") return cnpj;
    return {};
  }
  // Any other answer still shows a 14-character inscription stored as CNPJ; everything else gets
  // empty boxes.
  if (tipoArmazenado == u"1" && inscricao.size() == 14) return cnpj;
  return {};
}

QString deletionCeiVinculado(const QString& cei) {
  // Only an all-digit CEI is masked; any other text is shown as stored.
  if (!cei.isEmpty() && app::soDigitos(cei)) {
    return app::displayValue(store::emp::CoCgcVinculado.shape, cei);
  }
  return cei;
}

QString deletionTotalEmpregados(const QString& vinculos) {
  const QString v = vinculos.trimmed();
  if (app::emptyOrZeros(v)) return {};
  return app::numberForDisplay(v);
}

QString deletionAnoCaption(const QString& anBase) {
  // Any anBase other than the base-year text is captioned with the following year.
  if (anBase == app::kAnoBaseTexto) return QStringLiteral("Declaração Ano ") + app::kAnoBaseTexto;
  return QStringLiteral("Declaração ") + QString::number(app::kAnoSeguinte);
}

QString deletionTipoCaption(const QString& vetuNegativa) {
  return vetuNegativa == u"1" ? QStringLiteral("VETU sem empregados") : QStringLiteral("VETU com empregados");
}

QString anoBaseCaption(const QString& dataEncerramento) {
  const QString ano = dataEncerramento.mid(4, 4);
  if (ano == QString::number(app::kAnoSeguinte)) return QStringLiteral("Ano-Base ") + ano;
  return QStringLiteral("Ano-Base ") + app::kAnoBaseTexto;
}

QString amountForBox(const QString& stored) { return app::amountForDisplay(stored); }

QString storedAmount(const QString& boxText, int width) {
  // A box text that does not parse is stored as zero.
  const auto centavos = app::parseTypedAmount(boxText);
  return app::amountForStorage(centavos.value_or(0), width);
}

AmountCheck checkAmountBox(const QString& boxText) {
  AmountCheck r;
  // An empty contribution box is no amount here: the caller puts "0,00" in it first.
  const auto centavos = boxText.trimmed().isEmpty() ? std::nullopt : app::parseTypedAmount(boxText);
  if (!centavos) {
    r.codigo = QStringLiteral("0040");
    return r;
  }
  r.exibicao = app::centavosForDisplay(*centavos);
  r.armazenado = app::amountForStorage(*centavos, 8);
  // A stored form longer than 8 characters means the amount needs more digits. For example,
  // 1.234.567,89 is 123456789 centavos, which is nine digits.
  if (r.armazenado.size() > 8) {
    r.codigo = QStringLiteral("0315");
    return r;
  }
  r.codigo = validation::CriticaValorContribuicao(r.armazenado);
  return r;
}

}  // namespace paveno::declaration
