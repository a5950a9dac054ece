// Rules of an establishment, in the order the run applies them. Rows are of type "1".
#include "base/codigomensagem.h"
#include "base/sharedvalues.h"
#include "consistency/regras.h"
#include "consistency/regrasendereco.h"
#include "validation/address.h"
#include "validation/establishment.h"
#include "validation/helpers.h"
#include "validation/identifiers.h"
#include "validation/sharedcodes.h"
#include "validation/unionentities.h"

namespace paveno::consistency {
namespace {

using namespace validation;

// Where the record keeps what the shared address steps judge.
constexpr endereco::Campos<store::TableFamily::Emp> kEndereco{&RuleContext::est,
                                                              emp::EdEstabelecimento,
                                                              emp::NuEnderecoEstabelecimento,
                                                              emp::TxComplemEstabelecimento,
                                                              emp::NoBairroEstabelecimento,
                                                              emp::CoCepEstabelecimento,
                                                              emp::CoMunicipio,
                                                              emp::NoMunicEstabelecimento,
                                                              emp::SgUf,
                                                              emp::NuDDD};

// Reports an unfinished operation on the establishment as error 1677. An empty marker, or a record
// another seat holds, gives no finding. The raw marker is never shown: it is turned into one of
// three texts, labelled by message 1666.
void opcaoAberta(RuleContext& c) {
  const QString v = (*c.est)[emp::InOpcaoAberta].trimmed();
  if (v.isEmpty() || c.heldByAnotherSeat) return;
  // A marker left behind means an operation on the establishment never finished.
  QString texto;
  // "1", "2" and "3" share one text and "4" has its own. Any other non-empty marker, "9" for
  // instance, falls to the update text.
  if (v == u"1" || v == u"2" || v == u"3") {
    texto = QStringLiteral("Outras opções");
  } else if (v == u"4") {
    texto = QStringLiteral("Exclusão de estabelecimento");
  } else {
    texto = QStringLiteral("Atualização de estabelecimento");
  }
  c.record(Gravidade::Erro, u"1677"_msg, {{texto, u"1666"_msg}});
}

// Compares the raw field with the base-year text exactly, without trimming, so a padded year is
// refused with 1911.
void anoBase(RuleContext& c) {
  const QString& v = (*c.est)[emp::AnBase];
  if (v != app::kAnoBaseTexto) c.record(Gravidade::Erro, u"1911"_msg, {{v, emp::AnBase}});
}

// Checks run in a chain: the inscription's own critic, then its type, then the two together. A
// refusal from the first records the critic's code as it came and ends the step, so a malformed
// inscription never gets a type finding.
void inscricao(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& insc = e[emp::CoCgcCeiEstabelecimento];
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString codigo = CriticaInscricao(insc);
  if (!inscricaoAceita(codigo)) {
    c.record(Gravidade::Erro, codigo, {{insc, emp::CoCgcCeiEstabelecimento}});
    return;
  }
  // The type is shown as text labelled by message 1601, not as the raw code. This step passes
  // false to textoTipoInscricao, where the responsible record's step passes true.
  const QString textoTipo = textoTipoInscricao(tipo, false);
  if (!c.error(CriticaTipoInscricao(tipo), {{textoTipo, u"1601"_msg}})) return;
  c.error(CriticaInscricaoTipo(insc, tipo), {{textoTipo, u"1601"_msg}, {insc, emp::CoCgcCeiEstabelecimento}});
}

void razaoSocial(RuleContext& c) {
  // Name and CNPJ are both trimmed before the critic, and the finding shows the trimmed name.
  const QString nome = (*c.est)[emp::NoRazaoEstabelecimento].trimmed();
  const QString cnpj = (*c.est)[emp::CoCgcCeiEstabelecimento].trimmed();
  c.error(CriticaRazaoSocial(nome, cnpj), {{nome, u"1604"_msg}});
}

// Unlike the responsible record's step, a refused CEP here skips the CEP-municipality comparison.
// A refused municipality code ends the step before either.
void municipio(RuleContext& c) {
  const QString& cepEst = (*c.est)[emp::CoCepEstabelecimento];
  const QString& v = (*c.est)[emp::CoMunicipio];
  if (!c.error(CriticaMunicipio(c.ref, v), {{v, emp::CoMunicipio}})) return;
  // A bad CEP was reported by its own step; comparing it with the municipality says nothing more.
  if (!aceito(CriticaCep(cepEst))) return;
  c.error(CriticaCepMunicipio(c.ref, cepEst, v, 1), {{cepEst, emp::CoCepEstabelecimento}, {v, emp::CoMunicipio}});
}

void telefone(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::NuTelefone];
  // The phone must pass its own critic before it is paired with the DDD. The pairing code is
  // recorded directly, not through c.error, so that its severity can depend on the code.
  if (!c.error(CriticaTelefone(v), {{v, emp::NuTelefone}})) return;
  const QString& d = e[emp::NuDDD];
  const QString codigo = CriticaDddTelefone(d, v);
  if (aceito(codigo)) return;
  // Neither area code nor number: only a warning, the establishment may have no telephone.
  c.record(codigo == u"3102" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{d, emp::NuDDD}, {v, emp::NuTelefone}});
}

