// Structure analysis of a generated declaration file: time and peak memory, so that the
// memory of a file ten times larger can be compared. Also writes the generated file alone
// (--write), for fuzz seeds and manual runs.
//
//   bench_analise [--links N] [--establishments E] [--lf] [--year YYYY] [--write FILE]
#include "analysis/analiseestrutura.h"
#include "app/session.h"
#include "declfile/layout.h"
#include "gen/usage.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "support/declarationbuilder.h"
#include "validation/checkdigits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace paveno;
using bench::cpuSegundos;
using bench::picoMemoriaKb;

namespace {

// Streams the file to disk record by record: the generator itself must not hold a big file.
bool gerar(const QString& caminho, qint64 vinculos, int estabelecimentos, const QByteArray& fim, const QString& ano) {
  // Each record is written and dropped as soon as it is made, so only one record's bytes are ever
  // held, whatever the link count.
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // CNPJs of one root with their check digits, one branch per establishment: a file the import
  // takes as it is, without renaming its establishments first.
  auto inscricao = [](int e) {
    // The root plus the branch number e+1 padded to four digits gives twelve digits, and two check
    // digits follow: for e=0 the branch is "0001". The second digit is computed over the first, so
    // the two calls must stay in this order.
    QString cnpj = QStringLiteral("11222333") + QString::number(e + 1).rightJustified(4, QLatin1Char('0'));
    cnpj += validation::DigitoCnpj(cnpj);
    cnpj += validation::DigitoCnpj(cnpj);
    return cnpj;
  };
  const QString prefixo = QStringLiteral("01");
  qint64 seq = 1;
  // Keeps the last six digits and left-pads to w: n=1000001 gives "000001".
  auto numero = [](qint64 n, int w) {
    // Past 999999 the six-digit sequence wraps, as a writer that does not split files would.
    return QByteArray::number(n % 1000000).rightJustified(w, '0');
  };
  // Every record gets the next sequence number in its first six bytes and then the chosen line
  // ending. The responsible record is therefore "000001".
  auto escrever = [&](QByteArray r) {
    r.replace(0, 6, numero(seq++, 6));
    f.write(r);
    f.write(fim);
  };
  escrever(test::DeclarationBuilder::registro(declfile::RecordType::Responsible, 1, inscricao(0), prefixo, {}, ano));
  qint64 restantes = vinculos;
  for (int e = 0; e < estabelecimentos; ++e) {
    // Splits the links evenly and puts the remainder on the last establishments. For 10 links over
    // 3: 10/3=3, then 7/2=3, then 4/1=4. The parts always add up to the requested total.
    const qint64 destes = restantes / (estabelecimentos - e);
    restantes -= destes;
    // An establishment that got no links is marked "1" in this field, and one with links is marked
    // "0".
    escrever(test::DeclarationBuilder::registro(
        declfile::RecordType::Establishment, 0, inscricao(e), prefixo,
        {{QStringLiteral("InVetuNegEstabelecimento"), destes > 0 ? QStringLiteral("0") : QStringLiteral("1")}}, ano));
    // The link record is built once per establishment and copied for each link, so the generation
    // cost stays in the copy and one 11-byte patch.
    const QByteArray modelo =
        test::DeclarationBuilder::registro(declfile::RecordType::Link, 0, inscricao(e), prefixo, {}, ano);
    for (qint64 v = 0; v < destes; ++v) {
      QByteArray r = modelo;
      // Bytes 23 to 33 get 10000000000+v, an 11-digit value that differs for every link of the
      // establishment.
      r.replace(23, 11, QByteArray::number(10000000000LL + v));
      escrever(r);
    }
  }
  QByteArray trailer = test::DeclarationBuilder::registro(declfile::RecordType::Trailer, 0,
                                                          inscricao(estabelecimentos - 1), prefixo, {}, ano);
  // The trailer carries the establishment count at byte 23 and the link count at byte 29. Both
  // wrap to six digits in the same way as the sequence.
  trailer.replace(23, 6, numero(estabelecimentos, 6));
  trailer.replace(29, 6, numero(vinculos, 6));
  escrever(trailer);
  // Write failures are not checked per record. This one error check at the end covers them all.
  return f.error() == QFileDevice::NoError;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  qint64 vinculos = 100000;
  int estabelecimentos = 1;
  QByteArray fim = "\r\n";
  QString ano = QStringLiteral("2008");
  QString gravarEm;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--links") && i + 1 < args.size()) {
      // A value that is not a number reads as 0, which gives a file with no links.
      vinculos = args[++i].toLongLong();
    } else if (a == QLatin1String("--establishments") && i + 1 < args.size()) {
      // Clamped to at least 1, which also keeps the divisor in gerar from reaching zero.
      estabelecimentos = qMax(1, args[++i].toInt());
    } else if (a == QLatin1String("--lf")) {
      fim = "\n";
    } else if (a == QLatin1String("--year") && i + 1 < args.size()) {
      ano = args[++i];
    } else if (a == QLatin1String("--write") && i + 1 < args.size()) {
      gravarEm = args[++i];
    } else {
      out << "uso: bench_analise [--links N] [--establishments E] [--lf] [--year AAAA] [--write ARQUIVO]\n";
      return 2;
    }
  }
  // With --write, the program only generates the file and returns 0 or 1. Nothing is analysed.
  if (!gravarEm.isEmpty()) return gerar(gravarEm, vinculos, estabelecimentos, fim, ano) ? 0 : 1;

  QTemporaryDir tmp;
  const QString pasta = tmp.filePath(QStringLiteral("dados"));
  QDir().mkpath(pasta);
  QFile::copy(QStringLiteral(PAVENO_BUILD_DIR "/dados/referencia.db"), pasta + QStringLiteral("/referencia.db"));
  {
    // The inner block ends before closeDatabase, so the connection handle is released before the
    // connection itself is closed.
    QSqlDatabase db = store::openDatabase(pasta + QStringLiteral("/paveno.db"), QStringLiteral("BENCH_NEW"), false);
    store::createDeclarationTables(db);
  }
  store::closeDatabase(QStringLiteral("BENCH_NEW"));

  const QString arquivo = tmp.filePath(QStringLiteral("Vetu2008_bench.dec"));
  QElapsedTimer t;
  t.start();
  if (!gerar(arquivo, vinculos, estabelecimentos, fim, ano)) return 1;
  const qint64 geracao = t.elapsed();
  // This baseline already includes the generator's peak, so it can be compared with the peak after
  // analysis.
  const long memoriaAntes = picoMemoriaKb();

  auto session = app::Session::open(pasta);
  const auto ref = store::MemoryReference::load(session->referenceDb());
  app::SilentInteraction ui;
  analysis::TAnaliseEstrutura analise(session->db(), *ref, ui);
  // The timer is restarted here so that only the analysis is timed, not the session or reference
  // loading.
  t.restart();
  const double cpuAntes = cpuSegundos();
  const analysis::Analise r = analise.Analisar(arquivo, QStringLiteral("2008"), false, pasta);
  const qint64 analiseMs = t.elapsed();
  const double cpuAnalise = cpuSegundos() - cpuAntes;

  out << "vinculos no arquivo: " << vinculos << ", estabelecimentos: " << estabelecimentos
      << ", bytes: " << QFileInfo(arquivo).size() << '\n'
      << "geração: " << geracao << " ms\n"
      << "análise: " << analiseMs << " ms (CPU " << qRound(cpuAnalise * 1000) << " ms), resultado " << r.resultado
      << ", carregados " << r.estabelecimentos << " estabelecimentos e " << r.vinculos << " vínculos\n"
      << "pico de memória: " << picoMemoriaKb() / 1024 << " MB (antes da análise " << memoriaAntes / 1024 << " MB)\n";
  // On a structure failure, each recorded message code is printed with the sequence number of its
  // record.
  if (r.resultado == analysis::kFalhaEstrutura) {
    QSqlQuery q = store::run(session->db(), QStringLiteral("select CoMsg, Sequencia from Te8stru"));
    while (q.next()) out << "falha " << q.value(0).toString() << " no registro " << q.value(1).toString() << '\n';
  }
  return 0;
}
