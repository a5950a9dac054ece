// Rules of an employment link, in the order the run applies them. Rows are of type "2".
// Within a step, a critic that follows a "then" runs only when the one before it accepted.
#include "app/sharedvalues.h"
#include "consistency/regras.h"
#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/contract.h"
#include "validation/hours.h"
#include "validation/leave.h"
#include "validation/linkidentity.h"
#include "validation/pay.h"
#include "validation/sharedcodes.h"
#include "validation/termination.h"
#include "validation/thirteenth.h"
#include "validation/unionentities.h"

namespace paveno::consistency {
namespace {

using namespace validation;
using namespace Qt::StringLiterals;

const QString kAnoBase = app::kAnoBaseTexto;
const QString kSemRemuneracao = QStringLiteral("Não há remuneração informada.");

constexpr vinc::FieldId kMeses[12] = {
    vinc::VaJaneiroEmpregado,  vinc::VaFevereiroEmpregado, vinc::VaMarcoEmpregado,    vinc::VaAbrilEmpregado,
    vinc::VaMaioEmpregado,     vinc::VaJunhoEmpregado,     vinc::VaJulhoEmpregado,    vinc::VaAgostoEmpregado,
    vinc::VaSetembroEmpregado, vinc::VaOutubroEmpregado,   vinc::VaNovembroEmpregado, vinc::VaDezembroEmpregado,
};

constexpr vinc::FieldId kHoras[12] = {
    vinc::HoTrabalhadasJaneiro,  vinc::HoTrabalhadasFevereiro, vinc::HoTrabalhadasMarco,    vinc::HoTrabalhadasAbril,
    vinc::HoTrabalhadasMaio,     vinc::HoTrabalhadasJunho,     vinc::HoTrabalhadasJulho,    vinc::HoTrabalhadasAgosto,
    vinc::HoTrabalhadasSetembro, vinc::HoTrabalhadasOutubro,   vinc::HoTrabalhadasNovembro, vinc::HoTrabalhadasDezembro,
};

// Label of a month's amount: 1641 for January ... 1652 for December (1640, the termination
// label, stands before January).
const QString& rotuloMes(int mes) {
  static const QString kRotulos[13] = {u"1640"_s, u"1641"_s, u"1642"_s, u"1643"_s, u"1644"_s, u"1645"_s, u"1646"_s,
                                       u"1647"_s, u"1648"_s, u"1649"_s, u"1650"_s, u"1651"_s, u"1652"_s};
  return kRotulos[mes];
}

const QString& mesDoisDigitos(int mes) {
  static const QString kTextos[13] = {u"00"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s,
                                      u"07"_s, u"08"_s, u"09"_s, u"10"_s, u"11"_s, u"12"_s};
  return kTextos[mes];
}

void pis(Contexto& c) {
  const QString& v = (*c.vin)[vinc::CoPisPasepEmpregado];
  c.erro(CriticaPis(v), {{v, u"1624"}});
}

void admissao(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  if (!c.erro(CriticaDataAdmissao(adm), {{adm, u"1632"}})) return;
  const QString& y = c.anoReferenciaTexto;
  c.erro(CriticaAdmissaoAno(adm, y), {{adm, u"1632"}, {y, u"1658"}});
  const QString& encerramento = (*c.est)[emp::DaEncerramentoAtividade];
  c.erro(CriticaAdmissaoEncerramento(encerramento, adm), {{adm, u"1632"}, {encerramento, u"1669"}});
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  const QString idade = CriticaIdadeAdmissao(nasc, adm);
  if (!aceito(idade)) {
    c.grava(idade == u"0171" ? Gravidade::Aviso : Gravidade::Erro, idade, {{adm, u"1632"}, {nasc, u"1626"}});
  }
  const QString& chegada = l[vinc::AnChegadaEmpregado];
  c.erro(CriticaChegadaAdmissao(chegada, adm, l[vinc::CoNacionalidade]), {{adm, u"1632"}, {chegada, u"1628"}});
}

void vinculoDuplicado(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& p = l[vinc::CoPisPasepEmpregado];
  const QString& n = l[vinc::NoEmpregado];
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  if (c.duplicados->mesmaAdmissao(p, n, adm) <= 1) return;
  c.grava(Gravidade::Erro, QStringLiteral("1671"),
          {{l[vinc::NuSequencialRegistro], u"1662"}, {p, u"1624"}, {n, u"1625"}, {adm, u"1632"}});
}

void nome(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::NoEmpregado];
  c.erro(CriticaNomeEmpregado(c.ref, v, l[vinc::CoPisPasepEmpregado]), {{v, u"1625"}});
}

void nascimento(Contexto& c) {
  const QString& v = (*c.vin)[vinc::DaNascimentoEmpregado];
  if (!c.erro(CriticaDataNascimento(v), {{v, u"1626"}})) return;
  const QString codigo = CriticaNascimentoAno(v, c.anoReferenciaTexto);
  if (aceito(codigo)) return;
  c.grava(codigo == u"0176" ? Gravidade::Aviso : Gravidade::Erro, codigo,
          {{v, u"1626"}, {c.anoReferenciaTexto, u"1658"}});
}

void tipoDeficiencia(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& codigo = l[vinc::CoDeficienteFisico];
  const QString& indicador = l[vinc::InDeficienteFisico];
  c.erro(CriticaTipoDeficiencia(c.ref, codigo, indicador, c.r), {{indicador, u"3620"}, {codigo, u"3623"}});
}

void indicadorDeficiencia(Contexto& c) {
  const QString& v = (*c.vin)[vinc::InDeficienteFisico];
  c.erro(CriticaIndicadorDeficiencia(v), {{v, u"3620"}});
}

void racaCor(Contexto& c) {
  const QString& v = (*c.vin)[vinc::CoTipoRaca];
  c.erro(CriticaRacaCor(c.ref, v), {{v, u"1667"}});
}

// The same worker under another birth date: one set of rows for every such link, each showing
// the values of the link being checked.
void nascimentoDuplicado(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& p = l[vinc::CoPisPasepEmpregado];
  const QString& n = l[vinc::NoEmpregado];
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  const int outros = c.duplicados->outroNascimento(p, n, nasc);
  for (int i = 0; i < outros; ++i) {
    c.grava(Gravidade::Erro, QStringLiteral("1672"),
            {{l[vinc::NuSequencialRegistro], u"1662"},
             {p, u"1624"},
             {n, u"1625"},
             {l[vinc::DaAdmissaoEmpregado], u"1632"},
             {nasc, u"1626"}});
  }
}

void nacionalidade(Contexto& c) {
  const QString& v = (*c.vin)[vinc::CoNacionalidade];
  c.erro(CriticaNacionalidade(c.ref, v), {{v, u"1627"}});
}

void sexo(Contexto& c) {
  const QString& v = (*c.vin)[vinc::InSexo];
  c.erro(CriticaSexo(v), {{v, u"3523"}});
}

void chegada(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::AnChegadaEmpregado];
  if (!c.erro(CriticaAnoChegada(v), {{v, u"1628"}})) return;
  const QString& nac = l[vinc::CoNacionalidade];
  if (!c.erro(CriticaChegadaNacionalidade(v, nac.left(2)), {{v, u"1628"}, {nac, u"1627"}})) return;
  c.erro(CriticaChegadaAno(v, c.anoReferenciaTexto, nac), {{v, u"1628"}, {c.anoReferenciaTexto, u"1658"}});
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  c.erro(CriticaChegadaNascimento(v, nasc, nac), {{v, u"1628"}, {nasc, u"1626"}});
}