// Porte has its own field entry earlier in kRegras. Here it is only paired with the Simples
// option, and only once that option is accepted.
void simples(RuleContext& c) {
  const QString& v = (*c.est)[emp::InOptanteSimples];
  if (!c.error(CriticaOptanteSimples(v), {{v, emp::InOptanteSimples}})) return;
  const QString& p = (*c.est)[emp::InPorte];
  c.error(CriticaSimplesPorte(v, p), {{p, emp::InPorte}, {v, emp::InOptanteSimples}});
}

void cnae(RuleContext& c) {
  const QString& v = (*c.est)[emp::CoCnae2];
  // The CNAE is paired with the company name only after it passes the reference-table critic. From
  // that pairing, 0363 is a warning and any other refusal an error.
  if (!c.error(CriticaCnae(c.ref, v), {{v, emp::CoCnae2}})) return;
  const QString& nome = (*c.est)[emp::NoRazaoEstabelecimento];
  const QString codigo = CriticaCnaeRazaoSocial(v, nome);
  if (aceito(codigo)) return;
  c.record(codigo == u"0363" ? Gravidade::Aviso : Gravidade::Erro, codigo,
           {{v, emp::CoCnae2}, {nome, emp::NoRazaoEstabelecimento}});
}

void naturezaJuridica(RuleContext& c) {
  const QString& v = (*c.est)[emp::CoNaturezaJuridica];
  // The pairing with the company name is a warning and runs only once the legal nature passes the
  // table critic.
  if (!c.error(CriticaNaturezaJuridica(c.ref, v), {{v, emp::CoNaturezaJuridica}})) return;
  const QString& nome = (*c.est)[emp::NoRazaoEstabelecimento];
  c.warning(CriticaNaturezaPrefeitura(v, nome), {{v, emp::CoNaturezaJuridica}, {nome, emp::NoRazaoEstabelecimento}});
}

void proprietarios(RuleContext& c) {
  const QString& v = (*c.est)[emp::NuProprietEstabelecimento];
  c.error(CriticaNumerico(v, 2), {{v, emp::NuProprietEstabelecimento}});
}

void mesDataBase(RuleContext& c) {
  const QString& v = (*c.est)[emp::MeDataBase];
  // The base month must be valid before it is paired with the no-links flag.
  if (!c.error(CriticaMesDataBase(v), {{v, emp::MeDataBase}})) return;
  const QString& neg = (*c.est)[emp::InVetuNegEstabelecimento];
  c.error(CriticaDataBaseNegativa(v, neg), {{v, emp::MeDataBase}, {neg, emp::InVetuNegEstabelecimento}});
}

