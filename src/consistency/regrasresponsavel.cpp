// Rules of the responsible record, in the order the run applies them. Rows are of type "0".
#include "base/codigomensagem.h"
#include "consistency/regras.h"
#include "consistency/regrasendereco.h"
#include "validation/address.h"
#include "validation/identifiers.h"
#include "validation/responsible.h"

namespace paveno::consistency {
namespace {

using namespace validation;

// Where the record keeps what the shared address steps judge.
constexpr endereco::Campos<store::TableFamily::Resp> kEndereco{&RuleContext::resp,
                                                               resp::EdLogradouroRespArquivo,
                                                               resp::NuLogradouroRespArquivo,
                                                               resp::TxComplementoRespArquivo,
                                                               resp::NoBairroRespArquivo,
                                                               resp::CoCepRespArquivo,
                                                               resp::CoMunicipioRespArquivo,
                                                               resp::NoMunicipioRespArquivo,
                                                               resp::SgUfRespArquivo,
                                                               resp::NuFoneDDD};

// Returns true for "1" or for "true" in any letter case. Anything else, "0" or "true " with a
// trailing space for instance, counts as not rectifying. Both rectification steps read this.
bool retificando(const LinhaResp& r) {
  const QString& v = r[resp::InRetificacao];
  return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// A person's inscription (type "4") is judged first as a CPF, any other first as CNPJ/CEI; when
// the first critic refuses, the other one may still accept it.
void inscricao(RuleContext& c) {
  const LinhaResp& r = *c.resp;
  const QString& insc = r[resp::CoCgcCeiResponsavel];
  const QString& tipo = r[resp::InInscrResponsavel];
  const bool cpf = tipo == u"4";
  const QString primeira = cpf ? CriticaInscricaoResponsavel(insc, 11) : CriticaInscricao(insc);
  // For a CPF, the first critic passes when it accepts or when it returns 0056. Other types are
  // judged through inscricaoAceita.
  const bool aceitaPrimeira = cpf ? (aceito(primeira) || primeira == u"0056") : inscricaoAceita(primeira);
  if (!aceitaPrimeira) {
    // When the first critic refuses, the other kind is tried. Only 0050, 0051, 0052 or 0056 from
    // it lets the step go on; otherwise the first critic's code is recorded. Example: type "4",
    // CPF critic refuses, CriticaInscricao returns 0050, and the step continues to the type
    // checks.
    const QString segunda = cpf ? CriticaInscricao(insc) : CriticaInscricaoResponsavel(insc, 11);
    if (segunda != u"0050" && segunda != u"0051" && segunda != u"0052" && segunda != u"0056") {
      c.record(Gravidade::Erro, primeira, {{insc, resp::CoCgcCeiResponsavel}});
      return;
    }
  }
  const QString textoTipo = textoTipoInscricao(tipo, true);
  if (!c.error(CriticaTipoInscricaoResponsavel(tipo), {{textoTipo, u"1601"_msg}})) return;
  c.error(CriticaInscricaoTipo(insc, tipo), {{textoTipo, u"1601"_msg}, {insc, resp::CoCgcCeiResponsavel}});
}

void nome(RuleContext& c) {
  // The name critic is called without a CNPJ, and the finding shows the trimmed name.
  const QString n = (*c.resp)[resp::NoResponsavelArquivo].trimmed();
  c.error(CriticaRazaoSocial(n), {{n, u"1604"_msg}});
}

void municipio(RuleContext& c) {
  const QString& cepResp = (*c.resp)[resp::CoCepRespArquivo];
  const QString& v = (*c.resp)[resp::CoMunicipioRespArquivo];
  // Unlike the establishment's step, the CEP-municipality comparison runs even when the CEP's own
  // critic refused it.
  if (!c.error(CriticaMunicipio(c.ref, v), {{v, resp::CoMunicipioRespArquivo}})) return;
  c.error(CriticaCepMunicipio(c.ref, cepResp, v, 1),
          {{cepResp, resp::CoCepRespArquivo}, {v, resp::CoMunicipioRespArquivo}});
}

void telefone(RuleContext& c) {
  const LinhaResp& r = *c.resp;
  const QString& v = r[resp::NuFoneAssinante];
  if (!c.error(CriticaTelefone(v), {{v, resp::NuFoneAssinante}})) return;
  const QString& d = r[resp::NuFoneDDD];
  // The DDD-phone pairing goes through c.error, so every refusal here is an error, with no warning
  // case.
  c.error(CriticaDddTelefone(d, v), {{d, resp::NuFoneDDD}, {v, resp::NuFoneAssinante}});
}

void dataRetificacao(RuleContext& c) {
  const LinhaResp& r = *c.resp;
  const bool ret = retificando(r);
  const QString& v = r[resp::DaRetificacao];
  // The date is shown beside a text, labelled 1660, saying whether the record is marked for
  // rectification.
  const QString marca = ret ? QStringLiteral("Assinalado para retificação") : QStringLiteral("Não assinalado");
  c.error(CriticaDataRetificacao(ret, v), {{v, resp::DaRetificacao}, {marca, u"1660"_msg}});
}

void recibo(RuleContext& c) {
  const LinhaResp& r = *c.resp;
  const QString& v = r[resp::CoCrea];
  // The rectifying state reaches the receipt critic as "1" or "2". The previous-receipt critic
  // runs only if that pairing passed.
  const QString marca = retificando(r) ? QStringLiteral("1") : QStringLiteral("2");
  if (!c.error(CriticaReciboRetificacao(v, marca), {{v, resp::CoCrea}, {marca, u"1660"_msg}})) return;
  c.error(CriticaReciboAnterior(v), {{v, resp::CoCrea}});
}

constexpr Rule kRegras[] = {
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
    {"data de geração", fieldRuleOf<resp::DaGeracao>},
    {"e-mail", fieldRuleOf<resp::TxEMailRespArquivo>},
    {"recibo retificado", recibo},
    {"CPF do responsável", fieldRuleOf<resp::CoCpfResponsavel>},
    {"nome do responsável", fieldRuleOf<resp::NoResponsavelDeclaracao>},
};

}  // namespace

std::span<const Rule> regrasResponsavel() {
  // The table is built once on the first call, and every call returns a span over the same static
  // vector.
  static const std::vector<Rule> regras = withFieldRules<store::TableFamily::Resp>(kRegras);
  return regras;
}

}  // namespace paveno::consistency
