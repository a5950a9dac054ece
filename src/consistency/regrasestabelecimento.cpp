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
  if (v != app::kAnoBaseTexto) c.grava(Gravidade::Erro, u"1911"_msg, {{v, u"1658"_msg}});
}

void inscricao(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& insc = e[emp::CoCgcCeiEstabelecimento];
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString codigo = CriticaInscricao(insc);
  if (!inscricaoAceita(codigo)) {
    c.grava(Gravidade::Erro, codigo, {{insc, u"1600"_msg}});
    return;
  }
  const QString textoTipo = textoTipoInscricao(tipo, false);
  if (!c.erro(CriticaTipoInscricao(tipo), {{textoTipo, u"1601"_msg}})) return;
  c.erro(CriticaInscricaoTipo(insc, tipo), {{textoTipo, u"1601"_msg}, {insc, u"1600"_msg}});
}

void prefixo(Contexto& c) {
  const QString& v = (*c.est)[emp::NuPrefixoEstabelecimento];
  c.erro(CriticaPrefixo(v), {{v, u"1602"_msg}});
}

void razaoSocial(Contexto& c) {
  const QString nome = (*c.est)[emp::NoRazaoEstabelecimento].trimmed();
  const QString cnpj = (*c.est)[emp::CoCgcCeiEstabelecimento].trimmed();
  c.erro(CriticaRazaoSocial(nome, cnpj), {{nome, u"1604"_msg}});
}

void municipio(Contexto& c) {
  const QString& cepEst = (*c.est)[emp::CoCepEstabelecimento];
  const QString& v = (*c.est)[emp::CoMunicipio];
  if (!c.erro(CriticaMunicipio(c.ref, v), {{v, u"1610"_msg}})) return;
  // A bad CEP was reported by its own step; comparing it with the municipality says nothing more.
  if (!aceito(CriticaCep(cepEst))) return;
  c.erro(CriticaCepMunicipio(c.ref, cepEst, v, 1), {{cepEst, u"1609"_msg}, {v, u"1610"_msg}});
}

void telefone(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::NuTelefone];
  if (!c.erro(CriticaTelefone(v), {{v, u"1614"_msg}})) return;
  const QString& d = e[emp::NuDDD];
  const QString codigo = CriticaDddTelefone(d, v);
  if (aceito(codigo)) return;
  // Neither area code nor number: only a warning, the establishment may have no telephone.
  c.grava(codigo == u"3102" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{d, u"1613"_msg}, {v, u"1614"_msg}});
}

void email(Contexto& c) {
  const QString& v = (*c.est)[emp::TxEmailEstabelecimento];
  c.erro(CriticaEmail(v), {{v, u"1617"_msg}});
}

void porte(Contexto& c) {
  const QString& v = (*c.est)[emp::InPorte];
  c.erro(CriticaPorte(v), {{v, u"3520"_msg}});
}

void simples(Contexto& c) {
  const QString& v = (*c.est)[emp::InOptanteSimples];
  if (!c.erro(CriticaOptanteSimples(v), {{v, u"3123"_msg}})) return;
  const QString& p = (*c.est)[emp::InPorte];
  c.erro(CriticaSimplesPorte(v, p), {{p, u"3520"_msg}, {v, u"3123"_msg}});
}

void cnae(Contexto& c) {
  const QString& v = (*c.est)[emp::CoCnae2];
  if (!c.erro(CriticaCnae(c.ref, v), {{v, u"1618"_msg}})) return;
  const QString& nome = (*c.est)[emp::NoRazaoEstabelecimento];
  const QString codigo = CriticaCnaeRazaoSocial(v, nome);
  if (aceito(codigo)) return;
  c.grava(codigo == u"0363" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, u"1618"_msg}, {nome, u"1604"_msg}});
}