void declaracaoNegativa(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::InVetuNegEstabelecimento];
  if (!c.error(CriticaVetuNegativa(v), {{v, emp::InVetuNegEstabelecimento}})) return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  // The linked CEI is cut from CoCgcVinculado as in ceiVinculado, taking characters 2 to 13:
  // "00123456789012" gives "123456789012". The pairing runs only after the flag itself is
  // accepted.
  const QString cei = e[emp::CoCgcVinculado].mid(2, 12);
  c.error(CriticaNegativaInscricao(v, tipo, cei),
          {{v, emp::InVetuNegEstabelecimento}, {tipo, emp::InInscrEstabelecimento}, {cei, u"1603"_msg}});
}

void ceiVinculado(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::CoCgcVinculado];
  // The linked CEI fills the last twelve places of a CNPJ-wide field.
  const QString inicio = v.left(2).trimmed();
  // The trimmed prefix must be exactly "00". A prefix holding a space, such as " 0", trims to "0"
  // and gives 0040 with that text labelled 1678, which ends the step.
  if (inicio != u"00") {
    c.record(Gravidade::Erro, u"0040"_msg, {{inicio, u"1678"_msg}});
    return;
  }
  const QString cei = v.mid(2, 12);
  // Once the prefix has passed it holds two zeros, so comZeros rebuilds the first fourteen
  // characters of the field for the CEI critic. The type pairing then receives the whole field.
  const QString comZeros = QStringLiteral("00") + cei;
  if (!c.error(CriticaCeiVinculado(comZeros), {{cei, u"1603"_msg}})) return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  c.error(CriticaCeiVinculadoTipo(tipo, v), {{textoTipoInscricaoCgc(tipo), u"1601"_msg}, {cei, u"1603"_msg}});
}

void encerramento(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& flag = e[emp::InEncerramentoAtividade];
  const QString& data = e[emp::DaEncerramentoAtividade];
  const QString& ano = e[emp::AnBase];
  const QString codigo = CriticaEncerramento(flag, data, ano, c.analysingFile);
  if (aceito(codigo)) return;
  // Code 3516 is shown against the base year. Every other refusal is shown against a text saying
  // whether the closure flag is "1"; any other flag counts as not marked.
  if (codigo == u"3516") {
    c.record(Gravidade::Erro, codigo, {{data, emp::DaEncerramentoAtividade}, {ano, emp::AnBase}});
    return;
  }
  const QString texto =
      flag == u"1" ? QStringLiteral("Assinalado para encerramento das atividades") : QStringLiteral("Não assinalado");
  c.record(Gravidade::Erro, codigo, {{data, emp::DaEncerramentoAtividade}, {texto, u"1668"_msg}});
}

void vinculosPat(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& part = e[emp::InParticipaPAT];
  const QString& acima = e[emp::NuVinculoPatMaior5];
  const QString& abaixo = e[emp::NuVinculoPatMenor5];
  // Both quantities are judged before either result is used, so a bad value in each field yields
  // two findings. The pairing with the PAT flag runs only if both passed.
  const bool okAcima = c.error(CriticaQuantidadePat(acima), {{acima, emp::NuVinculoPatMaior5}});
  const bool okAbaixo = c.error(CriticaQuantidadePat(abaixo), {{abaixo, emp::NuVinculoPatMenor5}});
  if (!okAcima || !okAbaixo) return;
  QString codigo;
  // Only flag "1" with both counts at "000000" skips CriticaPatVinculos and takes 3626 directly.
  // Every other combination goes to the critic.
  if (acima != u"000000" || abaixo != u"000000" || part != u"1") {
    codigo = CriticaPatVinculos(part, abaixo, acima);
  } else {
    codigo = u"3626"_msg;  // takes part in the programme with no worker in it
  }
  c.error(codigo, {{part, emp::InParticipaPAT}, {acima, emp::NuVinculoPatMaior5}, {abaixo, emp::NuVinculoPatMenor5}});
}

