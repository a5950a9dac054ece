// Shared field helpers: the width check that answers "X", printable text, dates and e-mail.
#include "validation/helpers.h"

#include "base/codigomensagem.h"
#include "validation/checkdigits.h"
#include "validation/textutil.h"

#include <algorithm>

namespace paveno::validation {
namespace {

using texto::bissexto;

// Precondition: mes is 1 to 12, which DataValida checks before calling. February gets 29 days only
// in years that bissexto accepts.
int diasNoMes(int mes, int ano) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mes == 2 && bissexto(ano) ? 29 : kDias[mes - 1];
}

// Only ASCII letters count, so accented letters fall outside both ranges.
bool letra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The two width critics share this body and differ only in `curto`. The order matters: a value
// that is not numeric answers "0040" before its length is looked at. Example with largura 4: "123"
// answers `curto`, "12345" answers "X" and "1234" answers "0000".
QString larguraNumerica(QStringView valor, int largura, const QString& curto) {
  const QStringView v = texto::aparado(valor);
  if (!texto::digitos(v)) return u"0040"_msg;
  if (v.size() > largura) return QStringLiteral("X");
  if (v.size() < largura) return curto;
  return u"0000"_msg;
}

}  // namespace

QString CriticaNumerico(QStringView valor, int largura) { return larguraNumerica(valor, largura, u"0040"_msg); }

QString CriticaNumericoCurto(QStringView valor, int largura) { return larguraNumerica(valor, largura, u"3648"_msg); }

QString CriticaSoDigitos(QStringView valor) { return EhNumerico(valor) ? u"0000"_msg : u"0030"_msg; }

bool TextoImprimivel(QStringView valor) {
  for (QChar c : valor) {
    if (c < u' ' || c > u'~' || c == u'"' || c == u'\'') return false;
  }
  return true;
}

bool SoLetras(QStringView valor) {
  for (QChar c : valor) {
    if (!letra(c)) return false;
  }
  return true;
}

QString CriticaTexto(QStringView valor) {
  const QStringView v = texto::aparado(valor);
  if (!TextoImprimivel(v)) return u"0020"_msg;
  return v.size() > 2 ? u"0000"_msg : u"0010"_msg;
}

// seguidos is the length of the run that ends at index i. "AAAB" fails at index 3, while a run of
// four blanks, as in "A    B", passes.
bool SemRepeticao(QStringView valor) {
  int seguidos = 1;
  for (qsizetype i = 1; i < valor.size(); ++i) {
    seguidos = valor[i] == valor[i - 1] ? seguidos + 1 : 1;
    if (seguidos >= 4 && valor[i] != u' ') return false;
  }
  return true;
}

// A run of blanks starts only one word. "ANA  MARIA" has a single step from a non-blank to a
// blank, so it counts 2 words. Trimming keeps trailing blanks from adding a word.
int ContaPalavras(QStringView valor) {
  const QStringView v = texto::aparado(valor);
  if (v.isEmpty()) return 0;
  int palavras = 1;
  for (qsizetype i = 1; i < v.size(); ++i) {
    if (v[i] == u' ' && v[i - 1] != u' ') ++palavras;
  }
  return palavras;
}

// The day is read from characters 0-1, the month from 2-3 and the year from 4-7. Example:
// "31042024" is refused because April has 30 days.
bool DataValida(QStringView valor) {
  if (valor.size() != 8 || !texto::digitos(valor)) return false;
  const int dia = texto::doisDigitos(valor, 0);
  const int mes = texto::doisDigitos(valor, 2);
  const int ano = texto::quatroDigitos(valor, 4);
  if (ano < 1 || mes < 1 || mes > 12) return false;
  return dia >= 1 && dia <= diasNoMes(mes, ano);
}

// The size check keeps both copies inside the eight-character buffer. Example: "3112" and "2024"
// are joined into "31122024".
bool DataValida(QStringView diaMes, QStringView ano) {
  if (diaMes.size() + ano.size() != 8) return false;
  QChar data[8];
  std::copy(diaMes.begin(), diaMes.end(), data);
  std::copy(ano.begin(), ano.end(), data + diaMes.size());
  return DataValida(QStringView(data, 8));
}

// Checks run from broad to narrow: first the allowed characters, then the two ends, then the parts
// around the first @. A second @ ends up in the domain and is refused there.
bool EmailValido(QStringView valor) {
  for (QChar c : valor) {
    if (!(c == u'-' || c == u'.' || c == u'_' || c == u'@' || texto::ehDigito(c) || letra(c))) {
      return false;
    }
  }
  if (valor.isEmpty()) return false;
  const QChar primeiro = valor.front();
  const QChar ultimo = valor.back();
  if (primeiro == u'.' || primeiro == u'_' || primeiro == u'-') return false;
  if (ultimo == u'.' || ultimo == u'@') return false;

  const qsizetype arroba = valor.indexOf(u'@');
  if (arroba <= 0) return false;  // no at sign, or nothing before it
  const QStringView local = valor.first(arroba);
  const QStringView dominio = valor.sliced(arroba + 1);

  const qsizetype ponto = dominio.indexOf(u'.');
  if (ponto <= 0) return false;  // the domain needs a dot, and not as its first character
  if (dominio.contains(u"..") || dominio.contains(u'@')) return false;
  const QStringView aposPonto = dominio.sliced(ponto);
  if (aposPonto.contains(u'_') || aposPonto.contains(u'-')) return false;
  if (local.contains(u"..")) return false;

  // local cannot be empty here, because arroba > 0 was required above.
  const QChar antes = local.back();
  if (antes == u'.' || antes == u'_' || antes == u'-') return false;
  const QChar depois = dominio.front();  // the domain is not empty: the address does not end in @
  return depois != u'_' && depois != u'-';
}

// Absence is tested first, so an all-zero code answers `ausente` and not a width code. The table
// is consulted only when the width check accepts the code.
QString codigoDeTabela(const validation::ReferenceLookup& ref, const char* tabela, QStringView valor, int largura,
                       const QString& ausente, const QString& desconhecido) {
  const QStringView v = texto::aparado(valor);
  if (v.isEmpty() || SoZeros(v)) return ausente;
  const QString c = CriticaNumerico(v, largura);
  if (!texto::aceito(c)) return c;
  return ref.exists(tabela, v) ? u"0000"_msg : desconhecido;
}

}  // namespace paveno::validation