void instrucao(Contexto& c) {
  const QString& v = (*c.vin)[vinc::CoInstrucao];
  c.erro(CriticaInstrucao(c.ref, v), {{v, u"1629"}});
}

void carteiraTrabalho(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& num = l[vinc::NuCartTrabEmpregado];
  const QString& serie = l[vinc::SeCartTrabEmpregado];
  const QString& tipo = l[vinc::CoVinculo];
  c.erro(CriticaNumeroCtps(num), {{num, u"1630"}});
  c.erro(CriticaSerieCtps(serie), {{serie, u"3700"}});
  if (!c.erro(CriticaCtpsVinculo(num, tipo), {{num, u"1630"}, {tipo, u"1638"}})) return;
  if (!c.erro(CriticaCtpsSerie(num, serie), {{num, u"1630"}, {serie, u"3700"}})) return;
  const QString& nac = l[vinc::CoNacionalidade];
  if (!c.erro(CriticaSerieNacionalidade(serie, nac, num), {{num, u"1630"}, {serie, u"3700"}, {nac, u"1627"}})) {
    return;
  }
  const QString& cpf = l[vinc::CoCpfEmpregado];
  const QString codigo = CriticaCtpsCpf(num, cpf, tipo);
  if (aceito(codigo)) return;
  if (codigo == u"3759") {
    c.grava(Gravidade::Aviso, codigo, {{cpf, u"1631"}});
  } else {
    c.grava(Gravidade::Erro, codigo, {{num, u"1630"}, {cpf, u"1631"}});
  }
}

