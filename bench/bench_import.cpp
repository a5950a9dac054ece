// Import of a generated current-year declaration file into an empty declaration, analysis
// included: CPU time of the analysis alone and of the import that follows, peak memory, and the
// size of the declaration database the import leaves beside the size of the file.
// The file is written by bench_analise --write.
//
// With --vs-floor it measures `paveno-cli import` of such a file into a fresh data folder as a whole
// process, in turn with the load floor (--floor FILE DB: the file read in blocks, each record cut
// into the fields of its layout, Windows-1252 turned into UTF-8 and the fields inserted as text
// rows in one transaction, the links' key indexed after them; no checks, no look-ups), and prints
// each pair's processor times, their medians and the median of the pairs' ratios. PAVENO_CLI names
// another paveno-cli to measure.
//
//   bench_import [--links N] [--establishments E]
//   bench_import --vs-floor [--links N] [--establishments E] [--runs R]
//   bench_import --floor FILE DB
#include "analysis/analiseestrutura.h"
#include "app/session.h"
#include "base/interaction.h"
#include "declfile/layout.h"
#include "gen/usage.h"
#include "import/importacao.h"
#include "store/database.h"
#include "store/indexes.h"
#include "store/referencedata.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace paveno;
using bench::cpuSegundos;
using bench::picoMemoriaKb;

namespace {

// The floor: see the top of the file. Prints the number of records loaded.
int piso(const QString& arquivo, const QString& banco) {
  using declfile::RecordType;
  struct Tipo {
    char marca;
    std::vector<std::pair<int, int>> cortes;  // first column (0-based), width
    sqlite3_stmt* insere = nullptr;
  };
  std::vector<Tipo> tipos;
  for (const RecordType t : {RecordType::Responsible, RecordType::Establishment, RecordType::Link}) {
    const declfile::RecordLayout& layout = declfile::recordLayout(t);
    Tipo tipo{layout.typeChar, {}, nullptr};
    for (const declfile::LayoutField& f : layout.fields) {
      if (f.written()) tipo.cortes.emplace_back(f.position - 1, f.width);
    }
    tipos.push_back(std::move(tipo));
  }
  QFile::remove(banco);
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(banco).constData(), &db) != SQLITE_OK) return 1;
  sqlite3_exec(db, "pragma journal_mode=wal; pragma synchronous=normal", nullptr, nullptr, nullptr);
  for (size_t t = 0; t < tipos.size(); ++t) {
    std::string ddl = "create table r" + std::to_string(t) + " (";
    std::string marcas;
    for (size_t i = 0; i < tipos[t].cortes.size(); ++i) {
      ddl += (i ? ",c" : "c") + std::to_string(i) + " text";
      marcas += i ? ",?" : "?";
    }
    sqlite3_exec(db, (ddl + ")").c_str(), nullptr, nullptr, nullptr);
    const std::string insere = "insert into r" + std::to_string(t) + " values (" + marcas + ")";
    sqlite3_prepare_v2(db, insere.c_str(), -1, &tipos[t].insere, nullptr);
  }
  // The links' key: the establishment and the worker, as the declaration keys them.
  std::string chave;
  const declfile::RecordLayout& vinculo = declfile::recordLayout(RecordType::Link);
  for (const char* k : store::linkKey()) {
    const declfile::LayoutField* f = vinculo.findField(QString::fromLatin1(k));
    if (!f) continue;
    for (size_t i = 0; i < tipos[2].cortes.size(); ++i) {
      if (tipos[2].cortes[i].first == f->position - 1) chave += (chave.empty() ? "c" : ",c") + std::to_string(i);
    }
  }
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  constexpr qint64 kRegistro = declfile::kLineLength;
  std::vector<char> bloco(size_t(kRegistro) * 4096);
  std::string u;
  qint64 registros = 0;
  qint64 lidos = 0;
  while ((lidos = f.read(bloco.data(), qint64(bloco.size()))) > 0) {
    for (qint64 at = 0; at + declfile::kRecordLength <= lidos; at += kRegistro) {
      const char* r = bloco.data() + at;
      const auto tipo = std::find_if(tipos.begin(), tipos.end(), [r](const Tipo& t) { return t.marca == r[22]; });
      if (tipo == tipos.end()) continue;
      for (size_t i = 0; i < tipo->cortes.size(); ++i) {
        u.clear();
        const auto [de, largura] = tipo->cortes[i];
        for (int c = 0; c < largura; ++c) {
          const auto b = static_cast<unsigned char>(r[de + c]);
          if (b < 0x80) {
            u.push_back(char(b));
          } else {
            u.push_back(char(0xC0 | (b >> 6)));
            u.push_back(char(0x80 | (b & 0x3F)));
          }
        }
        sqlite3_bind_text(tipo->insere, int(i + 1), u.data(), int(u.size()), SQLITE_TRANSIENT);
      }
      sqlite3_step(tipo->insere);
      sqlite3_reset(tipo->insere);
      ++registros;
    }
  }
  sqlite3_exec(db, ("create index r2chave on r2 (" + chave + ")").c_str(), nullptr, nullptr, nullptr);
  const int fim = sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  for (Tipo& t : tipos) sqlite3_finalize(t.insere);
  sqlite3_close(db);
  std::printf("%lld registros\n", static_cast<long long>(registros));
  return fim == SQLITE_OK ? 0 : 1;
}

