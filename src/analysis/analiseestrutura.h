// TAnaliseEstrutura: checks the structure of a declaration file produced here or by other
// software and, while the structure holds, loads it into the staging tables Te8Resp, Te8Emp
// and Te8Vinc. The first structural fault stops it and is described in Te8stru.
#pragma once

#include "analysis/recordcheck.h"
#include "analysis/stagingload.h"
#include "base/interaction.h"
#include "declfile/layout.h"
#include "validation/referencelookup.h"

#include <QSqlDatabase>
#include <QString>

namespace paveno::analysis {

// Result of an analysis, in this priority: a structural fault, then an interruption, then a
// rectifying file (the analysis succeeded and the header declares a rectification), then
// plain success.
enum ResultadoAnalise : int {
  kSucesso = 0,
  kFalhaEstrutura = 1,
  kInterrompida = 4,
  kRetificadora = 8,
};

struct Analise {
  int resultado = kSucesso;
  int estabelecimentos = 0;  // establishments loaded
  int vinculos = 0;          // links loaded
  // The layout version the file was read in; null when no analysis took place.
  const declfile::FormatVersion* formato = nullptr;
  // The file could not be copied into the data folder: no analysis took place, the staging
  // tables were dropped rather than left with an earlier file, and the result is
  // kInterrompida (the message was already shown).
  bool copiaFalhou = false;
};

class TAnaliseEstrutura {
 public:
  // db: the declaration database of the data folder (the staging tables and Te8stru live
  // there); ref: the reference lists for the description columns; ui: messages, progress
  // (0 to 100) and the Cancel button.
  TAnaliseEstrutura(QSqlDatabase db, const validation::ReferenceLookup& ref, app::Interaction& ui);

  // Set by the caller before Analisar; only the import wizard chooses the previous-year
  // layout, for a file of the previous year.
  void setVersaoLayout(declfile::LayoutVersion versao) { versao_ = versao; }
  declfile::LayoutVersion versaoLayout() const { return versao_; }
  // The screen's Cancel button (or another thread) sets the token; at the next record the
  // analysis asks "Deseja interromper?". Set by the caller before Analisar; may be null.
  void setCancelamento(app::CancelToken* token) { cancelar_ = token; }
  // An import that knows its choice before the file is read takes the chosen links as they load
  // (see LinkDiversion); set by the caller before Analisar, inside its transaction; may be null.
  void setDesvio(LinkDiversion* desvio) { desvio_ = desvio; }

  // Analyses the file. anoBase is the caller's base year ("2008"); importacao zeroes the
  // amounts of links of a file of another year. The file is first copied to
  // nomeCopia() in pastaDados, and the copy is removed at the end.
  // Throws LeituraError when the copy cannot be read, store::StorageError on a storage failure.
  Analise Analisar(const QString& arquivo, const QString& anoBase, bool importacao, const QString& pastaDados);

  static QString nomeCopia() { return QStringLiteral("R01TXZZZ.$$$"); }

 private:
  // Empty when the copy is made; otherwise why it was not, for the message.
  QString copiar(const QString& origem, const QString& destino);

  QSqlDatabase db_;
  const validation::ReferenceLookup& ref_;
  app::Interaction& ui_;
  declfile::LayoutVersion versao_ = declfile::LayoutVersion::Current;
  app::CancelToken* cancelar_ = nullptr;
  LinkDiversion* desvio_ = nullptr;
};

}  // namespace paveno::analysis
