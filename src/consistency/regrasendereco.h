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
  const Linha<T>* Contexto::*registro;
  store::Field<T> logradouro, numero, complemento, bairro, cep, municipio, nomeMunicipio, uf, ddd;
};

template <const auto& F>
const QString& campo(const Contexto& c, decltype(F.logradouro) i) {
  return (*(c.*F.registro))[i];
}

template <const auto& F>
void logradouro(Contexto& c) {
  const QString& v = campo<F>(c, F.logradouro);
  c.erro(validation::CriticaLogradouro(v), {{v, F.logradouro}});
}

template <const auto& F>
void numero(Contexto& c) {
  const QString& v = campo<F>(c, F.numero);
  c.erro(validation::CriticaNumeroEndereco(v), {{v, F.numero}});
}

template <const auto& F>
void complemento(Contexto& c) {
  const QString& num = campo<F>(c, F.numero);
  const QString& v = campo<F>(c, F.complemento);
  if (!c.erro(validation::CriticaComplemento(v), {{v, F.complemento}})) return;
  c.erro(validation::CriticaNumeroComplemento(num, v), {{num, F.numero}, {v, F.complemento}});
}

template <const auto& F>
void bairro(Contexto& c) {
  const QString& v = campo<F>(c, F.bairro);
  c.erro(validation::CriticaBairro(v), {{v, F.bairro}});
}

template <const auto& F>
void cep(Contexto& c) {
  const QString& v = campo<F>(c, F.cep);
  c.erro(validation::CriticaCep(v), {{v, F.cep}});
}

template <const auto& F>
void nomeMunicipio(Contexto& c) {
  const QString& v = campo<F>(c, F.nomeMunicipio);
  c.aviso(validation::CriticaNomeMunicipio(c.ref, v, campo<F>(c, F.municipio)), {{v, F.nomeMunicipio}});
}

template <const auto& F>
void uf(Contexto& c) {
  const QString& v = campo<F>(c, F.uf);
  if (!c.erro(validation::CriticaUf(c.ref, v), {{v, F.uf}})) return;
  const QString& mun = campo<F>(c, F.municipio);
  c.erro(validation::CriticaMunicipioUf(c.ref, mun, v), {{mun, F.municipio}, {v, F.uf}});
  const QString& cepRegistro = campo<F>(c, F.cep);
  c.erro(validation::CriticaCepUf(c.ref, cepRegistro, c.coUf(v)), {{cepRegistro, F.cep}, {v, F.uf}});
}

template <const auto& F>
void ddd(Contexto& c) {
  const QString& v = campo<F>(c, F.ddd);
  if (!c.erro(validation::CriticaDdd(v), {{v, F.ddd}})) return;
  const QString& sg = campo<F>(c, F.uf);
  c.aviso(validation::CriticaDddUf(v, c.coUf(sg)), {{sg, F.uf}, {v, F.ddd}});
}

}  // namespace paveno::consistency::endereco
