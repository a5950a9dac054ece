// Every field critic the link rules of the consistency check call, over employment links with
// the shipped reference lists in memory, asked as the rules ask them: a critic the rules reach
// only after another accepted is asked only then, and a value the rules skip (a month refused
// before its other critics, a municipality of zeros, an entity not informed) is not judged.
// Prints the median processor and wall time of several runs over the same links, in all and per
// link, and how many answers were not "0000". Only the critics are timed: links are read or made
// a batch at a time, and each batch is judged RUNS times before the next is read.
//
//   build/bench/bench_critics [LINKS] [RUNS] [DATA_DIR] [--sem-tabelas] [--vinculos-da-pasta]
//
// With --vinculos-da-pasta the links are the first LINKS of DATA_DIR's declaration, read as
// `paveno-cli --data DATA_DIR check` reads them (the base year's establishments in its order,
// each one's links by key, into reused rows) and judged with their own establishment: the
// critics alone over the links the check checks, the floor the whole check is held to. Without
// it the links are synthetic. --sem-tabelas hands the critics, in the timed runs, the answers the
// reference lists gave them read back from a recording: the same critics are asked, and the
// difference to a run with the lists is the price of the lookups.
#include "base/sharedvalues.h"
#include "consistency/consulta.h"
#include "consistency/linha.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"
#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/contract.h"
#include "validation/hours.h"
#include "validation/leave.h"
#include "validation/linkidentity.h"
#include "validation/pay.h"
#include "validation/sharedcodes.h"
#include "validation/termination.h"
#include "validation/textutil.h"
#include "validation/thirteenth.h"
#include "validation/unionentities.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

using namespace paveno;
using namespace paveno::validation;
using consistency::LinhaEmp;
using consistency::LinhaVinc;
namespace vinc = store::vinc;
namespace emp = store::emp;

namespace {

// What the link rules read of a link's establishment.
struct Estabelecimento {
  QString inscricao = QStringLiteral("11222333000181");
  QString tipoInscricao = QStringLiteral("1");
  QString cnae = QStringLiteral("4711301");
  QString natureza = QStringLiteral("2062");
  QString encerrou = QStringLiteral("2");
  QString encerramento = QStringLiteral("00000000");
  QString anBase = app::kAnoBaseTexto;
  QString anoReferencia = app::kAnoBaseTexto;  // the year the check judges the links against
};

Estabelecimento estabelecimentoDe(const LinhaEmp& e) {
  Estabelecimento r;
  r.inscricao = e[emp::CoCgcCeiEstabelecimento];
  r.tipoInscricao = e[emp::InInscrEstabelecimento];
  r.cnae = e[emp::CoCnae2];
  r.natureza = e[emp::CoNaturezaJuridica];
  r.encerrou = e[emp::InEncerramentoAtividade];
  r.encerramento = e[emp::DaEncerramentoAtividade];
  r.anBase = e[emp::AnBase];
  // As the check: an establishment that closes in a later year has its links judged in that year.
  const bool fechaDepois = r.encerrou == u"1" && QStringView(r.encerramento).mid(4, 4) != app::kAnoBaseTexto;
  r.anoReferencia = QString::number(fechaDepois ? app::kAnoBase + 1 : app::kAnoBase);
  return r;
}

class Gerador {
 public:
  explicit Gerador(unsigned semente) : aleatorio_(semente) {}

  int entre(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(aleatorio_); }
  bool chance(int porCento) { return entre(1, 100) <= porCento; }
  QString digitos(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(u'0' + entre(0, 9));
    return s;
  }
  QString numero(qint64 v, int largura) { return QString::number(v).rightJustified(largura, QLatin1Char('0')); }
  QString data(int ano) { return numero(entre(1, 28), 2) + numero(entre(1, 12), 2) + numero(ano, 4); }
  QString ddmm(int mesDe, int mesAte) { return numero(entre(1, 28), 2) + numero(entre(mesDe, mesAte), 2); }
  QString pis() {
    for (;;) {
      const QString corpo = QStringLiteral("1") + digitos(9);
      const QChar d = DigitoPis(corpo);
      if (d != u'X') return corpo + d;
    }
  }
  QString cpf() {
    QString c = digitos(9);
    c += DigitoCpf(c);
    c += DigitoCpf(c);
    return c;
  }
  template <size_t N>
  QString um(const char* const (&lista)[N]) {
    return QString::fromLatin1(lista[entre(0, int(N) - 1)]);
  }