void naturezaJuridica(Contexto& c) {
  const QString& v = (*c.est)[emp::CoNaturezaJuridica];
  if (!c.erro(CriticaNaturezaJuridica(c.ref, v), {{v, u"1619"_msg}})) return;
  const QString& nome = (*c.est)[emp::NoRazaoEstabelecimento];
  c.aviso(CriticaNaturezaPrefeitura(v, nome), {{v, u"1619"_msg}, {nome, u"1604"_msg}});
}

void proprietarios(Contexto& c) {
  const QString& v = (*c.est)[emp::NuProprietEstabelecimento];
  c.erro(CriticaNumerico(v, 2), {{v, u"1621"_msg}});
}

void mesDataBase(Contexto& c) {
  const QString& v = (*c.est)[emp::MeDataBase];
  if (!c.erro(CriticaMesDataBase(v), {{v, u"1620"_msg}})) return;
  const QString& neg = (*c.est)[emp::InVetuNegEstabelecimento];
  c.erro(CriticaDataBaseNegativa(v, neg), {{v, u"1620"_msg}, {neg, u"1622"_msg}});
}

void declaracaoNegativa(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::InVetuNegEstabelecimento];
  if (!c.erro(CriticaVetuNegativa(v), {{v, u"1622"_msg}})) return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString cei = e[emp::CoCgcVinculado].mid(2, 12);
  c.erro(CriticaNegativaInscricao(v, tipo, cei), {{v, u"1622"_msg}, {tipo, u"1601"_msg}, {cei, u"1603"_msg}});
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
    c.grava(Gravidade::Erro, codigo, {{data, u"1669"_msg}, {ano, u"1658"_msg}});
    return;
  }
  const QString texto =
      flag == u"1" ? QStringLiteral("Assinalado para encerramento das atividades") : QStringLiteral("Não assinalado");
  c.grava(Gravidade::Erro, codigo, {{data, u"1669"_msg}, {texto, u"1668"_msg}});
}

void participaPat(Contexto& c) {
  const QString& v = (*c.est)[emp::InParticipaPAT];
  c.erro(CriticaParticipaPat(v), {{v, u"3122"_msg}});
}

void vinculosPat(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& part = e[emp::InParticipaPAT];
  const QString& acima = e[emp::NuVinculoPatMaior5];
  const QString& abaixo = e[emp::NuVinculoPatMenor5];
  const bool okAcima = c.erro(CriticaQuantidadePat(acima), {{acima, u"3610"_msg}});
  const bool okAbaixo = c.erro(CriticaQuantidadePat(abaixo), {{abaixo, u"3611"_msg}});
  if (!okAcima || !okAbaixo) return;
  QString codigo;
  if (acima != u"000000" || abaixo != u"000000" || part != u"1") {
    codigo = CriticaPatVinculos(part, abaixo, acima);
  } else {
    codigo = u"3626"_msg;  // takes part in the programme with no worker in it
  }
  c.erro(codigo, {{part, u"3122"_msg}, {acima, u"3610"_msg}, {abaixo, u"3611"_msg}});
}

void percentuaisPat(Contexto& c) {
  const LinhaEmp& e = *c.est;
  struct Percentual {
    emp::FieldId campo;
    app::CodigoMensagem rotulo;
  };
  static constexpr Percentual kPercentuais[] = {
      {emp::PoServicoProprio, u"3612"_msg},   {emp::PoAdmCozinha, u"3613"_msg},
      {emp::PoRefeicaoConvenio, u"3614"_msg}, {emp::PoRefeicaoTransportadora, u"3615"_msg},
      {emp::PoCestaAlimento, u"3616"_msg},    {emp::PoAlimentacaoConvenio, u"3617"_msg},
  };
  bool outraRecusa = false;
  for (const Percentual& p : kPercentuais) {
    const QString& v = e[p.campo];
    const QString codigo = CriticaPercentualPat(v);
    if (aceito(codigo)) continue;
    const bool acimaDeCem = codigo == u"3521";
    c.grava(acimaDeCem ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, p.rotulo}});
    if (!acimaDeCem) outraRecusa = true;
  }
  if (outraRecusa) return;
  const QString& part = e[emp::InParticipaPAT];
  c.aviso(
      CriticaPatPercentuais(part, e[emp::PoServicoProprio], e[emp::PoAdmCozinha], e[emp::PoRefeicaoConvenio],
                            e[emp::PoRefeicaoTransportadora], e[emp::PoCestaAlimento], e[emp::PoAlimentacaoConvenio]),
      {{part, u"3122"_msg},
       {e[emp::PoServicoProprio], u"3612"_msg},
       {e[emp::PoAdmCozinha], u"3613"_msg},
       {e[emp::PoRefeicaoConvenio], u"3614"_msg},
       {e[emp::PoRefeicaoTransportadora], u"3615"_msg},
       {e[emp::PoCestaAlimento], u"3616"_msg},
       {e[emp::PoAlimentacaoConvenio], u"3617"_msg}});
}

