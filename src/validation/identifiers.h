// Critics of the identification of the responsible person and of an establishment: inscription
// (CNPJ, CEI, CPF) and its type, establishment prefix and company name.
#pragma once

#include <QString>
#include <QStringView>

namespace paveno::validation {

// Establishment or responsible CNPJ/CEI (14). "0050" valid as both, "0051" CNPJ only, "0052" CEI
// only: all three are acceptances. "0053" neither, "0055" empty, width codes.
QString CriticaInscricao(QStringView inscricao);
// Responsible inscription; modo 11 judges a CPF (the whole value, or characters 4-14 when it
// starts "000"): "0056" accepted. Other modes: "0049", "0051", "0052" accepted, "0054" refused.
QString CriticaInscricaoResponsavel(QStringView inscricao, int modo);
QString CriticaTipoInscricao(QStringView tipo);             // "1" CNPJ or "3" CEI
QString CriticaTipoInscricaoResponsavel(QStringView tipo);  // "1", "3" or "4" CPF
QString CriticaInscricaoTipo(QStringView inscricao, QStringView tipo);
// The responsible form passes the 11 CPF digits for type "4".
QString CriticaInscricaoTipoResponsavel(QStringView inscricao, QStringView tipo);
QString CriticaPrefixo(QStringView prefixo);
// Company name, with the establishment's CNPJ when there is one (empty: no CNPJ).
QString CriticaRazaoSocial(QStringView nome, QStringView cnpj = {});

}  // namespace paveno::validation
