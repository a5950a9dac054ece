// Critics of an employment link's worker identity, contract, termination and leave. The base
// year is 2008; most rows pass 2008 as the link's reference year.
#include "referencefixture.h"

#include <QTest>

using paveno::testing::caso;
using paveno::testing::colunas;
using paveno::testing::confere;

// Each data slot calls colunas before adding rows with caso, and each test slot only calls
// confere, so every row has the same shape: a label, a critic name, its string arguments and the
// expected code.
class TstLink : public QObject {
  Q_OBJECT
 private slots:
  void identity_data();
  void identity() { confere(); }
  void contract_data();
  void contract() { confere(); }
  void terminationAndLeave_data();
  void terminationAndLeave() { confere(); }
};

// PIS numbers are 11 digits: ten give 0040, twelve X and a blank 0153, while zeros, a wrong last
// digit and 10000000016 all share 0150. 12000000004 is the passing number later rows reuse.
void TstLink::identity_data() {
  colunas();
  caso("pis zeros", "CriticaPis", {"00000000000"}, "0150");
  caso("pis empty", "CriticaPis", {" "}, "0153");
  caso("pis refused though digit right", "CriticaPis", {"10000000016"}, "0150");
  caso("pis short", "CriticaPis", {"1200000000"}, "0040");
  caso("pis long", "CriticaPis", {"120000000045"}, "X");
  caso("pis valid", "CriticaPis", {"12000000004"}, "0000");
  caso("pis digit wrong", "CriticaPis", {"12000000005"}, "0150");

  // The second argument is the PIS; an empty name gives 0160 even with a passing PIS, one word
  // gives 0161 and four equal characters 3100.
  caso("nome empty", "CriticaNomeEmpregado", {"", "12000000004"}, "0160");
  caso("nome repeated", "CriticaNomeEmpregado", {"JOAOOOO SILVA", ""}, "3100");
  caso("nome one word", "CriticaNomeEmpregado", {"JOAO", ""}, "0161");
  caso("nome accented", "CriticaNomeEmpregado", {"JOSÉ SILVA", ""}, "0020");
  // 12000000004 accepts "JOAO SOUZA" but gives 3647 for "PEDRO SOUZA", so the first name is
  // checked against that PIS; 20123456783 accepts "ANA MARIA", and a PIS not listed accepts any
  // name.
  caso("nome invalid pis same first name", "CriticaNomeEmpregado", {"JOAO SOUZA", "12000000004"}, "0000");
  caso("nome invalid pis other first name", "CriticaNomeEmpregado", {"PEDRO SOUZA", "12000000004"}, "3647");
  caso("nome invalid pis one-word name", "CriticaNomeEmpregado", {"ANA MARIA", "20123456783"}, "0000");
  caso("nome pis not listed", "CriticaNomeEmpregado", {"PEDRO SOUZA", "17012345673"}, "0000");

  // Unlike the responsible's CPF, the worker's is optional: empty and zeros pass, while equal
  // digits or a wrong last digit give 0210 and three digits 0040.
  caso("cpf empty", "CriticaCpfEmpregado", {""}, "0000");
  caso("cpf short", "CriticaCpfEmpregado", {"123"}, "0040");
  caso("cpf zeros", "CriticaCpfEmpregado", {"00000000000"}, "0000");
  caso("cpf equal digits", "CriticaCpfEmpregado", {"22222222222"}, "0210");
  caso("cpf wrong", "CriticaCpfEmpregado", {"11144477736"}, "0210");
  caso("cpf ok", "CriticaCpfEmpregado", {"11144477735"}, "0000");

  // The card number is trimmed and passes as any run of digits; empty or a letter gives 0212.
  caso("ctps number", "CriticaNumeroCtps", {" 1234567 "}, "0000");
  caso("ctps number empty", "CriticaNumeroCtps", {""}, "0212");
  caso("ctps number letter", "CriticaNumeroCtps", {"12A"}, "0212");
  // In the link's own field the card has eight digits: empty or zeros pass, three digits give 0040
  // and nine X.
  caso("ctps vinc empty", "CriticaCtpsVinculo", {"", "10"}, "0000");
  caso("ctps vinc zeros", "CriticaCtpsVinculo", {"00000000", "10"}, "0000");
  caso("ctps vinc short", "CriticaCtpsVinculo", {"123", "10"}, "0040");
  caso("ctps vinc long", "CriticaCtpsVinculo", {"123456789", "10"}, "X");
  caso("ctps vinc ok", "CriticaCtpsVinculo", {"01234567", "10"}, "0000");
  caso("serie printable", "CriticaSerieCtps", {"0012A"}, "0000");
  caso("serie accented", "CriticaSerieCtps", {"Ç"}, "0020");
  // Arguments are number then series. A six-character series gives 0215, or 0214 if all zeros; a
  // series with a blank or zero number gives 3723, a number with no series 0214, and neither
  // passes.
  caso("ctps serie six chars", "CriticaCtpsSerie", {"01234567", "123456"}, "0215");
  caso("ctps serie six zeros", "CriticaCtpsSerie", {"01234567", "000000"}, "0214");
  caso("ctps serie no number", "CriticaCtpsSerie", {"00000000", "00123"}, "3723");
  caso("ctps serie blank number", "CriticaCtpsSerie", {"", "00123"}, "3723");
  caso("ctps serie no series", "CriticaCtpsSerie", {"01234567", ""}, "0214");
  caso("ctps serie zero series", "CriticaCtpsSerie", {"01234567", "00000"}, "0214");
  caso("ctps serie both", "CriticaCtpsSerie", {"01234567", "00123"}, "0000");
  caso("ctps serie neither", "CriticaCtpsSerie", {"", ""}, "0000");
  // Arguments are series, nationality and card number. Under 10 the series must be digits (a
  // letter gives 0213) and 20 refuses six characters; 30 allows a leading letter or digit but not
  // four characters or two letters. A zero number or series passes.
  caso("serie nac brazilian digits", "CriticaSerieNacionalidade", {"00123", "10", "01234567"}, "0000");
  caso("serie nac brazilian letter", "CriticaSerieNacionalidade", {"A0123", "10", "01234567"}, "0213");
  caso("serie nac naturalised long", "CriticaSerieNacionalidade", {"123456", "20", "01234567"}, "0213");
  caso("serie nac foreign letter", "CriticaSerieNacionalidade", {"A0123", "30", "01234567"}, "0000");
  caso("serie nac foreign digit", "CriticaSerieNacionalidade", {"10123", "30", "01234567"}, "0000");
  caso("serie nac foreign four", "CriticaSerieNacionalidade", {"0123", "30", "01234567"}, "0213");
  caso("serie nac foreign two letters", "CriticaSerieNacionalidade", {"AB123", "30", "01234567"}, "0213");
  caso("serie nac no number", "CriticaSerieNacionalidade", {"A0123", "10", "00000000"}, "0000");
  caso("serie nac no series", "CriticaSerieNacionalidade", {"00000", "30", "01234567"}, "0000");
  // Arguments are card, CPF and link. A non-numeric link passes; no document, blank or zeros
  // alike, gives 0340, and under link 10 a card alone gives 3759 while a CPF alone passes.
  caso("ctps cpf odd link type", "CriticaCtpsCpf", {"01234567", "", "AB"}, "0000");
  caso("ctps cpf neither", "CriticaCtpsCpf", {"", "", "10"}, "0340");
  caso("ctps cpf neither zeros", "CriticaCtpsCpf", {"00000000", "00000000000", "10"}, "0340");
  caso("ctps cpf only cpf", "CriticaCtpsCpf", {"", "11144477735", "10"}, "0000");
  caso("ctps cpf only card", "CriticaCtpsCpf", {"01234567", "", "10"}, "3759");
  caso("ctps cpf both", "CriticaCtpsCpf", {"01234567", "11144477735", "10"}, "0000");

  // Empty or zeros give 0170 and seven digits 0040; an impossible date and a 1900 date share 0175,
  // while 1 January 1901 passes.
  caso("nasc empty", "CriticaDataNascimento", {""}, "0170");
  caso("nasc zeros", "CriticaDataNascimento", {"00000000"}, "0170");
  caso("nasc short", "CriticaDataNascimento", {"1505198"}, "0040");
  caso("nasc not a date", "CriticaDataNascimento", {"31021980"}, "0175");
  caso("nasc 1900", "CriticaDataNascimento", {"15051900"}, "0175");
  caso("nasc 1901", "CriticaDataNascimento", {"01011901"}, "0000");
  // Age is the year difference from the second argument: for 2008, birth in 2009 gives 0174, 1999
  // (age 9) gives 0172, 1998 and 1994 (10 and 14) give 0176 and 1993 (15) passes. A missing date
  // or year 0000 passes.
  caso("nasc ano after Y", "CriticaNascimentoAno", {"15052009", "2008"}, "0174");
  caso("nasc ano 9", "CriticaNascimentoAno", {"15051999", "2008"}, "0172");
  caso("nasc ano 10", "CriticaNascimentoAno", {"15051998", "2008"}, "0176");
  caso("nasc ano 14", "CriticaNascimentoAno", {"15051994", "2008"}, "0176");
  caso("nasc ano 15", "CriticaNascimentoAno", {"15051993", "2008"}, "0000");
  caso("nasc ano no date", "CriticaNascimentoAno", {"", "2008"}, "0000");
  caso("nasc ano no Y", "CriticaNascimentoAno", {"15051999", "0000"}, "0000");

  // Age at admission: only workers at most 14 in the base year are looked at.
  caso("idade older", "CriticaIdadeAdmissao", {"15061990", "14062004"}, "0000");
  // Age is counted to the day: born 15 June 1994, an admission on 14 June 2008 is under 14 and
  // gives 0171, while 15 June 2008 passes.
  caso("idade 14 day before birthday", "CriticaIdadeAdmissao", {"15061994", "14062008"}, "0171");
  caso("idade 14 on birthday", "CriticaIdadeAdmissao", {"15061994", "15062008"}, "0000");
  caso("idade 14 month after", "CriticaIdadeAdmissao", {"15061994", "01072008"}, "0000");
  caso("idade 14 month before", "CriticaIdadeAdmissao", {"15061994", "01052008"}, "0171");
  caso("idade 15", "CriticaIdadeAdmissao", {"15061994", "01012009"}, "0000");
  caso("idade 12", "CriticaIdadeAdmissao", {"15061995", "01012007"}, "0171");
  // Under ten the code changes: born 15 June 1996, admissions up to 14 June 2006 give 0173, and
  // from the tenth birthday on they give 0171.
  caso("idade 10 month before", "CriticaIdadeAdmissao", {"15061996", "01052006"}, "0173");
  caso("idade 10 day before", "CriticaIdadeAdmissao", {"15061996", "14062006"}, "0173");
  caso("idade 10 on birthday", "CriticaIdadeAdmissao", {"15061996", "15062006"}, "0171");
  caso("idade 10 month after", "CriticaIdadeAdmissao", {"15061996", "01072006"}, "0171");
  caso("idade 9", "CriticaIdadeAdmissao", {"15061996", "01012005"}, "0173");
  // A missing birth date or a zero admission passes.
  caso("idade no birth", "CriticaIdadeAdmissao", {"", "15062008"}, "0000");
  caso("idade zero admission", "CriticaIdadeAdmissao", {"15061994", "00000000"}, "0000");
  // An admission before the birth, which the age critic lets through past fourteen.
  caso("admission before birth, adult", "CriticaAdmissaoNascimento", {"15061970", "01011960"}, "0177");
  caso("admission a day before birth", "CriticaAdmissaoNascimento", {"15061970", "14061970"}, "0177");
  caso("admission on the birth day", "CriticaAdmissaoNascimento", {"15061970", "15061970"}, "0000");
  caso("admission later year, earlier month", "CriticaAdmissaoNascimento", {"15121970", "01011990"}, "0000");
  caso("admission before birth, no birth", "CriticaAdmissaoNascimento", {"", "01011960"}, "0000");
  caso("admission before birth, zero admission", "CriticaAdmissaoNascimento", {"15061970", "00000000"}, "0000");
  caso("admission before birth, short date", "CriticaAdmissaoNascimento", {"1506197", "01011960"}, "0000");

  // Two digits: empty or zeros give 0180, one digit 0040 and the unknown 99 gives 0181.
  caso("nacio empty", "CriticaNacionalidade", {""}, "0180");
  caso("nacio zeros", "CriticaNacionalidade", {"00"}, "0180");
  caso("nacio short", "CriticaNacionalidade", {"1"}, "0040");
  caso("nacio unknown", "CriticaNacionalidade", {"99"}, "0181");
  caso("nacio known", "CriticaNacionalidade", {"10"}, "0000");
  caso("chegada ok", "CriticaAnoChegada", {"1990"}, "0000");
  caso("chegada short", "CriticaAnoChegada", {"199"}, "0040");
  // Arguments are arrival year and nationality. Nationality 30 without a year gives 0191 and 10
  // with one gives 0190; letters in the year, no nationality or both zero pass.
  caso("chegada nac no nationality", "CriticaChegadaNacionalidade", {"1990", ""}, "0000");
  caso("chegada nac both zero", "CriticaChegadaNacionalidade", {"0000", "00"}, "0000");
  caso("chegada nac foreign no year", "CriticaChegadaNacionalidade", {"0000", "30"}, "0191");
  caso("chegada nac foreign year", "CriticaChegadaNacionalidade", {"1990", "30"}, "0000");
  caso("chegada nac brazilian year", "CriticaChegadaNacionalidade", {"1990", "10"}, "0190");
  caso("chegada nac brazilian none", "CriticaChegadaNacionalidade", {"0000", "10"}, "0000");
  caso("chegada nac letters", "CriticaChegadaNacionalidade", {"19A0", "10"}, "0000");
  // Among these rows an arrival after the reference year gives 0192 under nationality 30 alone;
  // the same year passes.
  caso("chegada after Y", "CriticaChegadaAno", {"2009", "2008", "30"}, "0192");
  caso("chegada in Y", "CriticaChegadaAno", {"2008", "2008", "30"}, "0000");
  caso("chegada brazilian", "CriticaChegadaAno", {"2009", "2008", "10"}, "0000");
  // Arrival and birth are compared by year: 1979 against a 1980 birth gives 0193, 1980 itself
  // passes.
  caso("chegada before birth", "CriticaChegadaNascimento", {"1979", "15051980", "30"}, "0193");
  caso("chegada birth year", "CriticaChegadaNascimento", {"1980", "15051980", "30"}, "0000");
  caso("chegada no birth", "CriticaChegadaNascimento", {"1979", "", "30"}, "0000");
  // Arrival after the admission year gives 0194; the two-digit year "01" passes.
  caso("chegada after admission", "CriticaChegadaAdmissao", {"2001", "01012000", "30"}, "0194");
  caso("chegada admission year", "CriticaChegadaAdmissao", {"2000", "01012000", "30"}, "0000");
  caso("chegada admission brazilian", "CriticaChegadaAdmissao", {"2001", "01012000", "10"}, "0000");
  caso("chegada two digits", "CriticaChegadaAdmissao", {"01", "01012000", "30"}, "0000");

  // Education follows nationality's pattern: empty or zeros give 0200, one digit 0040 and the
  // unknown 99 gives 0201.
  caso("instrucao empty", "CriticaInstrucao", {""}, "0200");
  caso("instrucao zeros", "CriticaInstrucao", {"00"}, "0200");
  caso("instrucao short", "CriticaInstrucao", {"1"}, "0040");
  caso("instrucao unknown", "CriticaInstrucao", {"99"}, "0201");
  caso("instrucao known", "CriticaInstrucao", {"07"}, "0000");
  // Race is one digit, with 0480 for empty and 0481 for 5; sex 3 gives 3524 and an empty
  // disability indicator 0001.
  caso("raca empty", "CriticaRacaCor", {""}, "0480");
  caso("raca unknown", "CriticaRacaCor", {"5"}, "0481");
  caso("raca known", "CriticaRacaCor", {"2"}, "0000");
  caso("sexo", "CriticaSexo", {"1"}, "0000");
  caso("sexo 3", "CriticaSexo", {"3"}, "3524");
  caso("deficiente", "CriticaIndicadorDeficiencia", {"2"}, "0000");
  caso("deficiente empty", "CriticaIndicadorDeficiencia", {""}, "0001");
  // Arguments are code, indicator and mode, and every refusal shares 3701. Under mode 1, 0 with
  // indicator 2 and 6 with 1 pass, while 7, a letter, 0 with 1 or a nonzero code with 2 fail.
  caso("tipo def R letter", "CriticaTipoDeficiencia", {"A", "2", "1"}, "3701");
  caso("tipo def R 7", "CriticaTipoDeficiencia", {"7", "1", "1"}, "3701");
  caso("tipo def R 0 with yes", "CriticaTipoDeficiencia", {"0", "1", "1"}, "3701");
  caso("tipo def R code with no", "CriticaTipoDeficiencia", {"3", "2", "1"}, "3701");
  caso("tipo def R 0 with no", "CriticaTipoDeficiencia", {"0", "2", "1"}, "0000");
  caso("tipo def R 6 with yes", "CriticaTipoDeficiencia", {"6", "1", "1"}, "0000");
  // Under mode 0 a blank indicator fails, indicator 1 needs a known code (3 passes, blank or 9
  // fail), and with 2 a code fails while blank or 0 passes.
  caso("tipo def no indicator", "CriticaTipoDeficiencia", {"1", "", "0"}, "3701");
  caso("tipo def yes no code", "CriticaTipoDeficiencia", {"", "1", "0"}, "3701");
  caso("tipo def code with no", "CriticaTipoDeficiencia", {"3", "2", "0"}, "3701");
  caso("tipo def unknown code", "CriticaTipoDeficiencia", {"9", "1", "0"}, "3701");
  caso("tipo def known code", "CriticaTipoDeficiencia", {"3", "1", "0"}, "0000");
  caso("tipo def no and blank", "CriticaTipoDeficiencia", {"", "2", "0"}, "0000");
  caso("tipo def no and 0", "CriticaTipoDeficiencia", {"0", "2", "0"}, "0000");

  // Court permit: "1" means the worker has one.
  caso("alvara", "CriticaIndicadorAlvara", {"1"}, "0000");
  // An indicator of 3 gives 0001, the same code as an empty disability indicator.
  caso("alvara 3", "CriticaIndicadorAlvara", {"3"}, "0001");
  // Arguments are indicator, birth, link and admission. Born 10 March 1993 and admitted on his
  // fourteenth birthday, link 10 gives 3133 without a permit and passes with one, while link 55
  // passes without and gives 3531 with.
  caso("alvara 14 without, other", "CriticaAlvaraIdade", {"2", "10031993", "10", "10032007"}, "3133");
  caso("alvara 14 without, apprentice", "CriticaAlvaraIdade", {"2", "10031993", "55", "10032007"}, "0000");
  caso("alvara 14 with, apprentice", "CriticaAlvaraIdade", {"1", "10031993", "55", "10032007"}, "3531");
  caso("alvara 14 with, other", "CriticaAlvaraIdade", {"1", "10031993", "10", "10032007"}, "0000");
  // A day earlier, at 13, the same birth date passes without a permit.
  caso("alvara 13 but 15 in base year", "CriticaAlvaraIdade", {"2", "10031993", "10", "09032007"}, "0000");
  caso("alvara 11 without", "CriticaAlvaraIdade", {"2", "10031995", "55", "10032006"}, "3133");
  caso("alvara 11 with, apprentice", "CriticaAlvaraIdade", {"1", "10031995", "55", "10032006"}, "3531");
  caso("alvara 11 with, other", "CriticaAlvaraIdade", {"1", "10031995", "10", "10032006"}, "0000");
  // At 16 a permit gives 3531 and none passes, yet born 1993 and admitted at 16 in 2009 the permit
  // passes.
  caso("alvara 16 with", "CriticaAlvaraIdade", {"1", "10031990", "10", "10032006"}, "3531");
  caso("alvara 16 without", "CriticaAlvaraIdade", {"2", "10031990", "10", "10032006"}, "0000");
  caso("alvara 16 but 15 in base year", "CriticaAlvaraIdade", {"1", "10031993", "10", "10032009"}, "0000");
  // Born 29 February 1992, an admission on 28 February 2006 counts as the fourteenth birthday and
  // gives 3133, while 27 February passes.
  caso("alvara leap birthday at 14", "CriticaAlvaraIdade", {"2", "29021992", "10", "28022006"}, "3133");
  caso("alvara leap day before", "CriticaAlvaraIdade", {"2", "29021992", "10", "27022006"}, "0000");
  caso("alvara no birth", "CriticaAlvaraIdade", {"1", "", "10", "10032006"}, "0000");
}

