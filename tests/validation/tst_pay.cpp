// Critics of an employment link's monthly pay, thirteenth salary and overtime hours, with the
// minimum wage of the base year (380,00 in January and February, 415,00 from March).
#include "referencefixture.h"
#include "validation/pay.h"

#include <QTest>

using namespace paveno::validation;
using paveno::testing::caso;
using paveno::testing::colunas;
using paveno::testing::confere;

// Runs table-driven tests of the pay checks: monthly pay against the minimum wage, the ceiling and
// the contract salary, years with no pay, thirteenth-salary instalments, and overtime hours. The
// minimumWage slot fetches each row and calls AbaixoDoMinimo and AcimaDoTeto directly with an int
// month. The other three data slots call colunas() first. Each of their rows then goes through
// caso with a row name, the check's name as a string, its positional string arguments and the
// expected result code, and the matching slot calls confere(). Amounts are nine-digit strings with
// two implied decimals, so "000038000" is 380,00.
class TstPay : public QObject {
  Q_OBJECT
 private slots:
  void minimumWage_data();
  void minimumWage();
  void monthly_data();
  void monthly() { confere(); }
  void noPay_data();
  void noPay() { confere(); }
  void thirteenthAndHours_data();
  void thirteenthAndHours() { confere(); }
};

namespace {

// CriticaRemuneracaoMinimo for a link of type 10, legal nature 2062, unless given otherwise.
QStringList minimo(const char* valor, const char* mes, const char* desligamento = "0000",
                   const char* admissao = "01012005", const char* tipoSalario = "1", const char* vinculo = "10",
                   const char* natureza = "2062") {
  // Arguments are passed in this order: amount, month, salary type, link type, legal nature,
  // termination as DDMM ("0000" for none), admission as DDMMYYYY, and the base year, which is
  // fixed at 2008. Callers that need a later default must also spell out every earlier one.
  return {valor, mes, tipoSalario, vinculo, natureza, desligamento, admissao, "2008"};
}

// CriticaRemuneracaoSalario against a contract salary of 1.000,00 without leave.
QStringList salario(const char* valor, const char* mes, const char* desligamento = "0000", const char* inicio1 = "0000",
                    const char* tipoSalario = "1", const char* vinculo = "10", const char* admissao = "01012005") {
  // The contract salary "000100000" is 1.000,00. inicio1 is the only leave date a row can set; the
  // five fields after it stay "0000".
  return {valor,  mes,    tipoSalario, "000100000", inicio1,      "0000",  "0000",
          "0000", "0000", "0000",      vinculo,     desligamento, admissao};
}

// CriticaSemRemuneracao with the twelve amounts given as (month, amount) pairs, the rest zero.
QStringList semRemuneracao(const char* inicio, const char* fim, const char* dias, const char* admissao,
                           const char* causa, const char* desligamento, const char* total,
                           std::initializer_list<std::pair<int, const char*>> pagos = {}) {
  // The fixed "10" is the link type, followed by leave start, leave end and leave days.
  QStringList args{"10", inicio, fim, dias};
  QStringList meses(12, QStringLiteral("000000000"));
  // Each month must be 1 to 12, because it indexes meses at month minus one; {{6, "100000"}} fills
  // meses[5]. If a month is given twice, the later pair wins.
  for (const auto& [mes, valor] : pagos) meses[mes - 1] = QString::fromLatin1(valor);
  return args + meses + QStringList{admissao, causa, desligamento, total};
}

}  // namespace

