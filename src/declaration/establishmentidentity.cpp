/*
 * Gives the establishment-identity checks as field verdicts. Each check passes a validation
 * critic's code, and the row field it marks, to EmpVerdict::exigido. Two-step checks return the
 * first refusal, so the second critic only sees a value the first accepted.
 */
#include "declaration/establishmentidentity.h"

#include "base/sharedvalues.h"
#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/establishment.h"
#include "validation/identifiers.h"

namespace paveno::declaration::establishment {

using namespace paveno::validation;
namespace emp = store::emp;

EmpVerdict inscricao(const QString& inscricao, const QString& tipo) {
  // The inscription is checked against its type first, marking the type field, and only then as a
  // number, marking the inscription field.
  if (auto v = EmpVerdict::exigido(CriticaInscricaoTipo(inscricao, tipo), emp::InInscrEstabelecimento); v.recusou()) {
    return v;
  }
  return EmpVerdict::exigido(CriticaInscricao(inscricao), emp::CoCgcCeiEstabelecimento, {"0050", "0051", "0052"});
}

EmpVerdict ceiVinculado(const QString& digitos, const QString& tipo) {
  if (digitos.isEmpty() || SoZeros(digitos)) return EmpVerdict::aceito();
  if (tipo != u"1") return EmpVerdict::recusado(QStringLiteral("0350"), emp::CoCgcVinculado);
  // The typed digits get "00" in front, so the critics see the full stored width: 12 typed digits
  // become 14.
  const QString v = QStringLiteral("00") + digitos;
  if (auto r = EmpVerdict::exigido(CriticaCeiVinculado(v), emp::CoCgcVinculado); r.recusou()) return r;
  return EmpVerdict::exigido(CriticaCeiVinculadoTipo(tipo, v), emp::CoCgcVinculado);
}

EmpVerdict negativaInscricao(const QString& negativa, const QString& tipo, const QString& ceiDigitos) {
  return EmpVerdict::exigido(CriticaNegativaInscricao(negativa, tipo, ceiDigitos), emp::InVetuNegEstabelecimento);
}

EmpVerdict razaoSocial(const QString& razao, const QString& tipo, const QString& inscricao) {
  // Only a CNPJ (type "1") passes its inscription to the name critic; other types pass an empty
  // one.
  return EmpVerdict::exigido(CriticaRazaoSocial(razao.trimmed(), tipo == u"1" ? inscricao : QString()),
                             emp::NoRazaoEstabelecimento);
}

EmpVerdict usoEmpresa(const QString& uso) {
  return EmpVerdict::exigido(CriticaUsoEmpresa(uso), emp::TxUsoEstabelecimento);
}

EmpVerdict encerramento(bool encerrou, const QString& data, const QString& anBase) {
  return EmpVerdict::exigido(
      CriticaEncerramento(encerrou ? QStringLiteral("1") : QStringLiteral("2"), data, anBase, false),
      emp::DaEncerramentoAtividade);
}

// The year is read from characters 5 to 8, so the date is expected as DDMMYYYY; a shorter text
// never matches.
bool encerraAnoSeguinte(const QString& data) { return data.mid(4, 4) == QString::number(app::kAnoSeguinte); }

}  // namespace paveno::declaration::establishment