// The union-tax and associative entities: both are looked up among employers' entities and may
// not be the establishment itself nor a branch.
void entidadeEmpregadora(Contexto& c, emp::FieldId campo, app::CodigoMensagem rotulo, const QString& tipo) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[campo];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, rotulo}})) return;
  const bool sindical = tipo == u"sindical";
  if (!faltando(v)) {
    if (!sindical || v.trimmed() != validation::kContaSindicalPublica) {
      c.aviso(CriticaEntidadeEmpregadores(c.ref, v), {{v, rotulo}});
    }
    if (c.erro(CriticaCnpjEntidadeProprio(v, e[emp::CoCgcCeiEstabelecimento], 0), {{v, rotulo}})) {
      const QString codigo = CriticaCnpjEntidade(v, tipo, 0, true);
      if (!entidadeAceita(codigo)) c.grava(Gravidade::Erro, codigo, {{v, rotulo}});
    }
  }
  if (!sindical && faltando(v)) {
    const QString& sind = e[emp::InSindicalizada];
    c.erro(CriticaAssociativaSindicalizado(v, sind, 0), {{v, rotulo}, {sind, u"3703"_msg}});
  }
}

void cnpjSindical(Contexto& c) { entidadeEmpregadora(c, emp::CoCNPJSindical, u"3652"_msg, QStringLiteral("sindical")); }

void cnpjAssociativa(Contexto& c) {
  entidadeEmpregadora(c, emp::CoCNPJAssociativa, u"3650"_msg, QStringLiteral("associativa"));
}

void entidadeContribuicao(Contexto& c, emp::FieldId campo, app::CodigoMensagem rotulo, const QString& tipo) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[campo];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, rotulo}})) return;
  if (!c.erro(CriticaCnpjEntidadeProprio(v, e[emp::CoCgcCeiEstabelecimento], 0), {{v, rotulo}})) return;
  if (faltando(v)) return;
  c.aviso(CriticaEntidadeEmpregadores(c.ref, v), {{v, rotulo}});
  const QString codigo = CriticaCnpjEntidade(v, tipo, 0, true);
  if (!entidadeAceita(codigo)) c.grava(Gravidade::Erro, codigo, {{v, rotulo}});
}

void cnpjAssistencial(Contexto& c) {
  entidadeContribuicao(c, emp::CoCNPJAssistencial, u"3654"_msg, QStringLiteral("assistencial"));
}

void cnpjConfederativa(Contexto& c) {
  entidadeContribuicao(c, emp::CoCNPJConfederativa, u"3656"_msg, QStringLiteral("confederativa"));
}

// sempre: the union-tax and associative amounts are judged even when zero or empty.
void valorContribuicao(Contexto& c, emp::FieldId valor, app::CodigoMensagem rotuloValor, emp::FieldId cnpj,
                       app::CodigoMensagem rotuloCnpj, const QString& tipo, bool sempre) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[valor];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, rotuloValor}})) return;
  if (!sempre && (v.trimmed().isEmpty() || v == u"00000000")) return;
  if (!c.erro(CriticaValorContribuicao(v), {{v, rotuloValor}})) return;
  const QString& ent = e[cnpj];
  c.erro(CriticaContribuicaoEntidade(ent, v, tipo, 0, c.r), {{ent, rotuloCnpj}, {v, rotuloValor}});
}

