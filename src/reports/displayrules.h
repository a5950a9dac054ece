// How stored values of the declaration print in every report. Stored values are fixed-width
// digit strings; each function here is one display rule, so that the declaration, protocol and
// error reports never disagree about how a date, an amount or an inscription reads.
// Amounts always print with '.' between thousands and ',' before the centavos, whatever the
// system locale.
#pragma once

#include <QString>

namespace paveno::reports {

// Establishment, responsible, error-table and import inscriptions, by the row's inscription type
// ("1" CNPJ, "3" CEI, "4" CPF; a 12-digit CEI and an 11-digit CPF are zero-filled first). Another
// type prints nothing.
QString inscricaoPorTipo(const QString& inscricao, const QString& tipo);
// The responsible person's CPF.
QString cpf(const QString& valor);
// CoCgcVinculado: all zeros (or nothing) prints a blank, otherwise the CEI mask.
QString ceiVinculado(const QString& valor);
// CNPJ of a union contribution: all zeros (or nothing) prints a blank, otherwise the CNPJ mask.
QString cnpjContribuicao(const QString& valor);
// Contractual, monthly, thirteenth-salary and notice amounts (9 digits in centavos): a value that
// is not all digits prints nothing.
QString valorPagamento(const QString& centavos);
// VaGlobal... amounts (8 digits in centavos): all zeros prints "0,00"; a value that is not all
// digits prints nothing.
QString valorTotal(const QString& centavos);
// Counts: all zeros prints "-", otherwise the leading zeros are dropped.
QString contagem(const QString& valor);
// Food-programme percentages: all zeros prints "0%", otherwise without leading zeros, with "%".
QString percentual(const QString& valor);
// CoMunicipioTrabalho: "0000000" prints a blank, otherwise "35-50308".
QString municipioTrabalho(const QString& valor);
// DaEncerramentoAtividade (ddmmaaaa): not numeric or all zeros prints "-", otherwise dd/mm/aaaa.
QString dataEncerramento(const QString& valor);
// The year of a printable closing date, remembered for the termination dates of the same
// establishment; empty when the closing date prints "-".
QString anoEncerramento(const QString& daEncerramento);
// DaDesligamentoEmpregado (ddmm): not numeric or all zeros prints "-", otherwise dd/mm/ and the
// year the termination falls in: the year after the base year when the establishment closed in
// that year, otherwise the base year.
QString dataDesligamento(const QString& ddmm, const QString& anoDeEncerramento);
// Leave start and end (ddmm): not numeric prints nothing, all zeros "-", otherwise dd/mm.
QString dataAfastamento(const QString& ddmm);
// The protocol's closing date: "00000000" prints a blank, otherwise dd/mm/aaaa.
QString dataEncerramentoProtocolo(const QString& valor);

// The content of a finding (te8errwa's Conteudo) as its field shows it, the field named by the
// finding's label (lbl); an inscription by the finding's inscription type. Values of labels that
// name no single field print as stored.
QString conteudoAchado(const QString& conteudo, const QString& rotulo, const QString& tipoInscricao);
// An inscription whose type is not at hand (the structure faults of a file): a valid CNPJ as a
// CNPJ, a valid CEI as a CEI, "000" and a valid CPF as a CPF; anything else as it is.
QString inscricaoPorDigitos(const QString& inscricao);
// The receipt's delivery date ("20/02/2009 às ", as the receipt hands it) and time on one line:
// "20/02/2009 às 10:15".
QString dataHoraEntrega(const QString& data, const QString& hora);

// A non-empty text of digits only.
bool numerico(const QString& valor);
bool soZeros(const QString& valor);  // a non-empty text of zeros only

}  // namespace paveno::reports
