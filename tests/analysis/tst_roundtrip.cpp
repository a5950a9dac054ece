// A declaration written by the writer and analysed back into the staging tables comes back as it
// was stored, field by field. Every field the layouts carry gets a value that no other field of
// its width in the record has, so a slot read into the wrong column, a field the writer puts at
// another's columns or a description looked up by the wrong code shows up here by name. The same
// holds for a layout version the writer is handed and the analyser recognises by its mark: the
// test-only version with a flag added to the link record moves every field after the flag.
#include "analysis/analiseestrutura.h"
#include "declfile/layout.h"
#include "declfile/writer.h"
#include "platform/medium.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"
#include "support/scriptedinteraction.h"
#include "support/testlayouts.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace paveno;
using declfile::RecordType;

namespace {

const QString kAno = QStringLiteral("2008");
const QString kInscricao = QStringLiteral("11222333000181");
const QString kPrefixo = QStringLiteral("01");
const QString kGeracao = QStringLiteral("15012009");
const QString kCrea = QStringLiteral("000000000000");

// A stored row by field name; the booleans of flags, the text of everything else.
using Linha = QHash<QString, QVariant>;

// Values of a record: one per field, distinct among the fields of the same width (a slip between
// fields of different widths shows anyway, as a value of the wrong length).
class Valores {
 public:
  // Values that fields of this record take by rule; generated ones never repeat them.
  void reservar(const QString& v) { usados_ << v; }
  QString proximo(int largura) {
    for (;;) {
      QString v = QString::number(++contador_[largura], 36).toUpper();
      if (v.size() > largura) qFatal("too many fields of width %d", largura);
      v = v.rightJustified(largura, QLatin1Char('7'));
      if (!usados_.contains(v)) {
        usados_ << v;
        return v;
      }
    }
  }

 private:
  QHash<int, int> contador_{{1, 9}};  // width one starts at "A": digits are the flags' own values
  QSet<QString> usados_;
};

// The description the test's reference lists give a code of a field.
QString descricao(const char* campo, const QString& codigo) { return codigo + QLatin1Char(' ') + QLatin1String(campo); }

}  // namespace

class TstRoundTrip : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void everyFieldComesBack_data();
  void everyFieldComesBack();

 private:
  void gravar(const store::TableDef& tabela, const Linha& linha);
  Linha lerEncenada(const store::TableDef& tabela);

  std::unique_ptr<QTemporaryDir> tmp_;
  QString pasta_;
  QSqlDatabase db_;
};

void TstRoundTrip::init() {
  tmp_ = std::make_unique<QTemporaryDir>();
  QVERIFY(tmp_->isValid());
  pasta_ = test::makeDataDir(tmp_->path());
  db_ = store::openDatabase(pasta_ + QStringLiteral("/paveno.db"), QStringLiteral("tst_roundtrip"), false);
}

void TstRoundTrip::cleanup() {
  db_ = QSqlDatabase();
  store::closeDatabase(QStringLiteral("tst_roundtrip"));
  tmp_.reset();
}

void TstRoundTrip::gravar(const store::TableDef& tabela, const Linha& linha) {
  QVariantList row = store::blankRow(tabela);
  for (auto it = linha.begin(); it != linha.end(); ++it) row[tabela.requireIndex(it.key())] = it.value();
  store::run(db_, store::insertSql(tabela), row);
}

// The one row of a staging table, by field name.
Linha TstRoundTrip::lerEncenada(const store::TableDef& tabela) {
  QSqlQuery q = store::run(
      db_,
      QStringLiteral("select %1 from %2").arg(tabela.fieldNames().join(QLatin1Char(',')), QLatin1String(tabela.name)));
  Linha r;
  if (!q.next()) return r;
  for (size_t i = 0; i < tabela.fields.size(); ++i) r.insert(QLatin1String(tabela.fields[i].name), q.value(int(i)));
  if (q.next()) r.clear();  // one row was written; more is a fault of its own
  return r;
}

// Every version the program is built with (the files of the earlier ones still come in), and
// versions of the tests' own that the analyser knows only while they are registered: one with a
// slot more than the current one, and one with a slot less, as a file written before the last
// field was added is.
void TstRoundTrip::everyFieldComesBack_data() {
  QTest::addColumn<int>("builtIn");  // the index among the built-in versions; -1, -2: the tests'
  const auto versions = declfile::builtInFormats();
  for (size_t i = 0; i < versions.size(); ++i) {
    QTest::addRow("version %s", qPrintable(versions[i]->mark())) << int(i);
  }
  QTest::newRow("test version with a link flag") << -1;
  QTest::newRow("test version without the link's last slot") << -2;
}

