// The consistency run's remembered reference lookups: the same answers as the reference data
// underneath, each code asked of it once whatever the spelling of the table name, and the
// refused-PIS list asked every time (each link asks its own PIS, so remembering would only grow).
#include "consistency/referenciamemo.h"

#include <QtTest>

using namespace paveno;

namespace {

// Finds the keys it was given, in the table named exactly so, and counts what it was asked.
class Contadora : public validation::ReferenceLookup {
 public:
  std::optional<validation::ReferenceRow> find(QAnyStringView table, QAnyStringView key) const override {
    const QString t = table.toString().toLower();
    const QString k = key.toString();
    ++perguntas[t + QLatin1Char('/') + k];
    if (existentes.contains(t + QLatin1Char('/') + k)) return validation::ReferenceRow(nullptr, {k});
    return std::nullopt;
  }
  const std::vector<validation::ReferenceRow>& rows(QAnyStringView) const override { return nenhuma_; }

  QSet<QString> existentes;
  mutable QHash<QString, int> perguntas;

 private:
  std::vector<validation::ReferenceRow> nenhuma_;
};

}  // namespace

class TstReferenciaMemo : public QObject {
  Q_OBJECT

 private slots:
  void respondeComoABaseEPerguntaUmaVez_data();
  void respondeComoABaseEPerguntaUmaVez();
};

void TstReferenciaMemo::respondeComoABaseEPerguntaUmaVez_data() {
  QTest::addColumn<QStringList>("tabelas");  // the spellings asked, in order, all for one key
  QTest::addColumn<QString>("chave");
  QTest::addColumn<bool>("existe");
  QTest::addColumn<int>("perguntasABase");
  QTest::newRow("código achado, perguntado três vezes")
      << QStringList{"tb8cbo", "tb8cbo", "tb8cbo"} << "411005" << true << 1;
  QTest::newRow("código ausente, perguntado três vezes")
      << QStringList{"tb8cbo", "tb8cbo", "tb8cbo"} << "999999" << false << 1;
  QTest::newRow("código com o nome da tabela em outra grafia")
      << QStringList{"tb8cbo", "TB8CBO", "Tb8Cbo"} << "411005" << true << 1;
  QTest::newRow("PIS recusado, sempre à base")
      << QStringList{"PISINDEV", "PISINDEV", "pisindev"} << "12345678901" << true << 3;
  QTest::newRow("PIS aceito, sempre à base") << QStringList{"PISINDEV", "PISINDEV"} << "10987654321" << false << 2;
}

void TstReferenciaMemo::respondeComoABaseEPerguntaUmaVez() {
  QFETCH(QStringList, tabelas);
  QFETCH(QString, chave);
  QFETCH(bool, existe);
  QFETCH(int, perguntasABase);
  Contadora base;
  base.existentes = {QStringLiteral("tb8cbo/411005"), QStringLiteral("pisindev/12345678901")};
  const consistency::ReferenciaMemorizada memo(base);
  for (const QString& tabela : tabelas) {
    const auto linha = memo.find(tabela, chave);
    QCOMPARE(linha.has_value(), existe);
    if (linha) QCOMPARE(linha->values().value(0), chave);
  }
  QCOMPARE(base.perguntas.value(tabelas.first().toLower() + QLatin1Char('/') + chave), perguntasABase);
}

QTEST_APPLESS_MAIN(TstReferenciaMemo)
#include "tst_referenciamemo.moc"
