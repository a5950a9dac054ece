// Critics of an establishment's attributes (activity, legal nature, size, closing, PAT) and of
// the union entities and centralising establishment, at establishment and link level.
#include "referencefixture.h"

#include <QTest>

using paveno::testing::caso;
using paveno::testing::colunas;
using paveno::testing::confere;

// A single data-driven slot. Each row names a critic, its arguments and the code expected from
// running it against the fixture reference set.
class TstEstablishment : public QObject {
  Q_OBJECT
 private slots:
  void critics_data();
  void critics();
};

void TstEstablishment::critics_data() {
  colunas();
  // This is the one CNPJ listed in both tbEmpreg and tbTrab of the fixture. It serves as the
  // establishment's own CNPJ and as a listed entity, and 11222333000262 shares its eight-digit
  // root.
  const QString proprio = QStringLiteral("11222333000181");

  // Activity and legal nature.
  caso("cnae empty", "CriticaCnae", {""}, "0360");
  caso("cnae six", "CriticaCnae", {"841160"}, "0040");
  caso("cnae zeros", "CriticaCnae", {"0000000"}, "0360");
  caso("cnae unknown", "CriticaCnae", {"9999999"}, "0361");
  caso("cnae known", "CriticaCnae", {"8411600"}, "0000");
  caso("natureza empty", "CriticaNaturezaJuridica", {""}, "0370");
  // A five-digit legal nature answers "X" rather than a four-digit code. 9999 is absent from
  // tb8NATJU, while 2062 is listed.
  caso("natureza five", "CriticaNaturezaJuridica", {"20621"}, "X");
  caso("natureza zeros", "CriticaNaturezaJuridica", {"0000"}, "0370");
  caso("natureza unknown", "CriticaNaturezaJuridica", {"9999"}, "0371");
  caso("natureza known", "CriticaNaturezaJuridica", {"2062"}, "0000");
  // Case is ignored. A name starting "PREFEITURA", or exactly "PREF" or "pref.", is refused with
  // nature 2062, and "Prefeitura de X" passes with 1031. "PREF. MUNICIPAL" and "PREFEITO" pass
  // with 2062, so the abbreviation only counts as the whole name.
  caso("prefeitura wrong nature", "CriticaNaturezaPrefeitura", {"2062", "PREFEITURA DE X"}, "0372");
  caso("prefeitura right nature", "CriticaNaturezaPrefeitura", {"1031", "Prefeitura de X"}, "0000");
  caso("pref whole name", "CriticaNaturezaPrefeitura", {"2062", "PREF"}, "0372");
  caso("pref. whole name", "CriticaNaturezaPrefeitura", {"2062", "pref."}, "0372");
  caso("pref. with more", "CriticaNaturezaPrefeitura", {"2062", "PREF. MUNICIPAL"}, "0000");
  caso("prefeito", "CriticaNaturezaPrefeitura", {"2062", "PREFEITO"}, "0000");
  // Names starting CONDOMINIO or EDIFICIO, in any case, pass with 8112500 and are refused with
  // 4711301. PREFEITURA passes with 8411600 and is refused with 8513900, and other names are not
  // checked against the CNAE.
  caso("condominio right cnae", "CriticaCnaeRazaoSocial", {"8112500", "Condominio Azul"}, "0000");
  caso("condominio wrong cnae", "CriticaCnaeRazaoSocial", {"4711301", "CONDOMINIO AZUL"}, "0362");
  caso("edificio wrong cnae", "CriticaCnaeRazaoSocial", {"4711301", "edificio x"}, "0362");
  caso("prefeitura cnae 84", "CriticaCnaeRazaoSocial", {"8411600", "PREFEITURA DE X"}, "0000");
  caso("prefeitura cnae 85", "CriticaCnaeRazaoSocial", {"8513900", "PREFEITURA DE X"}, "0363");
  caso("other name", "CriticaCnaeRazaoSocial", {"4711301", "ACME"}, "0000");

  // Indicators.
  caso("porte 3", "CriticaPorte", {"3"}, "0000");
  // Size 4 and an empty size share one code.
  caso("porte 4", "CriticaPorte", {"4"}, "3124");
  caso("porte empty", "CriticaPorte", {""}, "3124");
  caso("simples 2", "CriticaOptanteSimples", {"2"}, "0000");
  caso("simples 0", "CriticaOptanteSimples", {"0"}, "3604");
  // Only the pair optant 1 and size 3 is refused.
  caso("simples porte 3 optant", "CriticaSimplesPorte", {"1", "3"}, "3125");
  caso("simples porte 3 not", "CriticaSimplesPorte", {"2", "3"}, "0000");
  caso("simples porte 2", "CriticaSimplesPorte", {"1", "2"}, "0000");
  caso("atividade 1", "CriticaAtividadeAnoBase", {"1"}, "0000");
  caso("atividade 3", "CriticaAtividadeAnoBase", {"3"}, "3668");
  // A single blank, a single digit and month 13 each get a different code, and month 00 is
  // accepted alongside 12.
  caso("mes base empty", "CriticaMesDataBase", {" "}, "0030");
  caso("mes base one digit", "CriticaMesDataBase", {"1"}, "0040");
  caso("mes base 13", "CriticaMesDataBase", {"13"}, "0071");
  caso("mes base 00", "CriticaMesDataBase", {"00"}, "0000");
  caso("mes base 12", "CriticaMesDataBase", {"12"}, "0000");
  // An empty value and 2 share a code, while a letter gets a different one, so a non-digit is told
  // apart from an out-of-range digit.
  caso("negativa empty", "CriticaVetuNegativa", {""}, "0140");
  caso("negativa 2", "CriticaVetuNegativa", {"2"}, "0140");
  caso("negativa letter", "CriticaVetuNegativa", {"a"}, "0040");
  caso("negativa 0", "CriticaVetuNegativa", {"0"}, "0000");
  caso("negativa 1", "CriticaVetuNegativa", {"1"}, "0000");
  // Month 00 is refused only when the flag is 0.
  caso("base negativa zero month", "CriticaDataBaseNegativa", {"00", "0"}, "0070");
  caso("base negativa flag 1", "CriticaDataBaseNegativa", {"00", "1"}, "0000");
  caso("base negativa month", "CriticaDataBaseNegativa", {"05", "0"}, "0000");

  // Negative declaration and linked CEI.
  caso("neg insc not negative", "CriticaNegativaInscricao", {"0", "3", ""}, "0000");
  caso("neg insc cei", "CriticaNegativaInscricao", {"1", "3", "000000000000"}, "0133");
  caso("neg insc linked cei", "CriticaNegativaInscricao", {"1", "1", "139991508562"}, "0133");
  caso("neg insc no linked", "CriticaNegativaInscricao", {"1", "1", "000000000000"}, "0000");
  caso("neg insc blank linked", "CriticaNegativaInscricao", {"1", "1", ""}, "0000");
  // An empty value is refused but 14 zeros are accepted. A 13-character value gets a different
  // code from a wrong check digit.
  caso("cei vinc empty", "CriticaCeiVinculado", {""}, "0431");
  caso("cei vinc valid", "CriticaCeiVinculado", {"00139991508562"}, "0000");
  caso("cei vinc zeros", "CriticaCeiVinculado", {"00000000000000"}, "0000");
  caso("cei vinc wrong", "CriticaCeiVinculado", {"00139991508563"}, "0430");
  caso("cei vinc short", "CriticaCeiVinculado", {"0013999150856"}, "0040");
  // Type 3 accepts only a zero or blank linked CEI, and type 1 is not restricted.
  caso("cei vinc tipo zeros", "CriticaCeiVinculadoTipo", {"3", "00000000000000"}, "0000");
  caso("cei vinc tipo blank", "CriticaCeiVinculadoTipo", {"3", ""}, "0000");
  caso("cei vinc tipo cei", "CriticaCeiVinculadoTipo", {"3", "00139991508562"}, "0350");
  caso("cei vinc tipo cnpj", "CriticaCeiVinculadoTipo", {"1", "00139991508562"}, "0000");

  // Closing of activities.
  caso("enc no, R, blank", "CriticaEncerramento", {"2", " ", "2008", "1"}, "3514");
  caso("enc no, R, zeros", "CriticaEncerramento", {"2", "00000000", "2008", "1"}, "0000");
  caso("enc no, R, four chars", "CriticaEncerramento", {"2", "3112", "2008", "1"}, "0000");
  caso("enc no, R, date", "CriticaEncerramento", {"2", "15052008", "2008", "1"}, "3515");
  caso("enc no, blank", "CriticaEncerramento", {"2", "", "2008", "0"}, "0000");
  caso("enc no, date", "CriticaEncerramento", {"2", "15052008", "2008", "0"}, "3515");
  caso("enc yes, blank", "CriticaEncerramento", {"1", "", "2008", "0"}, "3513");
  caso("enc yes, zeros", "CriticaEncerramento", {"1", "00000000", "2008", "0"}, "3513");
  caso("enc yes, seven", "CriticaEncerramento", {"1", "1505208", "2008", "0"}, "0040");
  caso("enc yes, not a date", "CriticaEncerramento", {"1", "31022008", "2008", "0"}, "3514");
  caso("enc yes, first day", "CriticaEncerramento", {"1", "01012008", "2008", "0"}, "0000");
  caso("enc yes, next year end", "CriticaEncerramento", {"1", "31122009", "2008", "0"}, "0000");
  caso("enc yes, year before", "CriticaEncerramento", {"1", "31122007", "2008", "0"}, "3516");
  caso("enc yes, two years on", "CriticaEncerramento", {"1", "01012010", "2008", "0"}, "3516");

  // Workers' meal programme.
  caso("pat empty", "CriticaParticipaPat", {""}, "3608");
  caso("pat 1", "CriticaParticipaPat", {"1"}, "0000");
  caso("pat 3", "CriticaParticipaPat", {"3"}, "3602");
  // The quantity may be empty, but a given quantity must have six digits.
  caso("pat qt empty", "CriticaQuantidadePat", {""}, "0000");
  caso("pat qt short", "CriticaQuantidadePat", {"12"}, "0040");
  caso("pat qt ok", "CriticaQuantidadePat", {"000012"}, "0000");
  // Non-participant 2 must have zero counts, and an empty count beside "1" is refused. Indicator 3
  // passes with nonzero counts.
  caso("pat vinc participant", "CriticaPatVinculos", {"1", "000010", "000005"}, "0000");
  caso("pat vinc none", "CriticaPatVinculos", {"2", "0", "0"}, "0000");
  caso("pat vinc counts", "CriticaPatVinculos", {"2", "1", ""}, "3525");
  caso("pat vinc other", "CriticaPatVinculos", {"3", "5", "5"}, "0000");
  // The percentage may be empty; a given one has three digits and must not exceed 100.
  caso("pat pct empty", "CriticaPercentualPat", {""}, "0000");
  caso("pat pct short", "CriticaPercentualPat", {"12"}, "0040");
  caso("pat pct 101", "CriticaPercentualPat", {"101"}, "3521");
  caso("pat pct 100", "CriticaPercentualPat", {"100"}, "0000");
  // Participant 1 passes even with percentages totalling 200. Non-participant 2 needs all six to
  // be zero.
  caso("pat pcts participant over 100", "CriticaPatPercentuais", {"1", "100", "100", "000", "000", "000", "000"},
       "0000");
  caso("pat pcts zero", "CriticaPatPercentuais", {"2", "000", "000", "000", "000", "000", "000"}, "0000");
  caso("pat pcts not participant", "CriticaPatPercentuais", {"2", "000", "000", "000", "000", "000", "001"}, "3526");

  // Union entity CNPJs.
  caso("obrig clear", "CriticaObrigatorio", {"", "0"}, "0000");
  caso("obrig R empty", "CriticaObrigatorio", {"", "1"}, "0030");
  caso("obrig R blank", "CriticaObrigatorio", {" ", "1"}, "0000");
  // The last flag decides whether all zeros are allowed. A branch of proprio's root gets a
  // different code for each of the four kinds, and 52847193004101 passes. The remaining rows show
  // the code depending on the CNPJ alone at the same level.
  caso("ent short", "CriticaCnpjEntidade", {"1234", "sindical", "1", "1"}, "0040");
  caso("ent zeros allowed", "CriticaCnpjEntidade", {"00000000000000", "sindical", "1", "1"}, "0000");
  caso("ent zeros refused", "CriticaCnpjEntidade", {"00000000000000", "sindical", "1", "0"}, "3746");
  caso("ent branch associativa", "CriticaCnpjEntidade", {"11222333000262", "associativa", "1", "0"}, "3684");
  caso("ent public account", "CriticaCnpjEntidade", {"52847193004101", "sindical", "1", "0"}, "0000");
  caso("ent branch sindical", "CriticaCnpjEntidade", {"11222333000262", "sindical", "1", "0"}, "0059");
  caso("ent branch assistencial", "CriticaCnpjEntidade", {"11222333000262", "assistencial", "1", "0"}, "3690");
  caso("ent branch confederativa", "CriticaCnpjEntidade", {"11222333000262", "confederativa", "1", "0"}, "3692");
  caso("ent cnpj", "CriticaCnpjEntidade", {"11222333000181", "sindical", "0", "0"}, "0051");
  caso("ent both", "CriticaCnpjEntidade", {"00664437000120", "assistencial", "1", "0"}, "0050");
  caso("ent cei", "CriticaCnpjEntidade", {"00945807000131", "confederativa", "1", "0"}, "0052");
  caso("ent neither", "CriticaCnpjEntidade", {"11222333000182", "associativa", "1", "0"}, "0059");
  // An empty value passes. The entity equal to the establishment gets a code that depends on the
  // third argument, and the two bank CNPJs from the check-digit tests are refused at both levels.
  caso("proprio empty", "CriticaCnpjEntidadeProprio", {"", proprio, "0"}, "0000");
  caso("proprio level 0", "CriticaCnpjEntidadeProprio", {proprio, proprio, "0"}, "3742");
  caso("proprio level 1", "CriticaCnpjEntidadeProprio", {proprio, proprio, "1"}, "3743");
  caso("proprio bank", "CriticaCnpjEntidadeProprio", {"00000000000191", proprio, "1"}, "3741");
  caso("proprio savings bank", "CriticaCnpjEntidadeProprio", {"00360305000104", proprio, "0"}, "3741");
  caso("proprio other", "CriticaCnpjEntidadeProprio", {"52847193004101", proprio, "1"}, "0000");
  // Unlike the rule for the establishment's own CNPJ, empty text gets a length code. Zeros follow
  // the third argument, and the establishment itself, another root, bad check digits and a branch
  // of the same root are each refused with their own code.
  caso("central empty", "CriticaCnpjCentralizadora", {"", proprio, "1"}, "0040");
  caso("central zeros allowed", "CriticaCnpjCentralizadora", {"00000000000000", proprio, "1"}, "0000");
  caso("central zeros refused", "CriticaCnpjCentralizadora", {"00000000000000", proprio, "0"}, "3746");
  caso("central itself", "CriticaCnpjCentralizadora", {proprio, proprio, "1"}, "3742");
  caso("central other company", "CriticaCnpjCentralizadora", {"99888777000100", proprio, "1"}, "3740");
  caso("central bad digits", "CriticaCnpjCentralizadora", {"11222333000263", proprio, "1"}, "0059");
  caso("central branch", "CriticaCnpjCentralizadora", {"11222333000262", proprio, "1"}, "0051");
  caso("central both", "CriticaCnpjCentralizadora", {"00664437000120", "00664437000299", "1"}, "0050");
  // The second value has a leading blank yet still counts as equal, so blanks do not separate the
  // two CNPJs.
  caso("segunda equal", "CriticaSegundaAssociativa", {proprio, " " + proprio}, "3745");
  caso("segunda differs", "CriticaSegundaAssociativa", {proprio, "52847193004101"}, "0000");

  // Contribution amounts.
  caso("valor empty", "CriticaValorContribuicao", {""}, "3648");
  caso("valor zeros", "CriticaValorContribuicao", {"00000000"}, "0000");
  caso("valor short", "CriticaValorContribuicao", {"123"}, "0040");
  caso("valor long", "CriticaValorContribuicao", {"000012345"}, "X");
  // A nonzero amount with a zero or empty CNPJ is refused. A zero amount is refused for link type
  // 10 or no link type but passes for 30, and the "sindicalestab" kind is run here with five
  // arguments.
  caso("contrib amount zero cnpj", "CriticaContribuicaoEntidade",
       {"00000000000000", "00001000", "associativa", "1", "0", ""}, "3744");
  caso("contrib amount no cnpj", "CriticaContribuicaoEntidade", {"", "00001000", "sindical", "1", "0", "10"}, "3744");
  caso("contrib no union tax", "CriticaContribuicaoEntidade", {"", "00000000", "sindical", "1", "0", "10"}, "3687");
  caso("contrib statutory", "CriticaContribuicaoEntidade", {"", "00000000", "sindical", "1", "0", "30"}, "0000");
  caso("contrib no link type", "CriticaContribuicaoEntidade", {"", "00000000", "sindical", "1", "0", ""}, "3687");
  caso("contrib establishment", "CriticaContribuicaoEntidade", {"", "00000000", "sindicalestab", "0", "0"}, "0000");
  caso("contrib with cnpj", "CriticaContribuicaoEntidade", {proprio, "00001000", "sindical", "1", "0", "10"}, "0000");
  // Negative flag 1 exempts the declaration, as does nature 1031 or 3999 with simples 1, but 1031
  // with 2 does not. The last flag reverses how zeros count: at 1 zero CNPJs are refused and
  // blanks pass, at 0 the opposite.
  caso("sem contrib", "CriticaSemContribuicaoSindical", {"", "", "0", "2062", "2", "0"}, "3687");
  caso("sem contrib negative", "CriticaSemContribuicaoSindical", {"", "", "1", "2062", "2", "0"}, "0000");
  caso("sem contrib public simples", "CriticaSemContribuicaoSindical", {"", "", "0", "1031", "1", "0"}, "0000");
  caso("sem contrib nonprofit simples", "CriticaSemContribuicaoSindical", {"", "", "0", "3999", "1", "0"}, "0000");
  caso("sem contrib public not simples", "CriticaSemContribuicaoSindical", {"", "", "0", "1031", "2", "0"}, "3687");
  caso("sem contrib union given", "CriticaSemContribuicaoSindical", {proprio, "", "0", "2062", "2", "0"}, "0000");
  caso("sem contrib R zeros", "CriticaSemContribuicaoSindical",
       {"00000000000000", "00000000000000", "0", "2062", "2", "1"}, "3687");
  caso("sem contrib R blank", "CriticaSemContribuicaoSindical", {"", "", "0", "2062", "2", "1"}, "0000");
  caso("sem contrib clear zeros", "CriticaSemContribuicaoSindical", {"00000000000000", "", "0", "2062", "2", "0"},
       "0000");
  // Both values filled is refused. Under last flag 1 zeros count as empty, and under 0 as filled.
  caso("sind central both", "CriticaSindicalCentralizadora", {proprio, "11222333000262", "0"}, "3706");
  caso("sind central one", "CriticaSindicalCentralizadora", {proprio, "", "0"}, "0000");
  caso("sind central R zeros", "CriticaSindicalCentralizadora", {proprio, "00000000000000", "1"}, "0000");
  caso("sind central clear zeros", "CriticaSindicalCentralizadora", {proprio, "00000000000000", "0"}, "3706");
  // A first argument of 3 with a centralising CNPJ is refused. Mark 1 needs a CNPJ and mark 2
  // forbids one, and with last flag 1 zeros count as none.
  caso("centralizada cei", "CriticaCentralizada", {"3", proprio, "1", "0"}, "3719");
  caso("centralizada marked, none", "CriticaCentralizada", {"1", "", "1", "0"}, "3725");
  caso("centralizada unmarked, given", "CriticaCentralizada", {"1", proprio, "2", "0"}, "3725");
  caso("centralizada marked, given", "CriticaCentralizada", {"1", proprio, "1", "0"}, "0000");
  caso("centralizada neither", "CriticaCentralizada", {"1", "", "2", "0"}, "0000");
  caso("centralizada R zeros marked", "CriticaCentralizada", {"1", "00000000000000", "1", "1"}, "3725");
  caso("centralizada R zeros unmarked", "CriticaCentralizada", {"1", "00000000000000", "2", "1"}, "0000");

  // Membership and entity lists.
  caso("assoc member none link", "CriticaAssociativaSindicalizado", {"", "1", "1"}, "3702");
  caso("assoc member zeros estab", "CriticaAssociativaSindicalizado", {"00000000000000", "1", "0"}, "3713");
  caso("assoc not member link", "CriticaAssociativaSindicalizado", {proprio, "2", "1"}, "3757");
  caso("assoc not member estab", "CriticaAssociativaSindicalizado", {proprio, "2", "0"}, "3756");
  caso("assoc member given", "CriticaAssociativaSindicalizado", {proprio, "1", "1"}, "0000");
  caso("assoc not member none", "CriticaAssociativaSindicalizado", {"", "2", "1"}, "0000");
  caso("2nd assoc not member", "CriticaSegundaAssociativaSindicalizado", {proprio, "2"}, "3757");
  // Zeros count as no second entity, so not being a member is not refused.
  caso("2nd assoc zeros", "CriticaSegundaAssociativaSindicalizado", {"00000000000000", "2"}, "0000");
  caso("2nd assoc member", "CriticaSegundaAssociativaSindicalizado", {proprio, "1"}, "0000");
  // Workers' entities are looked up in tbTrab and employers' in tbEmpreg, and each table's only
  // fixture row is proprio.
  caso("workers listed", "CriticaEntidadeTrabalhadores", {proprio}, "0000");
  caso("workers not listed", "CriticaEntidadeTrabalhadores", {"52847193004101"}, "3689");
  caso("employers listed", "CriticaEntidadeEmpregadores", {proprio}, "0000");
  caso("employers not listed", "CriticaEntidadeEmpregadores", {"99888777000100"}, "3688");
  caso("sindicalizado 2", "CriticaIndicadorSindicalizado", {"2"}, "0000");
  // An empty indicator is refused while 2 passes.
  caso("sindicalizado empty", "CriticaIndicadorSindicalizado", {""}, "3704");
}

// confere runs the row's critic against the fixture and compares codes. An unknown name gives
// "<desconhecida>" and a refused argument list gives "<erro: ...>", so either fails the
// comparison.
void TstEstablishment::critics() { confere(); }

QTEST_APPLESS_MAIN(TstEstablishment)
#include "tst_establishment.moc"
