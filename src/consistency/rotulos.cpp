#include "consistency/rotulos.h"

#include "base/codigomensagem.h"
#include "store/fields.h"

namespace paveno::consistency {

namespace {

// Kinds whose values read differently once shown: amounts, dates, identifiers and masked codes.
// Codes, counts and texts are shown as stored.
bool mostradoPelaForma(const app::ValueShape& forma) {
  switch (forma.kind) {
    case app::ValueKind::Amount:
    case app::ValueKind::Date:
    case app::ValueKind::DayMonth:
    case app::ValueKind::Inscription:
    case app::ValueKind::Cnpj:
    case app::ValueKind::Cei:
    case app::ValueKind::Cpf:
    case app::ValueKind::Pis:
    case app::ValueKind::Cep:
    case app::ValueKind::Phone:
      return true;
    case app::ValueKind::Code:
      return forma.mask != nullptr;
    default:
      return false;
  }
}

struct Rotulo {
  app::CodigoMensagem codigo;
  app::ValueShape forma;
};

// Labels a rule gives to a value other than its own field's: another reading of a field (the
// linked CEI with its two leading zeros, the closing date as the link rules name it), or a sum
// of amounts.
constexpr Rotulo kOutrosRotulos[] = {
    {u"1678"_msg, store::emp::CoCgcVinculado.shape},
    {u"3619"_msg, store::emp::DaEncerramentoAtividade.shape},
    {u"1664"_msg, store::vinc::VaJaneiroEmpregado.shape},
    {u"1665"_msg, store::vinc::Va13AdiantamentoEmpregado.shape},
};

}  // namespace

app::ValueShape formaDoRotulo(QStringView rotulo) {
  const QStringView r = rotulo.trimmed();
  if (r.size() != 4) return {};
  for (const store::TableDef* tabela : {&store::bd8Resp(), &store::bd8Emp(), &store::bd8Vinc()}) {
    const std::span<const store::FieldNotes> notas = store::fieldNotes(tabela->family);
    for (size_t i = 0; i < notas.size(); ++i) {
      const store::FieldDef& campo = tabela->fields[i];
      if (notas[i].label && r == QStringView(notas[i].label, 4) && mostradoPelaForma(campo.shape)) return campo.shape;
    }
  }
  for (const Rotulo& k : kOutrosRotulos) {
    if (r == QStringView(k.codigo)) return k.forma;
  }
  return {};
}

}  // namespace paveno::consistency
