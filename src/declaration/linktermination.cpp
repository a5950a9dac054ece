/*
 * Runs the termination fields of a link through the validation critics and turns each answer into
 * a verdict tied to the field that takes the focus. It covers the cause, the date, the notice pay
 * and rescission amounts with their month counts, and the work municipality with its name and
 * state. The cause predicates compare the trimmed cause against fixed lists. Each field check
 * returns the first refusing critic's verdict. Amount checks first parse the box with valorBox and
 * give the critic only the stored form.
 */
#include "declaration/linktermination.h"

#include "base/format.h"
#include "base/referencenames.h"
#include "base/sharedvalues.h"
#include "validation/address.h"
#include "validation/termination.h"

namespace paveno::declaration::link {

using namespace paveno::validation;
using V = VincVerdict;

namespace {
// An exact comparison against each listed literal; callers trim first, so "" in a list matches a
// blank or all-space cause.
bool umDe(const QString& v, std::initializer_list<const char*> list) {
  for (const char* x : list) {
    if (v == QLatin1StringView(x)) return true;
  }
  return false;
}
}  // namespace

// Each predicate trims before matching. causaSemData lists "00" and causaSemVerbas does not, so a
// cause of "00" needs no date but is not in the no-amount set.
bool causaComAvisoPrevio(const QString& c) { return umDe(c.trimmed(), {"11", "21"}); }
bool causaSemData(const QString& c) { return umDe(c.trimmed(), {"", "00", "71", "78", "80"}); }
bool causaZeraVerbas(const QString& c) { return umDe(c.trimmed(), {"22", "30", "31", "40", "50"}); }
bool causaSemVerbas(const QString& c) { return umDe(c.trimmed(), {"", "71", "78", "80"}); }

V causa(const ReferenceLookup& ref, const QString& causa, const LinkContext& c) {
  // A blank cause is judged as "00", so the critics never receive an empty code.
  const QString k = causa.trimmed().isEmpty() ? QStringLiteral("00") : causa.trimmed();
  // The reference-table critic runs first; only when it accepts is the cause checked against the
  // establishment's closing indicator and base year.
  if (auto r = V::exigido(CriticaCausaDesligamento(ref, k), vinc::CoCausaDesligamento); r.recusou()) return r;
  return V::exigido(CriticaCausaEncerramento(c.inEncerramento, c.key.anBase, k, app::kAnoBaseTexto),
                    vinc::CoCausaDesligamento);
}

V desligamento(const store::Record& v, const LinkContext& c) {
  QString d = v.value(vinc::DaDesligamentoEmpregado).trimmed();
  // An empty date becomes "0000" so every critic gets four characters. zeros(d, 4) below also
  // left-pads a short typed date for the admission critic only, e.g. "512" becomes "0512".
  if (d.isEmpty()) d = QStringLiteral("0000");
  const QString ano = c.anoReferenciaTexto();
  // All four critic codes are computed when the list is built. The loop then returns the first one
  // exigido refuses, in the order date, cause, admission, closing, each with focus on the
  // termination date.
  for (const QString& codigo :
       {CriticaDataDesligamento(d, app::kAnoBaseTexto), CriticaDesligamentoCausa(d, v.value(vinc::CoCausaDesligamento)),
        CriticaDesligamentoAdmissao(zeros(d, 4), v.value(vinc::DaAdmissaoEmpregado), ano),
        CriticaDesligamentoEncerramento(d, c.daEncerramento, ano)}) {
    if (auto r = V::exigido(codigo, vinc::DaDesligamentoEmpregado); r.recusou()) return r;
  }
  return V::aceito();
}

V verbasRescisorias(const store::Record& v) {
  const QString codigo = CriticaVerbasRescisorias(v.value(vinc::VaGlobalFerias), v.value(vinc::VaGlobalMultas),
                                                  v.value(vinc::VaGlobalBcoHoras), v.value(vinc::VaGlobalDissidio),
                                                  v.value(vinc::VaGlobalGratificacoes));
  // Only "0000" means accepted; any other code becomes a warning, never a refusal, so this rule
  // does not stop a save.
  return codigo == u"0000" ? V::aceito() : V::aviso(codigo);
}

ValorVerdict avisoPrevio(const QString& texto) {
  ValorVerdict r;
  r.box = valorBox(texto, vinc::VaAvisoPrevioEmpregado.width);
  // A box that does not parse or is too wide is refused with valorBox's own code, and the
  // notice-pay critic is never called.
  if (!r.box.codigo.isEmpty()) {
    static_cast<V&>(r) = V::recusado(r.box.codigo, vinc::VaAvisoPrevioEmpregado);
  } else {
    static_cast<V&>(r) = V::exigido(CriticaAvisoPrevio(r.box.armazenado), vinc::VaAvisoPrevioEmpregado);
  }
  return r;
}

ValorVerdict verba(const QString& causa, const QString& texto, vinc::FieldId campo) {
  ValorVerdict r;
  // The cause rule runs on the raw text with its dots removed, before any parsing. When it
  // refuses, the box shows that text and has no stored form.
  if (auto x = V::exigido(CriticaVerbaRescisoria(causa.trimmed(), app::removePontos(texto)), campo); x.recusou()) {
    static_cast<V&>(r) = x;
    r.box.exibicao = app::removePontos(texto);
    return r;
  }
  r.box = valorBox(texto, campo.width);
  if (!r.box.codigo.isEmpty()) {
    static_cast<V&>(r) = V::recusado(r.box.codigo, campo);
  } else {
    static_cast<V&>(r) = V::exigido(CriticaValorVerba(r.box.armazenado), campo);
  }
  return r;
}

V competencia(int i, const QString& valorTexto, const QString& meses) {
  static constexpr Competencia kinds[] = {Competencia::BancoDeHoras, Competencia::Dissidio, Competencia::Gratificacoes};
  // i selects one of the last three amounts: kVerbas[i + 2] and kCompetencias[i], e.g. i = 1 reads
  // VaGlobalDissidio and QtCompDissidio, so i must be 0, 1 or 2.
  const QString valor = valorArmazenado(valorTexto, kVerbas[size_t(i + 2)].width);
  const QString codigo = CriticaCompetencias(valor, meses.trimmed(), kinds[i]);
  // Only 3680 puts the focus on the month count; any other refusing code puts it on the amount.
  if (codigo == u"3680") return V::recusado(codigo, kCompetencias[size_t(i)]);
  if (auto r = V::exigido(codigo, kVerbas[size_t(i + 2)]); r.recusou()) return r;
  // Even after the critic accepts, the padded count must be exactly two digits: "3" becomes "03"
  // and passes, while "123" stays three characters and is refused with 0040.
  const QString z = zeros(meses, 2);
  if (z.size() != 2 || !app::soDigitos(z)) return V::recusado(QStringLiteral("0040"), kCompetencias[size_t(i)]);
  return V::aceito();
}

MunicipioVerdict municipioTrabalho(const ReferenceLookup& ref, const QString& codigo) {
  MunicipioVerdict r;
  static_cast<V&>(r) = V::exigido(CriticaMunicipioTrabalho(ref, codigo), vinc::CoMunicipioTrabalho, {"0040"});
  if (r.recusou()) return r;
  // The name is filled only when the code is found in the municipality table; otherwise nome stays
  // empty and the verdict still stands.
  if (const auto m = ref.find(ref::tb8MUNIC::kName, codigo.trimmed())) r.nome = m->value(ref::tb8MUNIC::NoMunicipio);
  // The state table is keyed by code and abbreviation together: looked up by its code alone.
  const QString uf = codigo.trimmed().left(2);
  for (const auto& row : ref.rows(ref::TbUf::kName)) {
    if (row.value(ref::TbUf::CoUf) == uf) {
      // The state code is the first two characters of the municipality code, e.g. "1234567" looks
      // up "12". The first matching row wins and its abbreviation is upper-cased; with no match,
      // uf stays empty.
      r.uf = row.value(ref::TbUf::SgUf).toUpper();
      break;
    }
  }
  return r;
}

}  // namespace paveno::declaration::link
