// Check-digit arithmetic of the national identifiers; every critic that proves
// an identifier comes here, so the weights and remainder rules live in this one
// place.
#include "validation/checkdigits.h"

#include "validation/textutil.h"

#include <array>

namespace paveno::validation {
namespace {

qint64 somaCiclica(QStringView digitos, int pesoMaximo) {
  qint64 soma = 0;
  int peso = 2;
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    soma += qint64(digitos[i].unicode() - u'0') * peso;
    peso = peso == pesoMaximo ? 2 : peso + 1;
  }
  return soma;
}

bool confere(QStringView texto, qsizetype largura) { return texto.size() == largura && texto::digitos(texto); }

}  // namespace

qint64 SomaPonderada2a9(QStringView digitos) { return somaCiclica(digitos, 9); }

qint64 SomaPonderada2a11(QStringView digitos) { return somaCiclica(digitos, 11); }

int RestoParaDigito(qint64 soma) {
  const int r = int(soma % 11);
  return r == 0 || r == 1 ? 0 : 11 - r;
}

int RestoParaDigitoPis(qint64 soma) {
  const int r = int(soma % 11);
  if (r == 0) return 0;
  if (r == 1) return 20;
  return 11 - r;
}

QChar DigitoParaCaractere(int n) { return n >= 0 && n < 10 ? QChar(u'0' + n) : QChar(u'X'); }

QChar DigitoCei(QStringView onzeDigitos) {
  static constexpr std::array<int, 11> kPesos = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
  if (onzeDigitos.size() != 11) return u'X';
  qint64 soma = 0;
  for (qsizetype i = 0; i < 11; ++i) soma += qint64(onzeDigitos[i].unicode() - u'0') * kPesos[size_t(i)];
  // Only the last two digits of the sum count; their digit sum's units decide
  // the check digit.
  const int ultimos = int(((soma % 100) + 100) % 100);
  const int unidade = (ultimos / 10 + ultimos % 10) % 10;
  return DigitoParaCaractere((10 - unidade) % 10);
}

QChar DigitoCnpj(QStringView digitos) { return DigitoParaCaractere(RestoParaDigito(SomaPonderada2a9(digitos))); }

QChar DigitoCpf(QStringView digitos) { return DigitoParaCaractere(RestoParaDigito(SomaPonderada2a11(digitos))); }

QChar DigitoPis(QStringView dezDigitos) {
  return DigitoParaCaractere(RestoParaDigitoPis(SomaPonderada2a9(dezDigitos)));
}

bool CnpjValido(QStringView cnpj) {
  if (!confere(cnpj, 14)) return false;
  if (cnpj.sliced(8, 4) == u"0000") return false;  // no establishment has branch number 0000
  return DigitoCnpj(cnpj.first(12)) == cnpj[12] && DigitoCnpj(cnpj.first(13)) == cnpj[13];
}

bool CeiValido(QStringView cei) {
  if (!confere(cei, 14)) return false;
  if (cei[0] != u'0' || cei[1] != u'0') return false;  // a CEI fills only the last 12 positions
  if (cei.sliced(2, 4) == u"0000") return false;
  return DigitoCei(cei.sliced(2, 11)) == cei[13];
}

bool CpfValido(QStringView cpf) {
  if (!confere(cpf, 11)) return false;
  return DigitoCpf(cpf.first(9)) == cpf[9] && DigitoCpf(cpf.first(10)) == cpf[10];
}

bool PisValido(QStringView pis) {
  if (!confere(pis, 11)) return false;
  if (pis[0] != u'1' && pis[0] != u'2') return false;
  if (DigitoPis(pis.first(10)) != pis[10]) return false;
  // Numbers handed out as examples in forms and manuals: their check digits are
  // right, but no worker carries them.
  return !texto::umDe(pis, {u"12345678900", u"10987654321", u"10000000008"});
}

bool SoZeros(QStringView texto) {
  if (texto.isEmpty()) return false;
  for (QChar c : texto) {
    if (c != u'0') return false;
  }
  return true;
}

bool EhNumerico(QStringView texto) { return texto::digitos(texto::aparado(texto)); }

bool DigitosVariados(QStringView texto) {
  if (SoZeros(texto)) return true;
  for (QChar c : texto) {
    if (c != texto[0]) return true;
  }
  return false;
}

}  // namespace paveno::validation
