// Check digits of the national identifiers (CNPJ, CEI, CPF, PIS/PASEP) and the
// string predicates the identifier critics share. Pure functions: no state, no
// tables, no messages.
#pragma once

#include <QChar>
#include <QStringView>

namespace paveno::validation {

// Sum of digit x weight, weights 2,3,...,9,2,3,... from the rightmost digit
// leftwards.
qint64 SomaPonderada2a9(QStringView digitos);
// The same with weights 2,3,...,11,2,3,...
qint64 SomaPonderada2a11(QStringView digitos);
// r = soma mod 11: 0 when r is 0 or 1, else 11 - r.
int RestoParaDigito(qint64 soma);
// r = soma mod 11: 0 when r is 0, 20 when r is 1 (no PIS may end that way),
// else 11 - r.
int RestoParaDigitoPis(qint64 soma);
// '0'+n for 0..9; 'X' for anything else, which never equals a stored digit.
QChar DigitoParaCaractere(int n);

QChar DigitoCei(QStringView onzeDigitos);  // 'X' unless exactly 11 characters
QChar DigitoCnpj(QStringView digitos);     // of characters 1-12 or 1-13
QChar DigitoCpf(QStringView digitos);      // of characters 1-9 or 1-10
QChar DigitoPis(QStringView dezDigitos);   // of characters 1-10

// The validity predicates expect a text of exactly the identifier's width (14
// for CNPJ and for a CEI held in the CNPJ field as "00" + 12 digits, 11 for CPF
// and PIS). A text of another length, or one holding anything but digits, is
// simply invalid.
bool CnpjValido(QStringView cnpj);
bool CeiValido(QStringView cei);
bool CpfValido(QStringView cpf);
bool PisValido(QStringView pis);

// Non-empty and every character '0'. The empty text is not zeros.
bool SoZeros(QStringView texto);
// Non-empty after trimming blanks, and then every character '0'..'9'.
bool EhNumerico(QStringView texto);
// False only when every character equals the first and the text is not all
// zeros: eleven equal digits are no real CPF, but an all-zero value means "not
// informed" and is judged elsewhere.
bool DigitosVariados(QStringView texto);

}  // namespace paveno::validation