void cpf(Contexto& c) {
  const QString& v = (*c.vin)[vinc::CoCpfEmpregado];
  c.erro(CriticaCpfEmpregado(v), {{v, u"1631"}});
}

void tipoAdmissao(Contexto& c) {
  const QString& v = (*c.vin)[vinc::CoTipoAdmissao];
  c.erro(CriticaTipoAdmissao(c.ref, v), {{v, u"1633"}});
}

void salario(Contexto& c) {
  const QString& v = (*c.vin)[vinc::VaSalContratualEmpregado];
  c.erro(CriticaValorSalario(v), {{v, u"1634"}});
}

void tipoSalario(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoTipoSalarioContratual];
  if (!c.erro(CriticaTipoSalario(c.ref, v), {{v, u"1635"}})) return;
  const QString& sal = l[vinc::VaSalContratualEmpregado];
  c.aviso(CriticaSalarioContratual(sal, v, l[vinc::CoVinculo]), {{sal, u"1634"}, {v, u"1635"}});
}

void horasSemanais(Contexto& c) {
  const QString& v = (*c.vin)[vinc::HoSemanaisEmpregado];
  c.erro(CriticaHorasSemanais(v), {{v, u"1636"}});
}

void cbo(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoCbo];
  const QString codigo = CriticaCbo(c.ref, v);
  if (aceito(codigo)) {
    const QString& instr = l[vinc::CoInstrucao];
    c.erro(CriticaCboInstrucao(c.ref, instr, v), {{v, u"1637"}, {instr, u"1629"}});
  } else {
    c.grava(codigo == u"3645" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, u"1637"}});
  }
}

void tipoVinculo(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const LinhaEmp& e = *c.est;
  const QString& v = l[vinc::CoVinculo];
  if (!c.erro(CriticaVinculo(c.ref, v), {{v, u"1638"}})) return;
  const QString& p = l[vinc::CoPisPasepEmpregado];
  c.erro(CriticaVinculoPis(v, p), {{v, u"1638"}, {p, u"1624"}});
  const QString& tipoInsc = e[emp::InInscrEstabelecimento];
  if (!c.erro(CriticaVinculoTipoInscricao(v, tipoInsc), {{v, u"1638"}, {textoTipoInscricaoCgc(tipoInsc), u"1601"}})) {
    return;
  }
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  c.erro(CriticaVinculoAprendiz(v, nasc, l[vinc::DaAdmissaoEmpregado], l[vinc::InDeficienteFisico]),
         {{v, u"1638"}, {nasc, u"1626"}});
  const QString& cnae = e[emp::CoCnae2];
  c.aviso(CriticaVinculoCnae(v, cnae), {{v, u"1638"}, {cnae, u"1618"}});
  const QString& natureza = e[emp::CoNaturezaJuridica];
  c.aviso(CriticaVinculoNatureza(v, natureza), {{v, u"1638"}, {natureza, u"1619"}});
}

void alvara(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::InAlvaraEmpregado];
  if (!c.erro(CriticaIndicadorAlvara(v), {{v, u"3621"}})) return;
  const QString& tipo = l[vinc::CoVinculo];
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  c.erro(CriticaAlvaraIdade(v, nasc, tipo, l[vinc::DaAdmissaoEmpregado]),
         {{v, u"3621"}, {tipo, u"1638"}, {nasc, u"1626"}});
}

void causaDesligamento(Contexto& c) {
  const LinhaEmp& e = *c.est;
  const QString& v = (*c.vin)[vinc::CoCausaDesligamento];
  if (!c.erro(CriticaCausaDesligamento(c.ref, v), {{v, u"1639"}})) return;
  const QString& encerrou = e[emp::InEncerramentoAtividade];
  c.erro(CriticaCausaEncerramento(encerrou, e[emp::AnBase], v, kAnoBase), {{v, u"1639"}, {encerrou, u"3618"}});
}

struct Verba {
  vinc::FieldId valor;
  const char16_t* rotulo;
};

constexpr Verba kVerbas[] = {
    {vinc::VaGlobalFerias, u"3658"},   {vinc::VaGlobalMultas, u"3659"},        {vinc::VaGlobalBcoHoras, u"3660"},
    {vinc::VaGlobalDissidio, u"3662"}, {vinc::VaGlobalGratificacoes, u"3664"},
};

