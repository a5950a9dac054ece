// Rules of an establishment, in the order the run applies them. Rows are of type "1".
#include "app/codigomensagem.h"
#include "app/sharedvalues.h"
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
constexpr endereco::Campos<store::TableFamily::Emp> kEndereco{&Contexto::est,
                                                              emp::EdEstabelecimento,
                                                              emp::NuEnderecoEstabelecimento,
                                                              emp::TxComplemEstabelecimento,
                                                              emp::NoBairroEstabelecimento,
                                                              emp::CoCepEstabelecimento,
                                                              emp::CoMunicipio,
                                                              emp::NoMunicEstabelecimento,
                                                              emp::SgUf,
                                                              emp::NuDDD};

void opcaoAberta(Contexto& c) {
  const QString v = (*c.est)[emp::InOpcaoAberta].trimmed();
  if (v.isEmpty()) return;
  // A marker left behind means an operation on the establishment never finished.
  QString texto;
  if (v == u"1" || v == u"2" || v == u"3") {
    texto = QStringLiteral("Outras opções");
  } else if (v == u"4") {
    texto = QStringLiteral("Exclusão de estabelecimento");
  } else {
    texto = QStringLiteral("Atualização de estabelecimento");
  }
  c.grava(Gravidade::Erro, u"1677"_msg, {{texto, u"1666"_msg}});
}

void anoBase(Contexto& c) {
  const QString& v = (*c.est)[emp::AnBase];
  if (v != app::kAnoBaseTexto) c.grava(Gravidade::Erro, u"1911"_msg, {{v, emp::AnBase}});
}

void inscricao(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& insc = e[emp::CoCgcCeiEstabelecimento];
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString codigo = CriticaInscricao(insc);
  if (!inscricaoAceita(codigo)) {
    c.grava(Gravidade::Erro, codigo, {{insc, emp::CoCgcCeiEstabelecimento}});
    return;
  }
  const QString textoTipo = textoTipoInscricao(tipo, false);
  if (!c.erro(CriticaTipoInscricao(tipo), {{textoTipo, u"1601"_msg}})) return;
  c.erro(CriticaInscricaoTipo(insc, tipo), {{textoTipo, u"1601"_msg}, {insc, emp::CoCgcCeiEstabelecimento}});
}

void razaoSocial(Contexto& c) {
  const QString nome = (*c.est)[emp::NoRazaoEstabelecimento].trimmed();
  const QString cnpj = (*c.est)[emp::CoCgcCeiEstabelecimento].trimmed();
  c.erro(CriticaRazaoSocial(nome, cnpj), {{nome, u"1604"_msg}});
}

void municipio(Contexto& c) {
  const QString& cepEst = (*c.est)[emp::CoCepEstabelecimento];
  const QString& v = (*c.est)[emp::CoMunicipio];
  if (!c.erro(CriticaMunicipio(c.ref, v), {{v, emp::CoMunicipio}})) return;
  // A bad CEP was reported by its own step; comparing it with the municipality says nothing more.
  if (!aceito(CriticaCep(cepEst))) return;
  c.erro(CriticaCepMunicipio(c.ref, cepEst, v, 1), {{cepEst, emp::CoCepEstabelecimento}, {v, emp::CoMunicipio}});
}

void telefone(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::NuTelefone];
  if (!c.erro(CriticaTelefone(v), {{v, emp::NuTelefone}})) return;
  const QString& d = e[emp::NuDDD];
  const QString codigo = CriticaDddTelefone(d, v);
  if (aceito(codigo)) return;
  // Neither area code nor number: only a warning, the establishment may have no telephone.
  c.grava(codigo == u"3102" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{d, emp::NuDDD}, {v, emp::NuTelefone}});
}

void simples(Contexto& c) {
  const QString& v = (*c.est)[emp::InOptanteSimples];
  if (!c.erro(CriticaOptanteSimples(v), {{v, emp::InOptanteSimples}})) return;
  const QString& p = (*c.est)[emp::InPorte];
  c.erro(CriticaSimplesPorte(v, p), {{p, emp::InPorte}, {v, emp::InOptanteSimples}});
}