void percentuaisPat(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  static constexpr emp::FieldId kPercentuais[] = {
      emp::PoServicoProprio,         emp::PoAdmCozinha,    emp::PoRefeicaoConvenio,
      emp::PoRefeicaoTransportadora, emp::PoCestaAlimento, emp::PoAlimentacaoConvenio,
  };
  // Code 3521 is recorded as a warning and does not block. Any other refusal among the six fields
  // sets outraRecusa, which skips the combined check, but only after every field has been judged.
  bool outraRecusa = false;
  for (const emp::FieldId campo : kPercentuais) {
    const QString& v = e[campo];
    const QString codigo = CriticaPercentualPat(v);
    if (aceito(codigo)) continue;
    const bool acimaDeCem = codigo == u"3521";
    c.record(acimaDeCem ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, campo}});
    if (!acimaDeCem) outraRecusa = true;
  }
  if (outraRecusa) return;
  const QString& part = e[emp::InParticipaPAT];
  // The combined check is a warning and lists the flag and all six raw percentages.
  c.warning(
      CriticaPatPercentuais(part, e[emp::PoServicoProprio], e[emp::PoAdmCozinha], e[emp::PoRefeicaoConvenio],
                            e[emp::PoRefeicaoTransportadora], e[emp::PoCestaAlimento], e[emp::PoAlimentacaoConvenio]),
      {{part, emp::InParticipaPAT},
       {e[emp::PoServicoProprio], emp::PoServicoProprio},
       {e[emp::PoAdmCozinha], emp::PoAdmCozinha},
       {e[emp::PoRefeicaoConvenio], emp::PoRefeicaoConvenio},
       {e[emp::PoRefeicaoTransportadora], emp::PoRefeicaoTransportadora},
       {e[emp::PoCestaAlimento], emp::PoCestaAlimento},
       {e[emp::PoAlimentacaoConvenio], emp::PoAlimentacaoConvenio}});
}

// The union-tax and associative entities: both are looked up among employers' entities and may
// not be the establishment itself nor a branch.
void entidadeEmpregadora(RuleContext& c, emp::FieldId campo, const QString& tipo) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[campo];
  // The required-field check depends on whether a file is being analysed, and its refusal ends the
  // step.
  if (!c.error(CriticaObrigatorio(v, c.analysingFile), {{v, campo}})) return;
  const bool sindical = tipo == u"sindical";
  if (!faltando(v)) {
    // A filled value is looked up in the employers' entity table as a warning. The one exception
    // is the public union-tax account when tipo is "sindical".
    if (!sindical || v.trimmed() != validation::kContaSindicalPublica) {
      c.warning(CriticaEntidadeEmpregadores(c.ref, v), {{v, campo}});
    }
    // The entity critic runs only after the own-CNPJ check passes. Its code is recorded as an
    // error whenever entidadeAceita refuses it.
    if (c.error(CriticaCnpjEntidadeProprio(v, e[emp::CoCgcCeiEstabelecimento], 0), {{v, campo}})) {
      const QString codigo = CriticaCnpjEntidade(v, tipo, 0, true);
      if (!entidadeAceita(codigo)) c.record(Gravidade::Erro, codigo, {{v, campo}});
    }
  }
  // Only the associative entity, and only when empty, is paired with the establishment's unionised
  // flag.
  if (!sindical && faltando(v)) {
    const QString& sind = e[emp::InSindicalizada];
    c.error(CriticaAssociativaSindicalizado(v, sind, 0), {{v, campo}, {sind, emp::InSindicalizada}});
  }
}

void cnpjSindical(RuleContext& c) { entidadeEmpregadora(c, emp::CoCNPJSindical, QStringLiteral("sindical")); }

void cnpjAssociativa(RuleContext& c) { entidadeEmpregadora(c, emp::CoCNPJAssociativa, QStringLiteral("associativa")); }

