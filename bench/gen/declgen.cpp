// The synthetic declaration generator. Rows are bound as values, like everywhere else, and go
// in through one prepared statement per table inside a single transaction.
#include "gen/declgen.h"

#include "store/bulkinsert.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/schema.h"
#include "store/tabledef.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace paveno::bench {
namespace {

// The digit value of the character at i, found by subtracting '0'. Callers pass strings made only
// of decimal digits.
int digit(const QString& s, qsizetype i) { return s.at(i).unicode() - u'0'; }

// Zero-pads n to at least width digits, so pad(42, 6) gives "000042". A wider number is kept
// whole, not cut.
QString pad(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// A small deterministic generator, so that runs compare.
class Random {
 public:
  // A xorshift state of zero would stay zero forever, so a seed of 0 is replaced by 1.
  explicit Random(quint32 seed) : state_(seed ? seed : 1) {}
  quint32 next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Reduces the next value modulo n, which gives 0 to n-1; n must be positive.
  int below(int n) { return int(next() % quint32(n)); }

 private:
  quint32 state_;
};

// Keeps one row that persists between inserts. Each insert sends the row as it stands, so a field
// that is not set again keeps its value from the previous row.
class Inserter {
 public:
  // Through the engine's bulk load, so that a declaration of a million links is made in seconds
  // on the office server too.
  Inserter(const QSqlDatabase& db, const store::TableDef& table)
      : table_(table), bulk_(db, QLatin1StringView(table.name), table.fieldNames()), row_(store::blankRow(table)) {}
  template <store::TableFamily F>
  void set(store::Field<F> field, const QString& value) {
    // Looks the field up by its position in the table definition and writes the value into the
    // persistent row.
    row_[table_.indexOf(field)] = value;
  }
  template <store::TableFamily F>
  void set(store::Field<F> field, bool value) {
    row_[table_.indexOf(field)] = value;
  }
  // Zero-fills every text field whose name starts with one of the prefixes, as the forms store
  // an untouched code, date or amount; the generator's own values then override.
  void zeroFill(std::initializer_list<const char*> prefixes) {
    // Meant to be called once, before the first row, so that the zeros become the baseline every
    // later row inherits. The prefix test is a plain name prefix: in the link table "An" also
    // matches AnBase, which the generator then overwrites with the year.
    for (qsizetype i = 0; i < row_.size(); ++i) {
      const store::FieldDef& f = table_.fields[size_t(i)];
      if (f.kind != store::FieldKind::Text) continue;
      for (const char* p : prefixes) {
        if (QLatin1String(f.name).startsWith(QLatin1String(p))) row_[i] = QString(f.width, QLatin1Char('0'));
      }
    }
  }
  void insert() {
    // The row is bound to the bulk insert and then added; row_ itself is left unchanged for the
    // next row.
    bulk_.bindRow(row_);
    bulk_.add();
  }
  void flush() { bulk_.flush(); }

 private:
  const store::TableDef& table_;
  store::BulkInsert bulk_;
  QVariantList row_;
};

// Occupations with whether they call for a completed higher education, so that the schooling
// drawn for each agrees with it.
struct Ocupacao {
  const char* cbo;
  bool superior;
};
// The literal counts passed to rnd.below must match these arrays: six occupations, six race codes,
// eight names and seven surnames.
const Ocupacao kCbos[] = {{"212405", true},  {"411005", false}, {"521110", false},
                          {"782510", false}, {"514320", false}, {"252210", true}};
const char* const kRaces[] = {"1", "2", "4", "6", "8", "9"};
const char* const kNames[] = {"MARIA", "JOSE", "ANA", "JOAO", "ANTONIO", "FRANCISCA", "CARLOS", "PAULO"};
const char* const kSurnames[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "LIMA", "PEREIRA", "COSTA"};

// The union entity every establishment and link pays its union contribution to.
const QString kSindicato = QStringLiteral("52847193004101");

}  // namespace

// Appends two CNPJ check digits. The weights start at size - 7 (5 for twelve digits, 6 for
// thirteen), count down to 2 and then wrap to 9. So twelve digits get the weights
// 5,4,3,2,9,8,7,6,5,4,3,2. A remainder below 2 gives the digit 0; otherwise the digit is 11 -
// remainder, so a remainder of 7 gives 4.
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

// Appends two CPF check digits, with weights running from size+1 down to 2. A remainder of 10
// becomes 0. For "123456789" the first sum is 210, and 2100 % 11 is 10, which gives 0. The second
// sum over "1234567890" is 255, and 2550 % 11 is 9, which gives "12345678909".
QString cpfFromBase(const QString& base) {
  QString s = base;
  for (int round = 0; round < 2; ++round) {
    int sum = 0;
    for (qsizetype i = 0; i < s.size(); ++i) sum += digit(s, i) * int(s.size() + 1 - i);
    s += QChar(u'0' + (sum * 10) % 11 % 10);
  }
  return s;
}

// Only the first ten digits of base are weighed. A remainder of 0 gives the digit 0, and any other
// remainder r gives 11 - r.
QString pisFromBase(const QString& base) {
  static const int weights[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += digit(base, i) * weights[i];
  const int r = sum % 11;
  if (r == 1) return {};  // no check digit makes such a base valid
  return base + QChar(u'0' + (r == 0 ? 0 : 11 - r));
}

// Every random draw comes from rnd in a fixed order. Reordering or adding a draw changes every
// later value produced for the same seed.
GeneratedCounts generateDeclaration(const QSqlDatabase& db, const GeneratorOptions& o) {
  Random rnd(o.seed);
  const QString year = QString::number(o.anBase);
  store::Transaction tx(db);
  GeneratedCounts counts;

  Inserter resp(db, o.staging ? store::te8Resp() : store::bd8Resp());
  resp.set(store::resp::CoCgcCeiResponsavel, cnpjFromBase(QStringLiteral("112223330001")));
  resp.set(store::resp::InInscrResponsavel, QStringLiteral("1"));
  resp.set(store::resp::NoResponsavelArquivo, QStringLiteral("ESCRITORIO CONTABIL MODELO LTDA"));
  resp.set(store::resp::EdLogradouroRespArquivo, QStringLiteral("RUA DA CONSOLACAO"));
  resp.set(store::resp::NuLogradouroRespArquivo, QStringLiteral("000100"));
  resp.set(store::resp::NoBairroRespArquivo, QStringLiteral("CENTRO"));
  resp.set(store::resp::CoCepRespArquivo, QStringLiteral("01302000"));
  resp.set(store::resp::CoMunicipioRespArquivo, QStringLiteral("3550308"));
  resp.set(store::resp::NoMunicipioRespArquivo, QStringLiteral("SAO PAULO"));
  resp.set(store::resp::SgUfRespArquivo, QStringLiteral("SP"));
  resp.set(store::resp::NuFoneDDD, QStringLiteral("11"));
  resp.set(store::resp::NuFoneAssinante, QStringLiteral("32145678"));
  resp.set(store::resp::TxEMailRespArquivo, QStringLiteral("contato@modelo.com.br"));
  resp.set(store::resp::NoResponsavelDeclaracao, QStringLiteral("JOSE DA SILVA"));
  resp.set(store::resp::CoCpfResponsavel, cpfFromBase(QStringLiteral("123456789")));
  resp.set(store::resp::DaGeracao, QStringLiteral("15012009"));
  resp.insert();

  Inserter emp(db, o.staging ? store::te8Emp() : store::bd8Emp());
  // Sets the zero baselines once, before the loop; every establishment and link row starts from
  // them.
  emp.zeroFill({"CoCNPJ", "VaGlobal", "Po", "NuVinculoPat", "NuEstrangeiros", "DaEncerramento"});
  Inserter vinc(db, o.staging ? store::te8Vinc() : store::bd8Vinc());
  vinc.zeroFill({"An", "CoMotivo", "DaInicio", "DaFinal", "CoCNPJ", "VaGlobal", "QtComp"});
  // A person counter shared by all establishments. The PIS, CPF and work-card number of each link
  // all come from it.
  qint64 person = 0;
  for (int e = 0; e < o.establishments; ++e) {
    // Establishment e gets the root 10000000 + e, so e = 0 gives "10000000" + "0001" before the
    // check digits.
    const QString cnpj = cnpjFromBase(pad(10000000 + e, 8) + QStringLiteral("0001"));
    const bool withLinks = o.linksPerEstablishment > 0;
    emp.set(store::emp::AnBase, year);
    emp.set(store::emp::CoCgcCeiEstabelecimento, cnpj);
    emp.set(store::emp::NuPrefixoEstabelecimento, QStringLiteral("01"));
    emp.set(store::emp::CoCgcVinculado, QString(14, QLatin1Char('0')));
    emp.set(store::emp::NoRazaoEstabelecimento, QStringLiteral("COMERCIO MODELO %1 LTDA").arg(e + 1));
    emp.set(store::emp::EdEstabelecimento, QStringLiteral("AVENIDA PAULISTA"));
    // The street number cycles through 1000 to 1899: e = 905 gives "001005".
    emp.set(store::emp::NuEnderecoEstabelecimento, pad(1000 + e % 900, 6));
    emp.set(store::emp::NoBairroEstabelecimento, QStringLiteral("BELA VISTA"));
    emp.set(store::emp::CoCepEstabelecimento, QStringLiteral("01310100"));
    emp.set(store::emp::CoMunicipio, QStringLiteral("3550308"));
    emp.set(store::emp::NoMunicEstabelecimento, QStringLiteral("SAO PAULO"));
    emp.set(store::emp::SgUf, QStringLiteral("SP"));
    emp.set(store::emp::NuDDD, QStringLiteral("11"));
    emp.set(store::emp::NuTelefone, pad(30000000 + e, 8));
    emp.set(store::emp::TxEmailEstabelecimento, QStringLiteral("rh%1@modelo.com.br").arg(e + 1));
    emp.set(store::emp::CoCnae2, QStringLiteral("4711302"));
    emp.set(store::emp::CoNaturezaJuridica, QStringLiteral("2062"));
    emp.set(store::emp::NuProprietEstabelecimento, QStringLiteral("02"));
    emp.set(store::emp::MeDataBase, QStringLiteral("05"));
    emp.set(store::emp::InInscrEstabelecimento, QStringLiteral("1"));
    // An establishment with no links is flagged "1" in this field instead of "0".
    emp.set(store::emp::InVetuNegEstabelecimento, withLinks ? QStringLiteral("0") : QStringLiteral("1"));
    emp.set(store::emp::NuVinculosEstabelecimento, pad(o.linksPerEstablishment, 6));
    emp.set(store::emp::InPorte, QStringLiteral("3"));
    emp.set(store::emp::InOptanteSimples, QStringLiteral("2"));
    emp.set(store::emp::InEncerramentoAtividade, QStringLiteral("2"));
    emp.set(store::emp::InParticipaPAT, QStringLiteral("2"));
    emp.set(store::emp::InAtividadeAnoBase, QStringLiteral("1"));
    emp.set(store::emp::InSindicalizada, QStringLiteral("2"));
    emp.set(store::emp::InCentralizada, QStringLiteral("2"));
    emp.set(store::emp::CoCNPJSindical, kSindicato);
    emp.insert();
    ++counts.establishments;

    for (int v = 0; v < o.linksPerEstablishment; ++v) {
      QString pis;
      // Bases whose PIS has no valid check digit are skipped. Each skip still advances person, so
      // the CPF and work-card numbers move along with it.
      do {
        ++person;
        pis = pisFromBase(pad(1200000000 + person, 10));
      } while (pis.isEmpty());
      const Ocupacao& ocupacao = kCbos[rnd.below(6)];
      // Salary in centavos, from 50000 to 549999.
      const int salary = 50000 + rnd.below(500000);  // centavos
      vinc.set(store::vinc::AnBase, year);
      vinc.set(store::vinc::CoCgcCeiEstabelecimento, cnpj);
      vinc.set(store::vinc::NuPrefixoEstabelecimento, QStringLiteral("01"));
      vinc.set(store::vinc::CoPisPasepEmpregado, pis);
      // The day is drawn from 1 to 28 so that it is valid in every month. Admission years fall
      // from 1990 to 2007.
      vinc.set(store::vinc::DaAdmissaoEmpregado, QStringLiteral("%1%2%3")
                                                     .arg(1 + rnd.below(28), 2, 10, QLatin1Char('0'))
                                                     .arg(1 + rnd.below(12), 2, 10, QLatin1Char('0'))
                                                     .arg(1990 + rnd.below(18)));
      vinc.set(store::vinc::NoEmpregado,
               QStringLiteral("%1 %2 %3")
                   .arg(QLatin1String(kNames[rnd.below(8)]), QLatin1String(kSurnames[rnd.below(7)]),
                        QLatin1String(kSurnames[rnd.below(7)])));
      vinc.set(store::vinc::NuSequencialRegistro, pad(v + 1, 6));
      vinc.set(store::vinc::DaNascimentoEmpregado, QStringLiteral("%1%2%3")
                                                       .arg(1 + rnd.below(28), 2, 10, QLatin1Char('0'))
                                                       .arg(1 + rnd.below(12), 2, 10, QLatin1Char('0'))
                                                       .arg(1950 + rnd.below(38)));
      vinc.set(store::vinc::CoNacionalidade, QStringLiteral("10"));
      // Occupations that require higher education get schooling codes 09 to 11; the others get 02
      // to 11.
      vinc.set(store::vinc::CoInstrucao, pad(ocupacao.superior ? 9 + rnd.below(3) : 2 + rnd.below(10), 2));
      vinc.set(store::vinc::CoCpfEmpregado, cpfFromBase(pad(100000000 + person, 9)));
      vinc.set(store::vinc::NuCartTrabEmpregado, pad(person % 100000000, 8));
      vinc.set(store::vinc::SeCartTrabEmpregado, pad(rnd.below(99999), 5));
      vinc.set(store::vinc::CoTipoAdmissao, QStringLiteral("2"));
      vinc.set(store::vinc::VaSalContratualEmpregado, pad(salary, 9));
      vinc.set(store::vinc::CoTipoSalarioContratual, QStringLiteral("1"));
      vinc.set(store::vinc::HoSemanaisEmpregado, QStringLiteral("44"));
      vinc.set(store::vinc::CoCbo, QString::fromLatin1(ocupacao.cbo));
      vinc.set(store::vinc::CoVinculo, QStringLiteral("10"));
      vinc.set(store::vinc::CoCausaDesligamento, QStringLiteral("00"));
      vinc.set(store::vinc::DaDesligamentoEmpregado, QStringLiteral("0000"));
      for (int m = 0; m < 12; ++m) {
        vinc.set(store::vinc::kMonthlyAmounts[m], pad(salary, 9));
        vinc.set(store::vinc::kMonthlyHours[m], QStringLiteral("000"));
      }
      vinc.set(store::vinc::Me13AdiantamentoEmpregado, QStringLiteral("11"));
      vinc.set(store::vinc::Va13AdiantamentoEmpregado, pad(salary / 2, 9));
      vinc.set(store::vinc::Me13ParcelaFinalEmpregado, QStringLiteral("12"));
      // Splits the salary between the two 13th-salary parts so they add up to it exactly: 100001
      // gives 50000 and 50001.
      vinc.set(store::vinc::Va13ParcelaFinalEmpregado, pad(salary - salary / 2, 9));
      vinc.set(store::vinc::CoTipoRaca, QString::fromLatin1(kRaces[rnd.below(6)]));
      vinc.set(store::vinc::InDeficienteFisico, QStringLiteral("2"));
      vinc.set(store::vinc::CoDeficienteFisico, QStringLiteral("0"));
      vinc.set(store::vinc::InAlvaraEmpregado, QStringLiteral("2"));
      vinc.set(store::vinc::VaAvisoPrevioEmpregado, pad(0, 9));
      vinc.set(store::vinc::InSexo, QString::number(1 + rnd.below(2)));
      vinc.set(store::vinc::QtDiasAfas, QStringLiteral("000"));
      vinc.set(store::vinc::CoMunicipioTrabalho, QStringLiteral("3550308"));
      vinc.set(store::vinc::InSindicalizadoVinculo, QStringLiteral("2"));
      vinc.set(store::vinc::CoCNPJSindical, kSindicato);
      // counts.links + 1 is this link's number counted from 1 over the whole declaration, so
      // faultEvery = 50 marks the 50th, 100th and later links. The March amount, June hours and
      // sex code are all set again for every link, so the next link is clean.
      if (o.faultEvery > 0 && (counts.links + 1) % o.faultEvery == 0) {
        vinc.set(store::vinc::VaMarcoEmpregado, pad(10000, 9));
        vinc.set(store::vinc::HoTrabalhadasJunho, QStringLiteral("120"));
        vinc.set(store::vinc::InSexo, QStringLiteral("3"));
      }
      vinc.insert();
      ++counts.links;
    }
  }
  // All three inserters are flushed before the commit, so whatever they hold goes in inside the
  // transaction.
  for (Inserter* i : {&resp, &emp, &vinc}) i->flush();
  tx.commit();
  return counts;
}

QString generateDataFolder(const QString& dir, const GeneratorOptions& options) {
  // Any earlier database file is removed first, so the folder always starts with a fresh database.
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(QStringLiteral("paveno.db"));
  QFile::remove(path);
  const QString connection = QStringLiteral("paveno_generator");
  {
    // The QSqlDatabase handle lives only inside this block, so it is destroyed before
    // closeDatabase releases the connection name.
    QSqlDatabase db = store::openDatabase(path, connection, false);
    store::createDeclarationTables(db);
    generateDeclaration(db, options);
  }
  store::closeDatabase(connection);
  return path;
}

}  // namespace paveno::bench