 private:
  std::mt19937 aleatorio_;
};

// The months' pay and hours fields, in month order, as the field list names them.
constexpr const auto& kMeses = vinc::kMonthlyAmounts;
constexpr const auto& kHoras = vinc::kMonthlyHours;
constexpr vinc::FieldId kMotivos[3] = {vinc::CoMotivoPrimAfas, vinc::CoMotivoSeguAfas, vinc::CoMotivoTercAfas};
constexpr vinc::FieldId kAfastamentos[6] = {vinc::DaInicioprimeiroAfas, vinc::DaFinalPrimeiroAfas,
                                            vinc::DaInicioSegundoAfas,  vinc::DaFinalSegundoAfas,
                                            vinc::DaInicioTerceiroAfas, vinc::DaFinalTerceiroAfas};
constexpr vinc::FieldId kEntidades[5] = {vinc::CoCNPJSindical, vinc::CoCNPJPrimAssociativa, vinc::CoCNPJSegAssociativa,
                                         vinc::CoCNPJAssistencial, vinc::CoCNPJConfederativa};
constexpr vinc::FieldId kContribuicoes[5] = {vinc::VaGlobalSindical, vinc::VaGlobalPrimAssociativa,
                                             vinc::VaGlobalSegAssociativa, vinc::VaGlobalAssistencial,
                                             vinc::VaGlobalConfederativa};
constexpr vinc::FieldId kVerbas[5] = {vinc::VaGlobalFerias, vinc::VaGlobalMultas, vinc::VaGlobalBcoHoras,
                                      vinc::VaGlobalDissidio, vinc::VaGlobalGratificacoes};

// Synthetic links, a batch at a time from one generator, so that any number of them is the same
// links whatever the batch size.
class Sinteticos {
 public:
  void preenche(LinhaVinc& linha) {
    static const char* const kNomes[] = {"MARIA",     "JOSE",   "ANA",   "JOAO",  "ANTONIO",
                                         "FRANCISCA", "CARLOS", "PAULO", "LUCIA", "PEDRO"};
    static const char* const kSobrenomes[] = {"DA SILVA",  "DOS SANTOS", "OLIVEIRA", "SOUZA",
                                              "RODRIGUES", "FERREIRA",   "ALVES",    "PEREIRA"};
    static const char* const kCbos[] = {"411005", "212405", "782510", "521110", "717020", "514320"};
    static const char* const kVinculos[] = {"10", "10", "10", "20", "30", "35", "55", "60"};
    static const char* const kCnpjs[] = {"52847193004101", "11222333000181", "00000000000000", ""};
    const std::span<QString> l = linha.lidos(store::bd8Vinc());
    auto campo = [&l](vinc::FieldId f) -> QString& { return l[size_t(f.index)]; };
    Gerador& g = g_;
    campo(vinc::AnBase) = app::kAnoBaseTexto;
    campo(vinc::CoPisPasepEmpregado) = g.pis();
    campo(vinc::NoEmpregado) = g.um(kNomes) + QLatin1Char(' ') + g.um(kSobrenomes);
    campo(vinc::CoCpfEmpregado) = g.chance(80) ? g.cpf() : QStringLiteral("00000000000");
    campo(vinc::NuCartTrabEmpregado) = g.digitos(8);
    campo(vinc::SeCartTrabEmpregado) = g.digitos(5);
    campo(vinc::DaNascimentoEmpregado) = g.data(g.entre(1945, 1993));
    const bool brasileiro = g.chance(95);
    campo(vinc::CoNacionalidade) = brasileiro ? QStringLiteral("10") : QStringLiteral("30");
    campo(vinc::AnChegadaEmpregado) = brasileiro ? QStringLiteral("0000") : QString::number(g.entre(1980, 2007));
    campo(vinc::CoInstrucao) = g.numero(g.entre(1, 11), 2);
    campo(vinc::CoTipoRaca) = QString::number(g.entre(1, 9));
    campo(vinc::InSexo) = QString::number(g.entre(1, 2));
    const bool deficiente = g.chance(3);
    campo(vinc::InDeficienteFisico) = deficiente ? QStringLiteral("1") : QStringLiteral("2");
    campo(vinc::CoDeficienteFisico) = deficiente ? QString::number(g.entre(1, 6)) : QStringLiteral("0");
    campo(vinc::InAlvaraEmpregado) = QStringLiteral("2");
    campo(vinc::DaAdmissaoEmpregado) = g.chance(30) ? g.data(app::kAnoBase) : g.data(g.entre(1990, 2007));
    campo(vinc::CoTipoAdmissao) = QString::number(g.entre(1, 2));
    const qint64 salario = g.entre(41500, 1500000);
    campo(vinc::VaSalContratualEmpregado) = g.numero(salario, 9);
    campo(vinc::CoTipoSalarioContratual) = g.chance(90) ? QStringLiteral("1") : QStringLiteral("5");
    campo(vinc::HoSemanaisEmpregado) = g.numero(g.entre(20, 44), 2);
    campo(vinc::CoCbo) = g.um(kCbos);
    campo(vinc::CoVinculo) = g.um(kVinculos);
    const bool desligado = g.chance(25);
    campo(vinc::CoCausaDesligamento) = desligado ? QStringLiteral("11") : QStringLiteral("00");
    campo(vinc::DaDesligamentoEmpregado) = desligado ? g.ddmm(1, 12) : QStringLiteral("0000");
    campo(vinc::VaAvisoPrevioEmpregado) = g.numero(desligado ? g.entre(0, 200000) : 0, 9);
    campo(vinc::TxUsoEmpregado) = QString();
    campo(vinc::CoMunicipioTrabalho) = QStringLiteral("3550308");
    campo(vinc::InSindicalizadoVinculo) = g.chance(20) ? QStringLiteral("1") : QStringLiteral("2");
    for (size_t m = 0; m < 12; ++m) {
      campo(kMeses[m]) = g.numero(g.chance(90) ? salario + g.entre(-5000, 20000) : 0, 9);
      campo(kHoras[m]) = g.numero(g.chance(30) ? g.entre(1, 60) : 0, 3);
    }
    campo(vinc::Me13AdiantamentoEmpregado) = QStringLiteral("11");
    campo(vinc::Va13AdiantamentoEmpregado) = g.numero(salario / 2, 9);
    campo(vinc::Me13ParcelaFinalEmpregado) = QStringLiteral("12");
    campo(vinc::Va13ParcelaFinalEmpregado) = g.numero(salario / 2, 9);
    const bool afastado = g.chance(10);
    campo(vinc::CoMotivoPrimAfas) = afastado ? QStringLiteral("40") : QStringLiteral("00");
    campo(vinc::CoMotivoSeguAfas) = QStringLiteral("00");
    campo(vinc::CoMotivoTercAfas) = QStringLiteral("00");
    for (const vinc::FieldId f : kAfastamentos) campo(f) = QStringLiteral("0000");
    if (afastado) {
      campo(vinc::DaInicioprimeiroAfas) = g.ddmm(1, 5);
      campo(vinc::DaFinalPrimeiroAfas) = g.ddmm(6, 12);
    }
    campo(vinc::QtDiasAfas) = afastado ? g.numero(g.entre(15, 200), 3) : QStringLiteral("000");
    for (size_t i = 0; i < 5; ++i) {
      const QString cnpj = g.um(kCnpjs);
      campo(kEntidades[i]) = cnpj;
      campo(kContribuicoes[i]) =
          cnpj.isEmpty() || cnpj == u"00000000000000" ? QStringLiteral("00000000") : g.numero(g.entre(0, 50000), 8);
      campo(kVerbas[i]) = g.numero(desligado ? g.entre(0, 300000) : 0, 8);
    }
    campo(vinc::QtCompBcoHoras) = QStringLiteral("00");
    campo(vinc::QtCompDissidio) = QStringLiteral("00");
    campo(vinc::QtCompGratificacoes) = QStringLiteral("00");
  }

