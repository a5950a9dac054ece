// Critics of an employment link's worker: PIS/PASEP, name, CPF, work card, birth date and age,
// nationality and arrival, schooling, race, sex, disability and the court permit for minors.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::validation {

// Y below is the link's reference year: the base year, or the year after for links of an
// establishment that closed in a later year.

QString CriticaPis(QStringView pis);
QString CriticaNomeEmpregado(const ReferenceLookup& ref, QStringView nome, QStringView pis);
QString CriticaCpfEmpregado(QStringView cpf);
QString CriticaNumeroCtps(QStringView numero);
QString CriticaCtpsVinculo(QStringView numero, QStringView tipoVinculo);
QString CriticaSerieCtps(QStringView serie);
QString CriticaCtpsSerie(QStringView numero, QStringView serie);
QString CriticaSerieNacionalidade(QStringView serie, QStringView nacionalidade, QStringView numero);
QString CriticaCtpsCpf(QStringView numero, QStringView cpf, QStringView tipoVinculo);
QString CriticaDataNascimento(QStringView nascimento);
QString CriticaNascimentoAno(QStringView nascimento, QStringView anoReferencia);
QString CriticaIdadeAdmissao(QStringView nascimento, QStringView admissao);
// An admission before the birth cannot be true at any age, which the age critic above does not
// judge for workers older than fourteen: "0177"; dates not both informed and well formed: "0000".
QString CriticaAdmissaoNascimento(QStringView nascimento, QStringView admissao);
QString CriticaNacionalidade(const ReferenceLookup& ref, QStringView nacionalidade);
QString CriticaAnoChegada(QStringView ano);
QString CriticaChegadaNacionalidade(QStringView ano, QStringView nacionalidade);
QString CriticaChegadaAno(QStringView ano, QStringView anoReferencia, QStringView nacionalidade);
QString CriticaChegadaNascimento(QStringView ano, QStringView nascimento, QStringView nacionalidade);
QString CriticaChegadaAdmissao(QStringView ano, QStringView admissao, QStringView nacionalidade);
QString CriticaInstrucao(const ReferenceLookup& ref, QStringView instrucao);
QString CriticaRacaCor(const ReferenceLookup& ref, QStringView raca);
QString CriticaSexo(QStringView sexo);
QString CriticaIndicadorDeficiencia(QStringView indicador);
// r: a declaration file produced elsewhere is being analysed.
QString CriticaTipoDeficiencia(const ReferenceLookup& ref, QStringView codigo, QStringView indicador, bool r);
QString CriticaIndicadorAlvara(QStringView alvara);
QString CriticaAlvaraIdade(QStringView alvara, QStringView nascimento, QStringView tipoVinculo, QStringView admissao);

}  // namespace paveno::validation
