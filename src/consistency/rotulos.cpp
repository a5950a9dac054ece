#include "consistency/rotulos.h"

#include "store/fields.h"

namespace paveno::consistency {

namespace {

namespace emp = store::emp;
namespace resp = store::resp;
namespace vinc = store::vinc;

struct Rotulo {
  const char16_t* codigo;
  app::ValueShape forma;
};

// Only the labels whose values read differently once shown: amounts, dates, identifiers and
// masked codes. Codes, counts and texts are shown as stored either way.
constexpr Rotulo kRotulos[] = {
    {u"1599", resp::CoCgcCeiResponsavel.shape},
    {u"1600", emp::CoCgcCeiEstabelecimento.shape},
    {u"1603", emp::CoCgcVinculado.shape},
    {u"1678", emp::CoCgcVinculado.shape},
    {u"1609", emp::CoCepEstabelecimento.shape},
    {u"1610", emp::CoMunicipio.shape},
    {u"3671", vinc::CoMunicipioTrabalho.shape},
    {u"1614", emp::NuTelefone.shape},
    {u"1615", resp::DaRetificacao.shape},
    {u"1616", resp::DaGeracao.shape},
    {u"1626", vinc::DaNascimentoEmpregado.shape},
    {u"1632", vinc::DaAdmissaoEmpregado.shape},
    {u"1669", emp::DaEncerramentoAtividade.shape},
    {u"3619", emp::DaEncerramentoAtividade.shape},
    {u"1640", vinc::DaDesligamentoEmpregado.shape},
    {u"3637", vinc::DaInicioprimeiroAfas.shape},
    {u"1618", emp::CoCnae2.shape},
    {u"1637", vinc::CoCbo.shape},
    {u"1624", vinc::CoPisPasepEmpregado.shape},
    {u"1631", vinc::CoCpfEmpregado.shape},
    {u"3737", resp::CoCpfResponsavel.shape},
    {u"3650", emp::CoCNPJAssociativa.shape},
    {u"3652", emp::CoCNPJSindical.shape},
    {u"3654", emp::CoCNPJAssistencial.shape},
    {u"3656", emp::CoCNPJConfederativa.shape},
    {u"3705", emp::CoCNPJCentralizada.shape},
    {u"3754", vinc::CoCNPJPrimAssociativa.shape},
    {u"3755", vinc::CoCNPJSegAssociativa.shape},
    // Amounts: the stored centavos, or a sum of them the rule names by the same label.
    {u"1634", vinc::VaSalContratualEmpregado.shape},
    {u"1641", vinc::VaJaneiroEmpregado.shape},
    {u"1642", vinc::VaFevereiroEmpregado.shape},
    {u"1643", vinc::VaMarcoEmpregado.shape},
    {u"1644", vinc::VaAbrilEmpregado.shape},
    {u"1645", vinc::VaMaioEmpregado.shape},
    {u"1646", vinc::VaJunhoEmpregado.shape},
    {u"1647", vinc::VaJulhoEmpregado.shape},
    {u"1648", vinc::VaAgostoEmpregado.shape},
    {u"1649", vinc::VaSetembroEmpregado.shape},
    {u"1650", vinc::VaOutubroEmpregado.shape},
    {u"1651", vinc::VaNovembroEmpregado.shape},
    {u"1652", vinc::VaDezembroEmpregado.shape},
    {u"1654", vinc::Va13AdiantamentoEmpregado.shape},
    {u"1656", vinc::Va13ParcelaFinalEmpregado.shape},
    {u"1664", vinc::VaJaneiroEmpregado.shape},
    {u"1665", vinc::Va13AdiantamentoEmpregado.shape},
    {u"3511", vinc::VaAvisoPrevioEmpregado.shape},
    {u"3651", emp::VaGlobalAssociativa.shape},
    {u"3653", emp::VaGlobalSindical.shape},
    {u"3655", emp::VaGlobalAssistencial.shape},
    {u"3657", emp::VaGlobalConfederativa.shape},
    {u"3658", vinc::VaGlobalFerias.shape},
    {u"3659", vinc::VaGlobalMultas.shape},
    {u"3660", vinc::VaGlobalBcoHoras.shape},
    {u"3662", vinc::VaGlobalDissidio.shape},
    {u"3664", vinc::VaGlobalGratificacoes.shape},
};

}  // namespace

app::ValueShape formaDoRotulo(QStringView rotulo) {
  const QStringView r = rotulo.trimmed();
  for (const Rotulo& k : kRotulos) {
    if (r == QStringView(k.codigo)) return k.forma;
  }
  return {};
}

}  // namespace paveno::consistency
