// Critics of the responsible record and of an establishment's identification, address and
// contact fields, with the shared text, date and e-mail helpers they stand on.
#include "referencefixture.h"
#include "validation/helpers.h"

#include <QTest>

using namespace paveno::validation;
using paveno::testing::critica;

// QTest runs each test slot once per row its _data twin adds, and QFETCH reads that row's columns
// by the names given to addColumn, so name and type must agree in both halves.
class TstIdentification : public QObject {
  Q_OBJECT
 private slots:
  void textPredicates_data();
  void textPredicates();
  void dates_data();
  void dates();
  void email_data();
  void email();
  void critics_data();
  void critics();
};

// Each row sets the answers of four predicates on one input; the empty string passes all three
// yes/no tests and counts zero words.
void TstIdentification::textPredicates_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("imprimivel");
  QTest::addColumn<bool>("letras");
  QTest::addColumn<bool>("semRepeticao");
  QTest::addColumn<int>("palavras");
  QTest::newRow("empty") << "" << true << true << true << 0;
  // Blanks alone are printable but not letters, and they count no words; leading, trailing and
  // doubled blanks add none either, so " MARIA  DA SILVA " counts 3.
  QTest::newRow("blanks") << "   " << true << false << true << 0;
  QTest::newRow("one word") << "Maria" << true << true << true << 1;
  QTest::newRow("double blanks count once") << " MARIA  DA SILVA " << true << false << true << 3;
  // Three equal characters in a row pass SemRepeticao and four fail, letters and digits alike, yet
  // the four blanks inside "A    B" pass.
  QTest::newRow("three equal") << "AAA" << true << true << true << 1;
  QTest::newRow("four equal") << "XAAAAX" << true << true << false << 1;
  QTest::newRow("four digits") << "1111" << true << false << false << 1;
  QTest::newRow("four blanks") << "A    B" << true << false << true << 2;
  // The tilde is printable, while a double quote, an apostrophe, an accented letter or a tab each
  // makes TextoImprimivel false.
  QTest::newRow("tilde is printable") << "A~B" << true << false << true << 1;
  QTest::newRow("double quote") << "A\"B" << false << false << true << 1;
  QTest::newRow("apostrophe") << "D'AVILA" << false << false << true << 1;
  QTest::newRow("accented") << "JOSÉ" << false << false << true << 1;
  QTest::newRow("tab") << "A\tB" << false << false << true << 1;
}

// QCOMPARE returns from the slot at the first mismatch, so a failing row reports only the earliest
// predicate that disagrees.
void TstIdentification::textPredicates() {
  QFETCH(QString, valor);
  QFETCH(bool, imprimivel);
  QFETCH(bool, letras);
  QFETCH(bool, semRepeticao);
  QFETCH(int, palavras);
  QCOMPARE(TextoImprimivel(valor), imprimivel);
  QCOMPARE(SoLetras(valor), letras);
  QCOMPARE(SemRepeticao(valor), semRepeticao);
  QCOMPARE(ContaPalavras(valor), palavras);
}

// Rows give day, month and four-digit year as eight digits. 2008 and 2000 allow 29 February, 2009
// does not, and neither does 1900, divisible by 100 but not by 400.
void TstIdentification::dates_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("valida");
  QTest::newRow("leap day 2008") << "29022008" << true;
  QTest::newRow("leap day 2000") << "29022000" << true;
  QTest::newRow("no leap day 2009") << "29022009" << false;
  QTest::newRow("no leap day 1900") << "29021900" << false;
  // The day limit depends on the month, as 31 April fails where 31 December passes, and day 00,
  // month 13 and year 0000 each fail on their own.
  QTest::newRow("31 April") << "31042008" << false;
  QTest::newRow("31 December") << "31122008" << true;
  QTest::newRow("day 00") << "00012008" << false;
  QTest::newRow("month 13") << "01132008" << false;
  QTest::newRow("year 0000") << "01010000" << false;
  // Nothing is trimmed or reformatted first: seven digits, one trailing blank or the slashed
  // "01/01/08" each fail.
  QTest::newRow("seven digits") << "0101200" << false;
  QTest::newRow("trailing blank") << "01012008 " << false;
  QTest::newRow("slashes") << "01/01/08" << false;
}

