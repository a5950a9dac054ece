// Helpers every rule file shares.
#include "consistency/regras.h"
#include "validation/textutil.h"

namespace paveno::consistency {

QString RuleContext::coUf(QStringView sigla) const { return coUfPorSigla.value(sigla.trimmed().toString().toUpper()); }

bool inscricaoAceita(const QString& codigo) {
  return aceito(codigo) || codigo == u"0050" || codigo == u"0051" || codigo == u"0052";
}

bool entidadeAceita(const QString& codigo) { return aceito(codigo) || codigo == u"0050" || codigo == u"0051"; }

bool faltando(QStringView cnpj) {
  const QStringView t = cnpj.trimmed();
  return t.isEmpty() || t == u"00000000000000";
}

QString textoTipoInscricao(const QString& tipo, bool comCpf) {
  if (tipo == u"1") return QStringLiteral("1 (CNPJ)");
  if (tipo == u"3") return QStringLiteral("3 (CEI)");
  if (comCpf && tipo == u"4") return QStringLiteral("4 (CPF)");
  return tipo;
}

QString textoTipoInscricaoCgc(const QString& tipo) {
  if (tipo == u"1") return QStringLiteral("1 (CGC)");
  if (tipo == u"2") return QStringLiteral("2 (CEI)");
  return tipo;
}

qint64 centavos(QStringView valor) {
  // The critics' reader: leading zeros do not count, and a damaged row's over-long amount is
  // held at its cap so that a year of them still adds up without overflow.
  return validation::texto::numero(valor.trimmed()).value_or(0);
}

}  // namespace paveno::consistency