// The order differs from entidadeEmpregadora. Here the own-CNPJ check runs before the emptiness
// test and its refusal ends the step. Every filled value also gets the table warning, with no
// public-account exemption.
void entidadeContribuicao(RuleContext& c, emp::FieldId campo, const QString& tipo) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[campo];
  if (!c.error(CriticaObrigatorio(v, c.analysingFile), {{v, campo}})) return;
  if (!c.error(CriticaCnpjEntidadeProprio(v, e[emp::CoCgcCeiEstabelecimento], 0), {{v, campo}})) return;
  if (faltando(v)) return;
  c.warning(CriticaEntidadeEmpregadores(c.ref, v), {{v, campo}});
  const QString codigo = CriticaCnpjEntidade(v, tipo, 0, true);
  if (!entidadeAceita(codigo)) c.record(Gravidade::Erro, codigo, {{v, campo}});
}

void cnpjAssistencial(RuleContext& c) {
  entidadeContribuicao(c, emp::CoCNPJAssistencial, QStringLiteral("assistencial"));
}

void cnpjConfederativa(RuleContext& c) {
  entidadeContribuicao(c, emp::CoCNPJConfederativa, QStringLiteral("confederativa"));
}

// sempre: the union-tax and associative amounts are judged even when zero or empty.
void valorContribuicao(RuleContext& c, emp::FieldId valor, emp::FieldId cnpj, const QString& tipo, bool sempre) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[valor];
  if (!c.error(CriticaObrigatorio(v, c.analysingFile), {{v, valor}})) return;
  // With sempre false, a blank amount or "00000000" ends the step after the required check. The
  // union-tax and associative amounts pass true and are always judged.
  if (!sempre && (v.trimmed().isEmpty() || v == u"00000000")) return;
  // The amount must pass its own critic before it is paired with its entity's CNPJ.
  if (!c.error(CriticaValorContribuicao(v), {{v, valor}})) return;
  const QString& ent = e[cnpj];
  c.error(CriticaContribuicaoEntidade(ent, v, tipo, 0, c.analysingFile), {{ent, cnpj}, {v, valor}});
}

void valorSindical(RuleContext& c) {
  // The union-tax amount passes "sindicalestab" as its type, not the "sindical" that its CNPJ step
  // uses.
  valorContribuicao(c, emp::VaGlobalSindical, emp::CoCNPJSindical, QStringLiteral("sindicalestab"), true);
}

void valorAssociativa(RuleContext& c) {
  valorContribuicao(c, emp::VaGlobalAssociativa, emp::CoCNPJAssociativa, QStringLiteral("associativa"), true);
}

void valorAssistencial(RuleContext& c) {
  valorContribuicao(c, emp::VaGlobalAssistencial, emp::CoCNPJAssistencial, QStringLiteral("assistencial"), false);
}

void valorConfederativa(RuleContext& c) {
  valorContribuicao(c, emp::VaGlobalConfederativa, emp::CoCNPJConfederativa, QStringLiteral("confederativa"), false);
}

