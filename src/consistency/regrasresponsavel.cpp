// Rules of the responsible record, in the order the run applies them. Rows are of type "0".
#include "consistency/regras.h"
#include "validation/address.h"
#include "validation/identifiers.h"
#include "validation/responsible.h"

namespace paveno::consistency {
namespace {

using namespace validation;

bool retificando(const Linha& r) {
  const QString& v = r[resp::InRetificacao];
  return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// A person's inscription (type "4") is judged first as a CPF, any other first as CNPJ/CEI; when
// the first critic refuses, the other one may still accept it.
void inscricao(Contexto& c) {
  const Linha& r = *c.resp;
  const QString& insc = r[resp::CoCgcCeiResponsavel];
  const QString& tipo = r[resp::InInscrResponsavel];
  const bool cpf = tipo == u"4";
  const QString primeira = cpf ? CriticaInscricaoResponsavel(insc, 11) : CriticaInscricao(insc);
  const bool aceitaPrimeira = cpf ? (aceito(primeira) || primeira == u"0056") : inscricaoAceita(primeira);
  if (!aceitaPrimeira) {
    const QString segunda = cpf ? CriticaInscricao(insc) : CriticaInscricaoResponsavel(insc, 11);
    if (segunda != u"0050" && segunda != u"0051" && segunda != u"0052" && segunda != u"0056") {
      c.grava(Gravidade::Erro, primeira, {{insc, u"1599"}});
      return;
    }
  }
  const QString textoTipo = textoTipoInscricao(tipo, true);
  if (!c.erro(CriticaTipoInscricaoResponsavel(tipo), {{textoTipo, u"1601"}})) return;
  c.erro(CriticaInscricaoTipo(insc, tipo), {{textoTipo, u"1601"}, {insc, u"1599"}});
}

void nome(Contexto& c) {
  const QString n = (*c.resp)[resp::NoResponsavelArquivo].trimmed();
  c.erro(CriticaRazaoSocial(n), {{n, u"1604"}});
}

void logradouro(Contexto& c) {
  const QString& v = (*c.resp)[resp::EdLogradouroRespArquivo];
  c.erro(CriticaLogradouro(v), {{v, u"1605"}});
}

void numero(Contexto& c) {
  const QString& v = (*c.resp)[resp::NuLogradouroRespArquivo];
  c.erro(CriticaNumeroEndereco(v), {{v, u"1606"}});
}

void complemento(Contexto& c) {
  const QString& num = (*c.resp)[resp::NuLogradouroRespArquivo];
  const QString& v = (*c.resp)[resp::TxComplementoRespArquivo];
  if (!c.erro(CriticaComplemento(v), {{v, u"1607"}})) return;
  c.erro(CriticaNumeroComplemento(num, v), {{num, u"1606"}, {v, u"1607"}});
}

void bairro(Contexto& c) {
  const QString& v = (*c.resp)[resp::NoBairroRespArquivo];
  c.erro(CriticaBairro(v), {{v, u"1608"}});
}

void cep(Contexto& c) {
  const QString& v = (*c.resp)[resp::CoCepRespArquivo];
  c.erro(CriticaCep(v), {{v, u"1609"}});
}

void municipio(Contexto& c) {
  const QString& cepResp = (*c.resp)[resp::CoCepRespArquivo];
  const QString& v = (*c.resp)[resp::CoMunicipioRespArquivo];
  if (!c.erro(CriticaMunicipio(c.ref, v), {{v, u"1610"}})) return;
  c.erro(CriticaCepMunicipio(c.ref, cepResp, v, 1), {{cepResp, u"1609"}, {v, u"1610"}});
}

void nomeMunicipio(Contexto& c) {
  const QString& v = (*c.resp)[resp::NoMunicipioRespArquivo];
  c.aviso(CriticaNomeMunicipio(c.ref, v, (*c.resp)[resp::CoMunicipioRespArquivo]), {{v, u"3667"}});
}

void uf(Contexto& c) {
  const Linha& r = *c.resp;
  const QString& v = r[resp::SgUfRespArquivo];
  if (!c.erro(CriticaUf(c.ref, v), {{v, u"1612"}})) return;
  const QString& mun = r[resp::CoMunicipioRespArquivo];
  c.erro(CriticaMunicipioUf(c.ref, mun, v), {{mun, u"1610"}, {v, u"1612"}});
  const QString& cepResp = r[resp::CoCepRespArquivo];
  c.erro(CriticaCepUf(c.ref, cepResp, c.coUf(v)), {{cepResp, u"1609"}, {v, u"1612"}});
}

void ddd(Contexto& c) {
  const Linha& r = *c.resp;
  const QString& v = r[resp::NuFoneDDD];
  if (!c.erro(CriticaDdd(v), {{v, u"1613"}})) return;
  const QString& sg = r[resp::SgUfRespArquivo];
  c.aviso(CriticaDddUf(v, c.coUf(sg)), {{sg, u"1612"}, {v, u"1613"}});
}

void telefone(Contexto& c) {
  const Linha& r = *c.resp;
  const QString& v = r[resp::NuFoneAssinante];
  if (!c.erro(CriticaTelefone(v), {{v, u"1614"}})) return;
  const QString& d = r[resp::NuFoneDDD];
  c.erro(CriticaDddTelefone(d, v), {{d, u"1613"}, {v, u"1614"}});
}

void dataRetificacao(Contexto& c) {
  const Linha& r = *c.resp;
  const bool ret = retificando(r);
  const QString& v = r[resp::DaRetificacao];
  const QString marca = ret ? QStringLiteral("Assinalado para retificação") : QStringLiteral("Não assinalado");
  c.erro(CriticaDataRetificacao(ret, v), {{v, u"1615"}, {marca, u"1660"}});
}

void dataGeracao(Contexto& c) {
  const QString& v = (*c.resp)[resp::DaGeracao];
  c.erro(CriticaDataGeracao(v), {{v, u"1616"}});
}

void email(Contexto& c) {
  const QString& v = (*c.resp)[resp::TxEMailRespArquivo];
  c.erro(CriticaEmail(v), {{v, u"1617"}});
}

void recibo(Contexto& c) {
  const Linha& r = *c.resp;
  const QString& v = r[resp::CoCrea];
  const QString marca = retificando(r) ? QStringLiteral("1") : QStringLiteral("2");
  if (!c.erro(CriticaReciboRetificacao(v, marca), {{v, u"3736"}, {marca, u"1660"}})) return;
  c.erro(CriticaReciboAnterior(v), {{v, u"3736"}});
}

void cpfResponsavel(Contexto& c) {
  const QString& v = (*c.resp)[resp::CoCpfResponsavel];
  c.erro(CriticaCpfResponsavel(v), {{v, u"3737"}});
}

void nomeResponsavel(Contexto& c) {
  const QString& v = (*c.resp)[resp::NoResponsavelDeclaracao];
  c.erro(CriticaNomeResponsavel(v), {{v, u"3738"}});
}

constexpr Regra kRegras[] = {
    {"inscrição", inscricao},
    {"nome", nome},
    {"logradouro", logradouro},
    {"número", numero},
    {"complemento", complemento},
    {"bairro", bairro},
    {"CEP", cep},
    {"município", municipio},
    {"nome do município", nomeMunicipio},
    {"UF", uf},
    {"DDD", ddd},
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
