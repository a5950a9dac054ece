// The import: establishments and links of a declaration file loaded into the staging tables
// (Te8Emp, Te8Vinc) copied into the declaration tables (BD8Emp, BD8Vinc), with what happened to
// each establishment counted in te8imp. A file of the previous year brings only the links still
// active at its end, with its amounts cleared; a link already declared is never overwritten.
#pragma once

#include "analysis/stagingload.h"
#include "base/cancel.h"
#include "base/interaction.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace paveno::store {
class BulkInsert;
}

namespace paveno::importacao {

// Codes written in te8imp.Coimp (message codes of the catalogue).
inline const QString kJaDeclaradoNegativo = QStringLiteral("1501");  // declared; the file's has no employees
inline const QString kSubstituiuNegativo = QStringLiteral("1502");   // the declared one had none: replaced
inline const QString kDesligadoEmNegativo = QStringLiteral("1504");  // an ended link of that case
inline const QString kNovoPrefixo = QStringLiteral("1505");          // other linked CEI: imported under a new prefix
inline const QString kNenhumSelecionado = QStringLiteral("1301");    // nothing ticked

// The wizard's two modes, as the main window names them: "Anterior - Ano 2007" and
// "Atual - Ano 2008".
QString textoModo(bool anoAnterior);
// The file year a mode text names (characters 16 to 19 after "Anterior", else 13 to 16).
QString anoDoModo(const QString& modo);

// One establishment of the loaded file as the choice list shows it.
struct EntradaLista {
  QString inscricao;  // stored, 14 characters
  QString prefixo;
  QString razao;
  QString tipo;
  QString vinculos;
  // Formatted inscription padded to 18, the prefix at columns 21-22, the name and the count.
  QString texto() const;
};

// The establishments of the staging table of a year, in table order.
std::vector<EntradaLista> listarEstabelecimentos(const QSqlDatabase& db, const QString& ano);

// A prefix shorter than two characters (blanks aside) cannot be imported: it would not find its
// place among the declaration's keys.
bool prefixoImportavel(const QString& prefixo);

// The candidate after `prefixo` in the series of generated prefixes: the second character runs
// 0-9 then A-Z; after Z it returns to 0 and the first advances the same way (after Z comes 0).
QString proximoPrefixo(const QString& prefixo);

struct Escolha {
  QString inscricao;
  QString prefixo;
};

// The links of a choice made before the file is read (the command line imports every
// establishment, or those named), written straight into BD8Vinc as the file loads, for the
// establishments whose links the import would copy unchanged: a current-year file, an
// establishment chosen and not refused that the declaration holds neither as an establishment
// nor by links. Their links are then written once instead of into the staging table, read back
// and written again. A link that repeats an earlier one of its establishment is counted as
// duplicated and left out, as the copy leaves it. From the first establishment the import will
// take the other way (already declared), the rest of the file loads into the staging table as
// usual, so the declaration gets the links in the file's order whichever way they came;
// importar() takes both. Only on the seat's own file: on the office server the declaration is
// shared, and the staging copy stays.
class CargaDireta : public analysis::LinkDiversion {
 public:
  using Escolhido = std::function<bool(const QString& inscricao, const QString& prefixo)>;
  CargaDireta(const QSqlDatabase& db, const QString& anoBase, Escolhido escolhido);
  ~CargaDireta() override;

  bool divert(const QVariantList& estabelecimento) override;
  void takeLink(const QVariantList& vinculo) override;

  struct Contagem {
    qint64 importados = 0;
    qint64 duplicados = 0;
  };
  // What was taken of an establishment, by its key in the file; nullptr when its links went to
  // the staging table.
  const Contagem* contagem(const QString& inscricao, const QString& prefixo) const;
  qint64 estabelecimentos() const { return contagens_.size(); }
  qint64 vinculos() const { return vinculos_; }  // every link taken, duplicated ones too

 private:
  QSqlDatabase db_;
  QString anoBase_;
  Escolhido escolhido_;
  bool local_;
  std::unique_ptr<store::BulkInsert> insere_;
  QHash<QString, Contagem> contagens_;
  Contagem* atual_ = nullptr;
  QSet<QString> chaves_;  // the current establishment's link keys so far
  bool fechada_ = false;  // an establishment went to the staging table: the rest follow it
  qint64 vinculos_ = 0;
};

struct PedidoImportacao {
  QString anoArquivo;  // the year of the loaded establishments (F)
  QString anoBase;     // the year they are imported into (B)
  // A file of the previous year: only active links, amounts already cleared by the loader,
  // hours reset and the activity code to be reviewed.
  bool anoAnterior = false;
  // A file that anticipates the base year keeps its rows under the base year.
  bool antecipacao = false;
  std::vector<Escolha> escolhidos;
  app::CancelToken* cancelar = nullptr;  // the screen's Cancel button
  // The links the load already put into the declaration, in the caller's transaction, which
  // must then be rolled back when the import is interrupted or fails; null when all are in the
  // staging table.
  const CargaDireta* direta = nullptr;
};

struct ResultadoImportacao {
  bool interrompida = false;  // the person stopped it: nothing was changed
  int estabelecimentos = 0;   // te8imp rows
  int importados = 0;         // links copied in total
};

// Recreates te8imp and imports the chosen establishments. Everything (te8imp included) is one
// transaction: an interruption or a storage failure leaves the declaration as it was, and the
// staging tables as loaded. The same transaction drops the staging tables (their rows are copied
// or no longer wanted), and the room they took goes back to the file system. Progress
// goes per establishment when the file has at most ten links per chosen establishment, else per
// link. Throws store::StorageError on a storage failure (after the rollback).
ResultadoImportacao importar(const QSqlDatabase& db, app::Interaction& ui, const PedidoImportacao& pedido);

// The loaded responsible record says the file anticipates the base year (a current-year file of
// an establishment that closes early); such a file is not imported.
bool arquivoAntecipacao(const QSqlDatabase& db);
QString textoAntecipacao();  // "O arquivo é uma antecipação de 2008. Não poderá ser importado."

// The rows of te8imp in import order, every field as text in definition order.
std::vector<QStringList> linhasImportacao(const QSqlDatabase& db);

// The staging and work tables an analysis or import leaves behind (staging twins, te8imp,
// findings and structure faults); the wizards drop them when they close.
void limparTabelasDeTrabalho(const QSqlDatabase& db);

}  // namespace paveno::importacao