void TstIdentification::dates() {
  QFETCH(QString, valor);
  QFETCH(bool, valida);
  QCOMPARE(DataValida(valor), valida);
}

// Letters, digits, dots, underscores and hyphens may appear; a blank or a plus sign anywhere makes
// the address fail.
void TstIdentification::email_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("valido");
  QTest::newRow("plain") << "joao.silva@empresa.com.br" << true;
  QTest::newRow("hyphen before domain dot") << "a_b-c@meu-dominio.com" << true;
  // One at sign with text on both sides is required, and a second one fails; a trailing dot fails,
  // as does a leading dot, underscore or hyphen.
  QTest::newRow("no at sign") << "joao.empresa.com" << false;
  QTest::newRow("at sign first") << "@empresa.com" << false;
  QTest::newRow("ends with at") << "joao@" << false;
  QTest::newRow("ends with dot") << "joao@empresa.com." << false;
  QTest::newRow("starts with dot") << ".joao@empresa.com" << false;
  QTest::newRow("starts with underscore") << "_joao@empresa.com" << false;
  QTest::newRow("starts with hyphen") << "-joao@empresa.com" << false;
  // The domain needs a dot but may not start with one, and two dots in a row fail on either side
  // of the at sign.
  QTest::newRow("domain without dot") << "joao@empresa" << false;
  QTest::newRow("domain starts with dot") << "joao@.empresa.com" << false;
  QTest::newRow("double dot in domain") << "joao@empresa..com" << false;
  QTest::newRow("double dot before at") << "joao..silva@empresa.com" << false;
  QTest::newRow("second at sign") << "joao@silva@empresa.com" << false;
  // A hyphen may sit in the domain before its dot, as in "meu-dominio.com", but not after it,
  // where an underscore fails too.
  QTest::newRow("hyphen after domain dot") << "joao@empresa.com-br" << false;
  QTest::newRow("underscore after domain dot") << "joao@empresa.com_br" << false;
  // A dot or hyphen just before the at sign fails, as does a hyphen or underscore just after it.
  QTest::newRow("dot before at") << "joao.@empresa.com" << false;
  QTest::newRow("hyphen before at") << "joao-@empresa.com" << false;
  QTest::newRow("hyphen after at") << "joao@-empresa.com" << false;
  QTest::newRow("underscore after at") << "joao@_empresa.com" << false;
  QTest::newRow("blank") << "joao silva@empresa.com" << false;
  QTest::newRow("plus sign") << "joao+x@empresa.com" << false;
}

void TstIdentification::email() {
  QFETCH(QString, valor);
  QFETCH(bool, valido);
  QCOMPARE(EmailValido(valor), valido);
}

