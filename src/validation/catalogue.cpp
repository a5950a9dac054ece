// The table of critics by name. Arguments are taken in the order the critics declare them; the
// reference set is handed only to the critics that read tables.
#include "validation/catalogue.h"

#include <vector>

#include "validation/address.h"
#include "validation/helpers.h"
#include "validation/identifiers.h"
#include "validation/responsible.h"

namespace paveno::validation {

using namespace Qt::StringLiterals;

QStringView Argumentos::texto(qsizetype i) const {
  return i < valores_.size() ? QStringView(valores_[i]) : QStringView();
}

bool Argumentos::flag(qsizetype i) {
  const QStringView v = texto(i);
  if (v == u"1") return true;
  if (v != u"0" && erro_.isEmpty()) {
    erro_ = u"argumento %1: esperado 1 ou 0, recebido \"%2\""_s.arg(i + 1).arg(v);
  }
  return false;
}

int Argumentos::inteiro(qsizetype i) {
  bool ok = false;
  const int n = texto(i).trimmed().toInt(&ok);
  if (!ok && erro_.isEmpty()) {
    erro_ = u"argumento %1: esperado um número, recebido \"%2\""_s.arg(i + 1).arg(texto(i));
  }
  return n;
}

namespace {

using A = Argumentos;

const std::vector<CriticaInfo>& tabela() {
  static const std::vector<CriticaInfo> kCriticas = {
      // Shared helpers.
      {u"CriticaNumerico"_s, u"valor largura"_s, 2, 2, false,
       [](A& a) { return CriticaNumerico(a.texto(0), a.inteiro(1)); }},
      {u"CriticaNumericoCurto"_s, u"valor largura"_s, 2, 2, false,
       [](A& a) { return CriticaNumericoCurto(a.texto(0), a.inteiro(1)); }},
      {u"CriticaSoDigitos"_s, u"valor"_s, 1, 1, false,
       [](A& a) { return CriticaSoDigitos(a.texto(0)); }},
      {u"CriticaTexto"_s, u"valor"_s, 1, 1, false, [](A& a) { return CriticaTexto(a.texto(0)); }},

      // Identification.
      {u"CriticaInscricao"_s, u"inscricao"_s, 1, 1, false,
       [](A& a) { return CriticaInscricao(a.texto(0)); }},
      {u"CriticaInscricaoResponsavel"_s, u"inscricao modo"_s, 2, 2, false,
       [](A& a) { return CriticaInscricaoResponsavel(a.texto(0), a.inteiro(1)); }},
      {u"CriticaTipoInscricao"_s, u"tipo"_s, 1, 1, false,
       [](A& a) { return CriticaTipoInscricao(a.texto(0)); }},
      {u"CriticaTipoInscricaoResponsavel"_s, u"tipo"_s, 1, 1, false,
       [](A& a) { return CriticaTipoInscricaoResponsavel(a.texto(0)); }},
      {u"CriticaInscricaoTipo"_s, u"inscricao tipo"_s, 2, 2, false,
       [](A& a) { return CriticaInscricaoTipo(a.texto(0), a.texto(1)); }},
      {u"CriticaInscricaoTipoResponsavel"_s, u"inscricao tipo"_s, 2, 2, false,
       [](A& a) { return CriticaInscricaoTipoResponsavel(a.texto(0), a.texto(1)); }},
      {u"CriticaPrefixo"_s, u"prefixo"_s, 1, 1, false,
       [](A& a) { return CriticaPrefixo(a.texto(0)); }},
      {u"CriticaRazaoSocial"_s, u"nome [cnpj]"_s, 1, 2, false,
       [](A& a) { return CriticaRazaoSocial(a.texto(0), a.texto(1)); }},

      // Address and contact.
      {u"CriticaLogradouro"_s, u"logradouro"_s, 1, 1, false,
       [](A& a) { return CriticaLogradouro(a.texto(0)); }},
      {u"CriticaNumeroEndereco"_s, u"numero"_s, 1, 1, false,
       [](A& a) { return CriticaNumeroEndereco(a.texto(0)); }},
      {u"CriticaComplemento"_s, u"complemento"_s, 1, 1, false,
       [](A& a) { return CriticaComplemento(a.texto(0)); }},
      {u"CriticaNumeroComplemento"_s, u"numero complemento"_s, 2, 2, false,
       [](A& a) { return CriticaNumeroComplemento(a.texto(0), a.texto(1)); }},
      {u"CriticaBairro"_s, u"bairro"_s, 1, 1, false,
       [](A& a) { return CriticaBairro(a.texto(0)); }},
      {u"CriticaCep"_s, u"cep"_s, 1, 1, false, [](A& a) { return CriticaCep(a.texto(0)); }},
      {u"CriticaMunicipio"_s, u"municipio"_s, 1, 1, true,
       [](A& a) { return CriticaMunicipio(a.referencia(), a.texto(0)); }},
      {u"CriticaMunicipioTrabalho"_s, u"municipio"_s, 1, 1, true,
       [](A& a) { return CriticaMunicipioTrabalho(a.referencia(), a.texto(0)); }},
      {u"CriticaNomeMunicipio"_s, u"nome municipio"_s, 2, 2, true,
       [](A& a) { return CriticaNomeMunicipio(a.referencia(), a.texto(0), a.texto(1)); }},
      {u"CriticaUf"_s, u"sgUf"_s, 1, 1, true,
       [](A& a) { return CriticaUf(a.referencia(), a.texto(0)); }},
      {u"CriticaCepMunicipio"_s, u"cep municipio modo"_s, 3, 3, true,
       [](A& a) {
         return CriticaCepMunicipio(a.referencia(), a.texto(0), a.texto(1), a.inteiro(2));
       }},
      {u"CriticaCepFaixaUf"_s, u"cep municipio"_s, 2, 2, false,
       [](A& a) { return CriticaCepFaixaUf(a.texto(0), a.texto(1)); }},
      {u"CriticaCepUf"_s, u"cep coUf"_s, 2, 2, true,
       [](A& a) { return CriticaCepUf(a.referencia(), a.texto(0), a.texto(1)); }},
      {u"CriticaMunicipioUf"_s, u"municipio sgUf"_s, 2, 2, true,
       [](A& a) { return CriticaMunicipioUf(a.referencia(), a.texto(0), a.texto(1)); }},
      {u"CriticaDdd"_s, u"ddd"_s, 1, 1, false, [](A& a) { return CriticaDdd(a.texto(0)); }},
      {u"CriticaTelefone"_s, u"telefone"_s, 1, 1, false,
       [](A& a) { return CriticaTelefone(a.texto(0)); }},
      {u"CriticaDddTelefone"_s, u"ddd telefone"_s, 2, 2, false,
       [](A& a) { return CriticaDddTelefone(a.texto(0), a.texto(1)); }},
      {u"CriticaDddUf"_s, u"ddd coUf"_s, 2, 2, false,
       [](A& a) { return CriticaDddUf(a.texto(0), a.texto(1)); }},
      {u"CriticaEmail"_s, u"email"_s, 1, 1, false, [](A& a) { return CriticaEmail(a.texto(0)); }},
      {u"CriticaUsoEmpresa"_s, u"texto"_s, 1, 1, false,
       [](A& a) { return CriticaUsoEmpresa(a.texto(0)); }},

      // Responsible record.
      {u"CriticaNomeResponsavel"_s, u"nome"_s, 1, 1, false,
       [](A& a) { return CriticaNomeResponsavel(a.texto(0)); }},
      {u"CriticaCpfResponsavel"_s, u"cpf"_s, 1, 1, false,
       [](A& a) { return CriticaCpfResponsavel(a.texto(0)); }},
      {u"CriticaDataGeracao"_s, u"data"_s, 1, 1, false,
       [](A& a) { return CriticaDataGeracao(a.texto(0)); }},
      {u"CriticaDataRetificacao"_s, u"retificacao(1/0) data"_s, 2, 2, false,
       [](A& a) { return CriticaDataRetificacao(a.flag(0), a.texto(1)); }},
      {u"CriticaReciboAnterior"_s, u"recibo"_s, 1, 1, false,
       [](A& a) { return CriticaReciboAnterior(a.texto(0)); }},
      {u"CriticaReciboRetificacao"_s, u"recibo retificando(1/2)"_s, 2, 2, false,
       [](A& a) { return CriticaReciboRetificacao(a.texto(0), a.texto(1)); }},
  };
  return kCriticas;
}

}  // namespace

std::span<const CriticaInfo> criticas() { return tabela(); }

const CriticaInfo* encontraCritica(QStringView nome) {
  for (const CriticaInfo& c : tabela()) {
    if (nome.compare(c.nome, Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

ResultadoCritica executaCritica(const CriticaInfo& critica, const QStringList& argumentos,
                                const store::ReferenceLookup& referencia) {
  const qsizetype n = argumentos.size();
  if (n < critica.minimo || n > critica.maximo) {
    const QString esperados = critica.minimo == critica.maximo
                                  ? QString::number(critica.minimo)
                                  : u"%1 a %2"_s.arg(critica.minimo).arg(critica.maximo);
    return {{},
            u"%1 espera %2 argumento(s) (%3), recebeu %4"_s
                .arg(critica.nome, esperados, critica.argumentos)
                .arg(n)};
  }
  Argumentos a(argumentos, referencia);
  QString codigo = critica.executa(a);
  if (!a.erro().isEmpty()) return {{}, critica.nome + u": "_s + a.erro()};
  return {std::move(codigo), {}};
}

}  // namespace paveno::validation