void TstPay::minimumWage_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<int>("mes");
  QTest::addColumn<bool>("abaixo");
  QTest::addColumn<bool>("acima");
  // The minimum is 380,00 through February and 415,00 from March, so one centavo under it sets
  // abaixo.
  QTest::newRow("February below") << "000037999" << 2 << true << false;
  QTest::newRow("February minimum") << "000038000" << 2 << false << false;
  QTest::newRow("March below") << "000041499" << 3 << true << false;
  QTest::newRow("March minimum") << "000041500" << 3 << false << false;
  // The ceiling is 150 times that month's minimum: 57.000,00 in January and February, 62.250,00
  // from March. Reaching it exactly already sets acima.
  QTest::newRow("January ceiling") << "005700000" << 1 << false << true;
  QTest::newRow("February under ceiling") << "005699999" << 2 << false << false;
  QTest::newRow("March ceiling") << "006225000" << 3 << false << true;
  QTest::newRow("December under ceiling") << "006224999" << 12 << false << false;
  // Months outside 1 to 12 set neither flag, even for the smallest and largest nine-digit amounts.
  QTest::newRow("month 0") << "000000001" << 0 << false << false;
  QTest::newRow("month 13") << "999999999" << 13 << false << false;
}

void TstPay::minimumWage() {
  QFETCH(QString, valor);
  QFETCH(int, mes);
  QFETCH(bool, abaixo);
  QFETCH(bool, acima);
  QCOMPARE(AbaixoDoMinimo(valor, mes), abaixo);
  QCOMPARE(AcimaDoTeto(valor, mes), acima);
}