// Each row names a critic, its string arguments and the exact text critica must return; rows
// labelled ok expect "0000", and one code often covers several different faults.
void TstIdentification::critics_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("esperado");
  auto caso = [](const char* linha, const char* nome, const QStringList& args, const char* cod) {
    QTest::newRow(linha) << QString::fromLatin1(nome) << args << QString::fromLatin1(cod);
  };

  // Width checks: "X" only for too many digits.
  caso("numerico letters", "CriticaNumerico", {"12a", "3"}, "0040");
  caso("numerico long", "CriticaNumerico", {"1234", "3"}, "X");
  caso("numerico short", "CriticaNumerico", {"12", "3"}, "0040");
  caso("numerico empty", "CriticaNumerico", {"", "3"}, "0040");
  caso("numerico trimmed", "CriticaNumerico", {" 123 ", "3"}, "0000");
  // CriticaNumericoCurto gives the short value its own code, 3648 where CriticaNumerico gives
  // 0040.
  caso("curto short", "CriticaNumericoCurto", {"12", "3"}, "3648");
  caso("curto long", "CriticaNumericoCurto", {"1234", "3"}, "X");
  // CriticaSoDigitos has no width, trims " 12 " and gives 0030 for a letter.
  caso("so digitos", "CriticaSoDigitos", {" 12 "}, "0000");
  caso("so digitos letter", "CriticaSoDigitos", {"1a"}, "0030");
  // CriticaTexto trims too, so " AB " has two characters and gives 0010; an accented letter gives
  // 0020.
  caso("texto two chars", "CriticaTexto", {" AB "}, "0010");
  caso("texto three chars", "CriticaTexto", {"ABC"}, "0000");
  caso("texto accented", "CriticaTexto", {"JOSÉ"}, "0020");

  // Inscriptions.
  caso("inscricao empty", "CriticaInscricao", {""}, "0055");
  caso("inscricao 13 digits", "CriticaInscricao", {"0000000000019"}, "0040");
  caso("inscricao 15 digits", "CriticaInscricao", {"000000000001910"}, "X");
  caso("inscricao cnpj", "CriticaInscricao", {"00000000000191"}, "0051");
  caso("inscricao both", "CriticaInscricao", {"00664437000120"}, "0050");
  caso("inscricao cei", "CriticaInscricao", {"00139991508562"}, "0052");
  caso("inscricao neither", "CriticaInscricao", {"00000000000192"}, "0053");
  // The second argument is the type. Empty and all zeros both give 0055, and punctuation is not
  // stripped: "111.444.777-35" gives 0040.
  caso("resp empty", "CriticaInscricaoResponsavel", {"", "11"}, "0055");
  caso("resp zeros", "CriticaInscricaoResponsavel", {"00000000000000", "11"}, "0055");
  caso("resp punctuation", "CriticaInscricaoResponsavel", {"111.444.777-35", "11"}, "0040");
  // Under type 11 the same CPF gives 0056 both as 11 digits and zero-padded to 14; a wrong last
  // digit or one digit fewer gives 0054.
  caso("resp cpf whole", "CriticaInscricaoResponsavel", {"11144477735", "11"}, "0056");
  caso("resp cpf in 14", "CriticaInscricaoResponsavel", {"00011144477735", "11"}, "0056");
  caso("resp cpf wrong", "CriticaInscricaoResponsavel", {"00011144477736", "11"}, "0054");
  caso("resp cpf too short", "CriticaInscricaoResponsavel", {"0001114447773", "11"}, "0054");
  // Under type 14 a number fitting both classes gives 0049 rather than 0050, and the CPF taken
  // under type 11 gives 0054.
  caso("resp both", "CriticaInscricaoResponsavel", {"00664437000120", "14"}, "0049");
  caso("resp cnpj", "CriticaInscricaoResponsavel", {"00000000000191", "14"}, "0051");
  caso("resp cei", "CriticaInscricaoResponsavel", {"00139991508562", "14"}, "0052");
  caso("resp neither", "CriticaInscricaoResponsavel", {"11144477735", "14"}, "0054");
  // The type is trimmed, so a blank gives 0132; two characters give X, a letter 0040, types 1 and
  // 3 pass and type 4 gives 0130.
  caso("tipo empty", "CriticaTipoInscricao", {" "}, "0132");
  caso("tipo long", "CriticaTipoInscricao", {"13"}, "X");
  caso("tipo letter", "CriticaTipoInscricao", {"a"}, "0040");
  caso("tipo cnpj", "CriticaTipoInscricao", {"1"}, "0000");
  caso("tipo cei", "CriticaTipoInscricao", {"3"}, "0000");
  caso("tipo cpf refused", "CriticaTipoInscricao", {"4"}, "0130");
  // The responsible's type list differs: 4 passes, 2 gives 0129 and empty gives 0128.
  caso("tipo resp empty", "CriticaTipoInscricaoResponsavel", {""}, "0128");
  caso("tipo resp letter", "CriticaTipoInscricaoResponsavel", {"x"}, "0040");
  caso("tipo resp cpf", "CriticaTipoInscricaoResponsavel", {"4"}, "0000");
  caso("tipo resp 2", "CriticaTipoInscricaoResponsavel", {"2"}, "0129");
  // Among these rows number and type are cross-checked for types 1 and 3: type 0, type 4 or an
  // empty number pass, a cei number under 1 gives 0134 and a cnpj number under 3 gives 0135.
  caso("insc tipo no type", "CriticaInscricaoTipo", {"00000000000191", "0"}, "0000");
  caso("insc tipo empty", "CriticaInscricaoTipo", {"", "1"}, "0000");
  caso("insc tipo cnpj", "CriticaInscricaoTipo", {"00000000000191", "1"}, "0000");
  caso("insc tipo cei as cnpj", "CriticaInscricaoTipo", {"00139991508562", "1"}, "0134");
  caso("insc tipo cei", "CriticaInscricaoTipo", {"00139991508562", "3"}, "0000");
  caso("insc tipo cnpj as cei", "CriticaInscricaoTipo", {"00000000000191", "3"}, "0135");
  caso("insc tipo other", "CriticaInscricaoTipo", {"123", "4"}, "0000");
  // The responsible's cross-check uses 0131 for every mismatch shown, including a CPF with a wrong
  // digit under type 4, and passes all zeros under type 1.
  caso("insc tipo resp cpf", "CriticaInscricaoTipoResponsavel", {"11144477735", "4"}, "0000");
  caso("insc tipo resp bad cpf", "CriticaInscricaoTipoResponsavel", {"11144477736", "4"}, "0131");
  caso("insc tipo resp cei as cnpj", "CriticaInscricaoTipoResponsavel", {"00139991508562", "1"}, "0131");
  caso("insc tipo resp cnpj as cei", "CriticaInscricaoTipoResponsavel", {"00000000000191", "3"}, "0131");
  caso("insc tipo resp zeros", "CriticaInscricaoTipoResponsavel", {"00000000000000", "1"}, "0000");

  // Prefix and company name.
  caso("prefixo empty", "CriticaPrefixo", {""}, "0061");
  caso("prefixo lower first", "CriticaPrefixo", {"a1"}, "0060");
  caso("prefixo lower second", "CriticaPrefixo", {"1a"}, "0060");
  caso("prefixo one char", "CriticaPrefixo", {"1"}, "0062");
  caso("prefixo digits", "CriticaPrefixo", {"01"}, "0000");
  caso("prefixo letter digit", "CriticaPrefixo", {"A9"}, "0000");
  caso("prefixo three", "CriticaPrefixo", {"ABC"}, "X");
  // A blank name gives 0110 after trimming, and "filial" or "Matriz" give 0111 in any letter case;
  // with no inscription any other printable name of three or more characters passes.
  caso("razao empty", "CriticaRazaoSocial", {" "}, "0110");
  caso("razao two chars", "CriticaRazaoSocial", {"AB"}, "0010");
  caso("razao apostrophe", "CriticaRazaoSocial", {"D'AVILA LTDA"}, "0020");
  caso("razao filial", "CriticaRazaoSocial", {"filial"}, "0111");
  caso("razao matriz", "CriticaRazaoSocial", {"Matriz"}, "0111");
  caso("razao no cnpj", "CriticaRazaoSocial", {"ACME LTDA"}, "0000");
  // With an inscription tied to a name, a different or shortened name gives 3727 while the tied
  // name passes whatever its letter case, even at exactly 14 characters; an inscription with
  // nothing tied accepts any name.
  caso("razao bank right", "CriticaRazaoSocial", {"banco do brasil sa", "00000000000191"}, "0000");
  caso("razao bank wrong", "CriticaRazaoSocial", {"AGENCIA CENTRO", "00000000000191"}, "3727");
  caso("razao bank cut short", "CriticaRazaoSocial", {"BANCO DO BRASI", "00000000000191"}, "3727");
  caso("razao 14-char text", "CriticaRazaoSocial", {"BANCO BRADESCO", "60746948000112"}, "0000");
  caso("razao town hall", "CriticaRazaoSocial", {"PREFEITURA MUNICIPAL", "55356653000108"}, "0000");
  caso("razao town council", "CriticaRazaoSocial", {"CAMARA MUNICIPAL", "55356653000108"}, "3727");
  caso("razao other root", "CriticaRazaoSocial", {"CAMARA MUNICIPAL", "11222333000181"}, "0000");

  // Address.
  caso("logradouro empty", "CriticaLogradouro", {""}, "0120");
  caso("logradouro repeated", "CriticaLogradouro", {"RUAAAA X"}, "3100");
  caso("logradouro short", "CriticaLogradouro", {"RU"}, "0010");
  caso("logradouro accented", "CriticaLogradouro", {"RUA DA ÁGUA"}, "0020");
  caso("logradouro ok", "CriticaLogradouro", {"RUA DAS FLORES"}, "0000");
  // The number has a fixed width of six digits, so 123 must be sent as "000123"; seven digits give
  // X.
  caso("numero ok", "CriticaNumeroEndereco", {"000123"}, "0000");
  caso("numero short", "CriticaNumeroEndereco", {"123"}, "0040");
  caso("numero long", "CriticaNumeroEndereco", {"1234567"}, "X");
  // The complement is optional and trimmed, but a present one must be printable and free of
  // four-in-a-row runs.
  caso("complemento empty", "CriticaComplemento", {"  "}, "0000");
  caso("complemento quote", "CriticaComplemento", {"APTO 'A'"}, "0020");
  caso("complemento repeated", "CriticaComplemento", {"BLOCO AAAA"}, "3100");
  caso("complemento ok", "CriticaComplemento", {"AP 12"}, "0000");
  // Zeros or empty count as no number, and 0120 needs the complement blank as well; either part
  // alone is enough to pass.
  caso("num compl none", "CriticaNumeroComplemento", {"000000", ""}, "0120");
  caso("num compl empty", "CriticaNumeroComplemento", {"", " "}, "0120");
  caso("num compl complement", "CriticaNumeroComplemento", {"000000", "FUNDOS"}, "0000");
  caso("num compl number", "CriticaNumeroComplemento", {"000012", ""}, "0000");
  // The district may be empty; a present one under three characters gives 0010.
  caso("bairro empty", "CriticaBairro", {""}, "0000");
  caso("bairro short", "CriticaBairro", {"BE"}, "0010");
  caso("bairro ok", "CriticaBairro", {"CENTRO"}, "0000");
  // Eight zeros count as empty and give 0081, a nonzero CEP starting 00 gives 0080 and seven
  // digits give 0040.
  caso("cep empty", "CriticaCep", {""}, "0081");
  caso("cep seven", "CriticaCep", {"1234567"}, "0040");
  caso("cep zeros", "CriticaCep", {"00000000"}, "0081");
  caso("cep starts 00", "CriticaCep", {"00123456"}, "0080");
  caso("cep ok", "CriticaCep", {"01310100"}, "0000");

  // Municipality and state.
  caso("munic empty", "CriticaMunicipio", {""}, "0092");
  caso("munic six", "CriticaMunicipio", {"355030"}, "0040");
  caso("munic zeros", "CriticaMunicipio", {"0000000"}, "0092");
  caso("munic unknown", "CriticaMunicipio", {"3550309"}, "0090");
  caso("munic known", "CriticaMunicipio", {"3550308"}, "0000");
  caso("munic trabalho unknown", "CriticaMunicipioTrabalho", {"3550309"}, "0090");
  // The name is compared with the one held for the code: "SANTOS" gives 3666 under 3550308 but
  // passes under the unknown 9999999, and the accented spelling gives 0020.
  caso("nome munic empty", "CriticaNomeMunicipio", {"", "3550308"}, "0093");
  caso("nome munic short", "CriticaNomeMunicipio", {"SP", "3550308"}, "0010");
  caso("nome munic accented", "CriticaNomeMunicipio", {"SÃO PAULO", "3550308"}, "0020");
  caso("nome munic same", "CriticaNomeMunicipio", {"SAO PAULO", "3550308"}, "0000");
  caso("nome munic other", "CriticaNomeMunicipio", {"SANTOS", "3550308"}, "3666");
  caso("nome munic unknown code", "CriticaNomeMunicipio", {"SANTOS", "9999999"}, "0000");
  // Letter case is ignored, so "mg" passes; "00" counts as empty and gives 0101, and "XX" gives
  // 0100.
  caso("uf empty", "CriticaUf", {""}, "0101");
  caso("uf zeros", "CriticaUf", {"00"}, "0101");
  caso("uf unknown", "CriticaUf", {"XX"}, "0100");
  caso("uf known", "CriticaUf", {"SP"}, "0000");
  caso("uf lower case", "CriticaUf", {"mg"}, "0000");
  // 0091 needs a code and a state both given and the code's state differing; either one empty, or
  // the pair labelled absent from the table, passes.
  caso("munic uf empty code", "CriticaMunicipioUf", {"", "SP"}, "0000");
  caso("munic uf empty uf", "CriticaMunicipioUf", {"3550308", ""}, "0000");
  caso("munic uf state absent", "CriticaMunicipioUf", {"5300108", "DF"}, "0000");
  caso("munic uf differs", "CriticaMunicipioUf", {"3550308", "MG"}, "0091");
  caso("munic uf same", "CriticaMunicipioUf", {"3550308", "SP"}, "0000");

  // CEP against municipality and state.
  caso("cep munic empty cep", "CriticaCepMunicipio", {"", "3550308", "1"}, "0000");
  caso("cep munic zero code", "CriticaCepMunicipio", {"01310100", "0000000", "1"}, "0000");
  caso("cep munic unknown code", "CriticaCepMunicipio", {"01310100", "3550309", "1"}, "0000");
  // For 3550308 the top of the first range, 05999999, is inclusive, the second range and the state
  // list also accept, and 20000000 fits none and gives 0082.
  caso("cep munic first range", "CriticaCepMunicipio", {"01310100", "3550308", "1"}, "0000");
  caso("cep munic first range top", "CriticaCepMunicipio", {"05999999", "3550308", "1"}, "0000");
  caso("cep munic second range", "CriticaCepMunicipio", {"08100000", "3550308", "1"}, "0000");
  caso("cep munic state list", "CriticaCepMunicipio", {"11300000", "3550308", "1"}, "0000");
  caso("cep munic no range", "CriticaCepMunicipio", {"20000000", "3550308", "1"}, "0082");
  caso("cep munic ranges missing", "CriticaCepMunicipio", {"30100000", "3106200", "1"}, "0082");
  // For 3509502, 13000123 and 13100000 pass and 20000000 gives 0082.
  caso("cep munic own cep", "CriticaCepMunicipio", {"13000123", "3509502", "1"}, "0000");
  caso("cep munic own cep other", "CriticaCepMunicipio", {"13100000", "3509502", "1"}, "0000");
  caso("cep munic own cep wrong", "CriticaCepMunicipio", {"20000000", "3509502", "1"}, "0082");
  // The mode decides for 3500105: under 1 it accepts 20000000, under 0 it gives 0082 there yet
  // accepts 17800000.
  caso("cep munic none mode 1", "CriticaCepMunicipio", {"20000000", "3500105", "1"}, "0000");
  caso("cep munic none mode 0", "CriticaCepMunicipio", {"20000000", "3500105", "0"}, "0082");
  caso("cep munic none mode 0 ok", "CriticaCepMunicipio", {"17800000", "3500105", "0"}, "0000");
  // A non-numeric CEP passes, while a numeric one that is too short, "1130", gives 0082.
  caso("faixa uf not numeric", "CriticaCepFaixaUf", {"2000000A", "3550308"}, "0000");
  // Bounds are inclusive: 11300000 and 19300999 pass and 19301000 fails; a one-value range accepts
  // 09000000 but not 09001000.
  caso("faixa uf low bound", "CriticaCepFaixaUf", {"11300000", "3550308"}, "0000");
  caso("faixa uf high bound", "CriticaCepFaixaUf", {"19300999", "3550308"}, "0000");
  caso("faixa uf above", "CriticaCepFaixaUf", {"19301000", "3550308"}, "0082");
  caso("faixa uf 09000", "CriticaCepFaixaUf", {"09000000", "3550308"}, "0000");
  caso("faixa uf 09001", "CriticaCepFaixaUf", {"09001000", "3550308"}, "0082");
  // 1100015 accepts 78939000 but not 78940000, and 1200013 refuses 69900000.
  caso("faixa uf single value", "CriticaCepFaixaUf", {"78939000", "1100015"}, "0000");
  caso("faixa uf single other", "CriticaCepFaixaUf", {"78940000", "1100015"}, "0082");
  caso("faixa uf not listed", "CriticaCepFaixaUf", {"69900000", "1200013"}, "0082");
  caso("faixa uf short cep", "CriticaCepFaixaUf", {"1130", "3550308"}, "0082");
  // Here the state comes as a two-digit code: an empty CEP, state 00 or a non-numeric CEP pass,
  // and state 53, with no rows, refuses 70100000 with the same 0083 as an out-of-range CEP.
  caso("cep uf empty", "CriticaCepUf", {"", "35"}, "0000");
  caso("cep uf no state", "CriticaCepUf", {"01310100", "00"}, "0000");
  caso("cep uf not numeric", "CriticaCepUf", {"0131010A", "35"}, "0000");
  caso("cep uf inside", "CriticaCepUf", {"01310100", "35"}, "0000");
  caso("cep uf outside", "CriticaCepUf", {"20000000", "35"}, "0083");
  caso("cep uf other state", "CriticaCepUf", {"30100000", "31"}, "0000");
  caso("cep uf state without rows", "CriticaCepUf", {"70100000", "53"}, "0083");

  // Telephone and e-mail.
  caso("ddd empty", "CriticaDdd", {""}, "3674");
  caso("ddd zeros", "CriticaDdd", {"00"}, "3674");
  caso("ddd letter", "CriticaDdd", {"1A"}, "3674");
  caso("ddd ok", "CriticaDdd", {"11"}, "0000");
  // Seven digits give 3101, while empty, zeros or a letter give 3674.
  caso("fone empty", "CriticaTelefone", {""}, "3674");
  caso("fone seven", "CriticaTelefone", {"1234567"}, "3101");
  caso("fone zeros", "CriticaTelefone", {"00000000"}, "3674");
  caso("fone letter", "CriticaTelefone", {"1234567A"}, "3674");
  caso("fone ok", "CriticaTelefone", {"32345678"}, "0000");
  // Empty and zeros both count as absent: neither given gives 3102, just one gives 3101.
  caso("ddd fone neither", "CriticaDddTelefone", {"00", "00000000"}, "3102");
  caso("ddd fone both empty", "CriticaDddTelefone", {"", ""}, "3102");
  caso("ddd fone only ddd", "CriticaDddTelefone", {"11", ""}, "3101");
  caso("ddd fone only fone", "CriticaDddTelefone", {"", "32345678"}, "3101");
  caso("ddd fone both", "CriticaDddTelefone", {"11", "32345678"}, "0000");
  // For state 35, DDDs 11 and 19 pass and 21 gives 0402; state 31 refuses 36, and state 53 takes
  // 61 but not 62. A malformed DDD or state, or the unlisted 34, passes.
  caso("ddd uf range low", "CriticaDddUf", {"11", "35"}, "0000");
  caso("ddd uf range high", "CriticaDddUf", {"19", "35"}, "0000");
  caso("ddd uf other state", "CriticaDddUf", {"21", "35"}, "0402");
  caso("ddd uf gap", "CriticaDddUf", {"36", "31"}, "0402");
  caso("ddd uf df", "CriticaDddUf", {"61", "53"}, "0000");
  caso("ddd uf df wrong", "CriticaDddUf", {"62", "53"}, "0402");
  caso("ddd uf zeros", "CriticaDddUf", {"00", "35"}, "0000");
  caso("ddd uf one digit", "CriticaDddUf", {"1", "35"}, "0000");
  caso("ddd uf letters", "CriticaDddUf", {"AB", "35"}, "0000");
  caso("ddd uf no state", "CriticaDddUf", {"21", ""}, "0000");
  caso("ddd uf state letters", "CriticaDddUf", {"21", "3A"}, "0000");
  caso("ddd uf state unlisted", "CriticaDddUf", {"21", "34"}, "0000");
  // The value is trimmed first, so a lone blank passes; an accented letter gives 0020 and "joao"
  // gives 3627.
  caso("email empty", "CriticaEmail", {" "}, "0000");
  caso("email accented", "CriticaEmail", {"joão@x.com"}, "0020");
  caso("email bad", "CriticaEmail", {"joao"}, "3627");
  caso("email ok", "CriticaEmail", {" joao@x.com "}, "0000");
  caso("uso empresa ok", "CriticaUsoEmpresa", {"LIVRE 123"}, "0000");
  caso("uso empresa accented", "CriticaUsoEmpresa", {"ÇA"}, "0020");

  // Responsible record.
  caso("nome resp empty", "CriticaNomeResponsavel", {""}, "3717");
  caso("nome resp repeated", "CriticaNomeResponsavel", {"MARIAAAA SILVA"}, "3100");
  caso("nome resp one word", "CriticaNomeResponsavel", {"MARIA"}, "3716");
  caso("nome resp accented", "CriticaNomeResponsavel", {"JOÃO SILVA"}, "0020");
  caso("nome resp ok", "CriticaNomeResponsavel", {"MARIA SILVA"}, "0000");
  // Empty gives 3718 and ten digits 0040, while zeros, equal digits or a wrong digit all share
  // 0210.
  caso("cpf resp empty", "CriticaCpfResponsavel", {""}, "3718");
  caso("cpf resp short", "CriticaCpfResponsavel", {"1114447773"}, "0040");
  caso("cpf resp zeros", "CriticaCpfResponsavel", {"00000000000"}, "0210");
  caso("cpf resp equal digits", "CriticaCpfResponsavel", {"22222222222"}, "0210");
  caso("cpf resp wrong", "CriticaCpfResponsavel", {"11144477736"}, "0210");
  caso("cpf resp ok", "CriticaCpfResponsavel", {"11144477735"}, "0000");
  // The date must lie within 2009, both ends included: zeros or the last day of 2008 give 0420,
  // 29022009 gives 0421 and 2010 gives 0423.
  caso("geracao short", "CriticaDataGeracao", {"0101200"}, "0040");
  caso("geracao zeros", "CriticaDataGeracao", {"00000000"}, "0420");
  caso("geracao not a date", "CriticaDataGeracao", {"29022009"}, "0421");
  caso("geracao base year", "CriticaDataGeracao", {"31122008"}, "0420");
  caso("geracao first day", "CriticaDataGeracao", {"01012009"}, "0000");
  caso("geracao last day", "CriticaDataGeracao", {"31122009"}, "0000");
  caso("geracao too late", "CriticaDataGeracao", {"01012010"}, "0423");
  // With flag "0" the date must be zeros, a real date giving 0411 and an empty value 0040; with
  // "1" the same 2009 window applies, giving 0410 for zeros or 2008, 0412 for an impossible date
  // and 0413 for 2010.
  caso("retif clear zeros", "CriticaDataRetificacao", {"0", "00000000"}, "0000");
  caso("retif clear date", "CriticaDataRetificacao", {"0", "15032009"}, "0411");
  caso("retif clear empty", "CriticaDataRetificacao", {"0", ""}, "0040");
  caso("retif set zeros", "CriticaDataRetificacao", {"1", "00000000"}, "0410");
  caso("retif set not a date", "CriticaDataRetificacao", {"1", "31022009"}, "0412");
  caso("retif set base year", "CriticaDataRetificacao", {"1", "31122008"}, "0410");
  caso("retif set ok", "CriticaDataRetificacao", {"1", "15032009"}, "0000");
  caso("retif set too late", "CriticaDataRetificacao", {"1", "01012010"}, "0413");
  // Twelve digits, with 0040 for fewer or a letter; zeros pass, and otherwise the receipt must
  // start with 1 then 9 and not be one repeated digit, else 3734.
  caso("recibo short", "CriticaReciboAnterior", {"12345"}, "0040");
  caso("recibo letter", "CriticaReciboAnterior", {"19999999999A"}, "0040");
  caso("recibo zeros", "CriticaReciboAnterior", {"000000000000"}, "0000");
  caso("recibo first zero", "CriticaReciboAnterior", {"091234567890"}, "3734");
  caso("recibo second not 9", "CriticaReciboAnterior", {"181234567890"}, "3734");
  caso("recibo equal digits", "CriticaReciboAnterior", {"999999999999"}, "3734");
  caso("recibo ok", "CriticaReciboAnterior", {"191234567890"}, "0000");
  // Flag "2" allows only an empty or zero receipt, else 3735; flag "1" requires one, giving 3739
  // for empty but 3734 for zeros.
  caso("recibo retif no, none", "CriticaReciboRetificacao", {"", "2"}, "0000");
  caso("recibo retif no, zeros", "CriticaReciboRetificacao", {"000000000000", "2"}, "0000");
  caso("recibo retif no, given", "CriticaReciboRetificacao", {"191234567890", "2"}, "3735");
  caso("recibo retif yes, given", "CriticaReciboRetificacao", {"191234567890", "1"}, "0000");
  caso("recibo retif yes, empty", "CriticaReciboRetificacao", {"", "1"}, "3739");
  caso("recibo retif yes, zeros", "CriticaReciboRetificacao", {"000000000000", "1"}, "3734");
}

// The QString result is compared whole, so "X" and each four-digit code must match exactly.
void TstIdentification::critics() {
  QFETCH(QString, nome);
  QFETCH(QStringList, args);
  QFETCH(QString, esperado);
  QCOMPARE(critica(nome, args), esperado);
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TstIdentification)
#include "tst_identification.moc"
