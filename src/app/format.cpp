/*
 * Formats amounts, months, inscriptions and other stored texts for display, and reads typed
 * amounts back. Amounts go through converte, which turns ',' into '.' and parses in the C locale.
 * Then formata rounds them to two places, groups the thousands with agrupado and pads them with
 * comPreenchimento. centavosParaTexto reaches agrupado with integer arithmetic only. The mask
 * helpers slice fixed-length strings and return their input whenever its length does not fit.
 */
#include "app/format.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace paveno::app {

namespace {

// Groups the integer part of a plain "1234567.89" with '.' and uses ',' for decimals.
QString agrupado(const QString& numero) {
  QString inteiro = numero.section(QLatin1Char('.'), 0, 0);
  const QString decimais = numero.section(QLatin1Char('.'), 1, 1);
  QString sinal;
  if (inteiro.startsWith(QLatin1Char('-'))) {
    sinal = QStringLiteral("-");
    inteiro.remove(0, 1);
  }
  QString out;
  const qsizetype n = inteiro.size();
  for (qsizetype i = 0; i < n; ++i) {
    // Puts a '.' before each digit that has a multiple of three digits after it: "1234567" (n = 7)
    // gets one before i = 1 and i = 4, giving "1.234.567".
    if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
    out += inteiro.at(i);
  }
  return sinal + out + QLatin1Char(',') + decimais;
}

// The report columns line amounts up by prefixing blanks according to the formatted length.
QString comPreenchimento(const QString& formatado) {
  int n = 0;
  // The lengths come from formata's output: "1.234,56" has 8 characters and gets 7 blanks, while
  // lengths not listed (7, or 11 and beyond) get none.
  switch (formatado.size()) {
    case 4:
      n = 14;
      break;
    case 5:
      n = 12;
      break;
    case 6:
      n = 11;
      break;
    case 8:
      n = 7;
      break;
    case 9:
      n = 5;
      break;
    case 10:
      n = 3;
      break;
    default:
      n = 0;
      break;
  }
  return brancos(n) + formatado;
}

std::optional<double> converte(const QString& texto) {
  QString s = texto;
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  // The C locale keeps the parse independent of the system locale, and infinities and NaN are
  // refused as well as malformed text.
  const double v = QLocale::c().toDouble(s, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString formata(double v) {
  if (v == 0) v = 0;  // never "-0,00"
  return comPreenchimento(agrupado(QString::number(v, 'f', 2)));
}

QString centavosArmazenados(const QString& centavos) {
  QString s = centavos.trimmed();
  if (!soDigitos(s)) return centavos;
  // An empty amount means zero, like an all-zero one.
  s = zerosEsquerda(s, qMax<int>(3, int(s.size())));
  const auto v = converte(s.left(s.size() - 2) + QLatin1Char(',') + s.right(2));
  return v ? formata(*v) : QStringLiteral("Erro");
}

}  // namespace

bool soDigitos(QStringView texto) {
  for (QChar c : texto) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

QString mesPorExtenso(const QString& mes) {
  static const char* const kNomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                       "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  const QString s = mes.trimmed();
  // Allowing at most four digits keeps toInt far from overflow, and "0012" still reads as 12.
  if (s.isEmpty() || !soDigitos(s) || s.size() > 4) return {};
  const int n = s.toInt();
  if (n >= 1 && n <= 12) return QString::fromUtf8(kNomes[n - 1]);
  if (n == 99) return QStringLiteral("Totalização");
  return {};
}

QString valorParaExibicao(const QString& valor) {
  // Every '.' is taken as a thousands separator and ',' as the decimal mark: "1.234,56" reads as
  // 1234.56, and "12.5" reads as 125.
  const auto v = converte(removePontos(valor));
  return v ? formata(*v) : QStringLiteral("Erro");
}

QString valor9ParaExibicao(const QString& centavos) { return centavosArmazenados(centavos); }
QString valor8ParaExibicao(const QString& centavos) { return centavosArmazenados(centavos); }

std::optional<qint64> centavosDeTexto(const QString& valor) {
  const QString s = removePontos(valor);
  if (s.isEmpty()) return 0;
  const auto v = converte(s);
  // The bound keeps v * 100 (at most 9e17) inside qint64's range, and llround absorbs the float
  // error, turning 1234.56 * 100 into 123456.
  if (!v || std::fabs(*v) > 9e15) return std::nullopt;
  return qint64(std::llround(*v * 100.0));
}

QString centavosParaTexto(qint64 centavos) {
  const bool negativo = centavos < 0;
  // Negating centavos + 1 keeps the smallest qint64 from overflowing: -5 becomes 5, prints as
  // "0.05" and ends as "-0,05", because agrupado strips the sign and puts it back.
  const quint64 a = negativo ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
  const QString s =
      QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
  return agrupado((negativo ? QStringLiteral("-") : QString()) + s);
}

QString removePontos(const QString& texto) {
  QString s = texto.trimmed();
  s.remove(QLatin1Char('.'));
  return s;
}

QString removePontuacao(const QString& texto) {
  QString s = texto;
  s.remove(QLatin1Char('.'));
  s.remove(QLatin1Char('/'));
  s.remove(QLatin1Char('-'));
  return s;
}

QString inscricaoParaExibicao(const QString& inscricao, const QString& tipo) {
  QString s = inscricao;
  if (tipo == QLatin1String("1")) {
    if (s.size() != 14) return inscricao;
    return s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) + QLatin1Char('/') +
           s.mid(8, 4) + QLatin1Char('-') + s.mid(12, 2);
  }
  if (tipo == QLatin1String("3")) {
    // A 12-character CEI is padded to 14, and the mask shows characters 2 to 13 only:
    // "123456789012" becomes "12345.67890-12".
    if (s.size() == 12) s.prepend(QStringLiteral("00"));
    if (s.size() != 14) return inscricao;
    return s.mid(2, 5) + QLatin1Char('.') + s.mid(7, 5) + QLatin1Char('-') + s.mid(12, 2);
  }
  if (tipo == QLatin1String("4")) {
    // An 11-digit CPF gets three zeros, which the mask then skips: "12345678901" becomes
    // "123.456.789-01".
    if (s.size() == 11) s.prepend(QStringLiteral("000"));
    if (s.size() != 14) return inscricao;
    return s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3) + QLatin1Char('.') + s.mid(9, 3) + QLatin1Char('-') +
           s.mid(12, 2);
  }
  return inscricao;
}

QString pisParaExibicao(const QString& pis) {
  if (pis.size() != 11) return pis;
  return pis.mid(0, 3) + QLatin1Char('.') + pis.mid(3, 5) + QLatin1Char('.') + pis.mid(8, 2) + QLatin1Char('.') +
         pis.mid(10, 1);
}

QString dataParaExibicao(const QString& data) {
  if (data.size() != 8) return data;
  return data.mid(0, 2) + QLatin1Char('/') + data.mid(2, 2) + QLatin1Char('/') + data.mid(4, 4);
}

QString telefoneParaExibicao(const QString& digitos) {
  // Leading zeros go first, and from five digits up a '-' goes before the last four: "0113456789"
  // becomes "11345-6789".
  QString s = tiraZerosEsquerda(digitos.trimmed());
  if (s.size() >= 5) s.insert(s.size() - 4, QLatin1Char('-'));
  return s;
}

QString zerosEsquerda(const QString& texto, int largura) {
  if (texto.size() >= largura) return texto.left(largura);
  return QString(largura - texto.size(), QLatin1Char('0')) + texto;
}

QString brancosDireita(const QString& texto, int largura) {
  if (texto.size() >= largura) return texto.left(largura);
  return texto + QString(largura - texto.size(), QLatin1Char(' '));
}

QString brancos(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

QString tiraZerosEsquerda(const QString& digitos) {
  qsizetype i = 0;
  while (i < digitos.size() && digitos.at(i) == QLatin1Char('0')) ++i;
  return digitos.mid(i);
}

QString escapeControls(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    // Doubling the backslash keeps a literal "\x41" in the input apart from an escape the loop
    // writes.
    if (c == u'\\') {
      out += QStringLiteral("\\\\");
    } else if (isControl(c)) {
      // No control code is above 0x9F, so two hex digits always suffice: TAB becomes "\x09".
      out += QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace paveno::app
