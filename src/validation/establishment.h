// Critics of an establishment's economic and legal attributes: activity (CNAE), legal nature,
// size, Simples, activity in the base year, base month, negative declaration, linked CEI,
// closing of activities and the workers' meal programme (PAT).
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::validation {

QString CriticaCnae(const ReferenceLookup& ref, QStringView cnae);
QString CriticaNaturezaJuridica(const ReferenceLookup& ref, QStringView natureza);
// Town halls ("PREFEITURA", or the whole name "PREF"/"PREF.") must have legal nature 1031.
QString CriticaNaturezaPrefeitura(QStringView natureza, QStringView nome);
QString CriticaCnaeRazaoSocial(QStringView cnae, QStringView nome);
QString CriticaPorte(QStringView porte);
QString CriticaOptanteSimples(QStringView simples);
QString CriticaSimplesPorte(QStringView simples, QStringView porte);
QString CriticaAtividadeAnoBase(QStringView atividade);
QString CriticaMesDataBase(QStringView mes);
QString CriticaVetuNegativa(QStringView negativa);
QString CriticaDataBaseNegativa(QStringView mes, QStringView negativa);
// ceiVinculado: characters 3 to 14 of CoCgcVinculado.
QString CriticaNegativaInscricao(QStringView negativa, QStringView tipoInscricao, QStringView ceiVinculado);
// The caller passes "00" followed by characters 3 to 14 of CoCgcVinculado.
QString CriticaCeiVinculado(QStringView ceiVinculado);
QString CriticaCeiVinculadoTipo(QStringView tipoInscricao, QStringView ceiVinculado);
// r: a declaration file produced elsewhere is being analysed.
QString CriticaEncerramento(QStringView encerrou, QStringView data, QStringView anBase, bool r);
QString CriticaParticipaPat(QStringView participa);
QString CriticaQuantidadePat(QStringView quantidade);
QString CriticaPatVinculos(QStringView participa, QStringView abaixoDe5, QStringView acimaDe5);
QString CriticaPercentualPat(QStringView percentual);
QString CriticaPatPercentuais(QStringView participa, QStringView servicoProprio, QStringView admCozinha,
                              QStringView refeicaoConvenio, QStringView refeicaoTransportadora,
                              QStringView cestaAlimento, QStringView alimentacaoConvenio);

}  // namespace paveno::validation
