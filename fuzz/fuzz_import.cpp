// libFuzzer target of the import of a declaration file: the file analysed into the staging
// tables as the import wizard does, then every establishment it loaded imported into an empty
// declaration, twice. Any file must end in rows that fit the declaration tables, the second
// import adding no link, or in a refusal of the file, without a crash, a storage error or a hang.
//
// The first byte's lowest bit chooses a file of the previous year (its layout and its rules); its
// second bit declares each chosen establishment beforehand under another linked CEI, so that the
// import must give the file's one a generated prefix; the rest is the file.
#include "analysis/analiseestrutura.h"
#include "fuzzsupport.h"
#include "import/importacao.h"
#include "store/database.h"
#include "store/establishments.h"
#include "store/record.h"
#include "store/referencedata.h"

using namespace paveno;
using fuzz::exigir;

namespace {

const QString kConexao = QStringLiteral("FUZZ");

QSqlDatabase& banco() {
  static QSqlDatabase db = [] {
    QSqlDatabase d = store::openDatabase(fuzz::pastaTemporaria() + QStringLiteral("/paveno.db"), kConexao, false);
    store::createDeclarationTables(d);
    return d;
  }();
  return db;
}

const store::MemoryReference& referencia() {
  static store::MemoryReference vazia;
  return vazia;
}

int contar(const store::TableDef& t) {
  QSqlQuery q(banco());
  exigir(q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + store::quoted(QLatin1StringView(t.name))) && q.next(),
         "contagem");
  return q.value(0).toInt();
}

}  // namespace

PAVENO_FUZZ_APLICACAO

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool anterior = data[0] & 1;
  const QString arquivo =
      fuzz::gravarArquivo(QStringLiteral("Vetu_importado.dec"),
                          QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  for (const store::TableDef* t : {&store::bd8Resp(), &store::bd8Emp(), &store::bd8Vinc()}) {
    store::run(banco(), QStringLiteral("DELETE FROM ") + store::quoted(QLatin1StringView(t->name)));
  }

  analysis::TAnaliseEstrutura analise(banco(), referencia(), fuzz::ui());
  analise.setVersaoLayout(anterior ? declfile::LayoutVersion::PreviousYear : declfile::LayoutVersion::Current);
  const analysis::Analise a = analise.Analisar(arquivo, QStringLiteral("2008"), true, fuzz::pastaTemporaria());
  exigir(!a.copiaFalhou && a.resultado != analysis::kInterrompida, "análise sem interrupção");
  if (a.resultado == analysis::kFalhaEstrutura) return 0;
  if (!anterior && importacao::arquivoAntecipacao(banco())) return 0;

  importacao::PedidoImportacao pedido;
  pedido.anoArquivo = anterior ? QStringLiteral("2007") : QStringLiteral("2008");
  pedido.anoBase = QStringLiteral("2008");
  pedido.anoAnterior = anterior;
  for (const importacao::EntradaLista& e : importacao::listarEstabelecimentos(banco(), pedido.anoArquivo)) {
    if (importacao::prefixoImportavel(e.prefixo)) pedido.escolhidos.push_back({e.inscricao, e.prefixo});
  }
  if (pedido.escolhidos.empty()) return 0;
  const bool outroCei = data[0] & 2;
  if (outroCei) {
    for (const auto& e : pedido.escolhidos) {
      store::Record emp(store::bd8Emp());
      emp.set(store::emp::AnBase, pedido.anoBase);
      emp.set(store::emp::CoCgcCeiEstabelecimento, e.inscricao);
      emp.set(store::emp::NuPrefixoEstabelecimento, e.prefixo);
      emp.set(store::emp::CoCgcVinculado, QStringLiteral("99999999999999"));
      if (!store::findEstablishment(banco(), {pedido.anoBase, e.inscricao, e.prefixo})) {
        store::insertRecord(banco(), emp);
      }
    }
  }

  try {
    const importacao::ResultadoImportacao r = importacao::importar(banco(), fuzz::ui(), pedido);
    exigir(!r.interrompida, "importação sem interrupção");
    exigir(r.importados <= a.vinculos, "não importa mais vínculos que os do arquivo");
    fuzz::conferirLarguras(banco(), store::bd8Emp());
    const int vinculos = fuzz::conferirLarguras(banco(), store::bd8Vinc());
    exigir(vinculos == r.importados, "vínculos importados contados", QString::number(vinculos));
    fuzz::conferirLarguras(banco(), store::te8Imp());
    // (Under another linked CEI a second import takes the next generated prefix, as meant.)
    if (outroCei) return 0;

    // The import gave the file's staging rows back with its commit: a second import reads the
    // file again, as a second run does.
    exigir(analise.Analisar(arquivo, QStringLiteral("2008"), true, fuzz::pastaTemporaria()).resultado == a.resultado,
           "a mesma análise outra vez");
    const importacao::ResultadoImportacao r2 = importacao::importar(banco(), fuzz::ui(), pedido);
    exigir(r2.importados == 0 && contar(store::bd8Vinc()) == vinculos, "segunda importação não repete vínculos");
    fuzz::conferirLarguras(banco(), store::bd8Emp());
  } catch (const store::StorageError& e) {
    fuzz::quebra("erro de armazenamento na importação", QString::fromUtf8(e.what()));
  }
  return 0;
}
