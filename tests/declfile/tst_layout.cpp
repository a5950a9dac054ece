// Record layouts and descriptor sets of the declaration file: coverage of every record, the
// slot orders the analyser relies on, the two layout versions, file names and the code page.
#include "declfile/cp1252.h"
#include "declfile/layout.h"
#include "store/tabledef.h"

#include <QTest>

using namespace paveno::declfile;

class TstLayout : public QObject {
  Q_OBJECT
 private slots:
  void layoutsAreSound();
  void tableFieldsKeepTheirWidths();
  void descriptors_data();
  void descriptors();
  void previousYearLayout();
  void unfilledSlots();
  void extraction();
  void fileNames_data();
  void fileNames();
  void codePage();
};

void TstLayout::layoutsAreSound() {
  const QStringList problems = layoutProblems();
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  QCOMPARE(recordLayouts().size(), size_t(4));
}

// A table field whose width changes must move the layout with it; this catches a table
// definition edited without the layout (the coverage check then fails too).
void TstLayout::tableFieldsKeepTheirWidths() {
  struct Expect {
    RecordType type;
    int position;
    const char* field;
    int width;
  };
  const Expect expected[] = {
      {RecordType::Responsible, 40, "NoResponsavelArquivo", 40},
      {RecordType::Responsible, 361, "CoCpfResponsavel", 11},
      {RecordType::Establishment, 264, "CoCnae2", 7},
      {RecordType::Establishment, 281, "CoCgcVinculado", 14},
      {RecordType::Link, 35, "NoEmpregado", 52},
      {RecordType::Link, 136, "VaSalContratualEmpregado", 9},
      {RecordType::Link, 495, "CoMunicipioTrabalho", 7},
      {RecordType::Trailer, 38, "NuRespostaPesquisa", 22},
  };
  for (const Expect& e : expected) {
    const LayoutField* f = recordLayout(e.type).at(e.position);
    QVERIFY(f);
    QCOMPARE(f->field, QString::fromLatin1(e.field));
    QCOMPARE(f->width, e.width);
  }
}

void TstLayout::descriptors_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<int>("slot");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("position");
  QTest::addColumn<int>("width");
  QTest::newRow("0/1") << 0 << 1 << "Sequencial" << 1 << 6;
  QTest::newRow("0/5") << 0 << 5 << "InReciboDefinitivo" << 24 << 1;
  QTest::newRow("0/22") << 0 << 22 << "e-mail do responsavel" << 240 << 45;
  QTest::newRow("0/23") << 0 << 23 << "Nome do responsavel" << 285 << 52;
  QTest::newRow("0/24") << 0 << 24 << "CPF do responsavel" << 361 << 11;
  QTest::newRow("0/25") << 0 << 25 << "Retifica o CREA" << 372 << 12;
  QTest::newRow("1/21") << 1 << 21 << "Tipo de VETU" << 280 << 1;
  QTest::newRow("1/22") << 1 << 22 << "Matrícula CEI vinculada a uma inscrição CNPJ" << 283 << 12;
  QTest::newRow("1/23") << 1 << 23 << "2008" << 295 << 4;
  QTest::newRow("1/24") << 1 << 24 << "PAT" << 301 << 1;
  QTest::newRow("1/27") << 1 << 27 << "Optante pelo Simples" << 300 << 1;
  QTest::newRow("1/28") << 1 << 28 << "Reservado para informação de uso exclusivo da empresa" << 539 << 12;
  QTest::newRow("1/29") << 1 << 29 << "Vinculos do PAT até 5 salarios minimos" << 302 << 6;
  QTest::newRow("1/36") << 1 << 36 << "% Empregados Alimentação Convenio" << 329 << 3;
  QTest::newRow("1/38") << 1 << 38 << "Data Encerramento Atividade" << 333 << 8;
  QTest::newRow("1/39") << 1 << 39 << "Porte da Empresa" << 299 << 1;
  QTest::newRow("1/40") << 1 << 40 << "E-mail do Estabelecimento" << 219 << 45;
  QTest::newRow("1/48") << 1 << 48
                        << "Valor global acumulado e repassado como contribuição prevista na "
                           "negociação coletiva (confederativa)"
                        << 421 << 8;
  QTest::newRow("1/50") << 1 << 50 << "CNPJ Centralizadora" << 431 << 14;
  QTest::newRow("1/51") << 1 << 51 << "Indicador Sindicalizada" << 445 << 1;
  QTest::newRow("1/52") << 1 << 52 << "Indicador Centralizada" << 430 << 1;
  QTest::newRow("2/40") << 2 << 40 << "Indicador Deficiente físico" << 293 << 1;
  QTest::newRow("2/41") << 2 << 41 << "Reservado para informação de uso exclusivo da empresa" << 539 << 12;
  QTest::newRow("2/42") << 2 << 42 << "Aviso Previo Indenizado" << 296 << 9;
  QTest::newRow("2/43") << 2 << 43 << "Alvara" << 295 << 1;
  QTest::newRow("2/44") << 2 << 44 << "Sexo" << 305 << 1;
  QTest::newRow("2/73") << 2 << 73 << "Código do município onde o empregado esteja trabalhando ou prestando serviço"
                        << 495 << 7;
  QTest::newRow("2/74") << 2 << 74 << "Horas extras Janeiro" << 502 << 3;
  QTest::newRow("2/86") << 2 << 86 << "Indicador Sindicalizada" << 538 << 1;
  QTest::newRow("2/87") << 2 << 87 << "Código de deficiência" << 294 << 1;
  QTest::newRow("9/6") << 9 << 6 << "Total de registros do tipo 2" << 30 << 6;
  QTest::newRow("9/8") << 9 << 8 << "Estatística" << 36 << 2;
  QTest::newRow("9/9") << 9 << 9 << "Pesquisa" << 38 << 22;
  QTest::newRow("9/10") << 9 << 10 << "Hashcode" << 519 << 32;
}