void TstPay::monthly_data() {
  colunas();
  const char* M = "CriticaRemuneracaoMinimo";
  // Format comes first: an empty amount gives 0315, a four-character one gives 0040, and the
  // ten-digit one expects the result "X".
  caso("min empty", M, minimo("", "01"), "0315");
  caso("min short", M, minimo("1234", "01"), "0040");
  caso("min long", M, minimo("0000379990", "01"), "X");
  caso("min zero", M, minimo("000000000", "01"), "0000");
  caso("min February below", M, minimo("000037999", "02"), "0312");
  caso("min February minimum", M, minimo("000038000", "02"), "0000");
  caso("min March below", M, minimo("000041499", "03"), "0312");
  // Link types 30 and "AB" and legal nature 1015 all waive the below-minimum code 0312.
  caso("min statutory", M, minimo("000037999", "02", "0000", "01012005", "1", "30"), "0000");
  caso("min odd link type", M, minimo("000037999", "02", "0000", "01012005", "1", "AB"), "0000");
  caso("min exempt nature", M, minimo("000037999", "02", "0000", "01012005", "1", "10", "1015"), "0000");
  // Salary type 2 waives the minimum, but the 0313 ceiling check still applies to it.
  caso("min hourly below", M, minimo("000037999", "02", "0000", "01012005", "2"), "0000");
  caso("min hourly ceiling", M, minimo("006225000", "03", "0000", "01012005", "2"), "0313");
  caso("min ceiling", M, minimo("006225000", "03"), "0313");
  // With link type 31, the ceiling is waived even for salary type 2.
  caso("min ceiling statutory", M, minimo("006225000", "03", "0000", "01012005", "2", "31"), "0000");
  // Termination on 15 March exempts March from both checks, while February is still checked
  // against the minimum.
  caso("min termination month", M, minimo("000037999", "03", "1503"), "0000");
  caso("min before termination", M, minimo("000037999", "02", "1503"), "0312");
  caso("min termination month ceiling", M, minimo("006225000", "03", "1503"), "0000");
  // A March 2008 admission exempts that month from the minimum but not from the ceiling, and April
  // is checked again.
  caso("min admission month", M, minimo("000010000", "03", "0000", "15032008"), "0000");
  caso("min admission month ceiling", M, minimo("006225000", "03", "0000", "15032008"), "0313");
  caso("min after admission", M, minimo("000010000", "04", "0000", "15032008"), "0312");
  // With a 2008 admission, the termination month still waives the minimum but no longer waives the
  // ceiling, unlike the 2005 admission above.
  caso("min admitted, termination month", M, minimo("000010000", "06", "1006", "15032008"), "0000");
  caso("min admitted, termination ceiling", M, minimo("006225000", "06", "1006", "15032008"), "0313");

  const char* S = "CriticaRemuneracaoSalario";
  // 70% of the 1.000,00 contract salary is 700,00, so 699,99 gives 3728 and exactly 700,00 passes.
  // A zero amount is not flagged.
  caso("sal one centavo under 70%", S, salario("000069999", "05"), "3728");
  caso("sal exactly 70%", S, salario("000070000", "05"), "0000");
  caso("sal zero amount", S, salario("000000000", "05"), "0000");
  // Leave starting 10 May exempts May. Leave starting in June does not.
  caso("sal leave starts", S, salario("000010000", "05", "0000", "1005"), "0000");
  caso("sal leave in other month", S, salario("000010000", "05", "0000", "1006"), "3728");
  // Termination on 15 August leaves May checked, while August and later months pass.
  caso("sal before termination", S, salario("000010000", "05", "1508"), "3728");
  caso("sal termination month", S, salario("000010000", "08", "1508"), "0000");
  caso("sal after termination", S, salario("000010000", "09", "1508"), "0000");
  // Salary type 2, link type 95, a blank admission and a non-numeric leave date each skip the
  // check. Blank leave dates are treated as no leave.
  caso("sal hourly", S, salario("000010000", "05", "0000", "0000", "2"), "0000");
  caso("sal statutory", S, salario("000010000", "05", "0000", "0000", "1", "95"), "0000");
  caso("sal no admission", S, salario("000010000", "05", "0000", "0000", "1", "10", ""), "0000");
  caso("sal junk leave date", S, salario("000010000", "05", "0000", "AB"), "0000");
  caso("sal blank leave dates", S, salario("000010000", "05", "", ""), "3728");

  // 1.000,00 against a previous month of 100,00 gives 0314. January, a blank previous amount and a
  // zero previous amount all pass.
  caso("dez vezes", "CriticaRemuneracaoDezVezes", {"000100000", "02", "000010000"}, "0314");
  caso("dez vezes January", "CriticaRemuneracaoDezVezes", {"000100000", "01", "000010000"}, "0000");
  caso("dez vezes no previous", "CriticaRemuneracaoDezVezes", {"000100000", "02", ""}, "0000");
  caso("dez vezes previous zero", "CriticaRemuneracaoDezVezes", {"000000000", "02", "000000000"}, "0000");
  caso("dez vezes almost", "CriticaRemuneracaoDezVezes", {"000100001", "02", "000010000"}, "0000");
  // A month before the admission month of the base year gives 0310. An admission in another year,
  // or month 00, passes.
  caso("rem adm before", "CriticaRemuneracaoAdmissao", {"02", "15032008", "2008"}, "0310");
  caso("rem adm month", "CriticaRemuneracaoAdmissao", {"03", "15032008", "2008"}, "0000");
  caso("rem adm other year", "CriticaRemuneracaoAdmissao", {"02", "15032007", "2008"}, "0000");
  caso("rem adm month zero", "CriticaRemuneracaoAdmissao", {"00", "15032008", "2008"}, "0000");
  // A month after the termination month (DDMM "1505" is May) gives 0311. "0000" and a
  // three-character date pass.
  caso("rem deslig after", "CriticaRemuneracaoDesligamento", {"06", "1505"}, "0311");
  caso("rem deslig month", "CriticaRemuneracaoDesligamento", {"05", "1505"}, "0000");
  caso("rem deslig none", "CriticaRemuneracaoDesligamento", {"06", "0000"}, "0000");
  caso("rem deslig short", "CriticaRemuneracaoDesligamento", {"06", "155"}, "0000");
  const char* P = "CriticaRemuneracaoAprendiz";
  // Rows with link type 55 and 2008 as the base year: born in June 1984, July is flagged, and born
  // in June 1994, May is flagged. Each birthday month passes.
  caso("aprendiz 24, after birthday month", P, {"07", "55", "15061984", "0", "2008"}, "3503");
  caso("aprendiz 24, birthday month", P, {"06", "55", "15061984", "0", "2008"}, "0000");
  caso("aprendiz 14, before birthday month", P, {"05", "55", "15061994", "", "2008"}, "3503");
  caso("aprendiz 14, birthday month", P, {"06", "55", "15061994", "", "2008"}, "0000");
  // Link type 10, a fourth field of "2", and a birth date that is 18 years back all pass.
  caso("aprendiz other link", P, {"05", "10", "15061994", "", "2008"}, "0000");
  caso("aprendiz disabled", P, {"05", "55", "15061994", "2", "2008"}, "0000");
  caso("aprendiz 18", P, {"07", "55", "15061990", "0", "2008"}, "0000");
}

