// libFuzzer target of the record checking: any byte sequence must end in a load or in fault
// rows, within the widths of the tables, without a crash or a hang. Each input runs through
// both base years' variants of the descriptors, into an in-memory stand-in of the staging tables
// and into the real SQLite loader on an in-memory database. Besides the program's own layout
// versions, the tests' two are registered: a file whose mark names one is read with a slot more
// or a slot less than the loader's map knows.
#include "analysis/faulttable.h"
#include "analysis/recordcheck.h"
#include "analysis/stagingload.h"
#include "base/interaction.h"
#include "store/database.h"
#include "store/referencedata.h"
#include "store/schema.h"
#include "store/tabledef.h"
#include "support/testlayouts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>

#include <cstdio>
#include <cstdlib>

using namespace paveno;

namespace {

[[noreturn]] void quebra(const char* o_que) {
  std::fprintf(stderr, "invariante violada: %s\n", o_que);
  std::abort();
}

void exigir(bool condicao, const char* o_que) {
  if (!condicao) quebra(o_que);
}

void larguras(const store::TableDef& t, const QVariantList& linha) {
  exigir(linha.size() == qsizetype(t.fields.size()), "linha com o número de campos da tabela");
  exigir(store::firstOverWidth(t, linha) < 0, "valor mais largo que o campo");
}

// Keeps only what the checks need: counts and the establishments' keys.
class DestinoMemoria : public analysis::LoadTarget {
 public:
  int responsaveis = 0;
  int estabelecimentos = 0;
  int vinculos = 0;
  QHash<QString, analysis::LoadedEstablishment> chaves;

  void storeResponsible(const QVariantList& l) override {
    larguras(store::te8Resp(), l);
    ++responsaveis;
  }
  qint64 storeEstablishment(const QVariantList& l) override {
    larguras(store::te8Emp(), l);
    const store::TableDef& t = store::te8Emp();
    const QString chave = l[t.indexOf("AnBase")].toString() + QLatin1Char('|') +
                          l[t.indexOf("CoCgcCeiEstabelecimento")].toString() + QLatin1Char('|') +
                          l[t.indexOf("NuPrefixoEstabelecimento")].toString();
    exigir(!chaves.contains(chave), "estabelecimento repetido carregado");
    chaves.insert(
        chave, {l[t.indexOf("NuSequencialRegistro")].toString(), l[t.indexOf("InVetuNegEstabelecimento")].toString()});
    return ++estabelecimentos;
  }
  void storeCounters(qint64 e, const QString& v, const QString& x) override {
    exigir(e >= 1 && e <= estabelecimentos, "contadores de um estabelecimento carregado");
    exigir(v.size() == 6 && x.size() == 5, "contadores na largura");
  }
  void storeLink(const QVariantList& l) override {
    larguras(store::te8Vinc(), l);
    exigir(estabelecimentos > 0, "vínculo sem estabelecimento carregado");
    ++vinculos;
  }
  void storeSurvey(const QString& r) override { exigir(r.size() == 22, "pesquisa na largura"); }
  std::optional<analysis::LoadedEstablishment> findEstablishment(const QString& a, const QString& i,
                                                                 const QString& p) override {
    const auto it = chaves.constFind(a + QLatin1Char('|') + i + QLatin1Char('|') + p);
    if (it == chaves.constEnd()) return std::nullopt;
    return *it;
  }
};

void conferir(const analysis::ResultadoVerificacao& r, const DestinoMemoria* d) {
  using analysis::Desfecho;
  exigir(r.desfecho != Desfecho::Interrompido, "interrompido sem pedido");
  if (r.desfecho == Desfecho::Falha) {
    exigir(!r.falhas.isEmpty() && r.falhas.size() <= 3, "uma a três linhas de falha");
    for (const analysis::LinhaFalha& l : r.falhas) {
      const int codigo = l.CoMsg.toInt();
      exigir(codigo >= 1900 && codigo <= 1924 && l.CoMsg == r.falhas.first().CoMsg, "código de falha");
      exigir(l.Sequencia.size() == 6, "Sequencia na largura");
      exigir(l.InscricaoPrefixo.isEmpty() || l.InscricaoPrefixo.size() == 16, "InscricaoPrefixo na largura");
      exigir(l.TipoCampo.size() <= 1 && l.PosicaoInicial.size() <= 3 && l.Conteudo.size() <= 20,
             "campos da falha na largura");
    }
  } else if (d) {
    exigir(d->responsaveis == 1, "um responsável");
    exigir(r.estabelecimentos == d->estabelecimentos && r.vinculos == d->vinculos, "contagens");
    exigir(r.estabelecimentos >= 1 || r.vinculos == 0, "vínculos sem estabelecimento");
  }
}

app::SilentInteraction& ui() {
  static app::SilentInteraction instancia;
  return instancia;
}

const store::MemoryReference& referencia() {
  static store::MemoryReference vazia;
  return vazia;
}

QSqlDatabase& banco() {
  static QSqlDatabase db = [] {
    QSqlDatabase d = store::openDatabase(QStringLiteral(":memory:"), QStringLiteral("FUZZ"), false);
    store::createDeclarationTables(d);
    return d;
  }();
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  static const test::RegisteredVersion flag(test::linkFlagVersion());
  static const test::RegisteredVersion slotLess(test::withoutLastLinkSlotVersion());
  exigir(flag.problems().isEmpty() && slotLess.problems().isEmpty(), "versões de leiaute de teste registradas");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const auto versao : {declfile::LayoutVersion::Current, declfile::LayoutVersion::PreviousYear}) {
    analysis::ParametrosVerificacao p;
    p.versao = versao;
    p.anoBase = QStringLiteral("2008");
    p.importacao = versao == declfile::LayoutVersion::PreviousYear;

    DestinoMemoria memoria;
    analysis::VerificadorEstrutura v(referencia(), memoria, ui());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const analysis::ResultadoVerificacao r = v.verificar(buffer, p);
    conferir(r, &memoria);

    // The same input through the loader of the program must reach the same verdict. Creating
    // the tables costs far more than the check itself, so one input in eight takes this road
    // (chosen by its size, so that a run is reproducible).
    if (size % 8 != 0) continue;
    analysis::StagingLoad carga(banco());
    carga.begin();
    analysis::VerificadorEstrutura v2(referencia(), carga, ui());
    QBuffer buffer2;
    buffer2.setData(bytes);
    buffer2.open(QIODevice::ReadOnly);
    const analysis::ResultadoVerificacao r2 = v2.verificar(buffer2, p);
    exigir(r2.desfecho == r.desfecho && r2.falhas == r.falhas, "mesmo veredito nos dois destinos");
    if (r2.desfecho == analysis::Desfecho::Aceito) {
      carga.finish();
    } else {
      carga.discard();
    }
  }
  return 0;
}
