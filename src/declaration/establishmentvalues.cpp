#include "declaration/establishmentvalues.h"

#include "app/format.h"
#include "app/sharedvalues.h"
#include "validation/checkdigits.h"
#include "validation/identifiers.h"
#include "validation/unionentities.h"

namespace paveno::declaration {

QString listInscricao(const QString& inscricao, const QString& tipo) {
  if (tipo == u"1" || tipo == u"3") return app::inscricaoParaExibicao(inscricao, tipo);
  return inscricao;
}

QString listCeiVinculado(const QString& cei) {
  if (cei == u"00000000000000") return {};
  return app::inscricaoParaExibicao(cei, QStringLiteral("3"));
}

InscricaoExibida deletionInscricao(const QString& inscricao, const QString& tipoArmazenado) {
  const QString codigo = validation::CriticaInscricao(inscricao);
  const InscricaoExibida cnpj{app::inscricaoParaExibicao(inscricao, QStringLiteral("1")), QStringLiteral("CNPJ")};
  const InscricaoExibida cei{app::inscricaoParaExibicao(inscricao, QStringLiteral("3")), QStringLiteral("CEI")};
  if (codigo == u"0051") return cnpj;
  if (codigo == u"0052") return cei;
  if (codigo == u"0050") {
    // A number valid both ways is shown as its stored type says (CNPJ included: leaving the box
    // empty would hide which establishment is about to be deleted).
    if (tipoArmazenado == u"3") return cei;
    if (tipoArmazenado == u"1") return cnpj;
    return {};
  }
  if (tipoArmazenado == u"1" && inscricao.size() == 14) return cnpj;
  return {};
}

QString deletionCeiVinculado(const QString& cei) {
  if (!cei.isEmpty() && app::soDigitos(cei)) {
    return validation::SoZeros(cei) ? QString() : app::inscricaoParaExibicao(cei, QStringLiteral("3"));
  }
  return cei;
}

QString deletionTotalEmpregados(const QString& vinculos) {
  const QString v = vinculos.trimmed();
  if (v.isEmpty() || validation::SoZeros(v)) return {};
  return app::soDigitos(v) ? app::tiraZerosEsquerda(v) : v;
}

QString deletionAnoCaption(const QString& anBase) {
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

QString amountForBox(const QString& stored) {
  const QString s = stored.trimmed();
  if (s.isEmpty() || validation::SoZeros(s)) return QStringLiteral("0,00");
  // Any width: the last two digits are the centavos (the link's amounts have 9 digits).
  const QString digits = s.size() < 8 ? app::zerosEsquerda(s, 8) : s;
  return app::valorParaExibicao(digits.left(digits.size() - 2) + QLatin1Char(',') + digits.right(2)).trimmed();
}

QString storedAmount(const QString& boxText, int width) {
  const auto centavos = app::centavosDeTexto(boxText);
  if (!centavos || *centavos <= 0) return QString(width, QLatin1Char('0'));
  return app::zerosEsquerda(QString::number(*centavos), width);
}

AmountCheck checkAmountBox(const QString& boxText) {
  AmountCheck r;
  r.exibicao = app::valorParaExibicao(boxText).trimmed();
  if (r.exibicao == u"Erro") {
    r.codigo = QStringLiteral("0040");
    return r;
  }
  QString digits = r.exibicao;
  digits.remove(QLatin1Char('.'));
  digits.remove(QLatin1Char(','));
  if (digits.size() < 8) digits = QString(8 - digits.size(), QLatin1Char('0')) + digits;
  r.armazenado = digits;
  if (digits.size() > 8) {
    r.codigo = QStringLiteral("0315");
    return r;
  }
  r.codigo = validation::CriticaValorContribuicao(digits);
  return r;
}

}  // namespace paveno::declaration
