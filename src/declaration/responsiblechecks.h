// The checks of the responsible-person data, shared by the responsible form and the responsible
// page of the recording wizard. Each reads the current values of the BD8Resp row it is given,
// may store a cleaned value back, and answers with a verdict the screen acts on: the message to
// show (if any), whether the action stops, and which field takes the focus.
#pragma once

#include "store/record.h"
#include "validation/referencelookup.h"

#include <QString>

namespace paveno::declaration {

enum class CampoResponsavel {
  Tipo,
  Inscricao,
  Nome,
  Logradouro,
  Numero,
  Complemento,
  Bairro,
  Cep,
  Municipio,
  Ddd,
  Telefone,
  Email,
  NomeResponsavel,
  CpfResponsavel,
};

struct Verdict {
  QString codigo;       // message to show; empty for none
  bool recusa = false;  // the action stops (after the message)
  CampoResponsavel foco = CampoResponsavel::Tipo;

  static Verdict aceito() { return {}; }
  static Verdict recusado(const QString& codigo, CampoResponsavel foco) { return {codigo, true, foco}; }
  static Verdict aviso(const QString& codigo) { return {codigo, false, CampoResponsavel::Tipo}; }
};

struct VerdictInscricao : Verdict {
  QString exibicao;  // the number as the field shows it once accepted
  QString cpf;       // the 11 digits of an accepted CPF, for "CPF do Responsável"
};

class ResponsibleChecks {
 public:
  ResponsibleChecks(store::Record& resp, const validation::ReferenceLookup& ref) : resp_(resp), ref_(ref) {}

  Verdict tipoEscolhido() const;
  // The typed digits of "Número"; an accepted number is stored zero-padded to 14.
  VerdictInscricao inscricao(const QString& digitos);
  Verdict nome();
  Verdict logradouro() const;
  Verdict numero();
  Verdict complemento() const;
  Verdict bairro() const;
  Verdict cep() const;
  // TCriticaVetu; the municipality name and state are stored whatever the answer.
  Verdict municipio();
  // noWizardNext: the focus is on the recording wizard's "Avançar", where the state check of the
  // area code is left out.
  Verdict ddd(bool noWizardNext = false) const;
  Verdict telefone() const;
  Verdict email() const;
  Verdict nomeResponsavel() const;
  Verdict cpfResponsavel(const QString& texto);

 private:
  QString v(store::resp::FieldId field) const { return resp_.value(field); }
  store::Record& resp_;
  const validation::ReferenceLookup& ref_;
};

// The checks the recording wizard's responsible step runs on "Avançar", in its order, on a stored
// row (the command line records without that step): the first refusal, or accepted. Warnings
// do not stop the step and are not answered. A row that is absent is refused as an empty one.
Verdict criticaResponsavelParaGravacao(store::Record& resp, const validation::ReferenceLookup& ref);

// A street number without its leading zeros ("000123" -> "123", "000000" -> "0"); other texts
// unchanged.
QString numeroSemZeros(const QString& numero);
// A stored street number as every form shows it: as a person types it, without the stored
// zero-fill, and blank for none ("001500" -> "1500", "000000" -> "").
QString numeroParaExibicao(const QString& armazenado);

}  // namespace paveno::declaration