void TstPay::noPay_data() {
  colunas();
  const char* S = "CriticaSemRemuneracao";
  // With no leave, no pay and no termination, the year gives 1674.
  caso("nothing", S, semRemuneracao("0000", "0000", "000", "01012005", "00", "0000", "0"), "1674");
  // Leave covering the whole year with 366 days passes. 2008 is a leap year, so 366 days spans it.
  caso("leave all year", S, semRemuneracao("0101", "3112", "366", "01012005", "00", "0000", "0"), "0000");
  // Cause 11 on the day the leave ends passes when the leave began on 1 January. A leave from May
  // leaves January to April unpaid, which gives 1674.
  caso("dismissed when leave ended", S, semRemuneracao("0101", "1506", "167", "01012005", "11", "1506", "0"), "0000");
  caso("dismissed when leave ended, months unpaid", S,
       semRemuneracao("0105", "1506", "046", "01012005", "11", "1506", "0"), "1674");
  // An admission on the leave start day passes. A leave starting one day later gives 1674.
  caso("admitted on leave", S, semRemuneracao("1503", "3112", "292", "15032008", "00", "0000", "0"), "0000");
  caso("admitted on leave, other day", S, semRemuneracao("1603", "3112", "291", "15032008", "00", "0000", "0"), "1674");
  // Cause 60 and a termination in January both pass with no pay at all.
  caso("cause without pay", S, semRemuneracao("0000", "0000", "000", "01012005", "60", "1503", "0"), "0000");
  caso("dismissed in January", S, semRemuneracao("0000", "0000", "000", "01012005", "11", "1501", "0"), "0000");
  // 366 declared days pass even with a leave start of 2 January.
  caso("366 days", S, semRemuneracao("0201", "3112", "366", "01012005", "00", "0000", "0"), "0000");
  // Only pay in a month before the leave counts: June pay alone gives 1674, February pay passes.
  caso("paid after leave only", S,
       semRemuneracao("0105", "1506", "046", "01012005", "11", "1506", "100000", {{6, "100000"}}), "1674");
  caso("paid before leave", S,
       semRemuneracao("0105", "1506", "046", "01012005", "11", "1506", "100000", {{2, "100000"}}), "0000");
  // After a February 2008 admission, March pay passes while June pay alone does not.
  caso("admitted in year, unpaid before leave", S,
       semRemuneracao("0105", "1506", "046", "10022008", "11", "1506", "100000", {{6, "100000"}}), "1674");
  caso("admitted in year, paid before leave", S,
       semRemuneracao("0105", "1506", "046", "10022008", "11", "1506", "100000", {{3, "100000"}}), "0000");
  // An admission in the leave start month passes, and so do a termination date other than the
  // leave end and a blank admission.
  caso("admitted in leave month", S,
       semRemuneracao("0105", "1506", "046", "10052008", "11", "1506", "100000", {{6, "100000"}}), "0000");
  caso("termination in other month", S,
       semRemuneracao("0105", "1506", "046", "01012005", "11", "1507", "100000", {{7, "100000"}}), "0000");
  caso("no admission", S, semRemuneracao("0105", "1506", "046", "", "11", "1506", "100000", {{6, "100000"}}), "0000");
}