void valorSindical(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalSindical, u"3653"_msg, emp::CoCNPJSindical, u"3652"_msg,
                    QStringLiteral("sindicalestab"), true);
}

void valorAssociativa(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalAssociativa, u"3651"_msg, emp::CoCNPJAssociativa, u"3650"_msg,
                    QStringLiteral("associativa"), true);
}

void valorAssistencial(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalAssistencial, u"3655"_msg, emp::CoCNPJAssistencial, u"3654"_msg,
                    QStringLiteral("assistencial"), false);
}

void valorConfederativa(Contexto& c) {
  valorContribuicao(c, emp::VaGlobalConfederativa, u"3657"_msg, emp::CoCNPJConfederativa, u"3656"_msg,
                    QStringLiteral("confederativa"), false);
}

void centralizadora(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = e[emp::CoCNPJCentralizada];
  const QString& sindical = e[emp::CoCNPJSindical];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, u"3705"_msg}})) return;
  if (faltando(v)) {
    c.aviso(CriticaSemContribuicaoSindical(sindical, v, e[emp::InVetuNegEstabelecimento], e[emp::CoNaturezaJuridica],
                                           e[emp::InOptanteSimples], c.r),
            {{sindical, u"3652"_msg}, {v, u"3705"_msg}});
    return;
  }
  const QString codigo = CriticaCnpjCentralizadora(v, e[emp::CoCgcCeiEstabelecimento], true);
  if (!entidadeAceita(codigo)) {
    c.grava(Gravidade::Erro, codigo, {{v, u"3705"_msg}});
    return;
  }
  if (!c.erro(CriticaSindicalCentralizadora(sindical, v, c.r), {{sindical, u"3652"_msg}, {v, u"3705"_msg}})) return;
  const QString& tipo = e[emp::InInscrEstabelecimento];
  const QString& centralizada = e[emp::InCentralizada];
  const QString resposta = CriticaCentralizada(tipo, v, centralizada, c.r);
  if (aceito(resposta)) return;
  if (resposta == u"3719") {
    c.grava(Gravidade::Erro, resposta, {{tipo, u"1600"_msg}, {v, u"3705"_msg}});
  } else {
    c.grava(Gravidade::Erro, resposta, {{centralizada, u"3726"_msg}, {v, u"3705"_msg}});
  }
}

void sindicalizada(Contexto& c) {
  const QString& v = (*c.est)[emp::InSindicalizada];
  c.erro(CriticaIndicadorSindicalizado(v), {{v, u"3703"_msg}});
}

void atividadeAnoBase(Contexto& c) {
  const QString& v = (*c.est)[emp::InAtividadeAnoBase];
  c.erro(CriticaAtividadeAnoBase(v), {{v, u"3669"_msg}});
}

void usoEmpresa(Contexto& c) {
  const QString& v = (*c.est)[emp::TxUsoEstabelecimento];
  c.erro(CriticaUsoEmpresa(v), {{v, u"1623"_msg}});
}

constexpr Regra kRegras[] = {
    {"operação em aberto", opcaoAberta},
    {"ano-base", anoBase},
    {"inscrição", inscricao},
    {"prefixo", prefixo},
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
    {"e-mail", email},
    {"porte", porte},
    {"Simples", simples},
    {"CNAE", cnae},
    {"natureza jurídica", naturezaJuridica},
    {"proprietários", proprietarios},
    {"mês da data-base", mesDataBase},
    {"declaração sem vínculos", declaracaoNegativa},
    {"CEI vinculado", ceiVinculado},
    {"encerramento", encerramento},
    {"participação no PAT", participaPat},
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
    {"sindicalizada", sindicalizada},
    {"atividade no ano-base", atividadeAnoBase},
    {"uso da empresa", usoEmpresa},
};

}  // namespace

std::span<const Regra> regrasEstabelecimento() { return kRegras; }

}  // namespace paveno::consistency
