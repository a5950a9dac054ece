// The print wizard's rules that are not widgets: the establishment and employee lists it
// offers, the classification orders, what it refuses, and the queries that read the chosen
// declaration. Values reach SQL only as bound parameters: a name with an apostrophe selects
// its employee like any other.
#pragma once

#include "store/establishments.h"
#include "store/tabledef.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <vector>

namespace paveno::reports {

// The tables printed: the declaration tables, or the staging twins of a loaded file.
struct TabelasDeclaracao {
  const store::TableDef* resp;
  const store::TableDef* emp;
  const store::TableDef* vinc;
  static TabelasDeclaracao declaracao();
  static TabelasDeclaracao arquivoCarregado();
};

enum class TipoRelatorio { Completo, Resumido };

enum class Classificacao { Pis, Nome, UsoEmpresa };
QString textoClassificacao(Classificacao ordem);  // the "Classificacao" parameter
// The classification a "Classificacao" text names; PIS for anything else.
Classificacao classificacaoDeTexto(const QString& texto);

// An entry of the establishment list.
struct EmpresaListada {
  store::EstablishmentKey chave;
  QString tipo;   // InInscrEstabelecimento
  QString razao;  // NoRazaoEstabelecimento
  QString texto;  // as the list shows it
};
// The base year's establishments of the tables, in key order.
std::vector<EmpresaListada> empresasParaImpressao(const QSqlDatabase& db, const TabelasDeclaracao& tabelas,
                                                  const QString& anBase);

// An entry of the employee list; its keys are those of the row, whatever the classification.
struct EmpregadoListado {
  QString pis;       // CoPisPasepEmpregado
  QString admissao;  // DaAdmissaoEmpregado, ddmmaaaa
  QString nome;      // NoEmpregado, trimmed
  QString uso;       // TxUsoEmpregado
};
QString textoEmpregado(const EmpregadoListado& e, Classificacao ordem);

// The list shows at most this many employees well; more are still loaded up to one beyond, and
// the wizard warns (kAvisoMuitosEmpregados).
inline constexpr int kLimiteEmpregadosTela = 8000;
inline const QString kAvisoMuitosEmpregados = QStringLiteral(
    "Pode ocorrer problemas na visualização dos dados na tela,\rdevido a quantidade de empregados cadastrados.");
struct ListaEmpregados {
  std::vector<EmpregadoListado> itens;  // at most kLimiteEmpregadosTela + 1
  bool excedeLimite = false;            // the establishment has more than kLimiteEmpregadosTela
};
ListaEmpregados empregadosParaImpressao(const QSqlDatabase& db, const TabelasDeclaracao& tabelas,
                                        const store::EstablishmentKey& empresa, Classificacao ordem);

// What the person chose.
struct SelecaoImpressao {
  TabelasDeclaracao tabelas = TabelasDeclaracao::declaracao();
  QString anBase;
  std::vector<store::EstablishmentKey> empresas;  // in list order
  bool parcial = false;
  std::vector<EmpregadoListado> empregados;  // partial mode: the checked employees
  Classificacao ordem = Classificacao::Pis;
};

inline const QString kRecusaParcialVarias =
    QStringLiteral("Não pode imprimir mais de um estabelecimento parcial por vez.");
inline const QString kRecusaSemEmpresa = QStringLiteral("É necessário selecionar uma empresa antes de imprimir");
inline const QString kRecusaSemEmpregado = QStringLiteral("É necessário selecionar um empregado antes de imprimir");
// "Parcial" is refused while two or more establishments are checked.
bool parcialPermitido(int empresasMarcadas);
// The message "Visualizar Relatório" refuses the selection with; empty when it may print.
QString recusaVisualizar(const SelecaoImpressao& selecao);

// A statement and its bound values.
struct ConsultaPreparada {
  QString sql;
  QVariantList valores;
};
// The establishment row of the selection (its full key and base year).
ConsultaPreparada qrConsultaEmpresa(const SelecaoImpressao& selecao, const store::EstablishmentKey& empresa);
// The links of one chosen establishment in the classification order, narrowed in partial mode to
// the checked employees (an employee without PIS by admission date and name).
ConsultaPreparada qrConsultaVinculos(const SelecaoImpressao& selecao, const store::EstablishmentKey& empresa);
// The same links on the local file in two steps: their rowids in that order, then the rows of some
// of those rowids (the link's fields, then its rowid; `quantos` rowids bound, a NULL matching
// none). Sorting rowids is a fraction of sorting whole rows, so the first links come without
// every row having been sorted.
ConsultaPreparada qrOrdemVinculos(const SelecaoImpressao& selecao, const store::EstablishmentKey& empresa);
ConsultaPreparada qrVinculosPorRowid(const TabelasDeclaracao& tabelas, int quantos);
// How many links the establishment has in the link table (its full key: base year, inscription
// and prefix).
ConsultaPreparada quContavinc(const TabelasDeclaracao& tabelas, const store::EstablishmentKey& empresa);

}  // namespace paveno::reports
