// How establishment values are shown on the entry screens and turned back into stored texts:
// inscriptions and linked CEIs in the lists, the deletion screen's boxes, the base-year box of
// the establishment form and its contribution amounts.
#pragma once

#include <QString>

namespace paveno::declaration {

// Establishment list: CNPJ and CEI masked by type, other types as stored.
QString listInscricao(const QString& inscricao, const QString& tipo);
// Linked CEI: blank when all zeros, otherwise NNNNN.NNNNN-NN from characters 3 to 14.
QString listCeiVinculado(const QString& cei);

// Deletion screen: the inscription as the inscription critic classifies it, with its type label
// ("CNPJ"/"CEI"); both empty when it cannot be shown.
struct InscricaoExibida {
  QString texto;
  QString tipo;
};
InscricaoExibida deletionInscricao(const QString& inscricao, const QString& tipoArmazenado);
QString deletionCeiVinculado(const QString& cei);
QString deletionTotalEmpregados(const QString& vinculos);  // empty for zero
QString deletionAnoCaption(const QString& anBase);
QString deletionTipoCaption(const QString& vetuNegativa);

// "Ano-Base " + the year the declaration is made for: the year after the base year when the
// closure date falls in it.
QString anoBaseCaption(const QString& dataEncerramento);

// Contribution boxes: a stored amount (8 digits, centavos) as the box shows it ("0,00" for
// empty or zero), and the stored form of what the box shows.
QString amountForBox(const QString& stored);
QString storedAmount(const QString& boxText, int width = 8);  // 8 digits unless told

// The check a contribution box runs: "0040" when the text is no amount, "0315" when it needs
// more than 8 digits, otherwise CriticaValorContribuicao on the stored form.
struct AmountCheck {
  QString codigo;
  QString armazenado;  // 8 digits when accepted
  QString exibicao;    // formatted amount ("1.234,56")
};
AmountCheck checkAmountBox(const QString& boxText);

}  // namespace paveno::declaration
