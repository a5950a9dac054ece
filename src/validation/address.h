// Critics of address and contact fields of the responsible person and of establishments: street,
// number, complement, district, CEP, municipality and state, telephone, e-mail and the free
// "company use" field. The CEP and municipality critics read the reference tables.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringView>

namespace paveno::validation {

QString CriticaLogradouro(QStringView logradouro);
QString CriticaNumeroEndereco(QStringView numero);
QString CriticaComplemento(QStringView complemento);
QString CriticaNumeroComplemento(QStringView numero, QStringView complemento);
QString CriticaBairro(QStringView bairro);
QString CriticaCep(QStringView cep);
QString CriticaMunicipio(const ReferenceLookup& ref, QStringView codigo);
// The municipality where a link works; judged like any municipality code.
QString CriticaMunicipioTrabalho(const ReferenceLookup& ref, QStringView codigo);
// The name must be the one tb8MUNIC gives for the municipality code of the same record.
QString CriticaNomeMunicipio(const ReferenceLookup& ref, QStringView nome, QStringView codigo);
QString CriticaUf(const ReferenceLookup& ref, QStringView sgUf);
// modo 1: a municipality without its own CEP and without ranges accepts any CEP.
QString CriticaCepMunicipio(const ReferenceLookup& ref, QStringView cep, QStringView codigo, int modo);
QString CriticaCepFaixaUf(QStringView cep, QStringView codigo);
QString CriticaCepUf(const ReferenceLookup& ref, QStringView cep, QStringView coUf);
QString CriticaMunicipioUf(const ReferenceLookup& ref, QStringView codigo, QStringView sgUf);
QString CriticaDdd(QStringView ddd);
QString CriticaTelefone(QStringView telefone);
QString CriticaDddTelefone(QStringView ddd, QStringView telefone);
QString CriticaDddUf(QStringView ddd, QStringView coUf);
QString CriticaEmail(QStringView email);
QString CriticaUsoEmpresa(QStringView texto);

}  // namespace paveno::validation