void TstPay::thirteenthAndHours_data() {
  colunas();
  // The advance month must be two characters and between 00 and 12. An empty month, 13 or 99 gives
  // 0322, and one character gives 0040.
  caso("mes adiant empty", "CriticaMesAdiantamento13", {""}, "0322");
  caso("mes adiant short", "CriticaMesAdiantamento13", {"1"}, "0040");
  caso("mes adiant zeros", "CriticaMesAdiantamento13", {"00"}, "0000");
  caso("mes adiant 12", "CriticaMesAdiantamento13", {"12"}, "0000");
  caso("mes adiant 13", "CriticaMesAdiantamento13", {"13"}, "0322");
  caso("mes adiant 99", "CriticaMesAdiantamento13", {"99"}, "0322");
  // Empty amounts give 0333 for the advance and 0334 for the final instalment. A short amount
  // gives 0040 for either.
  caso("valor adiant empty", "CriticaValorAdiantamento13", {""}, "0333");
  caso("valor adiant ok", "CriticaValorAdiantamento13", {"000010000"}, "0000");
  caso("valor adiant short", "CriticaValorAdiantamento13", {"10000"}, "0040");
  caso("mes final empty", "CriticaMesParcelaFinal13", {""}, "0322");
  // The final instalment month also accepts 99, but 13 gives 0322.
  caso("mes final 99", "CriticaMesParcelaFinal13", {"99"}, "0000");
  caso("mes final 13", "CriticaMesParcelaFinal13", {"13"}, "0322");
  caso("mes final zeros", "CriticaMesParcelaFinal13", {"00"}, "0000");
  caso("valor final empty", "CriticaValorParcelaFinal13", {""}, "0334");
  caso("valor final short", "CriticaValorParcelaFinal13", {"1"}, "0040");
  // A blank month, a blank amount or a month with a letter skips the pairing checks.
  caso("adiant no month", "CriticaAdiantamento13", {"", "000010000"}, "0000");
  caso("adiant no amount", "CriticaAdiantamento13", {"05", ""}, "0000");
  caso("adiant letter", "CriticaAdiantamento13", {"0A", "000010000"}, "0000");
  caso("adiant both zero", "CriticaAdiantamento13", {"00", "000000000"}, "0000");
  // An amount without a month gives 0324, and a month without an amount gives 0330.
  caso("adiant amount without month", "CriticaAdiantamento13", {"00", "000010000"}, "0324");
  caso("adiant month without amount", "CriticaAdiantamento13", {"05", "000000000"}, "0330");
  // The ceiling is the instalment month's own: 62.250,00 in May, 57.000,00 in February, and
  // reaching it gives 0332.
  caso("adiant ceiling", "CriticaAdiantamento13", {"05", "006225000"}, "0332");
  caso("adiant February ceiling", "CriticaAdiantamento13", {"02", "005700000"}, "0332");
  caso("adiant February under", "CriticaAdiantamento13", {"02", "005699999"}, "0000");
  caso("adiant ok", "CriticaAdiantamento13", {"05", "000010000"}, "0000");
  // These mirror the advance rules with 0325 and 0331. Month 99 is held to the 62.250,00 ceiling,
  // and month 13 passes even at the largest amount.
  caso("final amount without month", "CriticaParcelaFinal13", {"00", "000010000"}, "0325");
  caso("final month without amount", "CriticaParcelaFinal13", {"12", "000000000"}, "0331");
  caso("final ceiling", "CriticaParcelaFinal13", {"12", "006225000"}, "0332");
  caso("final single ceiling", "CriticaParcelaFinal13", {"99", "006225000"}, "0332");
  caso("final single under", "CriticaParcelaFinal13", {"99", "006224999"}, "0000");
  caso("final month 13", "CriticaParcelaFinal13", {"13", "999999999"}, "0000");
  // The final month must come after the advance month, or the result is 0323. Month 99 with an
  // advance month gives 0326, but with 00 or a blank advance month it passes.
  caso("parcelas same month", "CriticaMesesParcelas13", {"11", "11"}, "0323");
  caso("parcelas final first", "CriticaMesesParcelas13", {"11", "10"}, "0323");
  caso("parcelas in order", "CriticaMesesParcelas13", {"11", "12"}, "0000");
  caso("parcelas single with advance", "CriticaMesesParcelas13", {"11", "99"}, "0326");
  caso("parcelas single alone", "CriticaMesesParcelas13", {"00", "99"}, "0000");
  caso("parcelas no advance", "CriticaMesesParcelas13", {"", "12"}, "0000");
  // An instalment month before the base-year admission month gives 0320. For the final instalment,
  // month 99 is exempt.
  caso("13 adm before", "CriticaMes13Admissao", {"02", "15032008", "2008"}, "0320");
  caso("13 adm month", "CriticaMes13Admissao", {"03", "15032008", "2008"}, "0000");
  caso("13 adm other year", "CriticaMes13Admissao", {"02", "15032007", "2008"}, "0000");
  caso("13 final adm before", "CriticaMesFinal13Admissao", {"02", "15032008", "2008"}, "0320");
  caso("13 final adm single", "CriticaMesFinal13Admissao", {"99", "15032008", "2008"}, "0000");
  // An instalment month after the termination month gives 0321. "0000" and a final month of 99
  // pass.
  caso("adiant deslig after", "CriticaMesAdiantamentoDesligamento", {"06", "1505"}, "0321");
  caso("adiant deslig month", "CriticaMesAdiantamentoDesligamento", {"05", "1505"}, "0000");
  caso("adiant deslig none", "CriticaMesAdiantamentoDesligamento", {"06", "0000"}, "0000");
  caso("final deslig after", "CriticaMesFinalDesligamento", {"06", "1505"}, "0321");
  caso("final deslig single", "CriticaMesFinalDesligamento", {"99", "1505"}, "0000");
  caso("final deslig month", "CriticaMesFinalDesligamento", {"05", "1505"}, "0000");

  // Surrounding spaces are accepted, while an empty or non-numeric value gives 0030.
  caso("horas ok", "CriticaHorasMes", {" 10 "}, "0000");
  caso("horas empty", "CriticaHorasMes", {""}, "0030");
  caso("horas letter", "CriticaHorasMes", {"1A"}, "0030");
  // 100 hours is the last count allowed without 3698.
  caso("horas 100", "CriticaHorasExcessivas", {"100"}, "0000");
  caso("horas 101", "CriticaHorasExcessivas", {"101"}, "3698");
  // Hours with a zero or blank amount give 3677. Zero hours with zero pay pass.
  caso("horas unpaid", "CriticaHorasSemRemuneracao", {"010", "000000000"}, "3677");
  caso("horas blank pay", "CriticaHorasSemRemuneracao", {"010", ""}, "3677");
  caso("horas none unpaid", "CriticaHorasSemRemuneracao", {"000", "000000000"}, "0000");
  caso("horas paid", "CriticaHorasSemRemuneracao", {"010", "000010000"}, "0000");
  const char* C = "CriticaHorasCompetencia";
  // The fields in order are pay, hours, month, a year, the admission as MMYYYY and the termination
  // month. Hours with zero pay give 3677.
  caso("comp no hours", C, {"0", "0", "1", "", "012005", "0"}, "0000");
  caso("comp unpaid", C, {"0", "10", "1", "", "012005", "0"}, "3677");
  caso("comp paid", C, {"100", "10", "1", "", "012005", "0"}, "0000");
  // A month before the March 2008 admission gives 3711 when the year is blank or 2008. With 2009
  // the row passes, or falls back to 3677 if unpaid.
  caso("comp before admission", C, {"100", "10", "2", "", "032008", "0"}, "3711");
  caso("comp before admission, closed same year", C, {"100", "10", "2", "2008", "032008", "0"}, "3711");
  caso("comp before admission, closed later", C, {"100", "10", "2", "2009", "032008", "0"}, "0000");
  caso("comp before admission unpaid, closed later", C, {"0", "10", "2", "2009", "032008", "0"}, "3677");
  caso("comp after admission unpaid", C, {"0", "10", "4", "", "032008", "0"}, "3677");
  // A month after termination month 6 gives 3710. The termination month itself passes even when
  // unpaid.
  caso("comp after termination", C, {"0", "10", "7", "", "012005", "6"}, "3710");
  caso("comp termination month", C, {"0", "10", "6", "", "012005", "6"}, "0000");
}

// The tests run without an application object; only QObject slots are used.
QTEST_APPLESS_MAIN(TstPay)
#include "tst_pay.moc"