void cnae(Contexto& c) {
  const QString& v = (*c.est)[emp::CoCnae2];
  if (!c.erro(CriticaCnae(c.ref, v), {{v, emp::CoCnae2}})) return;
  const QString& nome = (*c.est)[emp::NoRazaoEstabelecimento];
  const QString codigo = CriticaCnaeRazaoSocial(v, nome);
  if (aceito(codigo)) return;
  c.grava(codigo == u"0363" ? Gravidade::Aviso : Gravidade::Erro, codigo,
          {{v, emp::CoCnae2}, {nome, emp::NoRazaoEstabelecimento}});
}

void naturezaJuridica(Contexto& c) {
  const QString& v = (*c.est)[emp::CoNaturezaJuridica];
  if (!c.erro(CriticaNaturezaJuridica(c.ref, v), {{v, emp::CoNaturezaJuridica}})) return;
  const QString& nome = (*c.est)[emp::NoRazaoEstabelecimento];
  c.aviso(CriticaNaturezaPrefeitura(v, nome), {{v, emp::CoNaturezaJuridica}, {nome, emp::NoRazaoEstabelecimento}});
}

void proprietarios(Contexto& c) {
  const QString& v = (*c.est)[emp::NuProprietEstabelecimento];
  c.erro(CriticaNumerico(v, 2), {{v, emp::NuProprietEstabelecimento}});
}

void mesDataBase(Contexto& c) {
  const QString& v = (*c.est)[emp::MeDataBase];
  if (!c.erro(CriticaMesDataBase(v), {{v, emp::MeDataBase}})) return;
  const QString& neg = (*c.est)[emp::InVetuNegEstabelecimento];
  c.erro(CriticaDataBaseNegativa(v, neg), {{v, emp::MeDataBase}, {neg, emp::InVetuNegEstabelecimento}});
}

void declaracaoNegativa(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::InVetuNegEstabelecimento];
  if (!c.erro(CriticaVetuNegativa(v), {{v, emp::InVetuNegEstabelecimento}})) return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString cei = e[emp::CoCgcVinculado].mid(2, 12);
  c.erro(CriticaNegativaInscricao(v, tipo, cei),
         {{v, emp::InVetuNegEstabelecimento}, {tipo, emp::InInscrEstabelecimento}, {cei, u"1603"_msg}});
}

void ceiVinculado(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::CoCgcVinculado];
  // The linked CEI fills the last twelve places of a CNPJ-wide field.
  const QString inicio = v.left(2).trimmed();
  if (inicio != u"00") {
    c.grava(Gravidade::Erro, u"0040"_msg, {{inicio, u"1678"_msg}});
    return;
  }
  const QString cei = v.mid(2, 12);
  const QString comZeros = QStringLiteral("00") + cei;
  if (!c.erro(CriticaCeiVinculado(comZeros), {{cei, u"1603"_msg}})) return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  c.erro(CriticaCeiVinculadoTipo(tipo, v), {{textoTipoInscricaoCgc(tipo), u"1601"_msg}, {cei, u"1603"_msg}});
}

void encerramento(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& flag = e[emp::InEncerramentoAtividade];
  const QString& data = e[emp::DaEncerramentoAtividade];
  const QString& ano = e[emp::AnBase];
  const QString codigo = CriticaEncerramento(flag, data, ano, c.r);
  if (aceito(codigo)) return;
  if (codigo == u"3516") {
    c.grava(Gravidade::Erro, codigo, {{data, emp::DaEncerramentoAtividade}, {ano, emp::AnBase}});
    return;
  }
  const QString texto =
      flag == u"1" ? QStringLiteral("Assinalado para encerramento das atividades") : QStringLiteral("Não assinalado");
  c.grava(Gravidade::Erro, codigo, {{data, emp::DaEncerramentoAtividade}, {texto, u"1668"_msg}});
}

