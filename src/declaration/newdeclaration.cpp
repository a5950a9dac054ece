#include "declaration/newdeclaration.h"

#include "app/format.h"

namespace paveno::declaration {

namespace {
const char* const kAmounts[] = {"VaGlobalAssociativa", "VaGlobalSindical", "VaGlobalAssistencial",
                                "VaGlobalConfederativa"};
}

store::Record newEstablishmentRow(const QString& anBase) {
  store::Record emp(store::bd8Emp());
  emp.set("AnBase", anBase);
  emp.set("InVetuNegEstabelecimento", QStringLiteral("0"));
  emp.set("CoCgcVinculado", QString());
  emp.set("InAtividadeAnoBase", QStringLiteral("1"));
  return emp;
}

void applyNewDeclarationDefaults(store::Record& emp) {
  emp.set("CoCgcCeiEstabelecimento", app::zerosEsquerda(emp.value("CoCgcCeiEstabelecimento").trimmed(), 14));
  emp.set("CoCgcVinculado", app::zerosEsquerda(emp.value("CoCgcVinculado").trimmed(), 14));
  for (const char* f : {"EdEstabelecimento",
                        "TxComplemEstabelecimento",
                        "NoBairroEstabelecimento",
                        "NoMunicEstabelecimento",
                        "SgUf",
                        "CoCnae2",
                        "NuDDD",
                        "NuTelefone",
                        "DaEncerramentoAtividade",
                        "InPorte",
                        "InParticipaPAT",
                        "NuVinculoPatMaior5",
                        "NuVinculoPatMenor5",
                        "PoAdmCozinha",
                        "PoServicoProprio",
                        "PoRefeicaoConvenio",
                        "PoRefeicaoTransportadora",
                        "PoCestaAlimento",
                        "PoAlimentacaoConvenio",
                        "CoCNPJAssociativa",
                        "CoCNPJSindical",
                        "CoCNPJAssistencial",
                        "CoCNPJConfederativa"}) {
    emp.set(f, QString());
  }
  emp.set("NuEnderecoEstabelecimento", QStringLiteral("000000"));
  emp.set("CoCepEstabelecimento", QStringLiteral("00000000"));
  emp.set("CoMunicipio", QStringLiteral("0000000"));
  emp.set("CoNaturezaJuridica", QStringLiteral("0000"));
  emp.set("NuProprietEstabelecimento", QStringLiteral("00"));
  emp.set("MeDataBase", QStringLiteral("00"));
  emp.set("NuVinculosEstabelecimento", QStringLiteral("000000"));
  emp.set("NuEstrangeirosEstabelec", QStringLiteral("00000"));
  emp.set("InEncerramentoAtividade", QStringLiteral("2"));
  emp.set("InOpcaoAberta", QStringLiteral("0"));
  for (const char* f : kAmounts) emp.set(f, QStringLiteral("00000000"));
}

void takeOverEstablishment(store::Record& emp, const store::Record& existing) {
  for (const char* f : {"InVetuNegEstabelecimento",
                        "AnBase",
                        "CoCgcVinculado",
                        "NoRazaoEstabelecimento",
                        "TxUsoEstabelecimento",
                        "EdEstabelecimento",
                        "NuEnderecoEstabelecimento",
                        "TxComplemEstabelecimento",
                        "NoBairroEstabelecimento",
                        "CoCepEstabelecimento",
                        "CoMunicipio",
                        "NoMunicEstabelecimento",
                        "SgUf",
                        "TxEmailEstabelecimento",
                        "CoCnae2",
                        "CoNaturezaJuridica",
                        "NuProprietEstabelecimento",
                        "MeDataBase",
                        "NuDDD",
                        "NuTelefone",
                        "InOptanteSimples",
                        "InEncerramentoAtividade",
                        "DaEncerramentoAtividade",
                        "InPorte",
                        "InParticipaPAT",
                        "NuVinculoPatMaior5",
                        "NuVinculoPatMenor5",
                        "PoAdmCozinha",
                        "PoServicoProprio",
                        "PoRefeicaoConvenio",
                        "PoRefeicaoTransportadora",
                        "PoCestaAlimento",
                        "PoAlimentacaoConvenio",
                        "InCentralizada",
                        "InSindicalizada",
                        "CoCNPJSindical",
                        "CoCNPJAssociativa",
                        "CoCNPJAssistencial",
                        "CoCNPJConfederativa"}) {
    emp.set(f, existing.value(f));
  }
  emp.set("NuVinculosEstabelecimento", QStringLiteral("000000"));
  emp.set("NuEstrangeirosEstabelec", QStringLiteral("00000"));
  emp.set("InOpcaoAberta", QStringLiteral("0"));
  for (const char* f : kAmounts) emp.set(f, QStringLiteral("00000000"));
}

}  // namespace paveno::declaration
