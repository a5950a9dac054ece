// Text helpers the critics share: blank trimming, safe slicing and numbers read
// from stored texts that may be short, padded or plain junk. Nothing here ever
// reads past the end of a text.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <limits>
#include <optional>

namespace paveno::validation::texto {

// An accepted answer. The code is compared as a view: comparing a QString with a bare u"..."
// literal would measure the literal at run time.
inline bool aceito(const QString& codigo) { return QStringView(codigo) == QStringView(u"0000"); }

inline bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// Leading and trailing blanks removed; other characters are kept so that they
// can be refused.
inline QStringView aparado(QStringView s) {
  qsizetype inicio = 0;
  qsizetype fim = s.size();
  while (inicio < fim && s[inicio] == u' ') ++inicio;
  while (fim > inicio && s[fim - 1] == u' ') --fim;
  return s.sliced(inicio, fim - inicio);
}

inline bool vazio(QStringView s) { return aparado(s).isEmpty(); }

// The n characters from pos (0-based), or fewer when the text is shorter; empty
// when pos is past the end.
inline QStringView trecho(QStringView s, qsizetype pos, qsizetype n) {
  if (pos < 0 || pos >= s.size() || n <= 0) return {};
  return s.sliced(pos, qMin(n, s.size() - pos));
}

inline QStringView inicio(QStringView s, qsizetype n) { return trecho(s, 0, n); }

// Non-empty and every character '0'..'9' (no trimming).
inline bool digitos(QStringView s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    if (!ehDigito(c)) return false;
  }
  return true;
}

// Largest value numero() answers. No stored field is this long, and the cap
// leaves room for the critics to add up thousands of values or multiply one by
// ten without overflowing, whatever junk arrives.
inline constexpr qint64 kNumeroTeto = 999'999'999'999'999;

// Value of a text that is all digits (no trimming); nullopt otherwise. Texts
// longer than the cap saturate at kNumeroTeto.
inline std::optional<qint64> numero(QStringView s) {
  if (!digitos(s)) return std::nullopt;
  qint64 v = 0;
  for (QChar c : s) {
    v = v * 10 + (c.unicode() - u'0');
    if (v > kNumeroTeto) return kNumeroTeto;
  }
  return v;
}

// The trimmed text read as a number, 0 when it is empty or not a number.
inline qint64 numeroOuZero(QStringView s) { return numero(aparado(s)).value_or(0); }

// Two digits at pos as a number, -1 when they are missing or not digits (months
// and days of stored dates).
inline int doisDigitos(QStringView s, qsizetype pos) {
  const QStringView t = trecho(s, pos, 2);
  if (t.size() != 2 || !digitos(t)) return -1;
  return int(*numero(t));
}

// The four digits at pos as a number, -1 when missing or not digits (years of
// stored dates).
inline int quatroDigitos(QStringView s, qsizetype pos) {
  const QStringView t = trecho(s, pos, 4);
  if (t.size() != 4 || !digitos(t)) return -1;
  return int(*numero(t));
}

inline bool umDe(QStringView s, std::initializer_list<QStringView> lista) {
  for (QStringView v : lista) {
    if (s == v) return true;
  }
  return false;
}

// Upper-casing touches a-z only: stored texts are plain ASCII and accented
// letters stay as typed.
inline QChar maiuscula(QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; }

// The first n characters of s, upper-cased, equal t (t is upper case).
inline bool comecaMaiusculo(QStringView s, QStringView t) {
  if (s.size() < t.size()) return false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (maiuscula(s[i]) != t[i]) return false;
  }
  return true;
}

inline bool igualMaiusculo(QStringView s, QStringView t) { return s.size() == t.size() && comecaMaiusculo(s, t); }

// Equal once both are upper-cased (a-z only).
inline bool igualSemCaixa(QStringView s, QStringView t) {
  if (s.size() != t.size()) return false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (maiuscula(s[i]) != maiuscula(t[i])) return false;
  }
  return true;
}

// Stored dates. Full dates are ddmmyyyy, day-and-month dates ddmm; both begin with dd then mm.
struct Data {
  int dia = 0;
  int mes = 0;
  int ano = 0;
  qint64 chave() const { return qint64(ano) * 10000 + mes * 100 + dia; }  // yyyymmdd
};

inline bool bissexto(int ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

// Eight digits read as day, month and year (not necessarily a calendar date).
inline std::optional<Data> data(QStringView ddmmaaaa) {
  if (ddmmaaaa.size() != 8 || !digitos(ddmmaaaa)) return std::nullopt;
  return Data{doisDigitos(ddmmaaaa, 0), doisDigitos(ddmmaaaa, 2), quatroDigitos(ddmmaaaa, 4)};
}

// Birthdays: whole years added to a date; 29 February falls on 28 February in a common year.
inline Data maisAnos(Data d, int anos) {
  d.ano += anos;
  if (d.mes == 2 && d.dia == 29 && !bissexto(d.ano)) d.dia = 28;
  return d;
}

// Month and day of a ddmm or ddmmyyyy text as mmdd, so that "month, then day" compares as a
// number; -1 when they are not digits.
inline int mesDia(QStringView data) {
  const int dia = doisDigitos(data, 0);
  const int mes = doisDigitos(data, 2);
  return dia < 0 || mes < 0 ? -1 : mes * 100 + dia;
}

}  // namespace paveno::validation::texto