void vinculosPat(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& part = e[emp::InParticipaPAT];
  const QString& acima = e[emp::NuVinculoPatMaior5];
  const QString& abaixo = e[emp::NuVinculoPatMenor5];
  const bool okAcima = c.erro(CriticaQuantidadePat(acima), {{acima, emp::NuVinculoPatMaior5}});
  const bool okAbaixo = c.erro(CriticaQuantidadePat(abaixo), {{abaixo, emp::NuVinculoPatMenor5}});
  if (!okAcima || !okAbaixo) return;
  QString codigo;
  if (acima != u"000000" || abaixo != u"000000" || part != u"1") {
    codigo = CriticaPatVinculos(part, abaixo, acima);
  } else {
    codigo = u"3626"_msg;  // takes part in the programme with no worker in it
  }
  c.erro(codigo, {{part, emp::InParticipaPAT}, {acima, emp::NuVinculoPatMaior5}, {abaixo, emp::NuVinculoPatMenor5}});
}

void percentuaisPat(Contexto& c) {
  const LinhaEmp& e = *c.est;
  static constexpr emp::FieldId kPercentuais[] = {
      emp::PoServicoProprio,         emp::PoAdmCozinha,    emp::PoRefeicaoConvenio,
      emp::PoRefeicaoTransportadora, emp::PoCestaAlimento, emp::PoAlimentacaoConvenio,
  };
  bool outraRecusa = false;
  for (const emp::FieldId campo : kPercentuais) {
    const QString& v = e[campo];
    const QString codigo = CriticaPercentualPat(v);
    if (aceito(codigo)) continue;
    const bool acimaDeCem = codigo == u"3521";
    c.grava(acimaDeCem ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, campo}});
    if (!acimaDeCem) outraRecusa = true;
  }
  if (outraRecusa) return;
  const QString& part = e[emp::InParticipaPAT];
  c.aviso(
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
void entidadeEmpregadora(Contexto& c, emp::FieldId campo, const QString& tipo) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[campo];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, campo}})) return;
  const bool sindical = tipo == u"sindical";
  if (!faltando(v)) {
    if (!sindical || v.trimmed() != validation::kContaSindicalPublica) {
      c.aviso(CriticaEntidadeEmpregadores(c.ref, v), {{v, campo}});
    }
    if (c.erro(CriticaCnpjEntidadeProprio(v, e[emp::CoCgcCeiEstabelecimento], 0), {{v, campo}})) {
      const QString codigo = CriticaCnpjEntidade(v, tipo, 0, true);
      if (!entidadeAceita(codigo)) c.grava(Gravidade::Erro, codigo, {{v, campo}});
    }
  }
  if (!sindical && faltando(v)) {
    const QString& sind = e[emp::InSindicalizada];
    c.erro(CriticaAssociativaSindicalizado(v, sind, 0), {{v, campo}, {sind, emp::InSindicalizada}});
  }
}

void cnpjSindical(Contexto& c) { entidadeEmpregadora(c, emp::CoCNPJSindical, QStringLiteral("sindical")); }

void cnpjAssociativa(Contexto& c) { entidadeEmpregadora(c, emp::CoCNPJAssociativa, QStringLiteral("associativa")); }

void entidadeContribuicao(Contexto& c, emp::FieldId campo, const QString& tipo) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[campo];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, campo}})) return;
  if (!c.erro(CriticaCnpjEntidadeProprio(v, e[emp::CoCgcCeiEstabelecimento], 0), {{v, campo}})) return;
  if (faltando(v)) return;
  c.aviso(CriticaEntidadeEmpregadores(c.ref, v), {{v, campo}});
  const QString codigo = CriticaCnpjEntidade(v, tipo, 0, true);
  if (!entidadeAceita(codigo)) c.grava(Gravidade::Erro, codigo, {{v, campo}});
}

void cnpjAssistencial(Contexto& c) { entidadeContribuicao(c, emp::CoCNPJAssistencial, QStringLiteral("assistencial")); }

void cnpjConfederativa(Contexto& c) {
  entidadeContribuicao(c, emp::CoCNPJConfederativa, QStringLiteral("confederativa"));
}