 private:
  Gerador g_{2008};
};

// The trimmed text as a number, 0 when empty or not a number: how the rules read amounts.
qint64 centavos(QStringView v) { return texto::numero(texto::aparado(v)).value_or(0); }

// Counts the answers other than "0000"; each call answers whether the code was "0000", which is
// what decides, in the rules, whether the critic after it is asked.
class Contador {
 public:
  bool operator()(const QString& codigo) {
    if (texto::aceito(codigo)) return true;
    ++recusas_;
    return false;
  }
  qint64 recusas() const { return recusas_; }

 private:
  qint64 recusas_ = 0;
};

bool entidadeAceita(const QString& codigo) { return texto::aceito(codigo) || codigo == u"0050" || codigo == u"0051"; }

// The critics of one link, in the order of the link rules and under their conditions.
void critica(const LinhaVinc& l, const Estabelecimento& e, const ReferenceLookup& ref, Contador& conta) {
  const bool r = false;  // a declaration of the data folder, not a file being analysed
  const QString& y = e.anoReferencia;
  const QString& base = app::kAnoBaseTexto;
  const QString& pis = l[vinc::CoPisPasepEmpregado];
  const QString& adm = l[vinc::DaAdmissaoEmpregado];
  const QString& nasc = l[vinc::DaNascimentoEmpregado];
  const QString& nac = l[vinc::CoNacionalidade];
  const QString& chegada = l[vinc::AnChegadaEmpregado];
  const QString& tipo = l[vinc::CoVinculo];
  const QString& deslig = l[vinc::DaDesligamentoEmpregado];
  const QString& causa = l[vinc::CoCausaDesligamento];
  const QString& indicadorDef = l[vinc::InDeficienteFisico];

  conta(CriticaPis(pis));
  if (conta(CriticaDataAdmissao(adm))) {
    conta(CriticaAdmissaoAno(adm, y));
    conta(CriticaAdmissaoEncerramento(e.encerramento, adm));
    if (conta(CriticaIdadeAdmissao(nasc, adm))) conta(CriticaAdmissaoNascimento(nasc, adm));
    conta(CriticaChegadaAdmissao(chegada, adm, nac));
  }
  conta(CriticaNomeEmpregado(ref, l[vinc::NoEmpregado], pis));
  if (conta(CriticaDataNascimento(nasc))) conta(CriticaNascimentoAno(nasc, y));
  conta(CriticaTipoDeficiencia(ref, l[vinc::CoDeficienteFisico], indicadorDef, r));
  conta(CriticaIndicadorDeficiencia(indicadorDef));
  conta(CriticaRacaCor(ref, l[vinc::CoTipoRaca]));
  conta(CriticaNacionalidade(ref, nac));
  conta(CriticaSexo(l[vinc::InSexo]));
  if (conta(CriticaAnoChegada(chegada)) && conta(CriticaChegadaNacionalidade(chegada, QStringView(nac).left(2)))) {
    conta(CriticaChegadaAno(chegada, y, nac));
    conta(CriticaChegadaNascimento(chegada, nasc, nac));
  }
  const QString& instrucao = l[vinc::CoInstrucao];
  conta(CriticaInstrucao(ref, instrucao));

  const QString& ctps = l[vinc::NuCartTrabEmpregado];
  const QString& serie = l[vinc::SeCartTrabEmpregado];
  const QString& cpf = l[vinc::CoCpfEmpregado];
  conta(CriticaNumeroCtps(ctps));
  conta(CriticaSerieCtps(serie));
  if (conta(CriticaCtpsVinculo(ctps, tipo)) && conta(CriticaCtpsSerie(ctps, serie)) &&
      conta(CriticaSerieNacionalidade(serie, nac, ctps))) {
    conta(CriticaCtpsCpf(ctps, cpf, tipo));
  }
  conta(CriticaCpfEmpregado(cpf));
  conta(CriticaTipoAdmissao(ref, l[vinc::CoTipoAdmissao]));
  const QString& salario = l[vinc::VaSalContratualEmpregado];
  const QString& tipoSalario = l[vinc::CoTipoSalarioContratual];
  conta(CriticaValorSalario(salario));
  if (conta(CriticaTipoSalario(ref, tipoSalario))) conta(CriticaSalarioContratual(salario, tipoSalario, tipo));
  conta(CriticaHorasSemanais(l[vinc::HoSemanaisEmpregado]));
  const QString& cbo = l[vinc::CoCbo];
  if (conta(CriticaCbo(ref, cbo))) conta(CriticaCboInstrucao(ref, instrucao, cbo));
  if (conta(CriticaVinculo(ref, tipo))) {
    conta(CriticaVinculoPis(tipo, pis));
    if (conta(CriticaVinculoTipoInscricao(tipo, e.tipoInscricao))) {
      conta(CriticaVinculoAprendiz(tipo, nasc, adm, indicadorDef));
      conta(CriticaVinculoCnae(tipo, e.cnae));
      conta(CriticaVinculoNatureza(tipo, e.natureza));
    }
  }
  const QString& alvara = l[vinc::InAlvaraEmpregado];
  if (conta(CriticaIndicadorAlvara(alvara))) conta(CriticaAlvaraIdade(alvara, nasc, tipo, adm));
  if (conta(CriticaCausaDesligamento(ref, causa))) conta(CriticaCausaEncerramento(e.encerrou, e.anBase, causa, base));
  if (conta(CriticaDataDesligamento(deslig, base))) {
    conta(CriticaDesligamentoCausa(deslig, causa));
    if ((y == base || deslig != u"0000") && !texto::vazio(causa) && causa != u"00") {
      conta(CriticaVerbasRescisorias(l[kVerbas[0]], l[kVerbas[1]], l[kVerbas[2]], l[kVerbas[3]], l[kVerbas[4]]));
    }
    conta(CriticaDesligamentoAdmissao(deslig, adm, y));
    conta(CriticaDesligamentoEncerramento(deslig, e.encerramento, y));
  }
  conta(CriticaAvisoPrevio(l[vinc::VaAvisoPrevioEmpregado]));

  static const QString kMes[12] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                   QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                   QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                   QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
  const QString& deficiencia = l[vinc::CoDeficienteFisico];
  const bool admitidoNoAno = QStringView(adm).mid(4, 4) == y;
  const bool desligado = QStringView(deslig).mid(2, 2) != u"00";
  QStringView anterior = u"0";
  for (size_t m = 0; m < 12; ++m) {
    const QString& valor = l[kMeses[m]];
    const QString& mm = kMes[m];
    conta(CriticaRemuneracaoSalario(valor, mm, tipoSalario, salario, l[kAfastamentos[0]], l[kAfastamentos[1]],
                                    l[kAfastamentos[2]], l[kAfastamentos[3]], l[kAfastamentos[4]], l[kAfastamentos[5]],
                                    tipo, deslig, adm));
    const QString minimo = CriticaRemuneracaoMinimo(valor, mm, tipoSalario, tipo, e.natureza, deslig, adm, y);
    if (!conta(minimo) && minimo != u"0312" && minimo != u"0313") continue;
    const bool pago = !SoZeros(valor);
    if (admitidoNoAno && pago) conta(CriticaRemuneracaoAdmissao(mm, adm, y));
    if (desligado && pago) conta(CriticaRemuneracaoDesligamento(mm, deslig));
    conta(CriticaRemuneracaoDezVezes(valor, mm, anterior));
    if (pago) conta(CriticaRemuneracaoAprendiz(mm, tipo, nasc, deficiencia, base));
    anterior = valor;
  }

  const QString& mesAdiantamento = l[vinc::Me13AdiantamentoEmpregado];
  const QString& adiantamento = l[vinc::Va13AdiantamentoEmpregado];
  const QString& mesFinal = l[vinc::Me13ParcelaFinalEmpregado];
  const QString& final = l[vinc::Va13ParcelaFinalEmpregado];
  if (conta(CriticaMesAdiantamento13(mesAdiantamento))) {
    conta(CriticaMes13Admissao(mesAdiantamento, adm, y));
    conta(CriticaMesAdiantamentoDesligamento(mesAdiantamento, deslig));
  }
  if (conta(CriticaValorAdiantamento13(adiantamento))) conta(CriticaAdiantamento13(mesAdiantamento, adiantamento));
  if (conta(CriticaMesParcelaFinal13(mesFinal))) {
    conta(CriticaMesesParcelas13(mesAdiantamento, mesFinal));
    conta(CriticaMes13Admissao(mesFinal, adm, y));
    conta(CriticaMesFinalDesligamento(mesFinal, deslig));
  }
  if (conta(CriticaValorParcelaFinal13(final))) conta(CriticaParcelaFinal13(mesFinal, final));

  const std::span<const QString> valores = l.seguidos(vinc::VaJaneiroEmpregado, 12);
  qint64 meses = 0;
  for (const QString& valor : valores) meses += centavos(valor);
  const qint64 decimo = centavos(adiantamento) + centavos(final);
  if (meses != 0 || decimo == 0) {
    conta(CriticaSemRemuneracao(l[vinc::CoMotivoPrimAfas], l[kAfastamentos[0]], l[kAfastamentos[1]],
                                l[vinc::QtDiasAfas], valores, adm, causa, deslig, meses + decimo));
  }

  for (const vinc::FieldId motivo : kMotivos) conta(CriticaMotivoAfastamento(l[motivo]));
  for (size_t i = 0; i < 6; ++i) {
    const QString& data = l[kAfastamentos[i]];
    if (!conta(CriticaDataAfastamento(data, base))) continue;
    conta(CriticaAfastamentoAdmissao(data, adm, y));
    conta(CriticaAfastamentoDesligamento(data, deslig));
    conta(CriticaAfastamentoMotivo(data, l[kMotivos[i / 2]], i % 2 == 0));
    conta(CriticaPeriodoAfastamento(l[kAfastamentos[i & ~size_t(1)]], l[kAfastamentos[i | 1]]));
  }
  for (size_t a = 0; a < 3; ++a) {
    for (size_t b = a + 1; b < 3; ++b) {
      conta(CriticaAfastamentosSobrepostos(l[kAfastamentos[2 * a]], l[kAfastamentos[2 * a + 1]],
                                           l[kAfastamentos[2 * b]], l[kAfastamentos[2 * b + 1]], {}, {}));
    }
  }
  const QString& dias = l[vinc::QtDiasAfas];
  conta(CriticaQuantidadeDias(dias, l[kMotivos[0]]));
  conta(CriticaDiasAfastamento(l[kMotivos[0]], l[kMotivos[1]], l[kMotivos[2]], dias));
  conta(CriticaSequenciaAfastamentos(l[kMotivos[0]], l[kMotivos[1]], l[kMotivos[2]]));
  conta(CriticaUsoEmpresa(l[vinc::TxUsoEmpregado]));
  const QString& municipio = l[vinc::CoMunicipioTrabalho];
  if (conta(CriticaObrigatorio(municipio, r)) && municipio != u"0000000" && !texto::vazio(municipio)) {
    conta(CriticaMunicipioTrabalho(ref, municipio));
  }

  // The chain of every entity CNPJ; the public union-tax account is exempt from the table.
  auto entidade = [&](vinc::FieldId campo, QStringView tipoEntidade, bool isentaContaPublica) {
    const QString& v = l[campo];
    if (!conta(CriticaObrigatorio(v, r))) return false;
    const QStringView t = texto::aparado(v);
    if (t.isEmpty() || t == u"00000000000000") return false;
    if (!conta(CriticaCnpjEntidadeProprio(v, e.inscricao, 1))) return false;
    const QString codigo = CriticaCnpjEntidade(v, tipoEntidade, 1, true);
    conta(codigo);
    if (!entidadeAceita(codigo)) return false;
    if (isentaContaPublica && t == kContaSindicalPublica) return true;
    return conta(CriticaEntidadeTrabalhadores(ref, v));
  };
  const QString& sindicalizado = l[vinc::InSindicalizadoVinculo];
  entidade(vinc::CoCNPJSindical, u"sindical", true);
  if (conta(CriticaAssociativaSindicalizado(l[vinc::CoCNPJPrimAssociativa], sindicalizado, 1))) {
    entidade(vinc::CoCNPJPrimAssociativa, u"associativa", false);
  }
  if (conta(CriticaSegundaAssociativaSindicalizado(l[vinc::CoCNPJSegAssociativa], sindicalizado)) &&
      entidade(vinc::CoCNPJSegAssociativa, u"associativa", false)) {
    conta(CriticaSegundaAssociativa(l[vinc::CoCNPJPrimAssociativa], l[vinc::CoCNPJSegAssociativa]));
  }
  entidade(vinc::CoCNPJAssistencial, u"assistencial", false);
  entidade(vinc::CoCNPJConfederativa, u"confederativa", false);
  static const QString kTipos[5] = {QStringLiteral("sindical"), QString(), QString(), QString(), QString()};
  for (size_t i = 0; i < 5; ++i) {
    const QString& valor = l[kContribuicoes[i]];
    if (!conta(CriticaValorContribuicao(valor))) continue;
    if (i == 0) {
      conta(CriticaContribuicaoEntidade(l[kEntidades[i]], valor, kTipos[i], 1, r, tipo));
    } else {
      conta(CriticaContribuicaoEntidade(l[kEntidades[i]], valor, kTipos[i], 1, r));
    }
  }

  struct Quantidade {
    vinc::FieldId meses;
    Competencia competencia;
  };
  static constexpr Quantidade kQuantidades[3] = {{vinc::QtCompBcoHoras, Competencia::BancoDeHoras},
                                                 {vinc::QtCompDissidio, Competencia::Dissidio},
                                                 {vinc::QtCompGratificacoes, Competencia::Gratificacoes}};
  for (size_t i = 0; i < 5; ++i) {
    const QString& verba = l[kVerbas[i]];
    if (conta(CriticaValorVerba(verba))) conta(CriticaVerbaRescisoria(causa, verba));
    if (i < 2) continue;
    const Quantidade& q = kQuantidades[i - 2];
    const QString& competencias = l[q.meses];
    if (conta(CriticaQuantidadeCompetencias(competencias)))
      conta(CriticaCompetencias(verba, competencias, q.competencia));
  }

  const QStringView anoEncerramento = QStringView(e.encerramento).mid(4, 4);
  const QStringView admissaoMesAno = QStringView(adm).mid(2, 6);
  const QStringView mesDeslig = texto::aparado(QStringView(deslig).mid(2, 2));
  const int mesDesligamento = EhNumerico(mesDeslig) && mesDeslig.size() <= 4 ? mesDeslig.toInt() : 0;
  for (size_t m = 0; m < 12; ++m) {
    const QString& h = l[kHoras[m]];
    const QString& valor = l[kMeses[m]];
    if (!conta(CriticaHorasMes(h))) continue;
    if (!conta(CriticaHorasCompetencia(centavos(valor), centavos(h), int(m) + 1, anoEncerramento, admissaoMesAno,
                                       mesDesligamento))) {
      continue;
    }
    if (!conta(CriticaHorasSemRemuneracao(h, valor))) continue;
    conta(CriticaHorasExcessivas(h));
  }
  conta(CriticaIndicadorSindicalizado(sindicalizado));
}

// The answers of the reference lists, recorded from the real ones and then read back in order:
// with it the critics take the same paths as with the lists (the same codes found, the same
// critics asked after them) and pay only for reading the next answer, so the difference to a
// run with the lists is the price of finding the codes.
class Fita : public validation::ReferenceLookup {
 public:
  explicit Fita(const validation::ReferenceLookup& real) : real_(real) {}

