// The address and telephone steps the responsible and the establishment records share: the same
// critics and chaining over fields of each record's own, each finding labelled by its field. Where the two records'
// rules differ (the municipality and telephone steps) each rule file keeps its own step.
#pragma once

#include "consistency/regras.h"
#include "validation/address.h"

namespace paveno::consistency::endereco {

// Which record of the context the steps judge and where it keeps each field.
template <store::TableFamily T>
struct Campos {
  const Linha<T>* RuleContext::*registro;
  store::Field<T> logradouro, numero, complemento, bairro, cep, municipio, nomeMunicipio, uf, ddd;
};

template <const auto& F>
const QString& campo(const RuleContext& c, decltype(F.logradouro) i) {
  return (*(c.*F.registro))[i];
}

template <const auto& F>
void logradouro(RuleContext& c) {
  const QString& v = campo<F>(c, F.logradouro);
  c.error(validation::CriticaLogradouro(v), {{v, F.logradouro}});
}

template <const auto& F>
void numero(RuleContext& c) {
  const QString& v = campo<F>(c, F.numero);
  c.error(validation::CriticaNumeroEndereco(v), {{v, F.numero}});
}

template <const auto& F>
void complemento(RuleContext& c) {
  const QString& num = campo<F>(c, F.numero);
  const QString& v = campo<F>(c, F.complemento);
  if (!c.error(validation::CriticaComplemento(v), {{v, F.complemento}})) return;
  c.error(validation::CriticaNumeroComplemento(num, v), {{num, F.numero}, {v, F.complemento}});
}

template <const auto& F>
void bairro(RuleContext& c) {
  const QString& v = campo<F>(c, F.bairro);
  c.error(validation::CriticaBairro(v), {{v, F.bairro}});
}

template <const auto& F>
void cep(RuleContext& c) {
  const QString& v = campo<F>(c, F.cep);
  c.error(validation::CriticaCep(v), {{v, F.cep}});
}

template <const auto& F>
void nomeMunicipio(RuleContext& c) {
  const QString& v = campo<F>(c, F.nomeMunicipio);
  c.warning(validation::CriticaNomeMunicipio(c.ref, v, campo<F>(c, F.municipio)), {{v, F.nomeMunicipio}});
}

template <const auto& F>
void uf(RuleContext& c) {
  const QString& v = campo<F>(c, F.uf);
  if (!c.error(validation::CriticaUf(c.ref, v), {{v, F.uf}})) return;
  const QString& mun = campo<F>(c, F.municipio);
  c.error(validation::CriticaMunicipioUf(c.ref, mun, v), {{mun, F.municipio}, {v, F.uf}});
  const QString& cepRegistro = campo<F>(c, F.cep);
  c.error(validation::CriticaCepUf(c.ref, cepRegistro, c.coUf(v)), {{cepRegistro, F.cep}, {v, F.uf}});
}

template <const auto& F>
void ddd(RuleContext& c) {
  const QString& v = campo<F>(c, F.ddd);
  if (!c.error(validation::CriticaDdd(v), {{v, F.ddd}})) return;
  const QString& sg = campo<F>(c, F.uf);
  c.warning(validation::CriticaDddUf(v, c.coUf(sg)), {{sg, F.uf}, {v, F.ddd}});
}

}  // namespace paveno::consistency::endereco
