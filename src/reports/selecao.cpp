/*
 * Builds the print wizard's establishment and employee lists and the prepared statements that read
 * what was chosen. Every link query combines the store's establishment key condition with the same
 * ORDER BY, the classification column and then a tiebreak, so the wizard's employee list, the
 * full-row query and the rowid query all list links in one order. Only quoted table and field
 * names are spliced into the SQL text, and every value is bound. Callers check a selection with
 * recusaVisualizar before they build its queries.
 */
#include "reports/selecao.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "reports/displayrules.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/schema.h"

#include <QSqlQuery>

namespace paveno::reports {
namespace {

QString q(const store::TableDef& t) { return store::quoted(QLatin1StringView(t.name)); }
template <store::TableFamily F>
QString q(store::Field<F> f) {
  return store::quoted(QLatin1StringView(f.name));
}

// Pis, and any value the switch does not name, falls through to the PIS column.
QString ordemVinculos(Classificacao ordem) {
  switch (ordem) {
    case Classificacao::Nome:
      return q(store::vinc::NoEmpregado);
    case Classificacao::UsoEmpresa:
      return q(store::vinc::TxUsoEmpregado);
    case Classificacao::Pis:
      break;
  }
  return q(store::vinc::CoPisPasepEmpregado);
}

// The same worker may have several links: the rest of the key keeps the order stable.
QString desempate() {
  // Starts with ", " to follow the classification column, so for Nome the order is name, PIS,
  // admission, name.
  return QStringLiteral(", %1, %2, %3")
      .arg(q(store::vinc::CoPisPasepEmpregado), q(store::vinc::DaAdmissaoEmpregado), q(store::vinc::NoEmpregado));
}

// Its placeholders are filled from EstablishmentKey::values(), or in vinculos by base year,
// inscription and prefix in that order.
const QString& chaveEmpresaSql() { return store::establishmentKeyCondition(); }

}  // namespace

TabelasDeclaracao TabelasDeclaracao::declaracao() { return {&store::bd8Resp(), &store::bd8Emp(), &store::bd8Vinc()}; }
TabelasDeclaracao TabelasDeclaracao::arquivoCarregado() {
  return {&store::te8Resp(), &store::te8Emp(), &store::te8Vinc()};
}

QString textoClassificacao(Classificacao ordem) {
  switch (ordem) {
    case Classificacao::Nome:
      return QStringLiteral("Nome do empregado");
    case Classificacao::UsoEmpresa:
      return QStringLiteral("Para uso da empresa");
    case Classificacao::Pis:
      break;
  }
  return QStringLiteral("código PIS/PASEP");
}

// The comparison is exact, so a differently cased or empty text yields Pis.
Classificacao classificacaoDeTexto(const QString& texto) {
  if (texto == textoClassificacao(Classificacao::Nome)) return Classificacao::Nome;
  if (texto == textoClassificacao(Classificacao::UsoEmpresa)) return Classificacao::UsoEmpresa;
  return Classificacao::Pis;
}

std::vector<EmpresaListada> empresasParaImpressao(const QSqlDatabase& db, const TabelasDeclaracao& tabelas,
                                                  const QString& anBase) {
  using namespace store::emp;
  // Only the base year filters; inscription then prefix gives the key order the header promises.
  const QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? ORDER BY %1, %2")
                          .arg(q(CoCgcCeiEstabelecimento), q(NuPrefixoEstabelecimento), q(NoRazaoEstabelecimento),
                               q(InInscrEstabelecimento), q(*tabelas.emp), q(AnBase));
  QSqlQuery r = store::run(db, sql, {anBase});
  std::vector<EmpresaListada> lista;
  while (r.next()) {
    EmpresaListada e;
    // The key takes the anBase argument, not a column read back.
    e.chave = {anBase, r.value(0).toString(), r.value(1).toString()};
    e.razao = r.value(2).toString();
    e.tipo = r.value(3).toString();
    // The inscription, formatted for its type and brought to 18 characters, then four blanks, the
    // prefix, four blanks and the company name.
    e.texto = app::brancosDireita(inscricaoPorTipo(e.chave.inscricao, e.tipo), 18) + app::brancos(4) + e.chave.prefixo +
              app::brancos(4) + e.razao;
    lista.push_back(std::move(e));
  }
  return lista;
}

QString textoEmpregado(const EmpregadoListado& e, Classificacao ordem) {
  const QString pis = app::pisForDisplay(e.pis);
  const QString data = app::dateForDisplay(e.admissao);
  const QString nome = app::brancosDireita(e.nome, 30);
  const QString sep = app::brancos(2);
  switch (ordem) {
    case Classificacao::Nome:
      return nome + sep + pis + sep + data + sep + e.uso;
    case Classificacao::UsoEmpresa:
      return app::brancosDireita(e.uso, 13) + sep + pis + sep + data + sep + e.nome;
    case Classificacao::Pis:
      break;
  }
  return pis + sep + data + sep + nome + sep + e.uso;
}

ListaEmpregados empregadosParaImpressao(const QSqlDatabase& db, const TabelasDeclaracao& tabelas,
                                        const store::EstablishmentKey& empresa, Classificacao ordem) {
  using namespace store::vinc;
  // The LIMIT placeholder is the last one, bound after the key values.
  const QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 ORDER BY %7%8 LIMIT ?")
                          .arg(q(CoPisPasepEmpregado), q(NoEmpregado), q(DaAdmissaoEmpregado), q(TxUsoEmpregado),
                               q(*tabelas.vinc), chaveEmpresaSql(), ordemVinculos(ordem), desempate());
  QVariantList valores = empresa.values();
  // Reading one row beyond the limit shows the excess without a count: 8001 rows read means more
  // than 8000 exist, and only then is excedeLimite set.
  valores << kLimiteEmpregadosTela + 1;
  QSqlQuery r = store::run(db, sql, valores);
  ListaEmpregados lista;
  while (r.next()) {
    // Columns 0, 2, 1, 3 map to the struct's order: PIS, admission, trimmed name, use.
    lista.itens.push_back(
        {r.value(0).toString(), r.value(2).toString(), r.value(1).toString().trimmed(), r.value(3).toString()});
  }
  lista.excedeLimite = lista.itens.size() > size_t(kLimiteEmpregadosTela);
  return lista;
}

// Zero or one checked establishment allows partial mode; two or more refuse it.
bool parcialPermitido(int empresasMarcadas) { return empresasMarcadas < 2; }

QString recusaVisualizar(const SelecaoImpressao& selecao) {
  // The checks run in order, so a selection with no establishments always gets kRecusaSemEmpresa,
  // even in partial mode with no employees.
  if (selecao.empresas.empty()) return kRecusaSemEmpresa;
  if (selecao.parcial && selecao.empregados.empty()) return kRecusaSemEmpregado;
  if (selecao.parcial && !parcialPermitido(int(selecao.empresas.size()))) return kRecusaParcialVarias;
  return {};
}

ConsultaPreparada qrConsultaEmpresa(const SelecaoImpressao& selecao, const store::EstablishmentKey& empresa) {
  using namespace store::emp;
  return {store::selectAllSql(*selecao.tabelas.emp) +
              QStringLiteral(" WHERE %1 = ? AND %2 = ? AND %3 = ?")
                  .arg(q(AnBase), q(CoCgcCeiEstabelecimento), q(NuPrefixoEstabelecimento)),
          {selecao.anBase, empresa.inscricao, empresa.prefixo}};
}

namespace {

// The links of the selection from `consulta` ("SELECT ... FROM table"), in the classification order.
ConsultaPreparada vinculos(const QString& consulta, const SelecaoImpressao& selecao,
                           const store::EstablishmentKey& empresa) {
  using namespace store::vinc;
  ConsultaPreparada c;
  // The three key values are bound first; the employee values follow them.
  c.sql = consulta + QStringLiteral(" WHERE ") + chaveEmpresaSql();
  c.valores = {selecao.anBase, empresa.inscricao, empresa.prefixo};
  if (selecao.parcial) {
    // A worker without PIS (all zeros) is told apart by the name as well as the admission date.
    QStringList escolhidos;
    for (const EmpregadoListado& e : selecao.empregados) {
      // For two checked employees, the second with an all-zero PIS, this builds "(pis = ? AND adm
      // = ?) OR (pis = ? AND adm = ? AND trim(name) = ?)", and five values are appended in that
      // order.
      QString termo = QStringLiteral("(%1 = ? AND %2 = ?").arg(q(CoPisPasepEmpregado), q(DaAdmissaoEmpregado));
      c.valores << e.pis << e.admissao;
      if (soZeros(e.pis)) {
        // Trimming both sides matches the trimmed name kept in EmpregadoListado.
        termo += QStringLiteral(" AND trim(%1) = ?").arg(q(NoEmpregado));
        c.valores << e.nome.trimmed();
      }
      escolhidos << termo + QLatin1Char(')');
    }
    c.sql += QStringLiteral(" AND (") +
             (escolhidos.isEmpty() ? QStringLiteral("0") : escolhidos.join(QStringLiteral(" OR "))) + QLatin1Char(')');
  }
  // The same order as the wizard's employee list, so the report follows what was shown.
  c.sql += QStringLiteral(" ORDER BY ") + ordemVinculos(selecao.ordem) + desempate();
  return c;
}

}  // namespace

ConsultaPreparada qrConsultaVinculos(const SelecaoImpressao& selecao, const store::EstablishmentKey& empresa) {
  return vinculos(store::selectAllSql(*selecao.tabelas.vinc), selecao, empresa);
}

ConsultaPreparada qrOrdemVinculos(const SelecaoImpressao& selecao, const store::EstablishmentKey& empresa) {
  // Same WHERE and ORDER BY as qrConsultaVinculos, so the rowids come out in print order.
  return vinculos(QStringLiteral("SELECT rowid FROM ") + q(*selecao.tabelas.vinc), selecao, empresa);
}

ConsultaPreparada qrVinculosPorRowid(const TabelasDeclaracao& tabelas, int quantos) {
  QStringList colunas;
  for (const store::FieldDef& f : tabelas.vinc->fields) colunas << store::quoted(QLatin1StringView(f.name));
  // The bound values are left empty: with quantos = 3 the text ends in "IN (?,?,?)", and the
  // caller binds the three rowids; fields come in TableDef order, with rowid last.
  return {QStringLiteral("SELECT %1, rowid FROM %2 WHERE rowid IN (%3)")
              .arg(colunas.join(QLatin1Char(',')), q(*tabelas.vinc),
                   QStringList(quantos, QStringLiteral("?")).join(QLatin1Char(','))),
          {}};
}

ConsultaPreparada quContavinc(const TabelasDeclaracao& tabelas, const store::EstablishmentKey& empresa) {
  // Uses the same key condition and key values as the employee list, so the count covers the same
  // rows.
  return {QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(q(*tabelas.vinc), chaveEmpresaSql()),
          empresa.values()};
}

}  // namespace paveno::reports