void desligamento(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const LinhaEmp& e = *c.est;
  const QString& v = l[vinc::DaDesligamentoEmpregado];
  const QString& y = c.anoReferenciaTexto;
  if (!c.erro(CriticaDataDesligamento(v, kAnoBase), {{v, u"1640"}})) return;
  const QString& causa = l[vinc::CoCausaDesligamento];
  c.erro(CriticaDesligamentoCausa(v, causa), {{v, u"1640"}, {causa, u"1639"}});
  if (y != kAnoBase && v == u"0000") {
    // The establishment closes in a later year, so every worker left it: a link without a
    // termination date cannot be right.
    c.grava(Gravidade::Erro, QStringLiteral("0294"), {{v, u"1640"}, {y, u"1658"}});
  } else if (!causa.trimmed().isEmpty() && causa != u"00") {
    const QString codigo =
        CriticaVerbasRescisorias(l[vinc::VaGlobalFerias], l[vinc::VaGlobalMultas], l[vinc::VaGlobalBcoHoras],
                                 l[vinc::VaGlobalDissidio], l[vinc::VaGlobalGratificacoes]);
    if (!aceito(codigo)) {
      for (const Verba& verba : kVerbas) c.grava(Gravidade::Aviso, codigo, {{l[verba.valor], verba.rotulo}});
    }
  }
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  c.erro(CriticaDesligamentoAdmissao(v, adm, y), {{v, u"1640"}, {adm, u"1632"}});
  const QString& encerramento = e[emp::DaEncerramentoAtividade];
  const QString comAno = v + y;
  c.erro(CriticaDesligamentoEncerramento(v, encerramento, y), {{comAno, u"1640"}, {encerramento, u"3619"}});
}

void avisoPrevio(Contexto& c) {
  const QString& v = (*c.vin)[vinc::VaAvisoPrevioEmpregado];
  c.erro(CriticaAvisoPrevio(v), {{v, u"3511"}});
}

void remuneracaoMensal(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const LinhaEmp& e = *c.est;
  const QString& y = c.anoReferenciaTexto;
  const QString& tipoSal = l[vinc::CoTipoSalarioContratual];
  const QString& sal = l[vinc::VaSalContratualEmpregado];
  const QString& tipo = l[vinc::CoVinculo];
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  const QString& natureza = e[emp::CoNaturezaJuridica];
  const bool admitidoNoAno = adm.mid(4, 4) == y;
  const bool desligado = deslig.mid(2, 2) != u"00";
  bool salarioAvisado = false;  // the contract salary is named once per link
  QString anterior = QStringLiteral("0");
  for (int n = 1; n <= 12; ++n) {
    const QString& v = l[kMeses[n - 1]];
    const QString& rotulo = rotuloMes(n);
    const QString& mm = mesDoisDigitos(n);
    const QString salarioMes = CriticaRemuneracaoSalario(
        v, mm, tipoSal, sal, l[vinc::DaInicioprimeiroAfas], l[vinc::DaFinalPrimeiroAfas], l[vinc::DaInicioSegundoAfas],
        l[vinc::DaFinalSegundoAfas], l[vinc::DaInicioTerceiroAfas], l[vinc::DaFinalTerceiroAfas], tipo, deslig, adm);
    if (salarioMes == u"3728") {
      c.grava(Gravidade::Aviso, salarioMes, {{v, rotulo}});
      if (!salarioAvisado) c.grava(Gravidade::Aviso, salarioMes, {{sal, u"1634"}});
      salarioAvisado = true;
    }
    const QString minimo = CriticaRemuneracaoMinimo(v, mm, tipoSal, tipo, natureza, deslig, adm, y);
    if (minimo == u"0312" || minimo == u"0313") {
      c.grava(Gravidade::Aviso, minimo, {{v, rotulo}});
    } else if (!aceito(minimo)) {
      c.grava(Gravidade::Erro, minimo, {{v, rotulo}});
      continue;
    }
    const bool pago = !SoZeros(v);
    if (admitidoNoAno && pago) {
      c.erro(CriticaRemuneracaoAdmissao(mm, adm, y), {{v, rotulo}, {adm, u"1632"}});
    }
    if (desligado && pago) {
      c.aviso(CriticaRemuneracaoDesligamento(mm, deslig), {{v, rotulo}, {deslig, u"1640"}});
    }
    c.aviso(CriticaRemuneracaoDezVezes(v, mm, anterior), {{anterior, rotuloMes(n - 1)}, {v, rotulo}});
    if (pago) {
      c.erro(CriticaRemuneracaoAprendiz(mm, tipo, nasc, l[vinc::CoDeficienteFisico], kAnoBase),
             {{v, rotulo}, {tipo, u"1638"}, {nasc, u"1626"}});
    }
    anterior = v;
  }
}

void mesAdiantamento13(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Me13AdiantamentoEmpregado];
  if (!c.erro(CriticaMesAdiantamento13(v), {{v, u"1653"}})) return;
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  c.erro(CriticaMes13Admissao(v, adm, c.anoReferenciaTexto), {{v, u"1653"}, {adm, u"1632"}});
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  c.aviso(CriticaMesAdiantamentoDesligamento(v, deslig), {{v, u"1653"}, {deslig, u"1640"}});
}