void centralizadora(RuleContext& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::CoCNPJCentralizada];
  const QString& sindical = e[emp::CoCNPJSindical];
  if (!c.error(CriticaObrigatorio(v, c.analysingFile), {{v, emp::CoCNPJCentralizada}})) return;
  // An empty centralizing CNPJ gives only a warning and ends the step. That warning combines the
  // union-tax CNPJ, the no-links flag, the legal nature and the Simples option. A filled one goes
  // through the centralizer critic, then its pairing with the union-tax CNPJ, then
  // CriticaCentralizada.
  if (faltando(v)) {
    c.warning(CriticaSemContribuicaoSindical(sindical, v, e[emp::InVetuNegEstabelecimento], e[emp::CoNaturezaJuridica],
                                             e[emp::InOptanteSimples], c.analysingFile),
              {{sindical, emp::CoCNPJSindical}, {v, emp::CoCNPJCentralizada}});
    return;
  }
  const QString codigo = CriticaCnpjCentralizadora(v, e[emp::CoCgcCeiEstabelecimento], true);
  if (!entidadeAceita(codigo)) {
    c.record(Gravidade::Erro, codigo, {{v, emp::CoCNPJCentralizada}});
    return;
  }
  if (!c.error(CriticaSindicalCentralizadora(sindical, v, c.analysingFile),
               {{sindical, emp::CoCNPJSindical}, {v, emp::CoCNPJCentralizada}}))
    return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString& centralizada = e[emp::InCentralizada];
  const QString resposta = CriticaCentralizada(tipo, v, centralizada, c.analysingFile);
  if (aceito(resposta)) return;
  // Code 3719 is shown against the inscription type labelled 1600; any other refusal is shown
  // against InCentralizada.
  if (resposta == u"3719") {
    c.record(Gravidade::Erro, resposta, {{tipo, u"1600"_msg}, {v, emp::CoCNPJCentralizada}});
  } else {
    c.record(Gravidade::Erro, resposta, {{centralizada, emp::InCentralizada}, {v, emp::CoCNPJCentralizada}});
  }
}

// The run applies these steps in this order. Entries made with fieldRuleOf name a single field of
// the record rather than a step of this file.
constexpr Rule kRegras[] = {
    {"operação em aberto", opcaoAberta},
    {"ano-base", anoBase},
    {"inscrição", inscricao},
    {"prefixo", fieldRuleOf<emp::NuPrefixoEstabelecimento>},
    {"razão social", razaoSocial},
    {"logradouro", endereco::logradouro<kEndereco>},
    {"número", endereco::numero<kEndereco>},
    {"complemento", endereco::complemento<kEndereco>},
    {"bairro", endereco::bairro<kEndereco>},
    {"CEP", endereco::cep<kEndereco>},
    {"município", municipio},
    {"nome do município", endereco::nomeMunicipio<kEndereco>},
    {"UF", endereco::uf<kEndereco>},
    {"DDD", endereco::ddd<kEndereco>},
    {"telefone", telefone},
    {"e-mail", fieldRuleOf<emp::TxEmailEstabelecimento>},
    {"porte", fieldRuleOf<emp::InPorte>},
    {"Simples", simples},
    {"CNAE", cnae},
    {"natureza jurídica", naturezaJuridica},
    {"proprietários", proprietarios},
    {"mês da data-base", mesDataBase},
    {"declaração sem vínculos", declaracaoNegativa},
    {"CEI vinculado", ceiVinculado},
    {"encerramento", encerramento},
    {"participação no PAT", fieldRuleOf<emp::InParticipaPAT>},
    {"vínculos no PAT", vinculosPat},
    {"percentuais do PAT", percentuaisPat},
    {"CNPJ sindical", cnpjSindical},
    {"CNPJ associativa", cnpjAssociativa},
    {"CNPJ assistencial", cnpjAssistencial},
    {"CNPJ confederativa", cnpjConfederativa},
    {"valor sindical", valorSindical},
    {"valor associativa", valorAssociativa},
    {"valor assistencial", valorAssistencial},
    {"valor confederativa", valorConfederativa},
    {"CNPJ centralizador", centralizadora},
    {"sindicalizada", fieldRuleOf<emp::InSindicalizada>},
    {"atividade no ano-base", fieldRuleOf<emp::InAtividadeAnoBase>},
    {"uso da empresa", fieldRuleOf<emp::TxUsoEstabelecimento>},
};

}  // namespace

std::span<const Rule> regrasEstabelecimento() {
  // The table is built once, on the first call, from kRegras through withFieldRules. Later calls
  // return a span over the same static vector, which lives until the program ends.
  static const std::vector<Rule> regras = withFieldRules<store::TableFamily::Emp>(kRegras);
  return regras;
}

}  // namespace paveno::consistency