void TstLayout::descriptors() {
  QFETCH(int, type);
  QFETCH(int, slot);
  QFETCH(QString, name);
  QFETCH(int, position);
  QFETCH(int, width);
  const LayoutDescriptors d(LayoutVersion::Current);
  QCOMPARE(d.tamanhoRegistro, 550);
  const TArquivo* a = nullptr;
  switch (type) {
    case 0:
      a = &d.tipoZero.campo(slot);
      break;
    case 1:
      a = &d.tipoUm.campo(slot);
      break;
    case 2:
      a = &d.tipoDois.campo(slot);
      break;
    default:
      a = &d.tipoNove.campo(slot);
      break;
  }
  QCOMPARE(a->Descricao, name);
  QCOMPARE(a->Posicao, position);
  QCOMPARE(a->Tamanho, width);
}

void TstLayout::previousYearLayout() {
  LayoutDescriptors d(LayoutVersion::Current);
  d.carregar(LayoutVersion::PreviousYear);
  QCOMPARE(d.tipoUm.campo(23).Descricao, QStringLiteral("2007"));
  QCOMPARE(d.tipoUm.campo(23).Posicao, 295);
  QVERIFY(!d.tipoZero.campo(24).preenchido());
  QVERIFY(d.tipoZero.campo(24).Descricao.isEmpty());
  QVERIFY(!d.tipoZero.campo(25).preenchido());
  QCOMPARE(d.tipoZero.campo(23).Posicao, 285);
  // Refilling the current version restores both exceptions (filling is idempotent).
  d.carregar(LayoutVersion::Current);
  QCOMPARE(d.tipoUm.campo(23).Descricao, QStringLiteral("2008"));
  QCOMPARE(d.tipoZero.campo(25).Posicao, 372);
  const LayoutDescriptors fresh(LayoutVersion::Current);
  for (int i = 1; i <= int(d.tipoDois.campos().size()); ++i)
    QCOMPARE(d.tipoDois.campo(i).Posicao, fresh.tipoDois.campo(i).Posicao);
}

// Exactly the unfilled slots the layout names stay empty; every other slot is filled.
void TstLayout::unfilledSlots() {
  const LayoutDescriptors d(LayoutVersion::Current);
  auto unfilled = [](const auto& set) {
    QList<int> empty;
    for (int i = 1; i <= int(set.campos().size()); ++i) {
      if (!set.campo(i).preenchido()) empty << i;
    }
    return empty;
  };
  QCOMPARE(unfilled(d.tipoZero), QList<int>{});
  QCOMPARE(unfilled(d.tipoUm), (QList<int>{25, 26}));
  QCOMPARE(unfilled(d.tipoDois), QList<int>{});
  QCOMPARE(unfilled(d.tipoNove), QList<int>{7});
}

void TstLayout::extraction() {
  const LayoutDescriptors d;
  const QString record = QStringLiteral("000002") + QStringLiteral("12345678000195") + QStringLiteral("01") +
                         QStringLiteral("1") + QStringLiteral("EMPRESA");
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(2)), QStringLiteral("12345678000195"));
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(5)), QStringLiteral("EMPRESA"));  // short record
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(28)), QStringView());             // past its end
  QCOMPARE(extrairCampo(record, d.tipoUm.campo(25)), QStringView());             // unfilled
  const QByteArray bytes = record.toLatin1();
  QCOMPARE(extrairCampo(QByteArrayView(bytes), d.tipoUm.campo(4)), QByteArrayView("1"));
  QVERIFY(extrairCampo(QByteArrayView(bytes), d.tipoUm.campo(6)).isEmpty());
}

void TstLayout::fileNames_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<bool>("rectification");
  QTest::addColumn<QString>("expected");
  QTest::newRow("first") << 1 << false
                         << "Vetu2008_1234567800019502"
                            "01G";
  QTest::newRow("ninth") << 9 << true
                         << "Vetu2008_1234567800019502"
                            "09R";
  QTest::newRow("tenth") << 10 << false
                         << "Vetu2008_1234567800019502"
                            "10G";
  QTest::newRow("hundredth") << 100 << false
                             << "Vetu2008_1234567800019502"
                                "100G";
}

void TstLayout::fileNames() {
  QFETCH(int, number);
  QFETCH(bool, rectification);
  QFETCH(QString, expected);
  QCOMPARE(declarationBaseName(2008, QStringLiteral("12345678000195"), QStringLiteral("02"), number, rectification),
           expected);
  QCOMPARE(receiptFileName(expected + QStringLiteral(".dec")), expected + QStringLiteral(".rec"));
}

void TstLayout::codePage() {
  const QString text = QStringLiteral("Ação € ç \u0160 \u4E2D z");
  const QByteArray bytes = toCp1252(text);
  QCOMPARE(bytes.size(), text.size());
  QCOMPARE(bytes, QByteArray("A\xE7\xE3o \x80 \xE7 \x8A ? z"));
  QCOMPARE(fromCp1252(bytes), QStringLiteral("Ação € ç \u0160 ? z"));
  for (int b = 0; b < 256; ++b) {  // every byte survives a round trip
    const QByteArray one(1, char(b));
    QCOMPARE(toCp1252(fromCp1252(one)), one);
  }
  QString mixed = QStringLiteral("ação maçã `az{}");
  upperAsciiInPlace(mixed);
  QCOMPARE(mixed, QStringLiteral("AçãO MAçã `AZ{}"));
}

QTEST_GUILESS_MAIN(TstLayout)
#include "tst_layout.moc"
