// Critics of an employment link's termination: cause, date (ddmm of the reference year), its
// agreement with admission and closing, notice pay and the amounts paid on rescission.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::validation {

// Which rescission amount a number of months belongs to.
enum class Competencia {
  BancoDeHoras,   // VaGlobalBcoHoras / QtCompBcoHoras
  Dissidio,       // VaGlobalDissidio / QtCompDissidio
  Gratificacoes,  // VaGlobalGratificacoes / QtCompGratificacoes
};

QString CriticaCausaDesligamento(const ReferenceLookup& ref, QStringView causa);
QString CriticaDataDesligamento(QStringView desligamento, QStringView anoBase);
QString CriticaDesligamentoCausa(QStringView desligamento, QStringView causa);
QString CriticaDesligamentoAdmissao(QStringView desligamento, QStringView admissao, QStringView anoReferencia);
QString CriticaDesligamentoEncerramento(QStringView desligamento, QStringView encerramento, QStringView anoReferencia);
QString CriticaCausaEncerramento(QStringView encerrou, QStringView anBase, QStringView causa, QStringView anoBase);
QString CriticaAvisoPrevio(QStringView valor);
QString CriticaValorVerba(QStringView valor);
QString CriticaQuantidadeCompetencias(QStringView meses);
QString CriticaVerbaRescisoria(QStringView causa, QStringView valor);
QString CriticaCompetencias(QStringView valor, QStringView meses, Competencia verba);
QString CriticaVerbasRescisorias(QStringView ferias, QStringView multas, QStringView bancoHoras, QStringView dissidio,
                                 QStringView gratificacoes);

}  // namespace paveno::validation