void TstLink::contract_data() {
  colunas();
  // Empty or zeros give 0392, seven digits 0040 and an impossible date 0390.
  caso("admissao empty", "CriticaDataAdmissao", {""}, "0392");
  caso("admissao zeros", "CriticaDataAdmissao", {"00000000"}, "0392");
  caso("admissao short", "CriticaDataAdmissao", {"1503200"}, "0040");
  caso("admissao not a date", "CriticaDataAdmissao", {"31022008"}, "0390");
  caso("admissao ok", "CriticaDataAdmissao", {"15032008"}, "0000");
  // A date after the reference year gives 0391, so passing 2009 accepts a 2009 admission; zeros
  // pass.
  caso("admissao after Y", "CriticaAdmissaoAno", {"15032009", "2008"}, "0391");
  caso("admissao in Y+1", "CriticaAdmissaoAno", {"15032009", "2009"}, "0000");
  caso("admissao zeros Y", "CriticaAdmissaoAno", {"00000000", "2008"}, "0000");
  // Arguments are admission and closing date: an admission before the closing date gives 0394, the
  // same day or a later year passes, and no admission passes.
  caso("adm enc none", "CriticaAdmissaoEncerramento", {"", "15032008"}, "0000");
  caso("adm enc zeros", "CriticaAdmissaoEncerramento", {"00000000", "15032008"}, "0000");
  caso("adm enc before", "CriticaAdmissaoEncerramento", {"14032008", "15032008"}, "0394");
  caso("adm enc same day", "CriticaAdmissaoEncerramento", {"15032008", "15032008"}, "0000");
  caso("adm enc next year", "CriticaAdmissaoEncerramento", {"01012009", "15032008"}, "0000");
  // One digit: empty or 0 give 0221, two digits X and the unknown 9 gives 0220.
  caso("tipo adm empty", "CriticaTipoAdmissao", {""}, "0221");
  caso("tipo adm zero", "CriticaTipoAdmissao", {"0"}, "0221");
  caso("tipo adm long", "CriticaTipoAdmissao", {"12"}, "X");
  caso("tipo adm unknown", "CriticaTipoAdmissao", {"9"}, "0220");
  caso("tipo adm known", "CriticaTipoAdmissao", {"2"}, "0000");
  // Salary values are nine digits; six give 0040.
  caso("salario", "CriticaValorSalario", {"000150000"}, "0000");
  caso("salario short", "CriticaValorSalario", {"150000"}, "0040");
  // Arguments are link and salary: zero gives 0232 under link 10 but passes under 30.
  caso("sal obrig zero", "CriticaSalarioObrigatorio", {"10", "000000000"}, "0232");
  caso("sal obrig short", "CriticaSalarioObrigatorio", {"10", "1500"}, "0040");
  caso("sal obrig ok", "CriticaSalarioObrigatorio", {"55", "000150000"}, "0000");
  caso("sal obrig statutory", "CriticaSalarioObrigatorio", {"30", "000000000"}, "0000");
  // Empty or 0 give 0241, a letter 0040 and the unknown 9 gives 0240.
  caso("tipo sal empty", "CriticaTipoSalario", {""}, "0241");
  caso("tipo sal zero", "CriticaTipoSalario", {"0"}, "0241");
  caso("tipo sal letter", "CriticaTipoSalario", {"A"}, "0040");
  caso("tipo sal unknown", "CriticaTipoSalario", {"9"}, "0240");
  caso("tipo sal known", "CriticaTipoSalario", {"1"}, "0000");
  // Under type 1 and link 10, 000041500 is the lowest value taken (one less gives 0230), and
  // 006225000, 150 times it, gives 0231 while one less passes. Type 2, link 30, a non-numeric link
  // or zero skip both bounds.
  caso("contratual below minimum", "CriticaSalarioContratual", {"000041499", "1", "10"}, "0230");
  caso("contratual minimum", "CriticaSalarioContratual", {"000041500", "1", "10"}, "0000");
  caso("contratual 150 wages", "CriticaSalarioContratual", {"006225000", "1", "10"}, "0231");
  caso("contratual under 150", "CriticaSalarioContratual", {"006224999", "1", "10"}, "0000");
  caso("contratual hourly", "CriticaSalarioContratual", {"000001000", "2", "10"}, "0000");
  caso("contratual statutory", "CriticaSalarioContratual", {"000001000", "1", "30"}, "0000");
  caso("contratual odd link", "CriticaSalarioContratual", {"000001000", "1", "AB"}, "0000");
  caso("contratual zero", "CriticaSalarioContratual", {"000000000", "1", "10"}, "0000");
  // Two digits up to 44: 45 gives 0250, empty or zeros 0251 and one digit 0040.
  caso("horas empty", "CriticaHorasSemanais", {""}, "0251");
  caso("horas zero", "CriticaHorasSemanais", {"00"}, "0251");
  caso("horas short", "CriticaHorasSemanais", {"4"}, "0040");
  caso("horas 44", "CriticaHorasSemanais", {"44"}, "0000");
  caso("horas 45", "CriticaHorasSemanais", {"45"}, "0250");
  // Six characters: five or seven give 0030, not X, and a letter 0040; empty or zeros give 0261,
  // the unknown 999999 gives 0260, and two listed codes give 3645 and 3747.
  caso("cbo elective", "CriticaCbo", {"111105"}, "3645");
  caso("cbo withdrawn", "CriticaCbo", {"514210"}, "3747");
  caso("cbo empty", "CriticaCbo", {""}, "0261");
  caso("cbo five chars", "CriticaCbo", {"11110"}, "0030");
  caso("cbo seven chars", "CriticaCbo", {"2124050"}, "0030");
  caso("cbo letter", "CriticaCbo", {"21240A"}, "0040");
  caso("cbo zeros", "CriticaCbo", {"000000"}, "0261");
  caso("cbo unknown", "CriticaCbo", {"999999"}, "0260");
  caso("cbo known", "CriticaCbo", {"212405"}, "0000");
  // Arguments are education then CBO. 212405 needs 09 or above (07 gives 3501, 11 passes), 782510
  // refuses 01 with 3635 and 411005 sets neither rule; 00 or an unknown CBO passes.
  caso("cbo instr needs degree", "CriticaCboInstrucao", {"07", "212405"}, "3501");
  caso("cbo instr degree", "CriticaCboInstrucao", {"09", "212405"}, "0000");
  caso("cbo instr doctorate", "CriticaCboInstrucao", {"11", "212405"}, "0000");
  caso("cbo instr illiterate", "CriticaCboInstrucao", {"01", "782510"}, "3635");
  caso("cbo instr literate", "CriticaCboInstrucao", {"05", "782510"}, "0000");
  caso("cbo instr no flags", "CriticaCboInstrucao", {"01", "411005"}, "0000");
  caso("cbo instr zero education", "CriticaCboInstrucao", {"00", "212405"}, "0000");
  caso("cbo instr absent cbo", "CriticaCboInstrucao", {"07", "999999"}, "0000");
  // Two digits: empty or zeros give 0273, one digit 0040 and the unknown 11 gives 0270.
  caso("vinculo empty", "CriticaVinculo", {""}, "0273");
  caso("vinculo zeros", "CriticaVinculo", {"00"}, "0273");
  caso("vinculo short", "CriticaVinculo", {"1"}, "0040");
  caso("vinculo unknown", "CriticaVinculo", {"11"}, "0270");
  caso("vinculo known", "CriticaVinculo", {"10"}, "0000");
  // Under link 10, PIS numbers starting 109, 119, 167 or 268 give 0272 while 108 and 120 pass;
  // link 35 accepts the 109 number, link 80 the 119 one, and a non-numeric link passes.
  caso("vinc pis 109", "CriticaVinculoPis", {"10", "10912345672"}, "0272");
  caso("vinc pis 109 servant", "CriticaVinculoPis", {"35", "10912345672"}, "0000");
  caso("vinc pis 119 servant", "CriticaVinculoPis", {"80", "11912345672"}, "0000");
  caso("vinc pis 119", "CriticaVinculoPis", {"10", "11912345672"}, "0272");
  caso("vinc pis 120", "CriticaVinculoPis", {"10", "12000000004"}, "0000");
  caso("vinc pis 108", "CriticaVinculoPis", {"10", "10812345678"}, "0000");
  caso("vinc pis 167", "CriticaVinculoPis", {"10", "16712345678"}, "0272");
  caso("vinc pis 268", "CriticaVinculoPis", {"10", "26812345678"}, "0272");
  caso("vinc pis odd link", "CriticaVinculoPis", {"AB", "10912345672"}, "0000");
  // Type 1 refuses link 15 with 0271, and type 3 refuses link 10 but takes 15 and 55; an empty
  // link, type 0 or type 4 passes.
  caso("vinc insc empty", "CriticaVinculoTipoInscricao", {"", "1"}, "0000");
  caso("vinc insc zero type", "CriticaVinculoTipoInscricao", {"10", "0"}, "0000");
  caso("vinc insc cnpj ok", "CriticaVinculoTipoInscricao", {"10", "1"}, "0000");
  caso("vinc insc cnpj refused", "CriticaVinculoTipoInscricao", {"15", "1"}, "0271");
  caso("vinc insc cei ok", "CriticaVinculoTipoInscricao", {"15", "3"}, "0000");
  caso("vinc insc cei refused", "CriticaVinculoTipoInscricao", {"10", "3"}, "0271");
  caso("vinc insc cei apprentice", "CriticaVinculoTipoInscricao", {"55", "3"}, "0000");
  caso("vinc insc other", "CriticaVinculoTipoInscricao", {"10", "4"}, "0000");
  // Arguments are link, birth, admission and disability indicator, and the other link 10 passes.
  // Under 55, admission a day before turning 14 gives 3502 unless the indicator is 1, and a blank
  // indicator counts like 2.
  caso("aprendiz other link", "CriticaVinculoAprendiz", {"10", "15061992", "14062006", "2"}, "0000");
  caso("aprendiz at 14", "CriticaVinculoAprendiz", {"55", "15061992", "15062006", "2"}, "0000");
  caso("aprendiz under 14", "CriticaVinculoAprendiz", {"55", "15061992", "14062006", "2"}, "3502");
  caso("aprendiz under 14 blank", "CriticaVinculoAprendiz", {"55", "15061992", "14062006", ""}, "3502");
  caso("aprendiz under 14 disabled", "CriticaVinculoAprendiz", {"55", "15061992", "14062006", "1"}, "0000");
  // The upper limit is the 25th birthday: admission on it gives 3502 and a day before passes, and
  // born 1983, 25 in 2008, an admission at 17 in 2000 still gives 3502.
  caso("aprendiz at 25", "CriticaVinculoAprendiz", {"55", "15061984", "15062009", "2"}, "3502");
  caso("aprendiz at 24", "CriticaVinculoAprendiz", {"55", "15061984", "14062009", "2"}, "0000");
  caso("aprendiz 25 in base year", "CriticaVinculoAprendiz", {"55", "15061983", "15062000", "2"}, "3502");
  // Link 10 is refused for CNAE 8411600 with 3507 and for natureza 1031 with 3519, while links 30
  // and 97 pass there.
  caso("vinc cnae public", "CriticaVinculoCnae", {"10", "8411600"}, "3507");
  caso("vinc cnae public ok", "CriticaVinculoCnae", {"30", "8411600"}, "0000");
  caso("vinc cnae other", "CriticaVinculoCnae", {"10", "4711301"}, "0000");
  caso("vinc natureza public", "CriticaVinculoNatureza", {"10", "1031"}, "3519");
  caso("vinc natureza public ok", "CriticaVinculoNatureza", {"97", "1031"}, "0000");
  caso("vinc natureza other", "CriticaVinculoNatureza", {"10", "2062"}, "0000");
}