// Runs a command to its end with its output thrown away; its processor time (user + system) in
// seconds, or a negative number when it failed.
double processo(const QStringList& comando) {
  std::vector<QByteArray> partes;
  for (const QString& p : comando) partes.push_back(QFile::encodeName(p));
  std::vector<char*> argv;
  for (QByteArray& p : partes) argv.push_back(p.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int estado = 0;
  rusage uso{};
  if (pid < 0 || ::wait4(pid, &estado, 0, &uso) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return -1;
  return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Puts `de`'s files into `para`, emptied first.
void copiaPasta(const QString& de, const QString& para) {
  QDir(para).removeRecursively();
  QDir().mkpath(para);
  for (const QString& n : QDir(de).entryList(QDir::Files | QDir::Hidden)) {
    QFile::copy(QDir(de).filePath(n), QDir(para).filePath(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QString vinculos = QStringLiteral("100000");
  QString estabelecimentos = QStringLiteral("1");
  bool contraPiso = false;
  int rodadas = 5;
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == QLatin1String("--floor")) return piso(args[2], args[3]);
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--links") && i + 1 < args.size()) {
      vinculos = args[++i];
    } else if (args[i] == QLatin1String("--establishments") && i + 1 < args.size()) {
      estabelecimentos = args[++i];
    } else if (args[i] == QLatin1String("--vs-floor")) {
      contraPiso = true;
    } else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
      rodadas = std::max(1, args[++i].toInt());
    } else {
      out << "uso: bench_import [--links N] [--establishments E]\n"
             "     bench_import --vs-floor [--links N] [--establishments E] [--runs R]\n"
             "     bench_import --floor ARQUIVO BANCO\n";
      return 2;
    }
  }

  QTemporaryDir tmp;
  const QString pasta = tmp.filePath(QStringLiteral("dados"));
  QDir().mkpath(pasta);
  QFile::copy(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"), pasta + QStringLiteral("/referencia.db"));
  {
    QSqlDatabase db = store::openDatabase(pasta + QStringLiteral("/paveno.db"), QStringLiteral("BENCH_NEW"), false);
    store::createDeclarationTables(db);
  }
  store::closeDatabase(QStringLiteral("BENCH_NEW"));
  const QString arquivo = tmp.filePath(QStringLiteral("Vetu2008_bench.dec"));
  if (QProcess::execute(QStringLiteral(PAVENO_BUILD_DIR "/bench/bench_analise"),
                        {QStringLiteral("--links"), vinculos, QStringLiteral("--establishments"), estabelecimentos,
                         QStringLiteral("--write"), arquivo}) != 0) {
    out << "não foi possível gerar o arquivo\n";
    return 1;
  }

  if (contraPiso) {
    // The folder as a first start leaves it, so that no run pays for that; each import gets a
    // copy of it, as the floor gets a new database.
    { auto session = app::Session::open(pasta); }
    const QString cli = qEnvironmentVariableIsSet("PAVENO_CLI") ? qEnvironmentVariable("PAVENO_CLI")
                                                                : QStringLiteral(PAVENO_BUILD_DIR "/paveno-cli");
    const QString rodada = tmp.filePath(QStringLiteral("rodada"));
    const QString banco = tmp.filePath(QStringLiteral("piso.db"));
    std::vector<double> importacoes, pisos, razoes;
    out << "par  importação_s  piso_s  razão\n";
    for (int i = 0; i < rodadas; ++i) {
      copiaPasta(pasta, rodada);
      const double importacao = processo({cli, QStringLiteral("--data"), rodada, QStringLiteral("import"), arquivo});
      const double chao = processo({app.applicationFilePath(), QStringLiteral("--floor"), arquivo, banco});
      if (importacao < 0 || chao <= 0) {
        out << "a importação ou o piso falhou\n";
        return 1;
      }
      importacoes.push_back(importacao);
      pisos.push_back(chao);
      razoes.push_back(importacao / chao);
      out << QStringLiteral("%1  %2  %3  %4\n")
                 .arg(i + 1, 3)
                 .arg(importacao, 12, 'f', 3)
                 .arg(chao, 6, 'f', 3)
                 .arg(importacao / chao, 5, 'f', 2);
      out.flush();
    }
    out << "medianas: importação " << QString::number(mediana(importacoes), 'f', 3) << " s, piso "
        << QString::number(mediana(pisos), 'f', 3) << " s, razão (mediana dos pares) "
        << QString::number(mediana(razoes), 'f', 2) << '\n';
    return 0;
  }

  auto session = app::Session::open(pasta);
  const auto ref = store::MemoryReference::load(session->referenceDb());
  app::SilentInteraction ui;
  const long memoriaAntes = picoMemoriaKb();
  QElapsedTimer t;
  t.start();
  double cpu = cpuSegundos();
  analysis::TAnaliseEstrutura analise(session->db(), *ref, ui);
  const analysis::Analise r = analise.Analisar(arquivo, QStringLiteral("2008"), true, pasta);
  const qint64 analiseMs = t.restart();
  const double cpuAnalise = cpuSegundos() - cpu;
  if (r.resultado != analysis::kSucesso) {
    out << "a análise falhou: " << r.resultado << '\n';
    return 1;
  }

  t.restart();
  cpu = cpuSegundos();
  importacao::PedidoImportacao pedido;
  pedido.anoArquivo = QStringLiteral("2008");
  pedido.anoBase = QStringLiteral("2008");
  for (const auto& e : importacao::listarEstabelecimentos(session->db(), pedido.anoArquivo)) {
    pedido.escolhidos.push_back({e.inscricao, e.prefixo});
  }
  const importacao::ResultadoImportacao res = importacao::importar(session->db(), ui, pedido);
  const qint64 importacaoMs = t.elapsed();
  const double cpuImportacao = cpuSegundos() - cpu;

  // What the import leaves in the folder beside the file it read: the declaration's new rows,
  // not a second copy of them in the staging tables.
  const qint64 pastaDepois = QFileInfo(pasta + QStringLiteral("/paveno.db")).size();
  out << "vínculos no arquivo: " << r.vinculos << ", estabelecimentos: " << r.estabelecimentos << '\n'
      << "análise: " << analiseMs << " ms (CPU " << qRound(cpuAnalise * 1000) << " ms)\n"
      << "importação: " << importacaoMs << " ms (CPU " << qRound(cpuImportacao * 1000) << " ms), " << res.importados
      << " vínculos importados\n"
      << "análise e importação / análise (CPU): " << QString::number((cpuAnalise + cpuImportacao) / cpuAnalise, 'f', 2)
      << '\n'
      << "paveno.db depois da importação: " << pastaDepois / 1024 << " KB (arquivo importado "
      << QFileInfo(arquivo).size() / 1024 << " KB)\n"
      << "pico de memória: " << picoMemoriaKb() / 1024 << " MB (antes da análise " << memoriaAntes / 1024 << " MB)\n";
  return 0;
}
