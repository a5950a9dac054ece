/*
 * Checks a responsible-person row field by field. Each check passes a stored value to a validation
 * routine that answers with a four-character code, where "0000" accepts, and turns that code into
 * a Verdict naming the field to focus. Several checks write a cleaned value back into the row when
 * they accept: the padded inscription, the trimmed name, the number without zeros and the CPF.
 * municipio writes the municipality name and state whatever its answer.
 * criticaResponsavelParaGravacao runs every check in a fixed order on a stored row. That order
 * matters because nome reads the inscription that inscricao may just have rewritten.
 */
#include "declaration/responsiblechecks.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "declaration/criticavetu.h"
#include "validation/address.h"
#include "validation/identifiers.h"
#include "validation/responsible.h"

namespace paveno::declaration {

using C = CampoResponsavel;
using namespace paveno::validation;

namespace {

// Any code other than "0000" refuses, so a routine's warning codes also stop the action when
// routed through here.
Verdict seRecusa(const QString& codigo, C foco) {
  return codigo == u"0000" ? Verdict::aceito() : Verdict::recusado(codigo, foco);
}

// Each mask passes the inscription type code that inscriptionForDisplay formats by; inscricao
// picks the mask from the code the validation routine returned.
QString cnpjMask(const QString& p) { return app::inscriptionForDisplay(p, QStringLiteral("1")); }
QString ceiMask(const QString& p) { return app::inscriptionForDisplay(p, QStringLiteral("3")); }
QString cpfMask(const QString& p) { return app::inscriptionForDisplay(p, QStringLiteral("4")); }

}  // namespace

// On a blank or non-digit entry the original text is returned untrimmed, not s; e.g. " 12A" comes
// back with its space.
QString numeroSemZeros(const QString& numero) {
  const QString s = numero.trimmed();
  if (s.isEmpty() || !app::soDigitos(s)) return numero;
  const QString sem = app::tiraZerosEsquerda(s);
  return sem.isEmpty() ? QStringLiteral("0") : sem;
}

// Trims first, so "  0042 " shows as "42"; only an all-digit string of zeros becomes blank, while
// a blank input falls through to numeroSemZeros and comes back blank.
QString numeroParaExibicao(const QString& armazenado) {
  const QString s = armazenado.trimmed();
  if (!s.isEmpty() && app::soDigitos(s) && app::tiraZerosEsquerda(s).isEmpty()) return {};
  return numeroSemZeros(s);
}

// A blank type refuses with code 0049 and focuses the type selector before any inscription is
// looked at.
Verdict ResponsibleChecks::tipoEscolhido() const {
  return v(store::resp::InInscrResponsavel).trimmed().isEmpty() ? Verdict::recusado(QStringLiteral("0049"), C::Tipo)
                                                                : Verdict::aceito();
}

// The validator gets the digits padded to at least 14 plus the typed length, and its code picks
// the branch. Codes 0051, 0052 and 0056 also demand exactly 14, 12 or 11 typed digits, or refuse
// with 1003, 1004 or 3509. An accepted branch stores the padded value and leaves codigo empty. For
// example, "12345678901" (n = 11) becomes "00012345678901"; if the answer is 0056 that is stored,
// shown with the CPF mask, and the 11 digits go to cpf.
VerdictInscricao ResponsibleChecks::inscricao(const QString& digitos) {
  VerdictInscricao r;
  const QString t = digitos.trimmed();
  const int n = int(t.size());
  // qMax leaves an entry longer than 14 at its own length, so the padding never asks for fewer
  // characters than were typed.
  const QString p = app::zerosEsquerda(t, qMax(14, n));
  const QString tipo = v(store::resp::InInscrResponsavel);
  const QString codigo = CriticaInscricaoResponsavel(p, n);
  // Returns a copy of r as it stands, so a refusal here carries no exibicao or cpf; the row is not
  // written on these paths.
  auto recusa = [&](const QString& c) {
    r.codigo = c;
    r.recusa = true;
    r.foco = C::Inscricao;
    return r;
  };
  if (codigo == u"0049") {
    resp_.set(store::resp::CoCgcCeiResponsavel, p);
    r.exibicao = tipo == u"1" ? cnpjMask(p) : ceiMask(p);
  } else if (codigo == u"0051") {
    if (n != 14) return recusa(QStringLiteral("1003"));
    resp_.set(store::resp::CoCgcCeiResponsavel, p);
    r.exibicao = cnpjMask(p);
  } else if (codigo == u"0052") {
    if (n != 12) return recusa(QStringLiteral("1004"));
    resp_.set(store::resp::CoCgcCeiResponsavel, p);
    r.exibicao = ceiMask(p);
  } else if (codigo == u"0056") {
    if (n != 11) return recusa(QStringLiteral("3509"));
    resp_.set(store::resp::CoCgcCeiResponsavel, p);
    r.exibicao = cpfMask(p);
    r.cpf = t;
  } else if (codigo == u"0050") {
    resp_.set(store::resp::CoCgcCeiResponsavel, p);
    r.exibicao = t;
  } else {
    return recusa(codigo);
  }
  // An 11-digit entry is checked against the type as typed, any other length in its padded form;
  // by this point the padded value is already stored in the row even if this check refuses.
  const QString tipoCodigo = CriticaInscricaoTipoResponsavel(n == 11 ? t : p, tipo);
  if (tipoCodigo != u"0000") {
    r.codigo = tipoCodigo;
    r.recusa = true;
    r.foco = C::Tipo;
    // A refusal on the type keeps exibicao but drops the CPF, so no CPF is passed on to the other
    // field from a refused inscription.
    r.cpf.clear();
  }
  return r;
}

// The name is checked against the inscription stored in the row, so this must run after inscricao
// has stored it; only an accepted name is written back, trimmed.
Verdict ResponsibleChecks::nome() {
  const QString nome = v(store::resp::NoResponsavelArquivo).trimmed();
  const QString codigo = CriticaRazaoSocial(nome, v(store::resp::CoCgcCeiResponsavel));
  if (codigo != u"0000") return Verdict::recusado(codigo, C::Nome);
  resp_.set(store::resp::NoResponsavelArquivo, nome);
  return Verdict::aceito();
}

Verdict ResponsibleChecks::logradouro() const {
  return seRecusa(CriticaLogradouro(v(store::resp::EdLogradouroRespArquivo)), C::Logradouro);
}

// The check sees the number padded to 6, while the row gets it stripped; e.g. "0123" is checked as
// "000123" and stored as "123". A blank number is checked but never rewritten.
Verdict ResponsibleChecks::numero() {
  const QString numero = v(store::resp::NuLogradouroRespArquivo).trimmed();
  const Verdict r = seRecusa(CriticaNumeroEndereco(app::zerosEsquerda(numero, 6)), C::Numero);
  if (!r.recusa && !numero.isEmpty()) resp_.set(store::resp::NuLogradouroRespArquivo, numeroSemZeros(numero));
  return r;
}

// Two stages: the complement text on its own, then paired with the stored street number padded to
// 6; the first refusal wins.
Verdict ResponsibleChecks::complemento() const {
  const QString codigo = CriticaComplemento(v(store::resp::TxComplementoRespArquivo));
  if (codigo != u"0000") return Verdict::recusado(codigo, C::Complemento);
  return seRecusa(CriticaNumeroComplemento(app::zerosEsquerda(v(store::resp::NuLogradouroRespArquivo).trimmed(), 6),
                                           v(store::resp::TxComplementoRespArquivo)),
                  C::Complemento);
}

Verdict ResponsibleChecks::bairro() const {
  return seRecusa(CriticaBairro(v(store::resp::NoBairroRespArquivo)), C::Bairro);
}

Verdict ResponsibleChecks::cep() const { return seRecusa(CriticaCep(v(store::resp::CoCepRespArquivo)), C::Cep); }

// The name is cut to the width of NoMunicipioRespArquivo before storing. When the answer refuses,
// its resultado decides the focus: "1" sends it to the municipality, anything else to the CEP.
Verdict ResponsibleChecks::municipio() {
  const auto r =
      TCriticaVetu::CriticaMunicipioCep(ref_, v(store::resp::CoMunicipioRespArquivo), v(store::resp::CoCepRespArquivo));
  resp_.set(store::resp::NoMunicipioRespArquivo, r.nomeMunicipio.left(resp_.table().width("NoMunicipioRespArquivo")));
  resp_.set(store::resp::SgUfRespArquivo, r.uf);
  if (r.aceito()) return Verdict::aceito();
  return Verdict::recusado(r.codigo, r.resultado == u"1" ? C::Municipio : C::Cep);
}

// A valid DDD is then compared with the first two characters of the municipality code; a mismatch
// yields only a warning, which never stops the action.
Verdict ResponsibleChecks::ddd(bool noWizardNext) const {
  const QString codigo = CriticaDdd(v(store::resp::NuFoneDDD));
  if (codigo != u"0000") return Verdict::recusado(codigo, C::Ddd);
  if (noWizardNext) return Verdict::aceito();
  const QString uf = CriticaDddUf(v(store::resp::NuFoneDDD), v(store::resp::CoMunicipioRespArquivo).trimmed().left(2));
  return uf == u"0000" ? Verdict::aceito() : Verdict::aviso(uf);
}

// A failed DDD-and-number pair focuses the DDD, and its code 3102 is reported as 3101.
Verdict ResponsibleChecks::telefone() const {
  const QString codigo = CriticaTelefone(v(store::resp::NuFoneAssinante));
  if (codigo != u"0000") return Verdict::recusado(codigo, C::Telefone);
  const QString par = CriticaDddTelefone(v(store::resp::NuFoneDDD), v(store::resp::NuFoneAssinante));
  if (par == u"0000") return Verdict::aceito();
  return Verdict::recusado(par == u"3102" ? QStringLiteral("3101") : par, C::Ddd);
}

Verdict ResponsibleChecks::email() const {
  return seRecusa(CriticaEmail(v(store::resp::TxEMailRespArquivo)), C::Email);
}

Verdict ResponsibleChecks::nomeResponsavel() const {
  return seRecusa(CriticaNomeResponsavel(v(store::resp::NoResponsavelDeclaracao)), C::NomeResponsavel);
}

// Trims before checking and stores the trimmed CPF only when accepted.
Verdict ResponsibleChecks::cpfResponsavel(const QString& texto) {
  const QString cpf = texto.trimmed();
  const QString codigo = CriticaCpfResponsavel(cpf);
  if (codigo != u"0000") return Verdict::recusado(codigo, C::CpfResponsavel);
  resp_.set(store::resp::CoCpfResponsavel, cpf);
  return Verdict::aceito();
}

// The stored inscription is 14 characters. For any type other than "1" its leading padding is cut
// so inscricao sees the typed length again: 12 digits for type "3", 11 for the others. For
// example, "00012345678901" of a type other than "1" or "3" gives "12345678901".
Verdict criticaResponsavelParaGravacao(store::Record& resp, const validation::ReferenceLookup& ref) {
  ResponsibleChecks checks(resp, ref);
  // The digits the "Número" box shows for the stored inscription, by its type.
  const QString tipo = resp.value(store::resp::InInscrResponsavel);
  const QString inscricao = resp.value(store::resp::CoCgcCeiResponsavel).trimmed();
  QString digitos = inscricao;
  if (!inscricao.isEmpty() && tipo != u"1") digitos = inscricao.mid(tipo == u"3" ? 2 : 3);
  const QString cpf = resp.value(store::resp::CoCpfResponsavel);
  // A braced list is evaluated left to right, so every check runs and writes its cleaned value
  // back even after an earlier one refused. ddd(true) leaves out the state warning.
  const Verdict steps[] = {
      checks.inscricao(digitos),  checks.nome(),       checks.ddd(true),
      checks.telefone(),          checks.logradouro(), checks.numero(),
      checks.complemento(),       checks.bairro(),     checks.cep(),
      checks.municipio(),         checks.email(),      checks.nomeResponsavel(),
      checks.cpfResponsavel(cpf),
  };
  // Only recusa is looked at: the first refusal in array order is returned, and warnings pass.
  for (const Verdict& v : steps) {
    if (v.recusa) return v;
  }
  return Verdict::aceito();
}

}  // namespace paveno::declaration