void valorAdiantamento13(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Va13AdiantamentoEmpregado];
  if (!c.erro(CriticaValorAdiantamento13(v), {{v, u"1654"}})) return;
  const QString& mes = l[vinc::Me13AdiantamentoEmpregado];
  const QString codigo = CriticaAdiantamento13(mes, v);
  if (aceito(codigo)) return;
  c.grava(codigo == u"0332" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{mes, u"1653"}, {v, u"1654"}});
}

void mesParcelaFinal13(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Me13ParcelaFinalEmpregado];
  if (!c.erro(CriticaMesParcelaFinal13(v), {{v, u"1655"}})) return;
  const QString& adiantamento = l[vinc::Me13AdiantamentoEmpregado];
  c.erro(CriticaMesesParcelas13(adiantamento, v), {{adiantamento, u"1653"}, {v, u"1655"}});
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  c.erro(CriticaMes13Admissao(v, adm, c.anoReferenciaTexto), {{v, u"1655"}, {adm, u"1632"}});
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  c.aviso(CriticaMesFinalDesligamento(v, deslig), {{v, u"1655"}, {deslig, u"1640"}});
}

void valorParcelaFinal13(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::Va13ParcelaFinalEmpregado];
  if (!c.erro(CriticaValorParcelaFinal13(v), {{v, u"1656"}})) return;
  const QString& mes = l[vinc::Me13ParcelaFinalEmpregado];
  const QString codigo = CriticaParcelaFinal13(mes, v);
  if (aceito(codigo)) return;
  c.grava(codigo == u"0332" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{mes, u"1655"}, {v, u"1656"}});
}

void semRemuneracao(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  qint64 meses = 0;
  QStringList valores;
  for (vinc::FieldId campo : kMeses) {
    meses += centavos(l[campo]);
    valores << l[campo];
  }
  const qint64 decimo = centavos(l[vinc::Va13AdiantamentoEmpregado]) + centavos(l[vinc::Va13ParcelaFinalEmpregado]);
  if ((meses == 0 && decimo == 0) || meses != 0) {
    c.erro(CriticaSemRemuneracao(l[vinc::CoMotivoPrimAfas], l[vinc::DaInicioprimeiroAfas], l[vinc::DaFinalPrimeiroAfas],
                                 l[vinc::QtDiasAfas], valores, l[vinc::DaAdmissaoEmpregado],
                                 l[vinc::CoCausaDesligamento], l[vinc::DaDesligamentoEmpregado], meses + decimo),
           {{kSemRemuneracao, u"1664"}});
  }
  if (meses != 0 && decimo == 0) c.grava(Gravidade::Aviso, QStringLiteral("1676"), {{kSemRemuneracao, u"1665"}});
  if (meses == 0 && decimo != 0) c.grava(Gravidade::Aviso, QStringLiteral("1675"), {{kSemRemuneracao, u"1664"}});
}

// A thirteenth salary above one and a half times the average month is probably mistyped.
void decimoTerceiroPlausivel(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  qint64 soma = 0;
  qint64 pagos = 0;
  for (vinc::FieldId campo : kMeses) {
    const qint64 v = centavos(l[campo]);
    if (v == 0) continue;
    soma += v;
    ++pagos;
  }
  const qint64 decimo = centavos(l[vinc::Va13AdiantamentoEmpregado]) + centavos(l[vinc::Va13ParcelaFinalEmpregado]);
  // A + A/2 < S with A = soma/pagos, kept in integers.
  if (pagos == 0 || 3 * soma >= 2 * pagos * decimo) return;
  c.grava(Gravidade::Aviso, QStringLiteral("3508"),
          {{QString::number(soma), u"1664"}, {QString::number(decimo), u"1665"}});
}

constexpr vinc::FieldId kMotivos[3] = {vinc::CoMotivoPrimAfas, vinc::CoMotivoSeguAfas, vinc::CoMotivoTercAfas};

void motivosAfastamento(Contexto& c) {
  for (vinc::FieldId campo : kMotivos) {
    const QString& v = (*c.vin)[campo];
    c.erro(CriticaMotivoAfastamento(v), {{v, u"3636"}});
  }
}

