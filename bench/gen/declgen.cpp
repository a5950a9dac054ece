// The synthetic declaration generator. Rows are bound as values, like everywhere else, and go
// in through one prepared statement per table inside a single transaction.
#include "gen/declgen.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "store/database.h"
#include "store/schema.h"
#include "store/tabledef.h"

namespace paveno::bench {
namespace {

int digit(const QString& s, qsizetype i) { return s.at(i).unicode() - u'0'; }

QString pad(qint64 n, int width) {
  return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// A small deterministic generator, so that runs compare.
class Random {
 public:
  explicit Random(quint32 seed) : state_(seed ? seed : 1) {}
  quint32 next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int below(int n) { return int(next() % quint32(n)); }

 private:
  quint32 state_;
};

class Inserter {
 public:
  Inserter(const QSqlDatabase& db, const store::TableDef& table) : table_(table), query_(db) {
    if (!query_.prepare(store::insertSql(table))) {
      throw store::storageError(query_.lastError(), store::insertSql(table));
    }
    row_ = store::blankRow(table);
  }
  void set(const char* field, const QString& value) { row_[indice(field)] = value; }
  void set(const char* field, bool value) { row_[indice(field)] = value; }
  // Zero-fills every text field whose name starts with one of the prefixes, as the forms store
  // an untouched code, date or amount; the generator's own values then override.
  void zeroFill(std::initializer_list<const char*> prefixes) {
    for (qsizetype i = 0; i < row_.size(); ++i) {
      const store::FieldDef& f = table_.fields[size_t(i)];
      if (f.kind != store::FieldKind::Text) continue;
      for (const char* p : prefixes) {
        if (QLatin1String(f.name).startsWith(QLatin1String(p))) row_[i] = QString(f.width, QLatin1Char('0'));
      }
    }
  }
  void insert() {
    for (qsizetype i = 0; i < row_.size(); ++i) query_.bindValue(int(i), row_[i]);
    if (!query_.exec())
      throw store::storageError(query_.lastError(), query_.lastQuery());
  }

 private:
  // The table's own lookup compares names without regard to case, field by field; at a hundred
  // fields a row and a million rows that search would cost more than the inserts.
  int indice(const char* field) {
    const QByteArray nome(field);
    auto it = indices_.constFind(nome);
    if (it == indices_.cend()) it = indices_.insert(nome, table_.indexOf(field));
    return *it;
  }

  const store::TableDef& table_;
  QSqlQuery query_;
  QVariantList row_;
  QHash<QByteArray, int> indices_;
};

const char* const kMonths[] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                               "Maio",     "Junho",     "Julho",    "Agosto",
                               "Setembro", "Outubro",   "Novembro", "Dezembro"};
// Occupations with whether they call for a completed higher education, so that the schooling
// drawn for each agrees with it.
struct Ocupacao {
  const char* cbo;
  bool superior;
};
const Ocupacao kCbos[] = {{"212405", true},  {"411005", false}, {"521110", false},
                          {"782510", false}, {"514320", false}, {"252210", true}};
const char* const kRaces[] = {"1", "2", "4", "6", "8", "9"};
const char* const kNames[] = {"MARIA",   "JOSE",      "ANA",    "JOAO",
                              "ANTONIO", "FRANCISCA", "CARLOS", "PAULO"};
const char* const kSurnames[] = {"SILVA", "SANTOS",  "OLIVEIRA", "SOUZA",
                                 "LIMA",  "PEREIRA", "COSTA"};

// The union entity every establishment and link pays its union contribution to.
const QString kSindicato = QStringLiteral("52847193004101");

}  // namespace

QString cnpjFromBase(const QString& base) {
  QString s = base;
  for (int round = 0; round < 2; ++round) {
    int sum = 0;
    int weight = int(s.size()) - 7;  // 5 for the first digit, 6 for the second
    for (qsizetype i = 0; i < s.size(); ++i) {
      sum += digit(s, i) * weight;
      weight = weight == 2 ? 9 : weight - 1;
    }
    const int r = sum % 11;
    s += QChar(u'0' + (r < 2 ? 0 : 11 - r));
  }
  return s;
}

QString cpfFromBase(const QString& base) {
  QString s = base;
  for (int round = 0; round < 2; ++round) {
    int sum = 0;
    for (qsizetype i = 0; i < s.size(); ++i) sum += digit(s, i) * int(s.size() + 1 - i);
    s += QChar(u'0' + (sum * 10) % 11 % 10);
  }
  return s;
}

QString pisFromBase(const QString& base) {
  static const int weights[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += digit(base, i) * weights[i];
  const int r = sum % 11;
  if (r == 1) return {};  // no check digit makes such a base valid
  return base + QChar(u'0' + (r == 0 ? 0 : 11 - r));
}

GeneratedCounts generateDeclaration(const QSqlDatabase& db, const GeneratorOptions& o) {
  Random rnd(o.seed);
  const QString year = QString::number(o.anBase);
  store::Transaction tx(db);
  GeneratedCounts counts;

  Inserter resp(db, o.staging ? store::te8Resp() : store::bd8Resp());
  resp.set("CoCgcCeiResponsavel", cnpjFromBase(QStringLiteral("112223330001")));
  resp.set("InInscrResponsavel", QStringLiteral("1"));
  resp.set("NoResponsavelArquivo", QStringLiteral("ESCRITORIO CONTABIL MODELO LTDA"));
  resp.set("EdLogradouroRespArquivo", QStringLiteral("RUA DA CONSOLACAO"));
  resp.set("NuLogradouroRespArquivo", QStringLiteral("000100"));
  resp.set("NoBairroRespArquivo", QStringLiteral("CENTRO"));
  resp.set("CoCepRespArquivo", QStringLiteral("01302000"));
  resp.set("CoMunicipioRespArquivo", QStringLiteral("3550308"));
  resp.set("NoMunicipioRespArquivo", QStringLiteral("SAO PAULO"));
  resp.set("SgUfRespArquivo", QStringLiteral("SP"));
  resp.set("NuFoneDDD", QStringLiteral("11"));
  resp.set("NuFoneAssinante", QStringLiteral("32145678"));
  resp.set("TxEMailRespArquivo", QStringLiteral("contato@modelo.com.br"));
  resp.set("NoResponsavelDeclaracao", QStringLiteral("JOSE DA SILVA"));
  resp.set("CoCpfResponsavel", cpfFromBase(QStringLiteral("123456789")));
  resp.set("DaGeracao", QStringLiteral("15012009"));
  resp.insert();

  Inserter emp(db, o.staging ? store::te8Emp() : store::bd8Emp());
  emp.zeroFill({"CoCNPJ", "VaGlobal", "Po", "NuVinculoPat", "NuEstrangeiros", "DaEncerramento"});
  Inserter vinc(db, o.staging ? store::te8Vinc() : store::bd8Vinc());
  vinc.zeroFill({"An", "CoMotivo", "DaInicio", "DaFinal", "CoCNPJ", "VaGlobal", "QtComp"});
  qint64 person = 0;
  for (int e = 0; e < o.establishments; ++e) {
    const QString cnpj = cnpjFromBase(pad(10000000 + e, 8) + QStringLiteral("0001"));
    const bool withLinks = o.linksPerEstablishment > 0;
    emp.set("AnBase", year);
    emp.set("CoCgcCeiEstabelecimento", cnpj);
    emp.set("NuPrefixoEstabelecimento", QStringLiteral("01"));
    emp.set("CoCgcVinculado", QString(14, QLatin1Char('0')));
    emp.set("NoRazaoEstabelecimento", QStringLiteral("COMERCIO MODELO %1 LTDA").arg(e + 1));
    emp.set("EdEstabelecimento", QStringLiteral("AVENIDA PAULISTA"));
    emp.set("NuEnderecoEstabelecimento", pad(1000 + e % 900, 6));
    emp.set("NoBairroEstabelecimento", QStringLiteral("BELA VISTA"));
    emp.set("CoCepEstabelecimento", QStringLiteral("01310100"));
    emp.set("CoMunicipio", QStringLiteral("3550308"));
    emp.set("NoMunicEstabelecimento", QStringLiteral("SAO PAULO"));
    emp.set("SgUf", QStringLiteral("SP"));
    emp.set("NuDDD", QStringLiteral("11"));
    emp.set("NuTelefone", pad(30000000 + e, 8));
    emp.set("TxEmailEstabelecimento", QStringLiteral("rh%1@modelo.com.br").arg(e + 1));
    emp.set("CoCnae2", QStringLiteral("4711302"));
    emp.set("CoNaturezaJuridica", QStringLiteral("2062"));
    emp.set("NuProprietEstabelecimento", QStringLiteral("02"));
    emp.set("MeDataBase", QStringLiteral("05"));
    emp.set("InInscrEstabelecimento", QStringLiteral("1"));
    emp.set("InVetuNegEstabelecimento", withLinks ? QStringLiteral("0") : QStringLiteral("1"));
    emp.set("NuVinculosEstabelecimento", pad(o.linksPerEstablishment, 6));
    emp.set("InPorte", QStringLiteral("3"));
    emp.set("InOptanteSimples", QStringLiteral("2"));
    emp.set("InEncerramentoAtividade", QStringLiteral("2"));
    emp.set("InParticipaPAT", QStringLiteral("2"));
    emp.set("InAtividadeAnoBase", QStringLiteral("1"));
    emp.set("InSindicalizada", QStringLiteral("2"));
    emp.set("InCentralizada", QStringLiteral("2"));
    emp.set("CoCNPJSindical", kSindicato);
    emp.insert();
    ++counts.establishments;

    for (int v = 0; v < o.linksPerEstablishment; ++v) {
      QString pis;
      do {
        ++person;
        pis = pisFromBase(pad(1200000000 + person, 10));
      } while (pis.isEmpty());
      const Ocupacao& ocupacao = kCbos[rnd.below(6)];
      const int salary = 50000 + rnd.below(500000);  // centavos
      vinc.set("AnBase", year);
      vinc.set("CoCgcCeiEstabelecimento", cnpj);
      vinc.set("NuPrefixoEstabelecimento", QStringLiteral("01"));
      vinc.set("CoPisPasepEmpregado", pis);
      vinc.set("DaAdmissaoEmpregado", QStringLiteral("%1%2%3")
                                          .arg(1 + rnd.below(28), 2, 10, QLatin1Char('0'))
                                          .arg(1 + rnd.below(12), 2, 10, QLatin1Char('0'))
                                          .arg(1990 + rnd.below(18)));
      vinc.set("NoEmpregado",
               QStringLiteral("%1 %2 %3")
                   .arg(QLatin1String(kNames[rnd.below(8)]), QLatin1String(kSurnames[rnd.below(7)]),
                        QLatin1String(kSurnames[rnd.below(7)])));
      vinc.set("NuSequencialRegistro", pad(v + 1, 6));
      vinc.set("DaNascimentoEmpregado", QStringLiteral("%1%2%3")
                                            .arg(1 + rnd.below(28), 2, 10, QLatin1Char('0'))
                                            .arg(1 + rnd.below(12), 2, 10, QLatin1Char('0'))
                                            .arg(1950 + rnd.below(38)));
      vinc.set("CoNacionalidade", QStringLiteral("10"));
      vinc.set("CoInstrucao", pad(ocupacao.superior ? 9 + rnd.below(3) : 2 + rnd.below(10), 2));
      vinc.set("CoCpfEmpregado", cpfFromBase(pad(100000000 + person, 9)));
      vinc.set("NuCartTrabEmpregado", pad(person % 100000000, 8));
      vinc.set("SeCartTrabEmpregado", pad(rnd.below(99999), 5));
      vinc.set("CoTipoAdmissao", QStringLiteral("2"));
      vinc.set("VaSalContratualEmpregado", pad(salary, 9));
      vinc.set("CoTipoSalarioContratual", QStringLiteral("1"));
      vinc.set("HoSemanaisEmpregado", QStringLiteral("44"));
      vinc.set("CoCbo", QString::fromLatin1(ocupacao.cbo));
      vinc.set("CoVinculo", QStringLiteral("10"));
      vinc.set("CoCausaDesligamento", QStringLiteral("00"));
      vinc.set("DaDesligamentoEmpregado", QStringLiteral("0000"));
      for (int m = 0; m < 12; ++m) {
        vinc.set(
            QStringLiteral("Va%1Empregado").arg(QLatin1String(kMonths[m])).toLatin1().constData(),
            pad(salary, 9));
        vinc.set(
            QStringLiteral("HoTrabalhadas%1").arg(QLatin1String(kMonths[m])).toLatin1().constData(),
            QStringLiteral("000"));
      }
      vinc.set("Me13AdiantamentoEmpregado", QStringLiteral("11"));
      vinc.set("Va13AdiantamentoEmpregado", pad(salary / 2, 9));
      vinc.set("Me13ParcelaFinalEmpregado", QStringLiteral("12"));
      vinc.set("Va13ParcelaFinalEmpregado", pad(salary - salary / 2, 9));
      vinc.set("CoTipoRaca", QString::fromLatin1(kRaces[rnd.below(6)]));
      vinc.set("InDeficienteFisico", QStringLiteral("2"));
      vinc.set("CoDeficienteFisico", QStringLiteral("0"));
      vinc.set("InAlvaraEmpregado", QStringLiteral("2"));
      vinc.set("VaAvisoPrevioEmpregado", pad(0, 9));
      vinc.set("InSexo", QString::number(1 + rnd.below(2)));
      vinc.set("QtDiasAfas", QStringLiteral("000"));
      vinc.set("CoMunicipioTrabalho", QStringLiteral("3550308"));
      vinc.set("InSindicalizadoVinculo", QStringLiteral("2"));
      vinc.set("CoCNPJSindical", kSindicato);
      if (o.faultEvery > 0 && (counts.links + 1) % o.faultEvery == 0) {
        vinc.set("VaMarcoEmpregado", pad(10000, 9));
        vinc.set("HoTrabalhadasJunho", QStringLiteral("120"));
        vinc.set("InSexo", QStringLiteral("3"));
      }
      vinc.insert();
      ++counts.links;
    }
  }
  tx.commit();
  return counts;
}

QString generateDataFolder(const QString& dir, const GeneratorOptions& options) {
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(QStringLiteral("paveno.db"));
  QFile::remove(path);
  const QString connection = QStringLiteral("paveno_generator");
  {
    QSqlDatabase db = store::openDatabase(path, connection, false);
    store::createDeclarationTables(db);
    generateDeclaration(db, options);
  }
  store::closeDatabase(connection);
  return path;
}

}  // namespace paveno::bench