void TstRoundTrip::everyFieldComesBack() {
  QFETCH(int, builtIn);
  const bool flagVersion = builtIn == -1;
  const bool testVersion = builtIn < 0;
  const declfile::FormatVersion& versao = flagVersion   ? test::linkFlagVersion()
                                          : testVersion ? test::withoutLastLinkSlotVersion()
                                                        : *declfile::builtInFormats()[size_t(builtIn)];
  std::optional<test::RegisteredVersion> registrada;
  if (testVersion) {
    registrada.emplace(versao);
    QVERIFY2(registrada->problems().isEmpty(), qPrintable(registrada->problems().join(QLatin1Char('\n'))));
  }
  namespace resp = store::resp;
  namespace emp = store::emp;
  namespace vinc = store::vinc;

  // The stored rows: keys and the fields the analyser reads by a rule of its own get values that
  // rule keeps apart; every other field the layouts write gets a value of its own.
  Linha linhaResp, linhaEmp, linhaVinc;
  const auto linhaDe = [&](RecordType tipo) -> Linha& {
    return tipo == RecordType::Establishment ? linhaEmp : tipo == RecordType::Link ? linhaVinc : linhaResp;
  };
  QHash<const Linha*, Valores> valores;
  const auto fixar = [&valores](Linha& l, QLatin1StringView campo, const QString& v) {
    l.insert(campo, v);
    valores[&l].reservar(v);
  };
  for (Linha* l : {&linhaEmp, &linhaVinc}) {
    fixar(*l, vinc::AnBase.text(), kAno);
    fixar(*l, vinc::CoCgcCeiEstabelecimento.text(), kInscricao);
    fixar(*l, vinc::NuPrefixoEstabelecimento.text(), kPrefixo);
  }
  fixar(linhaEmp, emp::InVetuNegEstabelecimento.text(), QStringLiteral("0"));  // with links
  fixar(linhaEmp, emp::InOptanteSimples.text(), QStringLiteral("1"));
  fixar(linhaEmp, emp::InEncerramentoAtividade.text(), QStringLiteral("2"));
  fixar(linhaEmp, emp::InPorte.text(), QStringLiteral("3"));
  fixar(linhaEmp, emp::InParticipaPAT.text(), QStringLiteral("P"));  // neither yes nor no: kept as read
  // The layout names only the last twelve of the linked CEI's fourteen columns.
  fixar(linhaEmp, emp::CoCgcVinculado.text(), QStringLiteral("00") + valores[&linhaEmp].proximo(12));

  for (const declfile::RecordLayout* layout : declfile::recordLayouts()) {
    Linha& l = linhaDe(layout->type);
    for (const declfile::LayoutField& f : layout->fields) {
      if (f.source != declfile::Source::Field || l.contains(f.field)) continue;
      l.insert(f.field, valores[&l].proximo(f.width));
    }
  }

  // Reference lists in which every coded field's value has a description of its own.
  store::MemoryReference ref;
  for (const store::TableDef* t : {&store::bd8Resp(), &store::bd8Emp(), &store::bd8Vinc()}) {
    const Linha& l = t == &store::bd8Resp() ? linhaResp : t == &store::bd8Emp() ? linhaEmp : linhaVinc;
    for (const store::FieldDef& f : t->fields) {
      if (!f.shape.reference || !l.contains(QLatin1String(f.name))) continue;
      const QString codigo = l.value(QLatin1String(f.name)).toString();
      ref.add(QLatin1StringView(f.shape.reference), {codigo, descricao(f.name, codigo)});
    }
  }
  const QString ufTrabalho = linhaVinc.value(vinc::CoMunicipioTrabalho.text()).toString().left(2);
  ref.add("TbUf", {ufTrabalho, QStringLiteral("zq"), QStringLiteral("Estado")});

  gravar(store::bd8Resp(), linhaResp);
  gravar(store::bd8Emp(), linhaEmp);
  gravar(store::bd8Vinc(), linhaVinc);

  platform::FolderMedium medium(QLatin1Char('C'), tmp_->filePath(QStringLiteral("Transmite")), true);
  test::ScriptedInteraction ui;
  declfile::RecordingRequest pedido;
  pedido.establishments = QList<declfile::EstablishmentItem>{{kAno + kInscricao + kPrefixo, true}};
  pedido.generationDate = kGeracao;
  pedido.timeStamp = QStringLiteral("101500");
  pedido.crea = kCrea;
  pedido.format = &versao;
  const declfile::RecordingResult gravado = declfile::GravarDeclaracao(db_, medium, ui, pedido);
  QVERIFY(gravado.ok());
  QCOMPARE(gravado.files.size(), 1);

  // The file is the version's: its line length in every line, its mark, the flag in the link.
  QFile arquivo(gravado.files.first());
  QVERIFY(arquivo.open(QIODevice::ReadOnly));
  const QByteArray bytes = arquivo.readAll();
  arquivo.close();
  QCOMPARE(bytes.size(), 4 * versao.lineLength());
  for (int i = 0; i < 4; ++i)
    QCOMPARE(bytes.mid(i * versao.lineLength() + versao.recordLength(), 2), QByteArray("\r\n"));
  QCOMPARE(bytes.mid(declfile::formatMarkPosition() - 1, declfile::formatMarkWidth()), versao.mark().toLatin1());
  const declfile::LayoutDescriptors descritores(declfile::LayoutVersion::Current, versao);
  const QByteArrayView linhaVinculo = QByteArrayView(bytes).sliced(2 * versao.lineLength(), versao.recordLength());
  if (flagVersion) {
    QCOMPARE(declfile::extrairCampo(linhaVinculo, descritores.tipoDois.campo(test::linkFlagSlot())).toByteArray(),
             QByteArray(test::kFlagText));
  }

  analysis::TAnaliseEstrutura analise(db_, ref, ui);
  const analysis::Analise a = analise.Analisar(gravado.files.first(), kAno, false, pasta_);
  QCOMPARE(a.resultado, int(analysis::kSucesso));
  QCOMPARE(a.estabelecimentos, 1);
  QCOMPARE(a.vinculos, 1);
  QCOMPARE(a.formato, &versao);

  // What the analyser makes of the fields it does not take as read: keys, counters, the
  // responsible's marks, descriptions of the coded fields. A field of the analyser's own rule
  // that is not named here must stay blank.
  const auto desc = [](const Linha& l, store::vinc::FieldId campo) {
    return descricao(campo.name, l.value(campo.text()).toString());
  };
  const QHash<QString, QVariant> proprioResp{
      {resp::InReciboParaRespArquivo.text(), true},
      {resp::InRetificacao.text(), false},
      {resp::CoCrea.text(), kCrea},
      {resp::NuRespostaPesquisa.text(), linhaResp.value(resp::NuRespostaPesquisa.text())},
      // Written from the run, not from the row: a declaration that rectifies nothing.
      {resp::DaRetificacao.text(), QStringLiteral("00000000")},
      {resp::DaGeracao.text(), kGeracao},
  };
  const QHash<QString, QVariant> proprioEmp{
      {emp::AnBase.text(), kAno},
      {emp::CoCgcCeiEstabelecimento.text(), kInscricao},
      {emp::NuPrefixoEstabelecimento.text(), kPrefixo},
      {emp::NuSequencialRegistro.text(), QStringLiteral("000002")},
      {emp::CoCgcVinculado.text(), linhaEmp.value(emp::CoCgcVinculado.text())},
      {emp::InOptanteSimples.text(), QStringLiteral("1")},
      {emp::InEncerramentoAtividade.text(), QStringLiteral("2")},
      {emp::InPorte.text(), QStringLiteral("3")},
      {emp::InParticipaPAT.text(), QStringLiteral("P")},
      {emp::NuVinculosEstabelecimento.text(), QStringLiteral("000001")},
      {emp::NuEstrangeirosEstabelec.text(), QStringLiteral("00001")},  // the nationality is not "10"
      {emp::TxtCnae.text(), descricao(emp::CoCnae2.name, linhaEmp.value(emp::CoCnae2.text()).toString())},
      {emp::TxtNatJur.text(),
       descricao(emp::CoNaturezaJuridica.name, linhaEmp.value(emp::CoNaturezaJuridica.text()).toString())},
  };
  const QHash<QString, QVariant> proprioVinc{
      {vinc::AnBase.text(), kAno},
      {vinc::CoCgcCeiEstabelecimento.text(), kInscricao},
      {vinc::NuPrefixoEstabelecimento.text(), kPrefixo},
      {vinc::NuSequencialRegistro.text(), QStringLiteral("000003")},
      {vinc::NoEmpregado.text(), linhaVinc.value(vinc::NoEmpregado.text())},
      {vinc::TxtNacionalidade.text(), desc(linhaVinc, vinc::CoNacionalidade)},
      {vinc::TxtInstrucao.text(), desc(linhaVinc, vinc::CoInstrucao)},
      {vinc::TxtRaca.text(), desc(linhaVinc, vinc::CoTipoRaca)},
      {vinc::TxtAdmisao.text(), desc(linhaVinc, vinc::CoTipoAdmissao)},
      {vinc::TxtCBO.text(), desc(linhaVinc, vinc::CoCbo)},
      {vinc::NoMunicipioTrabalho.text(), desc(linhaVinc, vinc::CoMunicipioTrabalho)},
      {vinc::TxtSalario.text(), desc(linhaVinc, vinc::CoTipoSalarioContratual).left(vinc::TxtSalario.width)},
      {vinc::TxtVinculo.text(), desc(linhaVinc, vinc::CoVinculo)},
      {vinc::TxtDesligamento.text(), desc(linhaVinc, vinc::CoCausaDesligamento)},
      {vinc::SgUfTrabalho.text(), QStringLiteral("ZQ")},
  };

  struct Caso {
    const store::TableDef* encenada;
    const Linha* gravada;
    const QHash<QString, QVariant>* proprio;
  };
  const Caso casos[] = {{&store::te8Resp(), &linhaResp, &proprioResp},
                        {&store::te8Emp(), &linhaEmp, &proprioEmp},
                        {&store::te8Vinc(), &linhaVinc, &proprioVinc}};
  QStringList divergencias;
  int comparados = 0;
  for (const Caso& c : casos) {
    const Linha lida = lerEncenada(*c.encenada);
    QVERIFY2(!lida.isEmpty(), c.encenada->name);
    for (const store::FieldDef& f : c.encenada->fields) {
      const QString nome = QLatin1String(f.name);
      QVariant esperado;
      if (c.proprio->contains(nome)) {
        esperado = c.proprio->value(nome);
      } else if (f.load != store::LoadRule::Own) {
        esperado = c.gravada->value(nome);
        QVERIFY2(esperado.isValid(), qPrintable(nome + QStringLiteral(": loaded but no layout field writes it")));
        // A field a later version added is not in a file of an earlier one: it comes in blank.
        const declfile::RecordType tipo = c.encenada == &store::te8Resp()  ? declfile::RecordType::Responsible
                                          : c.encenada == &store::te8Emp() ? declfile::RecordType::Establishment
                                                                           : declfile::RecordType::Link;
        if (!versao.layout(tipo).findField(nome)) esperado = QString();
      } else {
        esperado = f.kind == store::FieldKind::Boolean ? QVariant(false) : QVariant(QString());
      }
      const QVariant obtido = lida.value(nome);
      const bool igual = f.kind == store::FieldKind::Boolean ? obtido.toBool() == esperado.toBool()
                                                             : obtido.toString() == esperado.toString();
      if (!igual) {
        divergencias << QStringLiteral("%1.%2: '%3', expected '%4'")
                            .arg(QLatin1String(c.encenada->name), nome, obtido.toString(), esperado.toString());
      }
      ++comparados;
    }
  }
  QVERIFY2(divergencias.isEmpty(), qPrintable(divergencias.join(QLatin1Char('\n'))));
  QCOMPARE(comparados, store::resp::kFieldCount + store::emp::kFieldCount + store::vinc::kFieldCount);

  if (flagVersion) {
    // Not registered, the version is not recognised: its longer lines fail the current version's
    // line end.
    registrada.reset();
    QCOMPARE(analise.Analisar(gravado.files.first(), kAno, false, pasta_).resultado, int(analysis::kFalhaEstrutura));
  }
}

QTEST_GUILESS_MAIN(TstRoundTrip)
#include "tst_roundtrip.moc"
