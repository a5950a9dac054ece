// Every field critic the link rules of the consistency check call, over synthetic employment
// links with the shipped reference lists in memory. Prints the median time of several runs for
// the whole set and per link. Links are built before the clock starts.
//
//   build/bench/bench_critics [LINKS] [RUNS] [DATA_DIR] [--sem-tabelas] [--vinculos-da-pasta]
//
// With --vinculos-da-pasta the links are the first LINKS of DATA_DIR's declaration (BD8Vinc in
// key order, with its first establishment), read before the clock starts: the critics alone over
// the same links `paveno-cli --data DATA_DIR check` checks, the figure the check is held to.
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/contract.h"
#include "validation/hours.h"
#include "validation/leave.h"
#include "validation/linkidentity.h"
#include "validation/pay.h"
#include "validation/termination.h"
#include "validation/thirteenth.h"
#include "validation/unionentities.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <ctime>
#include <random>
#include <vector>

using namespace paveno;
using namespace paveno::validation;

namespace {

struct Vinculo {
  QString pis, nome, cpf, ctps, serie, nascimento, nacionalidade, chegada, instrucao, raca, sexo;
  QString indicadorDeficiencia, deficiencia, alvara, admissao, tipoAdmissao, salario, tipoSalario;
  QString horasSemanais, cbo, vinculo, causa, desligamento, aviso, uso, municipio, sindicalizado;
  std::array<QString, 12> valores, horas;
  QString mesAdiantamento, adiantamento, mesFinal, final;
  std::array<QString, 3> motivos;
  std::array<QString, 6> afastamentos;  // start and end of each leave
  QString dias;
  std::array<QString, 5> entidades, contribuicoes, verbas;
  std::array<QString, 3> competencias;
};

struct Estabelecimento {
  QString inscricao = QStringLiteral("11222333000181");
  QString tipoInscricao = QStringLiteral("1");
  QString cnae = QStringLiteral("4711301");
  QString natureza = QStringLiteral("2062");
  QString encerrou = QStringLiteral("2");
  QString encerramento = QStringLiteral("00000000");
  QString anBase = QStringLiteral("2008");
  QString anoReferencia = QStringLiteral("2008");
};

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

std::vector<Vinculo> geraVinculos(int n) {
  static const char* const kNomes[] = {"MARIA",     "JOSE",   "ANA",   "JOAO",  "ANTONIO",
                                       "FRANCISCA", "CARLOS", "PAULO", "LUCIA", "PEDRO"};
  static const char* const kSobrenomes[] = {"DA SILVA",  "DOS SANTOS", "OLIVEIRA", "SOUZA",
                                            "RODRIGUES", "FERREIRA",   "ALVES",    "PEREIRA"};
  static const char* const kCbos[] = {"411005", "212405", "782510", "521110", "717020", "514320"};
  static const char* const kVinculos[] = {"10", "10", "10", "20", "30", "35", "55", "60"};
  static const char* const kEntidades[] = {"52847193004101", "11222333000181", "00000000000000", ""};
  Gerador g(2008);
  std::vector<Vinculo> vinculos(static_cast<size_t>(n));
  for (Vinculo& v : vinculos) {
    v.pis = g.pis();
    v.nome = g.um(kNomes) + QLatin1Char(' ') + g.um(kSobrenomes);
    v.cpf = g.chance(80) ? g.cpf() : QStringLiteral("00000000000");
    v.ctps = g.digitos(8);
    v.serie = g.digitos(5);
    v.nascimento = g.data(g.entre(1945, 1993));
    v.nacionalidade = g.chance(95) ? QStringLiteral("10") : QStringLiteral("30");
    v.chegada = v.nacionalidade == u"10" ? QStringLiteral("0000") : QString::number(g.entre(1980, 2007));
    v.instrucao = g.numero(g.entre(1, 11), 2);
    v.raca = QString::number(g.entre(1, 9));
    v.sexo = QString::number(g.entre(1, 2));
    v.indicadorDeficiencia = g.chance(3) ? QStringLiteral("1") : QStringLiteral("2");
    v.deficiencia = v.indicadorDeficiencia == u"1" ? QString::number(g.entre(1, 6)) : QStringLiteral("0");
    v.alvara = QStringLiteral("2");
    v.admissao = g.chance(30) ? g.data(2008) : g.data(g.entre(1990, 2007));
    v.tipoAdmissao = QString::number(g.entre(1, 2));
    const qint64 salario = g.entre(41500, 1500000);
    v.salario = g.numero(salario, 9);
    v.tipoSalario = g.chance(90) ? QStringLiteral("1") : QStringLiteral("5");
    v.horasSemanais = g.numero(g.entre(20, 44), 2);
    v.cbo = g.um(kCbos);
    v.vinculo = g.um(kVinculos);
    const bool desligado = g.chance(25);
    v.causa = desligado ? QStringLiteral("11") : QStringLiteral("00");
    v.desligamento = desligado ? g.ddmm(1, 12) : QStringLiteral("0000");
    v.aviso = g.numero(desligado ? g.entre(0, 200000) : 0, 9);
    v.uso = QString();
    v.municipio = QStringLiteral("3550308");
    v.sindicalizado = g.chance(20) ? QStringLiteral("1") : QStringLiteral("2");
    for (int m = 0; m < 12; ++m) {
      v.valores[size_t(m)] = g.numero(g.chance(90) ? salario + g.entre(-5000, 20000) : 0, 9);
      v.horas[size_t(m)] = g.numero(g.chance(30) ? g.entre(1, 60) : 0, 3);
    }
    v.mesAdiantamento = QStringLiteral("11");
    v.adiantamento = g.numero(salario / 2, 9);
    v.mesFinal = QStringLiteral("12");
    v.final = g.numero(salario / 2, 9);
    const bool afastado = g.chance(10);
    v.motivos = {afastado ? QStringLiteral("40") : QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
    v.afastamentos = {afastado ? g.ddmm(1, 5) : QStringLiteral("0000"),
                      afastado ? g.ddmm(6, 12) : QStringLiteral("0000"),
                      QStringLiteral("0000"),
                      QStringLiteral("0000"),
                      QStringLiteral("0000"),
                      QStringLiteral("0000")};
    v.dias = afastado ? g.numero(g.entre(15, 200), 3) : QStringLiteral("000");
    for (size_t i = 0; i < 5; ++i) {
      v.entidades[i] = g.um(kEntidades);
      v.contribuicoes[i] = v.entidades[i].isEmpty() || v.entidades[i] == u"00000000000000"
                               ? QStringLiteral("00000000")
                               : g.numero(g.entre(0, 50000), 8);
      v.verbas[i] = g.numero(desligado ? g.entre(0, 300000) : 0, 8);
    }
    v.competencias = {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
  }
  return vinculos;
}

// The links of a data folder's declaration and its first establishment, as the check reads them.
std::vector<Vinculo> leVinculos(const QString& dados, int n, Estabelecimento& e) {
  const QString conexao = QStringLiteral("BENCH_CRITICS_VINCULOS");
  std::vector<Vinculo> vinculos;
  {
    QSqlDatabase db = store::openDatabase(QDir(dados).filePath(QStringLiteral("paveno.db")), conexao, true);
    QSqlQuery est = store::run(db, QStringLiteral("SELECT * FROM BD8Emp ORDER BY rowid LIMIT 1"));
    if (est.next()) {
      const auto c = [&est](const char* nome) { return est.value(QLatin1StringView(nome)).toString(); };
      e.inscricao = c("CoCgcCeiEstabelecimento");
      e.tipoInscricao = c("InInscrEstabelecimento");
      e.cnae = c("CoCnae2");
      e.natureza = c("CoNaturezaJuridica");
      e.encerrou = c("InEncerramentoAtividade");
      e.encerramento = c("DaEncerramentoAtividade");
      e.anBase = e.anoReferencia = c("AnBase");
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT * FROM BD8Vinc ORDER BY AnBase, CoCgcCeiEstabelecimento, "
                       "NuPrefixoEstabelecimento, CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado LIMIT ?"));
    q.addBindValue(n);
    q.exec();
    while (q.next()) {
      const auto c = [&q](const char* nome) { return q.value(QLatin1StringView(nome)).toString(); };
      Vinculo v;
      v.pis = c("CoPisPasepEmpregado");
      v.nome = c("NoEmpregado");
      v.cpf = c("CoCpfEmpregado");
      v.ctps = c("NuCartTrabEmpregado");
      v.serie = c("SeCartTrabEmpregado");
      v.nascimento = c("DaNascimentoEmpregado");
      v.nacionalidade = c("CoNacionalidade");
      v.chegada = c("AnChegadaEmpregado");
      v.instrucao = c("CoInstrucao");
      v.raca = c("CoTipoRaca");
      v.sexo = c("InSexo");
      v.indicadorDeficiencia = c("InDeficienteFisico");
      v.deficiencia = c("CoDeficienteFisico");
      v.alvara = c("InAlvaraEmpregado");
      v.admissao = c("DaAdmissaoEmpregado");
      v.tipoAdmissao = c("CoTipoAdmissao");
      v.salario = c("VaSalContratualEmpregado");
      v.tipoSalario = c("CoTipoSalarioContratual");
      v.horasSemanais = c("HoSemanaisEmpregado");
      v.cbo = c("CoCbo");
      v.vinculo = c("CoVinculo");
      v.causa = c("CoCausaDesligamento");
      v.desligamento = c("DaDesligamentoEmpregado");
      v.aviso = c("VaAvisoPrevioEmpregado");
      v.uso = c("TxUsoEmpregado");
      v.municipio = c("CoMunicipioTrabalho");
      v.sindicalizado = c("InSindicalizadoVinculo");
      static const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
      for (size_t m = 0; m < 12; ++m) {
        v.valores[m] = q.value(QStringLiteral("Va%1Empregado").arg(QLatin1StringView(kMeses[m]))).toString();
        v.horas[m] = q.value(QStringLiteral("HoTrabalhadas%1").arg(QLatin1StringView(kMeses[m]))).toString();
      }
      v.mesAdiantamento = c("Me13AdiantamentoEmpregado");
      v.adiantamento = c("Va13AdiantamentoEmpregado");
      v.mesFinal = c("Me13ParcelaFinalEmpregado");
      v.final = c("Va13ParcelaFinalEmpregado");
      v.motivos = {c("CoMotivoPrimAfas"), c("CoMotivoSeguAfas"), c("CoMotivoTercAfas")};
      v.afastamentos = {c("DaInicioprimeiroAfas"), c("DaFinalPrimeiroAfas"),  c("DaInicioSegundoAfas"),
                        c("DaFinalSegundoAfas"),   c("DaInicioTerceiroAfas"), c("DaFinalTerceiroAfas")};
      v.dias = c("QtDiasAfas");
      v.entidades = {c("CoCNPJSindical"), c("CoCNPJPrimAssociativa"), c("CoCNPJSegAssociativa"),
                     c("CoCNPJAssistencial"), c("CoCNPJConfederativa")};
      v.contribuicoes = {c("VaGlobalSindical"), c("VaGlobalPrimAssociativa"), c("VaGlobalSegAssociativa"),
                         c("VaGlobalAssistencial"), c("VaGlobalConfederativa")};
      v.verbas = {c("VaGlobalFerias"), c("VaGlobalMultas"), c("VaGlobalBcoHoras"), c("VaGlobalDissidio"),
                  c("VaGlobalGratificacoes")};
      v.competencias = {c("QtCompBcoHoras"), c("QtCompDissidio"), c("QtCompGratificacoes")};
      vinculos.push_back(std::move(v));
    }
  }
  store::closeDatabase(conexao);
  return vinculos;
}

// Stored digits as a number, 0 for anything else (what the check hands the hours critic).
qint64 numero(QStringView v) {
  qint64 n = 0;
  for (QChar c : v) {
    if (c < u'0' || c > u'9') return 0;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

// Calls every critic the link rules use, in their order, ignoring the early exits between them
// (so the figure is an upper bound). Returns how many answers were not "0000".
qint64 critica(const Vinculo& v, const Estabelecimento& e, const validation::ReferenceLookup& ref) {
  qint64 recusas = 0;
  auto conta = [&recusas](const QString& codigo) {
    if (QStringView(codigo) != QStringView(u"0000")) ++recusas;
  };
  const QString& y = e.anoReferencia;
  const QString& base = e.anBase;

  conta(CriticaPis(v.pis));
  conta(CriticaDataAdmissao(v.admissao));
  conta(CriticaAdmissaoAno(v.admissao, y));
  conta(CriticaAdmissaoEncerramento(e.encerramento, v.admissao));
  conta(CriticaIdadeAdmissao(v.nascimento, v.admissao));
  conta(CriticaChegadaAdmissao(v.chegada, v.admissao, v.nacionalidade));
  conta(CriticaNomeEmpregado(ref, v.nome, v.pis));
  conta(CriticaDataNascimento(v.nascimento));
  conta(CriticaNascimentoAno(v.nascimento, y));
  conta(CriticaTipoDeficiencia(ref, v.deficiencia, v.indicadorDeficiencia, false));
  conta(CriticaIndicadorDeficiencia(v.indicadorDeficiencia));
  conta(CriticaRacaCor(ref, v.raca));
  conta(CriticaNacionalidade(ref, v.nacionalidade));
  conta(CriticaSexo(v.sexo));
  conta(CriticaAnoChegada(v.chegada));
  conta(CriticaChegadaNacionalidade(v.chegada, v.nacionalidade));
  conta(CriticaChegadaAno(v.chegada, y, v.nacionalidade));
  conta(CriticaChegadaNascimento(v.chegada, v.nascimento, v.nacionalidade));
  conta(CriticaInstrucao(ref, v.instrucao));
  conta(CriticaNumeroCtps(v.ctps));
  conta(CriticaSerieCtps(v.serie));
  conta(CriticaCtpsVinculo(v.ctps, v.vinculo));
  conta(CriticaCtpsSerie(v.ctps, v.serie));
  conta(CriticaSerieNacionalidade(v.serie, v.nacionalidade, v.ctps));
  conta(CriticaCtpsCpf(v.ctps, v.cpf, v.vinculo));
  conta(CriticaCpfEmpregado(v.cpf));
  conta(CriticaTipoAdmissao(ref, v.tipoAdmissao));
  conta(CriticaValorSalario(v.salario));
  conta(CriticaTipoSalario(ref, v.tipoSalario));
  conta(CriticaSalarioContratual(v.salario, v.tipoSalario, v.vinculo));
  conta(CriticaHorasSemanais(v.horasSemanais));
  conta(CriticaCbo(ref, v.cbo));
  conta(CriticaCboInstrucao(ref, v.instrucao, v.cbo));
  conta(CriticaVinculo(ref, v.vinculo));
  conta(CriticaVinculoPis(v.vinculo, v.pis));
  conta(CriticaVinculoTipoInscricao(v.vinculo, e.tipoInscricao));
  conta(CriticaVinculoAprendiz(v.vinculo, v.nascimento, v.admissao, v.indicadorDeficiencia));
  conta(CriticaVinculoCnae(v.vinculo, e.cnae));
  conta(CriticaVinculoNatureza(v.vinculo, e.natureza));
  conta(CriticaIndicadorAlvara(v.alvara));
  conta(CriticaAlvaraIdade(v.alvara, v.nascimento, v.vinculo, v.admissao));
  conta(CriticaCausaDesligamento(ref, v.causa));
  conta(CriticaCausaEncerramento(e.encerrou, e.anBase, v.causa, base));
  conta(CriticaDataDesligamento(v.desligamento, base));
  conta(CriticaDesligamentoCausa(v.desligamento, v.causa));
  conta(CriticaVerbasRescisorias(v.verbas[0], v.verbas[1], v.verbas[2], v.verbas[3], v.verbas[4]));
  conta(CriticaDesligamentoAdmissao(v.desligamento, v.admissao, y));
  conta(CriticaDesligamentoEncerramento(v.desligamento, e.encerramento, y));
  conta(CriticaAvisoPrevio(v.aviso));

  static const QString kMeses[12] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                     QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                     QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                     QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
  QStringView anterior = u"0";
  for (size_t m = 0; m < 12; ++m) {
    const QString& valor = v.valores[m];
    conta(CriticaRemuneracaoSalario(valor, kMeses[m], v.tipoSalario, v.salario, v.afastamentos[0], v.afastamentos[1],
                                    v.afastamentos[2], v.afastamentos[3], v.afastamentos[4], v.afastamentos[5],
                                    v.vinculo, v.desligamento, v.admissao));
    conta(CriticaRemuneracaoMinimo(valor, kMeses[m], v.tipoSalario, v.vinculo, e.natureza, v.desligamento, v.admissao,
                                   y));
    conta(CriticaRemuneracaoAdmissao(kMeses[m], v.admissao, y));
    conta(CriticaRemuneracaoDesligamento(kMeses[m], v.desligamento));
    conta(CriticaRemuneracaoDezVezes(valor, kMeses[m], anterior));
    conta(CriticaRemuneracaoAprendiz(kMeses[m], v.vinculo, v.nascimento, v.deficiencia, base));
    anterior = valor;
  }

  conta(CriticaMesAdiantamento13(v.mesAdiantamento));
  conta(CriticaMes13Admissao(v.mesAdiantamento, v.admissao, y));
  conta(CriticaMesAdiantamentoDesligamento(v.mesAdiantamento, v.desligamento));
  conta(CriticaValorAdiantamento13(v.adiantamento));
  conta(CriticaAdiantamento13(v.mesAdiantamento, v.adiantamento));
  conta(CriticaMesParcelaFinal13(v.mesFinal));
  conta(CriticaMesesParcelas13(v.mesAdiantamento, v.mesFinal));
  conta(CriticaMes13Admissao(v.mesFinal, v.admissao, y));
  conta(CriticaMesFinalDesligamento(v.mesFinal, v.desligamento));
  conta(CriticaValorParcelaFinal13(v.final));
  conta(CriticaParcelaFinal13(v.mesFinal, v.final));

  qint64 total = 0;
  for (const QString& valor : v.valores) total += numero(valor);
  total += numero(v.adiantamento) + numero(v.final);
  conta(CriticaSemRemuneracao(v.motivos[0], v.afastamentos[0], v.afastamentos[1], v.dias, v.valores, v.admissao,
                              v.causa, v.desligamento, total));

  for (const QString& motivo : v.motivos) conta(CriticaMotivoAfastamento(motivo));
  for (size_t i = 0; i < 6; ++i) {
    const QString& data = v.afastamentos[i];
    conta(CriticaDataAfastamento(data, base));
    conta(CriticaAfastamentoAdmissao(data, v.admissao, y));
    conta(CriticaAfastamentoDesligamento(data, v.desligamento));
    conta(CriticaAfastamentoMotivo(data, v.motivos[i / 2], i % 2 == 0));
    conta(CriticaPeriodoAfastamento(v.afastamentos[i & ~size_t(1)], v.afastamentos[i | 1]));
  }
  conta(CriticaQuantidadeDias(v.dias, v.motivos[0]));
  conta(CriticaDiasAfastamento(v.motivos[0], v.motivos[1], v.motivos[2], v.dias));
  conta(CriticaSequenciaAfastamentos(v.motivos[0], v.motivos[1], v.motivos[2]));
  conta(CriticaUsoEmpresa(v.uso));
  conta(CriticaObrigatorio(v.municipio, false));
  conta(CriticaMunicipioTrabalho(ref, v.municipio));

  static const QString kTipos[5] = {QStringLiteral("sindical"), QStringLiteral("associativa"),
                                    QStringLiteral("associativa"), QStringLiteral("assistencial"),
                                    QStringLiteral("confederativa")};
  conta(CriticaAssociativaSindicalizado(v.entidades[1], v.sindicalizado, 1));
  conta(CriticaSegundaAssociativaSindicalizado(v.entidades[2], v.sindicalizado));
  for (size_t i = 0; i < 5; ++i) {
    const QString& cnpj = v.entidades[i];
    conta(CriticaObrigatorio(cnpj, false));
    conta(CriticaCnpjEntidadeProprio(cnpj, e.inscricao, 1));
    conta(CriticaCnpjEntidade(cnpj, kTipos[i], 1, true));
    conta(CriticaEntidadeTrabalhadores(ref, cnpj));
  }
  conta(CriticaSegundaAssociativa(v.entidades[1], v.entidades[2]));
  for (size_t i = 0; i < 5; ++i) {
    conta(CriticaValorContribuicao(v.contribuicoes[i]));
    conta(CriticaContribuicaoEntidade(v.entidades[i], v.contribuicoes[i], kTipos[i], 1, false, v.vinculo));
  }
  for (const QString& verba : v.verbas) {
    conta(CriticaValorVerba(verba));
    conta(CriticaVerbaRescisoria(v.causa, verba));
  }
  const Competencia kinds[3] = {Competencia::BancoDeHoras, Competencia::Dissidio, Competencia::Gratificacoes};
  for (size_t i = 0; i < 3; ++i) {
    conta(CriticaQuantidadeCompetencias(v.competencias[i]));
    conta(CriticaCompetencias(v.verbas[i + 2], v.competencias[i], kinds[i]));
  }

  const QStringView admissaoMesAno = QStringView(v.admissao).mid(2);
  const int mesDesligamento = int(numero(QStringView(v.desligamento).mid(2, 2)));
  const QStringView anoEncerramento = QStringView(e.encerramento).mid(4);
  for (size_t m = 0; m < 12; ++m) {
    const QString& h = v.horas[m];
    conta(CriticaHorasMes(h));
    conta(CriticaHorasCompetencia(numero(v.valores[m]), numero(h), int(m) + 1, anoEncerramento, admissaoMesAno,
                                  mesDesligamento));
    conta(CriticaHorasSemRemuneracao(h, v.valores[m]));
    conta(CriticaHorasExcessivas(h));
  }
  conta(CriticaIndicadorSindicalizado(v.sindicalizado));
  return recusas;
}

// A reference set that finds nothing at no cost: the difference to the real one is the price of
// the table lookups.
class SemTabelas : public validation::ReferenceLookup {
 public:
  std::optional<validation::ReferenceRow> find(QAnyStringView, QAnyStringView) const override { return std::nullopt; }
  const std::vector<validation::ReferenceRow>& rows(QAnyStringView) const override { return nenhuma_; }

 private:
  std::vector<validation::ReferenceRow> nenhuma_;
};

// Processor time of this process in milliseconds: the machine is shared, so wall-clock time
// alone says more about the neighbours than about the critics.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int quantos = std::max(1, args.value(1, QStringLiteral("100000")).toInt());
  const int rodadas = std::max(1, args.value(2, QStringLiteral("5")).toInt());
  const QString dados = args.value(3, QStringLiteral(PAVENO_BUILD_DIR "/dados"));
  QTextStream out(stdout);

  const QString conexao = QStringLiteral("BENCH_CRITICS");
  auto ref = store::MemoryReference::load(
      store::openDatabase(QDir(dados).filePath(QStringLiteral("referencia.db")), conexao, true));
  store::closeDatabase(conexao);

  SemTabelas semTabelas;
  const validation::ReferenceLookup& referencia = args.contains(QStringLiteral("--sem-tabelas"))
                                                      ? static_cast<const validation::ReferenceLookup&>(semTabelas)
                                                      : *ref;
  Estabelecimento estabelecimento;
  const std::vector<Vinculo> vinculos = args.contains(QStringLiteral("--vinculos-da-pasta"))
                                            ? leVinculos(dados, quantos, estabelecimento)
                                            : geraVinculos(quantos);
  std::vector<double> tempos;
  std::vector<double> cpu;
  qint64 recusas = 0;
  for (int r = 0; r < rodadas; ++r) {
    recusas = 0;
    QElapsedTimer t;
    const double cpuInicio = cpuMs();
    t.start();
    for (const Vinculo& v : vinculos) recusas += critica(v, estabelecimento, referencia);
    tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    cpu.push_back(cpuMs() - cpuInicio);
  }
  std::sort(tempos.begin(), tempos.end());
  std::sort(cpu.begin(), cpu.end());
  const double mediana = tempos[tempos.size() / 2];
  const double medianaCpu = cpu[cpu.size() / 2];
  out << "links: " << vinculos.size() << ", runs: " << rodadas << ", answers other than 0000 per run: " << recusas
      << '\n'
      << "median wall: " << QString::number(mediana, 'f', 1) << " ms in all, "
      << QString::number(mediana * 1000.0 / double(vinculos.size()), 'f', 2) << " us per link\n"
      << "median cpu:  " << QString::number(medianaCpu, 'f', 1) << " ms in all, "
      << QString::number(medianaCpu * 1000.0 / double(vinculos.size()), 'f', 2) << " us per link\n";
  return 0;
}
