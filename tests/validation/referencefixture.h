// A tiny reference set for the critic tests: a few rows of each table the critics read, in the
// program's own table definitions.
#pragma once

#include "consistency/criticcatalogue.h"
#include "store/referencedata.h"

#include <QStringList>
#include <QTest>

namespace paveno::testing {

inline const store::MemoryReference& referencia() {
  static const store::MemoryReference ref = [] {
    store::MemoryReference r;
    // Sao Paulo has CEP ranges; Campinas its own CEP; Adamantina neither; Belo Horizonte says it
    // has ranges but none are listed.
    r.add("tb8MUNIC", {"3550308", "SAO PAULO", "", "1"});
    r.add("tb8MUNIC", {"3509502", "CAMPINAS", "13000", "0"});
    r.add("tb8MUNIC", {"3500105", "ADAMANTINA", "", "0"});
    r.add("tb8MUNIC", {"3106200", "BELO HORIZONTE", "", "1"});
    r.add("tb8FXCEP", {"3550308", "01000", "05999", "08000", "08499"});
    r.add("TbUf", {"35", "SP", "SAO PAULO"});
    r.add("TbUf", {"31", "MG", "MINAS GERAIS"});
    r.add("tbUfCep", {"35", "1", "01000", "19999"});
    r.add("tbUfCep", {"31", "1", "30000", "39999"});
    for (const char* c : {"8411600", "8112500", "4711301"}) r.add("tb8Cnae", {c, "ATIVIDADE"});
    for (const char* c : {"2062", "1031", "1015"}) r.add("tb8NATJU", {c, "NATUREZA"});
    for (const char* c : {"10", "20", "30"}) r.add("tb8NACIO", {c, "NACIONALIDADE"});
    for (const char* c : {"01", "05", "07", "09", "10", "11"}) r.add("tb8INSTR", {c, "GRAU"});
    for (const char* c : {"1", "2"}) r.add("tb8TPADM", {c, "TIPO"});
    for (const char* c : {"1", "2", "9"}) r.add("Tb8raca", {c, "RACA"});
    r.add("tb8cbo", {"212405", "ANALISTA DE SISTEMAS", "0", "1"});  // needs higher education
    r.add("tb8cbo", {"782510", "MOTORISTA", "true", "false"});      // refused to illiterates
    r.add("tb8cbo", {"411005", "AUXILIAR DE ESCRITORIO", "0", "0"});
    for (const char* c : {"10", "15", "20", "25", "30", "31", "35", "40", "50", "55", "60", "65", "70", "75", "80",
                          "90", "95", "96", "97"}) {
      r.add("tb8vinc", {c, "VINCULO"});
    }
    for (const char* c : {"10", "11", "20", "30", "31", "60", "70", "71", "72", "80"}) {
      r.add("tb8DESL", {c, "CAUSA"});
    }
    for (const char* c : {"1", "2", "3"}) r.add("tb8TPSAL", {c, "TIPO"});
    for (const char* c : {"1", "2", "3", "4", "5", "6"}) r.add("tbDefi", {c, "DEFICIENCIA"});
    r.add("tbEmpreg", {"11222333000181"});
    r.add("tbTrab", {"11222333000181"});
    r.add("PISINDEV", {"12000000004", "JOAO DA SILVA"});
    r.add("PISINDEV", {"20123456783", "MARIA"});
    return r;
  }();
  return ref;
}

// Runs a critic by name with the test reference set; a refused argument list fails the test
// through the empty code it returns.
inline QString critica(const QString& nome, const QStringList& argumentos) {
  const validation::CriticaInfo* c = consistency::encontraCritica(nome);
  if (!c) return QStringLiteral("<desconhecida>");
  const auto r = validation::executaCritica(*c, argumentos, referencia());
  return r.erro.isEmpty() ? r.codigo : QStringLiteral("<erro: ") + r.erro + QLatin1Char('>');
}

// A table of critic cases: the critic's name, its arguments and the answer expected.
inline void colunas() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("esperado");
}

inline void caso(const char* linha, const char* nome, const QStringList& args, const char* codigo) {
  QTest::newRow(linha) << QString::fromLatin1(nome) << args << QString::fromLatin1(codigo);
}

// Runs the current row of such a table.
inline void confere() {
  QFETCH(QString, nome);
  QFETCH(QStringList, args);
  QFETCH(QString, esperado);
  QCOMPARE(critica(nome, args), esperado);
}

}  // namespace paveno::testing