  void grava() {
    respostas_.clear();
    posicao_ = 0;
    gravando_ = true;
  }
  void toca() {
    gravando_ = false;
    posicao_ = 0;
  }

  std::optional<validation::ReferenceRow> find(QAnyStringView table, QAnyStringView key) const override {
    if (gravando_) respostas_.push_back(real_.find(table, key));
    return respostas_[posicao_++];
  }
  bool exists(QAnyStringView table, QAnyStringView key) const override {
    if (gravando_) respostas_.push_back(real_.find(table, key));
    return respostas_[posicao_++].has_value();
  }
  const std::vector<validation::ReferenceRow>& rows(QAnyStringView table) const override { return real_.rows(table); }

 private:
  const validation::ReferenceLookup& real_;
  mutable std::vector<std::optional<validation::ReferenceRow>> respostas_;
  mutable size_t posicao_ = 0;
  bool gravando_ = true;
};

// Processor time of this process in milliseconds: the machine is shared, so wall-clock time
// alone says more about the neighbours than about the critics.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Links with their establishment, a batch at a time; the rows are reused from batch to batch,
// as the check reuses its one row, and a batch is small enough to stay in the processor's cache
// between its reading and its runs, as the check's one row does.
struct Lote {
  static constexpr size_t kTamanho = 64;
  std::vector<LinhaVinc> linhas = std::vector<LinhaVinc>(kTamanho);
  std::vector<const Estabelecimento*> estabelecimentos = std::vector<const Estabelecimento*>(kTamanho);
  size_t usados = 0;
};

// The first `quantos` links of the data folder's declaration, batch by batch, in the check's
// order: the base year's establishments by key, each one's links by PIS, admission, name and
// record number, read with the check's own statement.
void daPasta(const QString& dados, qint64 quantos, Lote& lote, const std::function<void()>& julga) {
  const QString conexao = QStringLiteral("BENCH_CRITICS_VINCULOS");
  {
    QSqlDatabase db = store::openDatabase(QDir(dados).filePath(QStringLiteral("paveno.db")), conexao, true);
    const auto q = [](const char* nome) { return store::quoted(QLatin1StringView(nome)); };
    struct Chave {
      QString anBase, inscricao, prefixo;  // as stored
      Estabelecimento estabelecimento;
    };
    std::vector<Chave> estabelecimentos;
    {
      store::Statement leitor(
          db,
          consistency::selectLinha(store::bd8Emp(), QStringLiteral("ORDER BY ") + q("AnBase") + QLatin1Char(',') +
                                                        q("CoCgcCeiEstabelecimento") + QLatin1Char(',') +
                                                        q("NuPrefixoEstabelecimento") + QStringLiteral(", rowid")),
          store::Statement::Rows::Many);
      LinhaEmp e;
      while (leitor.step()) {
        leitor.readRow(e.lidos(store::bd8Emp()));
        if (e[emp::AnBase].trimmed() != app::kAnoBaseTexto) continue;
        estabelecimentos.push_back(
            {e[emp::AnBase], e[emp::CoCgcCeiEstabelecimento], e[emp::NuPrefixoEstabelecimento], estabelecimentoDe(e)});
      }
    }
    store::Statement vinculos(
        db,
        consistency::selectLinha(store::bd8Vinc(), QStringLiteral("WHERE ") + q("AnBase") +
                                                       QStringLiteral(" = ?1 AND ") + q("CoCgcCeiEstabelecimento") +
                                                       QStringLiteral(" = ?2 AND ") + q("NuPrefixoEstabelecimento") +
                                                       QStringLiteral(" = ?3 ORDER BY ") + q("CoPisPasepEmpregado") +
                                                       QLatin1Char(',') + q("DaAdmissaoEmpregado") + QLatin1Char(',') +
                                                       q("NoEmpregado") + QLatin1Char(',') + q("NuSequencialRegistro")),
        store::Statement::Rows::Many);
    qint64 lidos = 0;
    for (const Chave& e : estabelecimentos) {
      if (lidos >= quantos) break;
      vinculos.reset();
      vinculos.bind(1, e.anBase);
      vinculos.bind(2, e.inscricao);
      vinculos.bind(3, e.prefixo);
      while (lidos < quantos && vinculos.step()) {
        vinculos.readRow(lote.linhas[lote.usados].lidos(store::bd8Vinc()));
        lote.estabelecimentos[lote.usados] = &e.estabelecimento;
        ++lidos;
        if (++lote.usados == Lote::kTamanho) {
          julga();
          lote.usados = 0;
        }
      }
      vinculos.reset();
    }
    if (lote.usados > 0) julga();
  }
  store::closeDatabase(conexao);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const qint64 quantos = std::max(1, args.value(1, QStringLiteral("100000")).toInt());
  const int rodadas = std::max(1, args.value(2, QStringLiteral("5")).toInt());
  const QString dados = args.value(3, QStringLiteral(PAVENO_BUILD_DIR "/dados"));
  QTextStream out(stdout);

  const QString conexao = QStringLiteral("BENCH_CRITICS");
  auto ref = store::MemoryReference::load(
      store::openDatabase(QDir(dados).filePath(QStringLiteral("referencia.db")), conexao, true));
  store::closeDatabase(conexao);

  const bool semTabelas = args.contains(QStringLiteral("--sem-tabelas"));
  Fita fita(*ref);
  const validation::ReferenceLookup& referencia =
      semTabelas ? static_cast<const validation::ReferenceLookup&>(fita) : *ref;

  // Each batch is judged every run before the next is read; a run's time is the sum over the
  // batches of its turn.
  Lote lote;
  std::vector<double> cpu(size_t(rodadas), 0.0);
  std::vector<double> tempos(size_t(rodadas), 0.0);
  qint64 recusas = 0;
  qint64 vinculos = 0;
  auto julga = [&] {
    if (semTabelas) {
      // The tape of this batch, made before its runs are timed.
      fita.grava();
      Contador conta;
      for (size_t i = 0; i < lote.usados; ++i) critica(lote.linhas[i], *lote.estabelecimentos[i], fita, conta);
    }
    for (int r = 0; r < rodadas; ++r) {
      if (semTabelas) fita.toca();
      Contador conta;
      QElapsedTimer t;
      const double cpuInicio = cpuMs();
      t.start();
      for (size_t i = 0; i < lote.usados; ++i) critica(lote.linhas[i], *lote.estabelecimentos[i], referencia, conta);
      tempos[size_t(r)] += double(t.nsecsElapsed()) / 1e6;
      cpu[size_t(r)] += cpuMs() - cpuInicio;
      if (r == 0) recusas += conta.recusas();
    }
    vinculos += qint64(lote.usados);
  };
  if (args.contains(QStringLiteral("--vinculos-da-pasta"))) {
    daPasta(dados, quantos, lote, julga);
  } else {
    const Estabelecimento estabelecimento;
    Sinteticos sinteticos;
    for (qint64 feitos = 0; feitos < quantos;) {
      lote.usados = 0;
      while (lote.usados < Lote::kTamanho && feitos < quantos) {
        sinteticos.preenche(lote.linhas[lote.usados]);
        lote.estabelecimentos[lote.usados++] = &estabelecimento;
        ++feitos;
      }
      julga();
    }
  }

  std::sort(tempos.begin(), tempos.end());
  std::sort(cpu.begin(), cpu.end());
  const double mediana = tempos[tempos.size() / 2];
  const double medianaCpu = cpu[cpu.size() / 2];
  const double porVinculo = vinculos > 0 ? 1000.0 / double(vinculos) : 0.0;
  out << "links: " << vinculos << ", runs: " << rodadas << ", answers other than 0000 per run: " << recusas << '\n'
      << "median wall: " << QString::number(mediana, 'f', 1) << " ms in all, "
      << QString::number(mediana * porVinculo, 'f', 2) << " us per link\n"
      << "median cpu:  " << QString::number(medianaCpu, 'f', 1) << " ms in all, "
      << QString::number(medianaCpu * porVinculo, 'f', 2) << " us per link\n";
  return 0;
}
