/*
 * Builds and fills establishment rows of the BD8Emp table for a new declaration.
 * newEstablishmentRow makes a row with the base year and three starting indicators.
 * applyNewDeclarationDefaults pads the two inscriptions and resets the form's fields to blanks or
 * zero-filled placeholders. takeOverEstablishment instead copies a fixed field list from an
 * establishment that already exists, then zeroes the counts. Both filling functions share
 * kAmounts, so the four global contribution amounts start at "00000000" on either path.
 */
#include "declaration/newdeclaration.h"

#include "base/format.h"

namespace paveno::declaration {

namespace {
// The four global contribution amounts that both filling functions reset. Because they are listed
// once here, an amount added to this list is zeroed on the default path and on the take-over path
// alike.
const store::emp::FieldId kAmounts[] = {store::emp::VaGlobalAssociativa, store::emp::VaGlobalSindical,
                                        store::emp::VaGlobalAssistencial, store::emp::VaGlobalConfederativa};
}

// Starts from the bd8Emp table definition and sets only four fields; every other field keeps
// whatever a fresh store::Record of that table holds until applyNewDeclarationDefaults or
// takeOverEstablishment fills it.
store::Record newEstablishmentRow(const QString& anBase) {
  store::Record emp(store::bd8Emp());
  emp.set(store::emp::AnBase, anBase);
  emp.set(store::emp::InVetuNegEstabelecimento, QStringLiteral("0"));
  // Left blank on purpose: applyNewDeclarationDefaults trims and pads this field, so the blank
  // becomes the fourteen-zero placeholder there.
  emp.set(store::emp::CoCgcVinculado, QString());
  emp.set(store::emp::InAtividadeAnoBase, QStringLiteral("1"));
  return emp;
}

// Trims before padding, so stray spaces never count toward the 14 characters; e.g. " 123 " becomes
// "123" and then "00000000000123".
void applyNewDeclarationDefaults(store::Record& emp) {
  emp.set(store::emp::CoCgcCeiEstabelecimento,
          app::zerosEsquerda(emp.value(store::emp::CoCgcCeiEstabelecimento).trimmed(), 14));
  emp.set(store::emp::CoCgcVinculado, app::zerosEsquerda(emp.value(store::emp::CoCgcVinculado).trimmed(), 14));
  // Fields the establishment form fills later are blanked here rather than zero-filled, so a stale
  // value from the row cannot survive into the new declaration.
  for (store::emp::FieldId f : {store::emp::EdEstabelecimento,
                                store::emp::TxComplemEstabelecimento,
                                store::emp::NoBairroEstabelecimento,
                                store::emp::NoMunicEstabelecimento,
                                store::emp::SgUf,
                                store::emp::CoCnae2,
                                store::emp::NuDDD,
                                store::emp::NuTelefone,
                                store::emp::DaEncerramentoAtividade,
                                store::emp::InPorte,
                                store::emp::InParticipaPAT,
                                store::emp::NuVinculoPatMaior5,
                                store::emp::NuVinculoPatMenor5,
                                store::emp::PoAdmCozinha,
                                store::emp::PoServicoProprio,
                                store::emp::PoRefeicaoConvenio,
                                store::emp::PoRefeicaoTransportadora,
                                store::emp::PoCestaAlimento,
                                store::emp::PoAlimentacaoConvenio,
                                store::emp::CoCNPJAssociativa,
                                store::emp::CoCNPJSindical,
                                store::emp::CoCNPJAssistencial,
                                store::emp::CoCNPJConfederativa}) {
    emp.set(f, QString());
  }
  // Numeric fields get zero strings of fixed lengths (6, 8, 7, 4, 2, 2, 6, 5 characters) instead
  // of blanks; each literal's length is the width the value is kept at.
  emp.set(store::emp::NuEnderecoEstabelecimento, QStringLiteral("000000"));
  emp.set(store::emp::CoCepEstabelecimento, QStringLiteral("00000000"));
  emp.set(store::emp::CoMunicipio, QStringLiteral("0000000"));
  emp.set(store::emp::CoNaturezaJuridica, QStringLiteral("0000"));
  emp.set(store::emp::NuProprietEstabelecimento, QStringLiteral("00"));
  emp.set(store::emp::MeDataBase, QStringLiteral("00"));
  emp.set(store::emp::NuVinculosEstabelecimento, QStringLiteral("000000"));
  emp.set(store::emp::NuEstrangeirosEstabelec, QStringLiteral("00000"));
  // The closing indicator gets "2", not a blank or a zero like its neighbours.
  emp.set(store::emp::InEncerramentoAtividade, QStringLiteral("2"));
  emp.set(store::emp::InOpcaoAberta, QStringLiteral("0"));
  for (store::emp::FieldId f : kAmounts) emp.set(f, QStringLiteral("00000000"));
}

// Copies each listed field verbatim from existing, AnBase included, so emp takes the existing
// row's base year. Fields not listed, such as the inscription, the prefix, InAtividadeAnoBase and
// CoCNPJCentralizada, keep what emp already held.
void takeOverEstablishment(store::Record& emp, const store::Record& existing) {
  for (store::emp::FieldId f : {store::emp::InVetuNegEstabelecimento,
                                store::emp::AnBase,
                                store::emp::CoCgcVinculado,
                                store::emp::NoRazaoEstabelecimento,
                                store::emp::TxUsoEstabelecimento,
                                store::emp::EdEstabelecimento,
                                store::emp::NuEnderecoEstabelecimento,
                                store::emp::TxComplemEstabelecimento,
                                store::emp::NoBairroEstabelecimento,
                                store::emp::CoCepEstabelecimento,
                                store::emp::CoMunicipio,
                                store::emp::NoMunicEstabelecimento,
                                store::emp::SgUf,
                                store::emp::TxEmailEstabelecimento,
                                store::emp::CoCnae2,
                                store::emp::CoNaturezaJuridica,
                                store::emp::NuProprietEstabelecimento,
                                store::emp::MeDataBase,
                                store::emp::NuDDD,
                                store::emp::NuTelefone,
                                store::emp::InOptanteSimples,
                                store::emp::InEncerramentoAtividade,
                                store::emp::DaEncerramentoAtividade,
                                store::emp::InPorte,
                                store::emp::InParticipaPAT,
                                store::emp::NuVinculoPatMaior5,
                                store::emp::NuVinculoPatMenor5,
                                store::emp::PoAdmCozinha,
                                store::emp::PoServicoProprio,
                                store::emp::PoRefeicaoConvenio,
                                store::emp::PoRefeicaoTransportadora,
                                store::emp::PoCestaAlimento,
                                store::emp::PoAlimentacaoConvenio,
                                store::emp::InCentralizada,
                                store::emp::InSindicalizada,
                                store::emp::CoCNPJSindical,
                                store::emp::CoCNPJAssociativa,
                                store::emp::CoCNPJAssistencial,
                                store::emp::CoCNPJConfederativa}) {
    emp.set(f, existing.value(f));
  }
  // These counts are not in the copy list above, so setting them here overwrites nothing that was
  // just taken over.
  emp.set(store::emp::NuVinculosEstabelecimento, QStringLiteral("000000"));
  emp.set(store::emp::NuEstrangeirosEstabelec, QStringLiteral("00000"));
  emp.set(store::emp::InOpcaoAberta, QStringLiteral("0"));
  for (store::emp::FieldId f : kAmounts) emp.set(f, QStringLiteral("00000000"));
}

}  // namespace paveno::declaration
