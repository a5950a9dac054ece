// The identity rules of an employment link: PIS, name, birth, race, disability, sex,
// nationality and arrival, education, work card, CPF and the company's own note. Each takes the
// values as the link stores them and answers a verdict the screens act on.
#pragma once

#include "declaration/linkvalues.h"
#include "validation/referencelookup.h"

namespace paveno::declaration::link {

using validation::ReferenceLookup;

// The description of a code in its reference table (empty when unknown).
QString descricao(const ReferenceLookup& ref, store::vinc::FieldId field, const QString& code);

VincVerdict pis(const QString& pis);
VincVerdict nome(const ReferenceLookup& ref, const QString& nome, const QString& pis);
VincVerdict dataNascimento(const QString& nascimento);
// 0172/0174 stop; 0176 is shown, and only on leaving the field.
VincVerdict nascimentoAno(const QString& nascimento, const LinkContext& c, bool saindo);
// 1053 (shown on leaving): the same PIS stored with another birth date, once for a new link,
// from the second for an edited one.
VincVerdict nascimentoDuplicado(int divergentes, bool novo);
VincVerdict raca(const ReferenceLookup& ref, const QString& raca);
// Blocks on the disability radio.
VincVerdict tipoDeficiencia(const ReferenceLookup& ref, const QString& tipo, const QString& indicador);
VincVerdict sexo(const QString& sexo);
VincVerdict nacionalidade(const ReferenceLookup& ref, const QString& nacionalidade);
// The arrival year through its four critics (an empty year counts as "0000").
VincVerdict anoChegada(const store::Record& v, const LinkContext& c);
// A one-character code gets its leading zero.
QString instrucaoPreenchida(const QString& instrucao);
VincVerdict instrucao(const ReferenceLookup& ref, const QString& instrucao);
VincVerdict ctpsNumero(const store::Record& v);
// The series, then number and series together (3723 blames the number), then the series against
// the nationality.
VincVerdict ctpsSerie(const store::Record& v);
// 3759 is only shown.
VincVerdict cpf(const store::Record& v);
VincVerdict usoEmpresa(const QString& texto);

}  // namespace paveno::declaration::link