void datasAfastamento(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  struct Periodo {
    vinc::FieldId motivo, inicio, fim;
  };
  static constexpr Periodo kPeriodos[] = {
      {vinc::CoMotivoPrimAfas, vinc::DaInicioprimeiroAfas, vinc::DaFinalPrimeiroAfas},
      {vinc::CoMotivoSeguAfas, vinc::DaInicioSegundoAfas, vinc::DaFinalSegundoAfas},
      {vinc::CoMotivoTercAfas, vinc::DaInicioTerceiroAfas, vinc::DaFinalTerceiroAfas},
  };
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  const QString desligComAno = l[vinc::DaDesligamentoEmpregado] + c.anoReferenciaTexto;
  for (const Periodo& p : kPeriodos) {
    const QString& motivo = l[p.motivo];
    const QString& inicio = l[p.inicio];
    const QString& fim = l[p.fim];
    for (const bool ehInicio : {true, false}) {
      const QString& data = ehInicio ? inicio : fim;
      if (!c.erro(CriticaDataAfastamento(data, kAnoBase), {{data, u"3637"}})) continue;
      c.erro(CriticaAfastamentoAdmissao(data, adm, c.anoReferenciaTexto), {{data, u"3637"}, {adm, u"1632"}});
      c.erro(CriticaAfastamentoDesligamento(data, l[vinc::DaDesligamentoEmpregado]),
             {{data, u"3637"}, {desligComAno, u"1640"}});
      c.erro(CriticaAfastamentoMotivo(data, motivo, ehInicio), {{motivo, u"3642"}, {data, u"3637"}});
      c.erro(CriticaPeriodoAfastamento(inicio, fim), {{inicio, u"3637"}, {fim, u"3637"}});
    }
  }
}

void diasAfastamento(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& dias = l[vinc::QtDiasAfas];
  const QString& primeiro = l[vinc::CoMotivoPrimAfas];
  const QString codigo = CriticaQuantidadeDias(dias, primeiro);
  if (codigo == u"3753") {
    c.grava(Gravidade::Erro, codigo, {{dias, u"3641"}, {primeiro, u"3642"}});
  } else {
    c.erro(codigo, {{dias, u"3641"}});
  }
  c.erro(CriticaDiasAfastamento(primeiro, l[vinc::CoMotivoSeguAfas], l[vinc::CoMotivoTercAfas], dias),
         {{dias, u"3641"}});
}

void sequenciaAfastamentos(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& m1 = l[vinc::CoMotivoPrimAfas];
  const QString& m2 = l[vinc::CoMotivoSeguAfas];
  const QString& m3 = l[vinc::CoMotivoTercAfas];
  c.erro(CriticaSequenciaAfastamentos(m1, m2, m3), {{m1, u"3636"}, {m2, u"3636"}, {m3, u"3636"}});
}

void usoEmpresa(Contexto& c) {
  const QString& v = (*c.vin)[vinc::TxUsoEmpregado];
  c.erro(CriticaUsoEmpresa(v), {{v, u"1623"}});
}

void municipioTrabalho(Contexto& c) {
  const QString& v = (*c.vin)[vinc::CoMunicipioTrabalho];
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, u"3671"}})) return;
  if (v == u"0000000" || v.trimmed().isEmpty()) return;
  c.erro(CriticaMunicipioTrabalho(c.ref, v), {{v, u"3671"}});
}

// The chain every entity CNPJ of a link goes through. avisoTabela: the workers' entity table is
// consulted (the public union-tax account is exempt from it).
bool cadeiaEntidade(Contexto& c, const QString& v, const char16_t* rotulo, const QString& tipo,
                    bool isentaContaPublica) {
  if (!c.erro(CriticaObrigatorio(v, c.r), {{v, rotulo}})) return false;
  if (faltando(v)) return false;
  if (!c.erro(CriticaCnpjEntidadeProprio(v, (*c.est)[emp::CoCgcCeiEstabelecimento], 1), {{v, rotulo}})) return false;
  const QString codigo = CriticaCnpjEntidade(v, tipo, 1, true);
  if (!entidadeAceita(codigo)) {
    c.grava(Gravidade::Erro, codigo, {{v, rotulo}});
    return false;
  }
  if (isentaContaPublica && v.trimmed() == validation::kContaSindicalPublica) return true;
  return c.aviso(CriticaEntidadeTrabalhadores(c.ref, v), {{v, rotulo}});
}

void cnpjSindical(Contexto& c) {
  cadeiaEntidade(c, (*c.vin)[vinc::CoCNPJSindical], u"3652", QStringLiteral("sindical"), true);
}

void cnpjPrimeiraAssociativa(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoCNPJPrimAssociativa];
  const QString& sind = l[vinc::InSindicalizadoVinculo];
  if (!c.erro(CriticaAssociativaSindicalizado(v, sind, 1), {{sind, u"3703"}, {v, u"3754"}})) return;
  cadeiaEntidade(c, v, u"3754", QStringLiteral("associativa"), false);
}