// sempre: the union-tax and associative amounts are judged even when zero or empty.
void valorContribuicao(Contexto& c, emp::FieldId valor, emp::FieldId cnpj, const QString& tipo, bool sempre) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[valor];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, valor}})) return;
  if (!sempre && (v.trimmed().isEmpty() || v == u"00000000")) return;
  if (!c.erro(CriticaValorContribuicao(v), {{v, valor}})) return;
  const QString& ent = e[cnpj];
  c.erro(CriticaContribuicaoEntidade(ent, v, tipo, 0, c.r), {{ent, cnpj}, {v, valor}});
}

void valorSindical(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalSindical, emp::CoCNPJSindical, QStringLiteral("sindicalestab"), true);
}

void valorAssociativa(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalAssociativa, emp::CoCNPJAssociativa, QStringLiteral("associativa"), true);
}

void valorAssistencial(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalAssistencial, emp::CoCNPJAssistencial, QStringLiteral("assistencial"), false);
}

void valorConfederativa(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalConfederativa, emp::CoCNPJConfederativa, QStringLiteral("confederativa"), false);
}

void centralizadora(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::CoCNPJCentralizada];
  const QString& sindical = e[emp::CoCNPJSindical];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, emp::CoCNPJCentralizada}})) return;
  if (faltando(v)) {
    c.aviso(CriticaSemContribuicaoSindical(sindical, v, e[emp::InVetuNegEstabelecimento], e[emp::CoNaturezaJuridica],
                                           e[emp::InOptanteSimples], c.r),
            {{sindical, emp::CoCNPJSindical}, {v, emp::CoCNPJCentralizada}});
    return;
  }
  const QString codigo = CriticaCnpjCentralizadora(v, e[emp::CoCgcCeiEstabelecimento], true);
  if (!entidadeAceita(codigo)) {
    c.grava(Gravidade::Erro, codigo, {{v, emp::CoCNPJCentralizada}});
    return;
  }
  if (!c.erro(CriticaSindicalCentralizadora(sindical, v, c.r),
              {{sindical, emp::CoCNPJSindical}, {v, emp::CoCNPJCentralizada}}))
    return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString& centralizada = e[emp::InCentralizada];
  const QString resposta = CriticaCentralizada(tipo, v, centralizada, c.r);
  if (aceito(resposta)) return;
  if (resposta == u"3719") {
    c.grava(Gravidade::Erro, resposta, {{tipo, u"1600"_msg}, {v, emp::CoCNPJCentralizada}});
  } else {
    c.grava(Gravidade::Erro, resposta, {{centralizada, emp::InCentralizada}, {v, emp::CoCNPJCentralizada}});
  }
}

constexpr Regra kRegras[] = {
    {"operação em aberto", opcaoAberta},
    {"ano-base", anoBase},
    {"inscrição", inscricao},
    {"prefixo", umCampo<emp::NuPrefixoEstabelecimento>},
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
    {"e-mail", umCampo<emp::TxEmailEstabelecimento>},
    {"porte", umCampo<emp::InPorte>},
    {"Simples", simples},
    {"CNAE", cnae},
    {"natureza jurídica", naturezaJuridica},
    {"proprietários", proprietarios},
    {"mês da data-base", mesDataBase},
    {"declaração sem vínculos", declaracaoNegativa},
    {"CEI vinculado", ceiVinculado},
    {"encerramento", encerramento},
    {"participação no PAT", umCampo<emp::InParticipaPAT>},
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
    {"sindicalizada", umCampo<emp::InSindicalizada>},
    {"atividade no ano-base", umCampo<emp::InAtividadeAnoBase>},
    {"uso da empresa", umCampo<emp::TxUsoEstabelecimento>},
};

}  // namespace

std::span<const Regra> regrasEstabelecimento() {
  static const std::vector<Regra> regras = comVerificacoes<store::TableFamily::Emp>(kRegras);
  return regras;
}

}  // namespace paveno::consistency
