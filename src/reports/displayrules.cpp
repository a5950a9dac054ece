#include "reports/displayrules.h"

#include "app/format.h"
#include "app/sharedvalues.h"

namespace paveno::reports {

bool numerico(const QString& valor) { return !valor.isEmpty() && app::soDigitos(valor); }

bool soZeros(const QString& valor) {
  if (valor.isEmpty()) return false;
  for (QChar c : valor) {
    if (c != QLatin1Char('0')) return false;
  }
  return true;
}

namespace {

// Stored values may come from files of other software with trailing blanks.
QString limpo(const QString& valor) { return valor.trimmed(); }

// The shared amount helper pads amounts for the screens' columns; the reports align their own.
QString centavos(const QString& digitos) { return app::valor9ParaExibicao(digitos).trimmed(); }

}  // namespace

QString inscricaoPorTipo(const QString& inscricao, const QString& tipo) {
  const QString t = limpo(tipo);
  if (t != u"1" && t != u"3" && t != u"4") return {};
  return app::inscricaoParaExibicao(limpo(inscricao), t);
}

QString cpf(const QString& valor) { return inscricaoPorTipo(valor, QStringLiteral("4")); }

QString ceiVinculado(const QString& valor) {
  const QString v = limpo(valor);
  if (v.isEmpty() || soZeros(v)) return {};
  return app::inscricaoParaExibicao(v, QStringLiteral("3"));
}

QString cnpjContribuicao(const QString& valor) {
  const QString v = limpo(valor);
  if (v.isEmpty() || soZeros(v)) return {};
  return app::inscricaoParaExibicao(v, QStringLiteral("1"));
}

QString valorPagamento(const QString& valor) {
  const QString v = limpo(valor);
  return numerico(v) ? centavos(v) : QString();
}

QString valorTotal(const QString& valor) {
  const QString v = limpo(valor);
  if (!numerico(v)) return {};
  return soZeros(v) ? QStringLiteral("0,00") : centavos(v);
}

QString contagem(const QString& valor) {
  const QString v = limpo(valor);
  if (soZeros(v)) return QStringLiteral("-");
  return numerico(v) ? app::tiraZerosEsquerda(v) : v;
}

QString percentual(const QString& valor) {
  const QString v = limpo(valor);
  if (soZeros(v)) return QStringLiteral("0%");
  if (v.isEmpty()) return {};
  return (numerico(v) ? app::tiraZerosEsquerda(v) : v) + QLatin1Char('%');
}

QString municipioTrabalho(const QString& valor) {
  const QString v = limpo(valor);
  if (v.isEmpty() || soZeros(v)) return {};
  if (v.size() != 7) return v;
  return v.left(2) + QLatin1Char('-') + v.mid(2);
}

QString dataEncerramento(const QString& valor) {
  const QString v = limpo(valor);
  if (!numerico(v) || soZeros(v) || v.size() != 8) return QStringLiteral("-");
  return app::dataParaExibicao(v);
}

QString anoEncerramento(const QString& daEncerramento) {
  const QString v = limpo(daEncerramento);
  if (!numerico(v) || soZeros(v) || v.size() != 8) return {};
  return v.right(4);
}

QString dataDesligamento(const QString& ddmm, const QString& anoDeEncerramento) {
  const QString v = limpo(ddmm);
  if (!numerico(v) || soZeros(v) || v.size() != 4) return QStringLiteral("-");
  const int ano = anoDeEncerramento == QString::number(app::kAnoSeguinte) ? app::kAnoSeguinte : app::kAnoBase;
  return v.left(2) + QLatin1Char('/') + v.mid(2, 2) + QLatin1Char('/') + QString::number(ano);
}

QString dataAfastamento(const QString& ddmm) {
  const QString v = limpo(ddmm);
  if (!numerico(v)) return {};
  if (soZeros(v)) return QStringLiteral("-");
  if (v.size() != 4) return v;
  return v.left(2) + QLatin1Char('/') + v.mid(2, 2);
}

QString dataEncerramentoProtocolo(const QString& valor) {
  const QString v = limpo(valor);
  if (v.isEmpty() || soZeros(v)) return {};
  return app::dataParaExibicao(v);
}

}  // namespace paveno::reports