void cnpjSegundaAssociativa(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::CoCNPJSegAssociativa];
  const QString& sind = l[vinc::InSindicalizadoVinculo];
  if (!c.erro(CriticaSegundaAssociativaSindicalizado(v, sind), {{sind, u"3703"}, {v, u"3755"}})) return;
  if (!cadeiaEntidade(c, v, u"3755", QStringLiteral("associativa"), false)) return;
  const QString& primeira = l[vinc::CoCNPJPrimAssociativa];
  c.erro(CriticaSegundaAssociativa(primeira, v), {{primeira, u"3754"}, {v, u"3755"}});
}

void cnpjAssistencial(Contexto& c) {
  cadeiaEntidade(c, (*c.vin)[vinc::CoCNPJAssistencial], u"3654", QStringLiteral("assistencial"), false);
}

void cnpjConfederativa(Contexto& c) {
  cadeiaEntidade(c, (*c.vin)[vinc::CoCNPJConfederativa], u"3656", QStringLiteral("confederativa"), false);
}

void valorSindical(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[vinc::VaGlobalSindical];
  if (!c.erro(CriticaValorContribuicao(v), {{v, u"3653"}})) return;
  const QString& cnpj = l[vinc::CoCNPJSindical];
  const QString codigo = CriticaContribuicaoEntidade(cnpj, v, QStringLiteral("sindical"), 1, c.r, l[vinc::CoVinculo]);
  if (aceito(codigo)) return;
  c.grava(codigo == u"3687" ? Gravidade::Aviso : Gravidade::Erro, codigo, {{cnpj, u"3652"}, {v, u"3653"}});
}

void valorEntidade(Contexto& c, vinc::FieldId valor, const char16_t* rotuloValor, vinc::FieldId cnpj,
                   const char16_t* rotuloCnpj) {
  const LinhaVinc& l = *c.vin;
  const QString& v = l[valor];
  if (!c.erro(CriticaValorContribuicao(v), {{v, rotuloValor}})) return;
  const QString& ent = l[cnpj];
  c.erro(CriticaContribuicaoEntidade(ent, v, QString(), 1, c.r), {{ent, rotuloCnpj}, {v, rotuloValor}});
}

void valorPrimeiraAssociativa(Contexto& c) {
  valorEntidade(c, vinc::VaGlobalPrimAssociativa, u"3651", vinc::CoCNPJPrimAssociativa, u"3754");
}

void valorSegundaAssociativa(Contexto& c) {
  valorEntidade(c, vinc::VaGlobalSegAssociativa, u"3651", vinc::CoCNPJSegAssociativa, u"3755");
}

void valorAssistencial(Contexto& c) {
  valorEntidade(c, vinc::VaGlobalAssistencial, u"3655", vinc::CoCNPJAssistencial, u"3654");
}

void valorConfederativa(Contexto& c) {
  valorEntidade(c, vinc::VaGlobalConfederativa, u"3657", vinc::CoCNPJConfederativa, u"3656");
}

// The five rescission amounts, each followed by its number of months where it has one.
void verbasRescisorias(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  struct Quantidade {
    vinc::FieldId meses;
    const char16_t* rotulo;
    Competencia competencia;
  };
  struct VerbaComMeses {
    Verba verba;
    bool temMeses;
    Quantidade quantidade;
  };
  static constexpr VerbaComMeses kLista[] = {
      {kVerbas[0], false, {}},
      {kVerbas[1], false, {}},
      {kVerbas[2], true, {vinc::QtCompBcoHoras, u"3661", Competencia::BancoDeHoras}},
      {kVerbas[3], true, {vinc::QtCompDissidio, u"3663", Competencia::Dissidio}},
      {kVerbas[4], true, {vinc::QtCompGratificacoes, u"3665", Competencia::Gratificacoes}},
  };
  const QString& causa = l[vinc::CoCausaDesligamento];
  for (const VerbaComMeses& item : kLista) {
    const QString& v = l[item.verba.valor];
    if (c.erro(CriticaValorVerba(v), {{v, item.verba.rotulo}})) {
      const QString codigo = CriticaVerbaRescisoria(causa, v);
      if (!aceito(codigo)) {
        // Bonuses are also paid to workers who stay; any other rescission amount needs a cause.
        const bool gratificacao = item.verba.valor == vinc::VaGlobalGratificacoes;
        c.grava(gratificacao ? Gravidade::Aviso : Gravidade::Erro, codigo, {{v, item.verba.rotulo}});
      }
    }
    if (!item.temMeses) continue;
    const QString& meses = l[item.quantidade.meses];
    if (!c.erro(CriticaQuantidadeCompetencias(meses), {{meses, item.quantidade.rotulo}})) continue;
    c.erro(CriticaCompetencias(v, meses, item.quantidade.competencia), {{meses, item.quantidade.rotulo}});
  }
}

