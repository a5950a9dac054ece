// The consistency run: checks the responsible record, the chosen establishments and every one of
// their employment links with the field critics and the rules that span records, and records each
// finding in te8errwa. The verification and recording wizards run it on the declaration tables,
// the file analyser on the staging tables.
#pragma once

#include "base/cancel.h"
#include "base/interaction.h"
#include "validation/referencelookup.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace paveno::consistency {

// Result flags of a run.
inline constexpr int kConsistente = 0;   // nothing found
inline constexpr int kAvisos = 1;        // at least one warning
inline constexpr int kErros = 2;         // at least one error
inline constexpr int kInterrompida = 4;  // the person stopped the run; rows so far stay recorded

// Keys by which a selection names establishments and links.
QString chaveEstabelecimento(QStringView anBase, QStringView inscricao, QStringView prefixo);
// The name tells apart links whose PIS is all zeros, as the rectification wizard does; for any
// other PIS it is left out.
QString chaveVinculo(QStringView pis, QStringView admissao, QStringView nome);

// The establishments a caller chose. Entries correspond one to one, in order, to the
// establishments the run takes (estabelecimentosDaConsistencia); a missing entry is not chosen.
struct Selecao {
  QList<bool> marcados;
  // The list's rectification tag: only establishments and links marked for rectification are
  // checked, though every link still counts as a link of its establishment.
  bool retificacao = false;
  // The rectification marks, by chaveEstabelecimento: the links (chaveVinculo) to rectify. An
  // establishment that is not a key here is not being rectified.
  QHash<QString, QSet<QString>> vinculosRetificados;
};

struct OpcoesConsistencia {
  bool staging = false;              // the staging twins Te8Resp/Te8Emp/Te8Vinc instead of BD8*
  const Selecao* selecao = nullptr;  // none: every establishment taken is checked
  std::optional<int> ano;            // only establishments of this AnBase
  bool criticaResponsavel = false;   // run the responsible rules
  bool analiseArquivo = false;       // R: a file produced elsewhere is being analysed
  // The screen's Cancel button (or another thread) sets it; at its next record the run asks
  // whether to stop, as it does when ui reports Cancel pressed.
  app::CancelToken* cancelar = nullptr;
};

// The establishments a run with these options takes, in the order it visits them (their table
// order), as chaveEstabelecimento; a selection list is built against this order. Selection and
// rectification marks do not narrow it except by the rectification filter.
QStringList estabelecimentosDaConsistencia(const QSqlDatabase& db, const OpcoesConsistencia& opcoes);

// Runs the check on the declaration database of a data folder; reference codes come from ref.
// Progress and the interruption question go through ui. Returns the result flags above.
// Throws store::StorageError when the tables cannot be read or the findings written.
int ExecutarConsistencia(app::Interaction& ui, const QSqlDatabase& db, const validation::ReferenceLookup& ref,
                         const OpcoesConsistencia& opcoes);

}  // namespace paveno::consistency
