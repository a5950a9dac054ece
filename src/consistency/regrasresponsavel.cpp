// Rules of the responsible record, in the order the run applies them. Rows are of type "0".
#include "app/codigomensagem.h"
#include "consistency/regras.h"
#include "consistency/regrasendereco.h"
#include "validation/address.h"
#include "validation/identifiers.h"
#include "validation/responsible.h"

namespace paveno::consistency {
namespace {

using namespace validation;

// Where the record keeps what the shared address steps judge.
constexpr endereco::Campos<store::TableFamily::Resp> kEndereco{&Contexto::resp,
                                                               resp::EdLogradouroRespArquivo,
                                                               resp::NuLogradouroRespArquivo,
                                                               resp::TxComplementoRespArquivo,
                                                               resp::NoBairroRespArquivo,
                                                               resp::CoCepRespArquivo,
                                                               resp::CoMunicipioRespArquivo,
                                                               resp::NoMunicipioRespArquivo,
                                                               resp::SgUfRespArquivo,
                                                               resp::NuFoneDDD};

bool retificando(const LinhaResp& r) {
  const QString& v = r[resp::InRetificacao];
  return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// A person's inscription (type "4") is judged first as a CPF, any other first as CNPJ/CEI; when
// the first critic refuses, the other one may still accept it.
void inscricao(Contexto& c) {
  const LinhaResp& r = *c.resp;
  const QString& insc = r[resp::CoCgcCeiResponsavel];
  const QString& tipo = r[resp::InInscrResponsavel];
  const bool cpf = tipo == u"4";
  const QString primeira = cpf ? CriticaInscricaoResponsavel(insc, 11) : CriticaInscricao(insc);
  const bool aceitaPrimeira = cpf ? (aceito(primeira) || primeira == u"0056") : inscricaoAceita(primeira);
  if (!aceitaPrimeira) {
    const QString segunda = cpf ? CriticaInscricao(insc) : CriticaInscricaoResponsavel(insc, 11);
    if (segunda != u"0050" && segunda != u"0051" && segunda != u"0052" && segunda != u"0056") {
      c.grava(Gravidade::Erro, primeira, {{insc, u"1599"_msg}});
      return;
    }
  }
  const QString textoTipo = textoTipoInscricao(tipo, true);
  if (!c.erro(CriticaTipoInscricaoResponsavel(tipo), {{textoTipo, u"1601"_msg}})) return;
  c.erro(CriticaInscricaoTipo(insc, tipo), {{textoTipo, u"1601"_msg}, {insc, u"1599"_msg}});
}

void nome(Contexto& c) {
  const QString n = (*c.resp)[resp::NoResponsavelArquivo].trimmed();
  c.erro(CriticaRazaoSocial(n), {{n, u"1604"_msg}});
}

void municipio(Contexto& c) {
  const QString& cepResp = (*c.resp)[resp::CoCepRespArquivo];
  const QString& v = (*c.resp)[resp::CoMunicipioRespArquivo];
  if (!c.erro(CriticaMunicipio(c.ref, v), {{v, u"1610"_msg}})) return;
  c.erro(CriticaCepMunicipio(c.ref, cepResp, v, 1), {{cepResp, u"1609"_msg}, {v, u"1610"_msg}});
}

void telefone(Contexto& c) {
  const LinhaResp& r = *c.resp;
  const QString& v = r[resp::NuFoneAssinante];
  if (!c.erro(CriticaTelefone(v), {{v, u"1614"_msg}})) return;
  const QString& d = r[resp::NuFoneDDD];
  c.erro(CriticaDddTelefone(d, v), {{d, u"1613"_msg}, {v, u"1614"_msg}});
}

void dataRetificacao(Contexto& c) {
  const LinhaResp& r = *c.resp;
  const bool ret = retificando(r);
  const QString& v = r[resp::DaRetificacao];
  const QString marca = ret ? QStringLiteral("Assinalado para retificação") : QStringLiteral("Não assinalado");
  c.erro(CriticaDataRetificacao(ret, v), {{v, u"1615"_msg}, {marca, u"1660"_msg}});
}

void dataGeracao(Contexto& c) {
  const QString& v = (*c.resp)[resp::DaGeracao];
  c.erro(CriticaDataGeracao(v), {{v, u"1616"_msg}});
}

void email(Contexto& c) {
  const QString& v = (*c.resp)[resp::TxEMailRespArquivo];
  c.erro(CriticaEmail(v), {{v, u"1617"_msg}});
}

void recibo(Contexto& c) {
  const LinhaResp& r = *c.resp;
  const QString& v = r[resp::CoCrea];
  const QString marca = retificando(r) ? QStringLiteral("1") : QStringLiteral("2");
  if (!c.erro(CriticaReciboRetificacao(v, marca), {{v, u"3736"_msg}, {marca, u"1660"_msg}})) return;
  c.erro(CriticaReciboAnterior(v), {{v, u"3736"_msg}});
}

void cpfResponsavel(Contexto& c) {
  const QString& v = (*c.resp)[resp::CoCpfResponsavel];
  c.erro(CriticaCpfResponsavel(v), {{v, u"3737"_msg}});
}

void nomeResponsavel(Contexto& c) {
  const QString& v = (*c.resp)[resp::NoResponsavelDeclaracao];
  c.erro(CriticaNomeResponsavel(v), {{v, u"3738"_msg}});
}

constexpr Regra kRegras[] = {
    {"inscrição", inscricao},
    {"nome", nome},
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
    {"retificação", dataRetificacao},
    {"data de geração", dataGeracao},
    {"e-mail", email},
    {"recibo retificado", recibo},
    {"CPF do responsável", cpfResponsavel},
    {"nome do responsável", nomeResponsavel},
};

}  // namespace

std::span<const Regra> regrasResponsavel() { return kRegras; }

}  // namespace paveno::consistency