int mesDe(QStringView texto) {
  const QStringView t = texto.trimmed();
  return EhNumerico(t) && t.size() <= 4 ? t.toInt() : 0;
}

void horasTrabalhadas(Contexto& c) {
  const LinhaVinc& l = *c.vin;
  const QString anoEncerramento = (*c.est)[emp::DaEncerramentoAtividade].mid(4, 4);
  const QString admissaoMesAno = l[vinc::DaAdmissaoEmpregado].mid(2, 6);
  const int mesDesligamento = mesDe(l[vinc::DaDesligamentoEmpregado].mid(2, 2));
  for (int n = 1; n <= 12; ++n) {
    const QString& h = l[kHoras[n - 1]];
    const QString& v = l[kMeses[n - 1]];
    const QString& rotulo = rotuloMes(n);
    if (!c.erro(CriticaHorasMes(h), {{h, u"3670"}})) continue;
    if (!c.erro(CriticaHorasCompetencia(centavos(v), centavos(h), n, anoEncerramento, admissaoMesAno, mesDesligamento),
                {{h, u"3670"}, {v, rotulo}})) {
      continue;
    }
    if (!c.erro(CriticaHorasSemRemuneracao(h, v), {{h, u"3670"}, {v, rotulo}})) continue;
    c.aviso(CriticaHorasExcessivas(h), {{h, u"3670"}});
  }
}

void sindicalizado(Contexto& c) {
  const QString& v = (*c.vin)[vinc::InSindicalizadoVinculo];
  c.erro(CriticaIndicadorSindicalizado(v), {{v, u"3703"}});
}

constexpr Regra kRegras[] = {
    {"PIS/PASEP", pis},
    {"admissão", admissao},
    {"vínculo duplicado", vinculoDuplicado},
    {"nome", nome},
    {"nascimento", nascimento},
    {"tipo de deficiência", tipoDeficiencia},
    {"indicador de deficiência", indicadorDeficiencia},
    {"raça/cor", racaCor},
    {"mesmo trabalhador, outro nascimento", nascimentoDuplicado},
    {"nacionalidade", nacionalidade},
    {"sexo", sexo},
    {"ano de chegada", chegada},
    {"instrução", instrucao},
    {"carteira de trabalho", carteiraTrabalho},
    {"CPF", cpf},
    {"tipo de admissão", tipoAdmissao},
    {"salário contratual", salario},
    {"tipo de salário", tipoSalario},
    {"horas semanais", horasSemanais},
    {"CBO", cbo},
    {"tipo de vínculo", tipoVinculo},
    {"alvará", alvara},
    {"causa do desligamento", causaDesligamento},
    {"desligamento", desligamento},
    {"aviso prévio", avisoPrevio},
    {"remuneração mensal", remuneracaoMensal},
    {"mês do adiantamento do 13º", mesAdiantamento13},
    {"adiantamento do 13º", valorAdiantamento13},
    {"mês da parcela final do 13º", mesParcelaFinal13},
    {"parcela final do 13º", valorParcelaFinal13},
    {"remuneração do ano", semRemuneracao},
    {"13º plausível", decimoTerceiroPlausivel},
    {"motivos de afastamento", motivosAfastamento},
    {"datas de afastamento", datasAfastamento},
    {"dias de afastamento", diasAfastamento},
    {"sequência de afastamentos", sequenciaAfastamentos},
    {"uso da empresa", usoEmpresa},
    {"município de trabalho", municipioTrabalho},
    {"CNPJ sindical", cnpjSindical},
    {"CNPJ primeira associativa", cnpjPrimeiraAssociativa},
    {"CNPJ segunda associativa", cnpjSegundaAssociativa},
    {"CNPJ assistencial", cnpjAssistencial},
    {"CNPJ confederativa", cnpjConfederativa},
    {"valor sindical", valorSindical},
    {"valor primeira associativa", valorPrimeiraAssociativa},
    {"valor segunda associativa", valorSegundaAssociativa},
    {"valor assistencial", valorAssistencial},
    {"valor confederativa", valorConfederativa},
    {"verbas rescisórias", verbasRescisorias},
    {"horas trabalhadas", horasTrabalhadas},
    {"sindicalizado", sindicalizado},
};

}  // namespace

std::span<const Regra> regrasVinculo() { return kRegras; }

}  // namespace paveno::consistency
