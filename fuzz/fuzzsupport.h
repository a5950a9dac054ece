// What the libFuzzer targets share: the application object, a silent Interaction, an invariant
// that aborts (so that libFuzzer keeps the input) and a scratch folder of the process.
#pragma once

#include "base/interaction.h"
#include "store/schema.h"
#include "store/statement.h"
#include "store/tabledef.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <cstdio>
#include <cstdlib>

namespace paveno::fuzz {

[[noreturn]] inline void quebra(const char* o_que, const QString& detalhe = {}) {
  std::fprintf(stderr, "invariante violada: %s %s\n", o_que, qPrintable(detalhe));
  std::abort();
}

inline void exigir(bool condicao, const char* o_que, const QString& detalhe = {}) {
  if (!condicao) quebra(o_que, detalhe);
}

inline app::SilentInteraction& ui() {
  static app::SilentInteraction instancia;
  return instancia;
}

// A folder of this process, removed at exit; the targets that read files write each input there.
inline const QString& pastaTemporaria() {
  static QTemporaryDir dir;
  static const QString caminho = dir.path();
  return caminho;
}

inline QString gravarArquivo(const QString& nome, QByteArrayView bytes) {
  const QString caminho = pastaTemporaria() + QLatin1Char('/') + nome;
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes.data(), bytes.size()) != bytes.size()) {
    quebra("arquivo de entrada gravado", caminho);
  }
  return caminho;
}

// Every row of the table fits the widths of its definition; returns the number of rows.
// semNulo: no value may hold a NUL either (the lists a person imports, the restored tables):
// SQLite and the screens end a text there, so such a value must have been refused.
inline int conferirLarguras(const QSqlDatabase& db, const store::TableDef& t, bool semNulo = false) {
  QSqlQuery q(db);
  exigir(q.exec(store::selectAllSql(t)), "tabela legível", QLatin1StringView(t.name));
  int linhas = 0;
  while (q.next()) {
    QVariantList linha;
    for (size_t i = 0; i < t.fields.size(); ++i) linha << q.value(int(i));
    const int campo = store::firstOverWidth(t, linha);
    exigir(campo < 0, "valor na largura do campo",
           QLatin1StringView(t.name) + QLatin1Char('.') +
               (campo >= 0 ? QLatin1StringView(t.fields[size_t(campo)].name) : QLatin1StringView()));
    if (semNulo) {
      for (size_t i = 0; i < t.fields.size(); ++i) {
        exigir(!linha[int(i)].toString().contains(QChar(0)), "valor sem caractere nulo",
               QLatin1StringView(t.name) + QLatin1Char('.') + QLatin1StringView(t.fields[i].name));
      }
    }
    ++linhas;
  }
  return linhas;
}

}  // namespace paveno::fuzz

#define PAVENO_FUZZ_APLICACAO                                    \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { \
    static QCoreApplication app(*argc, *argv);                   \
    return 0;                                                    \
  }