void TstLink::terminationAndLeave_data() {
  colunas();
  // Two digits: empty and 99 share 0280, one digit gives 3648, letters 0040 and three digits X,
  // while 00 passes.
  caso("causa empty", "CriticaCausaDesligamento", {""}, "0280");
  caso("causa short", "CriticaCausaDesligamento", {"1"}, "3648");
  caso("causa letters", "CriticaCausaDesligamento", {"AB"}, "0040");
  caso("causa long", "CriticaCausaDesligamento", {"111"}, "X");
  caso("causa zeros", "CriticaCausaDesligamento", {"00"}, "0000");
  caso("causa unknown", "CriticaCausaDesligamento", {"99"}, "0280");
  caso("causa known", "CriticaCausaDesligamento", {"11"}, "0000");
  // Only day and month are given, with the year as the second argument, so 2902 passes in 2008 and
  // gives 0292 in 2009; 0000 passes and empty gives 0292.
  caso("deslig empty", "CriticaDataDesligamento", {"", "2008"}, "0292");
  caso("deslig short", "CriticaDataDesligamento", {"123", "2008"}, "0040");
  caso("deslig zeros", "CriticaDataDesligamento", {"0000", "2008"}, "0000");
  caso("deslig leap day", "CriticaDataDesligamento", {"2902", "2008"}, "0000");
  caso("deslig leap day common year", "CriticaDataDesligamento", {"2902", "2009"}, "0292");
  caso("deslig 31 April", "CriticaDataDesligamento", {"3104", "2008"}, "0292");
  // Arguments are date and cause. Dated cause 71 gives 3512 and undated 80 passes; undated 11
  // gives 0291 and a date with cause 00 gives 0293. A blank date or a non-numeric cause passes.
  caso("deslig causa no date", "CriticaDesligamentoCausa", {"", "11"}, "0000");
  caso("deslig causa letters", "CriticaDesligamentoCausa", {"1505", "AB"}, "0000");
  caso("deslig causa transfer dated", "CriticaDesligamentoCausa", {"1505", "71"}, "3512");
  caso("deslig causa transfer", "CriticaDesligamentoCausa", {"0000", "80"}, "0000");
  caso("deslig causa undated", "CriticaDesligamentoCausa", {"0000", "11"}, "0291");
  caso("deslig causa dated", "CriticaDesligamentoCausa", {"1505", "11"}, "0000");
  caso("deslig causa date no cause", "CriticaDesligamentoCausa", {"1505", "00"}, "0293");
  caso("deslig causa neither", "CriticaDesligamentoCausa", {"0000", "00"}, "0000");
  // Arguments are day-month, admission and reference year. The day-month is compared only when the
  // admission falls in that year: 1403 or 1602 against 15032008 gives 0290, while an earlier-year
  // admission passes.
  caso("deslig adm day before", "CriticaDesligamentoAdmissao", {"1403", "15032008", "2008"}, "0290");
  caso("deslig adm month before", "CriticaDesligamentoAdmissao", {"1602", "15032008", "2008"}, "0290");
  caso("deslig adm same day", "CriticaDesligamentoAdmissao", {"1503", "15032008", "2008"}, "0000");
  caso("deslig adm earlier year", "CriticaDesligamentoAdmissao", {"1403", "15032007", "2008"}, "0000");
  caso("deslig adm no date", "CriticaDesligamentoAdmissao", {"0000", "15032008", "2008"}, "0000");
  // A termination after the closing date in the same year gives 3603; a closing date in another
  // year passes.
  caso("deslig enc after", "CriticaDesligamentoEncerramento", {"1604", "15042008", "2008"}, "3603");
  caso("deslig enc same day", "CriticaDesligamentoEncerramento", {"1504", "15042008", "2008"}, "0000");
  caso("deslig enc other year", "CriticaDesligamentoEncerramento", {"1604", "15042009", "2008"}, "0000");
  // Arguments are closed flag, closing year, cause and reference year: 0281 needs flag 1, the
  // closing year equal to the reference year and no cause, empty or 00.
  caso("causa enc none", "CriticaCausaEncerramento", {"1", "2008", "", "2008"}, "0281");
  caso("causa enc zeros", "CriticaCausaEncerramento", {"1", "2008", "00", "2008"}, "0281");
  caso("causa enc given", "CriticaCausaEncerramento", {"1", "2008", "11", "2008"}, "0000");
  caso("causa enc not closed", "CriticaCausaEncerramento", {"2", "2008", "", "2008"}, "0000");
  caso("causa enc other year", "CriticaCausaEncerramento", {"1", "2007", "", "2008"}, "0000");
  // Nine digits, with 0335 for empty and 0040 for four digits.
  caso("aviso empty", "CriticaAvisoPrevio", {""}, "0335");
  caso("aviso ok", "CriticaAvisoPrevio", {"000001000"}, "0000");
  caso("aviso short", "CriticaAvisoPrevio", {"1000"}, "0040");
  // Exactly eight digits: four or nine give 3648, as does a one-digit month count.
  caso("verba ok", "CriticaValorVerba", {"00001000"}, "0000");
  caso("verba short", "CriticaValorVerba", {"1000"}, "3648");
  caso("verba long", "CriticaValorVerba", {"000001000"}, "3648");
  caso("competencias ok", "CriticaQuantidadeCompetencias", {"02"}, "0000");
  caso("competencias short", "CriticaQuantidadeCompetencias", {"2"}, "3648");
  // Arguments are cause then amount. A nonzero amount with cause 00 or empty gives 3675, while
  // zero in any spelling, "00000000", "0,00", "0" or empty, passes.
  caso("verba resc with cause", "CriticaVerbaRescisoria", {"11", "00001000"}, "0000");
  caso("verba resc cause 00", "CriticaVerbaRescisoria", {"00", "00001000"}, "3675");
  caso("verba resc no cause", "CriticaVerbaRescisoria", {"", "00001000"}, "3675");
  caso("verba resc zero", "CriticaVerbaRescisoria", {"00", "00000000"}, "0000");
  caso("verba resc typed zero", "CriticaVerbaRescisoria", {"00", "0,00"}, "0000");
  caso("verba resc 0", "CriticaVerbaRescisoria", {"00", "0"}, "0000");
  caso("verba resc empty", "CriticaVerbaRescisoria", {"00", ""}, "0000");
  // Arguments are amount, months and kind. Months without an amount give 3681, 3682 or 3683 by
  // kind and an amount without months 3680; blank counts as zero.
  caso("comp none", "CriticaCompetencias", {"00000000", "00", "BcoHoras"}, "0000");
  caso("comp blank", "CriticaCompetencias", {"", "", "Dissidio"}, "0000");
  caso("comp months bank", "CriticaCompetencias", {"00000000", "03", "BcoHoras"}, "3681");
  caso("comp months agreement", "CriticaCompetencias", {"00000000", "03", "Dissidio"}, "3682");
  caso("comp months bonus", "CriticaCompetencias", {"", "03", "Gratificacoes"}, "3683");
  caso("comp amount no months", "CriticaCompetencias", {"00001000", "00", "BcoHoras"}, "3680");
  caso("comp amount blank months", "CriticaCompetencias", {"00001000", "", "Gratificacoes"}, "3680");
  caso("comp both", "CriticaCompetencias", {"00001000", "03", "Dissidio"}, "0000");
  // Five amounts give 3758 when all are zero or blank; one unit in the last is enough to pass.
  caso("verbas zero", "CriticaVerbasRescisorias", {"00000000", "00000000", "00000000", "00000000", "00000000"}, "3758");
  caso("verbas blank", "CriticaVerbasRescisorias", {"", "", "", "", ""}, "3758");
  caso("verbas one", "CriticaVerbasRescisorias", {"00000000", "00000000", "00000000", "00000000", "00000001"}, "0000");

  // Empty gives 0040, while 00, 10 and 70 pass and 15 and 80 give 3629.
  caso("motivo empty", "CriticaMotivoAfastamento", {""}, "0040");
  caso("motivo zeros", "CriticaMotivoAfastamento", {"00"}, "0000");
  caso("motivo 10", "CriticaMotivoAfastamento", {"10"}, "0000");
  caso("motivo 70", "CriticaMotivoAfastamento", {"70"}, "0000");
  caso("motivo 15", "CriticaMotivoAfastamento", {"15"}, "3629");
  caso("motivo 80", "CriticaMotivoAfastamento", {"80"}, "3629");
  // Day and month with a year, as for termination, but empty gives 0040: 2902 fails in 2009, month
  // 13 gives 3630 and zeros pass.
  caso("data afast empty", "CriticaDataAfastamento", {"", "2008"}, "0040");
  caso("data afast zeros", "CriticaDataAfastamento", {"0000", "2008"}, "0000");
  caso("data afast leap day", "CriticaDataAfastamento", {"2902", "2008"}, "0000");
  caso("data afast leap day common", "CriticaDataAfastamento", {"2902", "2009"}, "3630");
  caso("data afast month 13", "CriticaDataAfastamento", {"0113", "2008"}, "3630");
  // Arguments are start, reason and mode. A reason without a start gives 3638 under mode 1 and
  // 3643 under 0; a start without a reason gives 3646 under both.
  caso("afast motivo no start", "CriticaAfastamentoMotivo", {"0000", "10", "1"}, "3638");
  caso("afast motivo no end", "CriticaAfastamentoMotivo", {"0000", "10", "0"}, "3643");
  caso("afast motivo blank start", "CriticaAfastamentoMotivo", {"", "10", "1"}, "3638");
  caso("afast motivo date no reason", "CriticaAfastamentoMotivo", {"1505", "00", "1"}, "3646");
  caso("afast motivo date blank reason", "CriticaAfastamentoMotivo", {"1505", "", "0"}, "3646");
  caso("afast motivo both", "CriticaAfastamentoMotivo", {"1505", "10", "1"}, "0000");
  caso("afast motivo neither", "CriticaAfastamentoMotivo", {"0000", "", "1"}, "0000");
  // The same comparison as termination against admission, with 3632.
  caso("afast adm before", "CriticaAfastamentoAdmissao", {"1403", "15032008", "2008"}, "3632");
  caso("afast adm same day", "CriticaAfastamentoAdmissao", {"1503", "15032008", "2008"}, "0000");
  caso("afast adm other year", "CriticaAfastamentoAdmissao", {"1403", "15032007", "2008"}, "0000");
  caso("afast adm no date", "CriticaAfastamentoAdmissao", {"0000", "15032008", "2008"}, "0000");
  // A start after the termination day gives 3631, the same day passes and a zero termination
  // passes.
  caso("afast deslig after", "CriticaAfastamentoDesligamento", {"1605", "1505"}, "3631");
  caso("afast deslig same", "CriticaAfastamentoDesligamento", {"1505", "1505"}, "0000");
  caso("afast deslig none", "CriticaAfastamentoDesligamento", {"1605", "0000"}, "0000");
  // Month is compared before day, so 3101 to 0102 passes while 1505 to 1405 gives 3633; no end
  // passes.
  caso("periodo reversed", "CriticaPeriodoAfastamento", {"1505", "1405"}, "3633");
  caso("periodo one day", "CriticaPeriodoAfastamento", {"1505", "1505"}, "0000");
  caso("periodo no end", "CriticaPeriodoAfastamento", {"1505", "0000"}, "0000");
  caso("periodo across month", "CriticaPeriodoAfastamento", {"3101", "0102"}, "0000");
  // Overlapping periods: month then day, whichever period comes first in the record.
  caso("sobrepostos first two", "CriticaAfastamentosSobrepostos", {"0103", "3103", "1503", "3004", "", ""}, "3634");
  caso("sobrepostos later first", "CriticaAfastamentosSobrepostos", {"1503", "3004", "0103", "3103", "", ""}, "3634");
  caso("sobrepostos inside", "CriticaAfastamentosSobrepostos", {"0101", "3112", "", "", "0106", "1506"}, "3634");
  caso("sobrepostos second and third", "CriticaAfastamentosSobrepostos",
       {"0101", "0501", "0102", "2802", "1002", "0103"}, "3634");
  // 20 January to 10 February overlaps 5 to 20 February, since 1002 falls after 0502.
  caso("sobrepostos day across months", "CriticaAfastamentosSobrepostos", {"2001", "1002", "0502", "2002", "", ""},
       "3634");
  // Sharing an end day, 31 March, is not an overlap, nor are back-to-back months.
  caso("sobrepostos touching", "CriticaAfastamentosSobrepostos", {"0103", "3103", "3103", "3004", "", ""}, "0000");
  caso("sobrepostos in sequence", "CriticaAfastamentosSobrepostos", {"0101", "3101", "0102", "2802", "0103", "3103"},
       "0000");
  // A period without an end, a reversed period or a non-numeric date lets the rows pass.
  caso("sobrepostos no end", "CriticaAfastamentosSobrepostos", {"0103", "0000", "1503", "3004", "", ""}, "0000");
  caso("sobrepostos reversed period", "CriticaAfastamentosSobrepostos", {"3103", "0103", "1503", "3004", "", ""},
       "0000");
  caso("sobrepostos junk", "CriticaAfastamentosSobrepostos", {"ab03", "3103", "1503", "3004", "", ""}, "0000");
  // Arguments are days then reason. Empty gives 0040, 366 is the most allowed (367 gives 3640),
  // and days with no reason, empty or 00, give 3753.
  caso("dias empty", "CriticaQuantidadeDias", {"", "10"}, "0040");
  caso("dias zeros", "CriticaQuantidadeDias", {"000", ""}, "0000");
  caso("dias 366", "CriticaQuantidadeDias", {"366", "10"}, "0000");
  caso("dias 367", "CriticaQuantidadeDias", {"367", "10"}, "3640");
  caso("dias no reason", "CriticaQuantidadeDias", {"030", ""}, "3753");
  caso("dias zero reason", "CriticaQuantidadeDias", {"030", "00"}, "3753");
  caso("dias with reason", "CriticaQuantidadeDias", {"030", "10"}, "0000");
  // Three reasons then days: any reason with zero or blank days gives 3644.
  caso("dias afast none", "CriticaDiasAfastamento", {"00", "00", "00", "000"}, "0000");
  caso("dias afast first no days", "CriticaDiasAfastamento", {"10", "00", "00", "000"}, "3644");
  caso("dias afast second blank days", "CriticaDiasAfastamento", {"00", "20", "00", ""}, "3644");
  caso("dias afast with days", "CriticaDiasAfastamento", {"10", "", "", "030"}, "0000");
  // A second leave without a first gives 3748 and a third missing an earlier one 3749; blank
  // counts as 00.
  caso("seq all three", "CriticaSequenciaAfastamentos", {"10", "20", "30"}, "0000");
  caso("seq third without second", "CriticaSequenciaAfastamentos", {"10", "00", "30"}, "3749");
  caso("seq third without first", "CriticaSequenciaAfastamentos", {"00", "20", "30"}, "3749");
  caso("seq second without first", "CriticaSequenciaAfastamentos", {"00", "20", "00"}, "3748");
  caso("seq first only", "CriticaSequenciaAfastamentos", {"10", "", ""}, "0000");
}

// As in the identification checks, no application object is created.
QTEST_APPLESS_MAIN(TstLink)
#include "tst_link.moc"
