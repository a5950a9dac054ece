// Batch changes of links: every value bound, one transaction per change, counts from the rows.
#include "declaration/linkbatch.h"

#include "base/format.h"
#include "base/valueformat.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/record.h"
#include "store/schema.h"
#include "store/seathold.h"
#include "store/statement.h"
#include "validation/contract.h"
#include "validation/establishment.h"
#include "validation/identifiers.h"

#include <QSqlQuery>

namespace paveno::declaration {

namespace {

using store::EstablishmentKey;

// The whole key of BD8Vinc: the establishment, then the worker.
const QString kLinkCondition = store::establishmentKeyCondition() +
                               QStringLiteral(
                                   " and CoPisPasepEmpregado = ? and DaAdmissaoEmpregado = ? and NoEmpregado = ? and "
                                   "NuSequencialRegistro = ?");

// Binds the establishment key and the link's own key from parameter `first` on.
void bindLink(store::Statement& s, int first, const EstablishmentKey& key, const BatchLink& link) {
  // Seven parameters in kLinkCondition's order: the three parts of the establishment key, then the
  // four parts of the link's key. The delete binds from 1, and the move binds from 3, after its
  // two set values.
  s.bind(first, key.anBase);
  s.bind(first + 1, key.inscricao);
  s.bind(first + 2, key.prefixo);
  s.bind(first + 3, link.pis);
  s.bind(first + 4, link.admissao);
  s.bind(first + 5, link.nome);
  s.bind(first + 6, link.sequencia);
}

// Compares the code with each entry in turn; an empty list accepts nothing.
bool accepted(const QString& code, std::initializer_list<const char16_t*> codes) {
  for (const char16_t* c : codes) {
    if (code == QStringView(c)) return true;
  }
  return false;
}

// The work of one change, run inside its transaction: answers false when the person stopped it.
using Work = std::function<bool(int& links)>;

// The mark is committed first (a run killed half-way leaves it to be reported); then the work
// runs in one transaction that also recounts and clears the mark. When the work is stopped or
// fails, the transaction rolls back and `undo` takes the mark away again.
BatchResult markedChange(const QSqlDatabase& db, const std::function<void()>& mark, const Work& work,
                         const std::function<void()>& finish, const std::function<void()>& undo) {
  // The mark is written before the Transaction exists, so its write is not part of the change. If
  // mark itself throws, neither work nor undo runs.
  mark();
  BatchResult result;
  bool done = false;
  try {
    store::Transaction tx(db);
    int links = 0;
    // The count is copied into the result only after the commit, so an interrupted run reports 0
    // links even when some rows were touched before the stop.
    if (work(links)) {
      // finish runs inside the transaction, so the recounts and the cleared mark are committed
      // together with the links.
      finish();
      tx.commit();
      done = true;
      result.links = links;
    }
  } catch (...) {
    // The change rolled back; the mark it left would report an interruption that changed nothing.
    try {
      // An undo that also fails is swallowed so that the rethrow below carries the original
      // failure to the caller.
      undo();
    } catch (...) {
    }
    throw;
  }
  // The only way to reach here with done false is work answering false, since exceptions leave
  // through the rethrow above. Undo runs after the transaction's scope has ended.
  if (!done) {
    undo();
    result.outcome = BatchOutcome::Interrupted;
  }
  return result;
}

// A refusal changes no link, so its count is 0.
BatchResult refused(const QString& code) { return {BatchOutcome::Refused, code, 0}; }

}  // namespace

QString BatchLink::line(BatchOrder order) const {
  const QString two = QStringLiteral("  ");
  // For example, with nome "ANA" the name part is "ANA" and 27 blanks, so the PIS always starts in
  // column 33.
  if (order == BatchOrder::ByName) {
    return app::brancosDireita(nome, 30) + two + app::pisForDisplay(pis) + two + app::dateForDisplay(admissao);
  }
  return app::pisForDisplay(pis) + two + app::dateForDisplay(admissao) + two + nome;
}

std::vector<BatchLink> batchLinks(const QSqlDatabase& db, const EstablishmentKey& key, BatchOrder order) {
  // The rest of the key orders the rows of equal names or PIS, so the list is the same each time.
  const QString sql =
      QStringLiteral(
          "select CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro from BD8Vinc "
          "where ") +
      store::establishmentKeyCondition() +
      (order == BatchOrder::ByName
           ? QStringLiteral(" order by NoEmpregado, CoPisPasepEmpregado, DaAdmissaoEmpregado, NuSequencialRegistro")
           : QStringLiteral(" order by CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro"));
  store::Statement s(db, sql);
  // The rows are selected by the establishment key alone, bound in the condition's parameter
  // order.
  s.bindRow(key.values());
  std::vector<BatchLink> links;
  while (s.step()) links.push_back({s.text(0), s.text(1), s.text(2), s.text(3)});
  return links;
}

QString checkBatchInscription(const QString& inscricao, const QString& tipoInscricao, bool withCpf) {
  // For a CPF, the last 11 characters get "000" in front to reach 14 and are judged with width 11.
  // That critic's "0056" counts as a pass.
  if (withCpf && tipoInscricao.trimmed() == u"4") {
    const QString code =
        validation::CriticaInscricaoResponsavel(QString(QStringLiteral("000") + inscricao.right(11)), 11);
    return code == u"0056" ? QStringLiteral("0000") : code;
  }
  // Punctuation is removed and the rest is zero-filled to 14 before the critic. The answers
  // "0050", "0051" and "0052" all let the step go on.
  const QString code = validation::CriticaInscricao(app::zerosEsquerda(app::removePontuacao(inscricao.trimmed()), 14));
  return accepted(code, {u"0050", u"0051", u"0052"}) ? QStringLiteral("0000") : code;
}

QString checkTransferSource(const QSqlDatabase& db, const EstablishmentKey& key) {
  QSqlQuery q =
      store::run(db, QStringLiteral("select CoCgcVinculado from BD8Emp where ") + store::establishmentKeyCondition(),
                 key.values());
  // With no establishment row the CEI is empty and still goes to the critic. Any answer but "0000"
  // becomes the single code "1311".
  const QString cei = q.next() ? q.value(0).toString() : QString();
  return validation::CriticaCeiVinculado(cei) == u"0000" ? QStringLiteral("0000") : QStringLiteral("1311");
}

QString checkHasLinks(const QSqlDatabase& db, const EstablishmentKey& key) {
  return store::countLinks(db, key) > 0 ? QStringLiteral("0000") : QStringLiteral("1302");
}

QString batchCompanyName(const QSqlDatabase& db, const QString& anBase, const QString& inscricao) {
  // Rows whose name is null or only blanks are skipped by the trim/coalesce test. Among the rest,
  // the highest rowid wins; with no such row the name is empty.
  QSqlQuery q = store::run(db,
                           QStringLiteral("select NoRazaoEstabelecimento from BD8Emp where AnBase = ? and "
                                          "CoCgcCeiEstabelecimento = ? and trim(coalesce(NoRazaoEstabelecimento, "
                                          "'')) <> '' order by rowid desc limit 1"),
                           {anBase, inscricao});
  return q.next() ? q.value(0).toString() : QString();
}

QString batchInscriptionType(const QSqlDatabase& db, const EstablishmentKey& key, const QString& criticaAnswer) {
  if (criticaAnswer == u"0051") return QStringLiteral("1");
  if (criticaAnswer == u"0052") return QStringLiteral("3");
  // Any other answer uses the row's stored type; when findEstablishment-like lookup finds no row,
  // value_or gives an empty type.
  return store::typeOfEstablishment(db, key).value_or(QString());
}

QString checkLinkTypeFor(const QString& coVinculo, const QString& tipoInscricao) {
  return validation::CriticaVinculoTipoInscricao(coVinculo, tipoInscricao) == u"0000" ? QStringLiteral("0000")
                                                                                      : QStringLiteral("1307");
}

TransferInscription judgeTransferInscription(const QString& typed) {
  QString digits = typed.trimmed();
  // Only a 12-character entry is widened: "123456789012" becomes "00123456789012". Every other
  // length goes to the critic as typed, after trimming.
  if (digits.size() == 12) digits.prepend(QStringLiteral("00"));
  return {digits, validation::CriticaInscricao(digits)};
}

TransferPrefix judgeTransferPrefix(const QString& typed) {
  const QString prefixo = typed.trimmed();
  // An empty prefix skips CriticaPrefixo and passes at once as "00".
  if (prefixo.isEmpty()) return {QStringLiteral("00"), QStringLiteral("0000")};
  return {prefixo, validation::CriticaPrefixo(prefixo)};
}

void recountEstablishment(const QSqlDatabase& db, const EstablishmentKey& key) { store::recountLinks(db, key); }

BatchResult deleteLinks(const QSqlDatabase& db, const EstablishmentKey& key, const std::vector<BatchLink>& chosen,
                        app::Interaction& ui, const BatchOptions& options) {
  // The holds live until the function returns, so they cover the mark, the work and any undo.
  store::EstablishmentHolds holds(db);
  holds.take(key);
  const auto mark = [&] { store::setInUseMarker(db, key, kMarcaExclusaoMultipla); };
  // Undo and finish both clear the mark with an empty value; they differ only in the recount that
  // finish does first.
  const auto undo = [&] { store::setInUseMarker(db, key, QString()); };
  const auto finish = [&] {
    recountEstablishment(db, key);
    store::setInUseMarker(db, key, QString());
  };
  const Work work = [&](int& links) {
    // The statement is prepared once and rebound for each chosen link.
    store::Statement del(db, QStringLiteral("delete from BD8Vinc where ") + kLinkCondition);
    const qint64 total = qint64(chosen.size());
    ui.progress(0, total);
    qint64 position = 0;
    for (const BatchLink& link : chosen) {
      // The stop is checked before each link, so a Cancel given during the last link no longer
      // interrupts.
      if (app::interruptionRequested(ui, options.cancel)) return false;
      bindLink(del, 1, key, link);
      del.execute();
      // A line whose link is gone (deleted meanwhile) is skipped: the count says what went.
      if (del.changes() > 0) ++links;
      ui.progress(++position, total);
      // position counts every line handled, skipped ones included, while links counts only the
      // rows actually deleted.
      if (options.afterLink) options.afterLink(int(position));
    }
    return true;
  };
  return markedChange(db, mark, work, finish, undo);
}

store::Record transferredEstablishment(const EstablishmentKey& key, const QString& tipo) {
  using namespace store::emp;
  // Every numeric field is filled with zeros at its stored width, for example "000000" for the
  // link count, until finish recounts it. The six Po fields get "000", the three indicators a
  // blank, and InAtividadeAnoBase "1".
  store::Record emp(store::bd8Emp());
  emp.set(AnBase, key.anBase);
  emp.set(CoCgcCeiEstabelecimento, key.inscricao);
  emp.set(NuPrefixoEstabelecimento, key.prefixo);
  emp.set(InInscrEstabelecimento, tipo);
  emp.set(InVetuNegEstabelecimento, QStringLiteral("0"));
  emp.set(CoCgcVinculado, QStringLiteral("00000000000000"));
  emp.set(NuEnderecoEstabelecimento, QStringLiteral("000000"));
  emp.set(CoCepEstabelecimento, QStringLiteral("00000000"));
  emp.set(CoMunicipio, QStringLiteral("0000000"));
  emp.set(CoNaturezaJuridica, QStringLiteral("0000"));
  emp.set(NuProprietEstabelecimento, QStringLiteral("00"));
  emp.set(NuVinculosEstabelecimento, QStringLiteral("000000"));
  emp.set(NuEstrangeirosEstabelec, QStringLiteral("00000"));
  emp.set(NuVinculoPatMaior5, QStringLiteral("000000"));
  emp.set(NuVinculoPatMenor5, QStringLiteral("000000"));
  for (const FieldId f : {PoServicoProprio, PoAdmCozinha, PoRefeicaoConvenio, PoRefeicaoTransportadora, PoCestaAlimento,
                          PoAlimentacaoConvenio}) {
    emp.set(f, QStringLiteral("000"));
  }
  for (const FieldId f : {InPorte, InOptanteSimples, InParticipaPAT}) emp.set(f, QStringLiteral(" "));
  emp.set(InAtividadeAnoBase, QStringLiteral("1"));
  return emp;
}

BatchResult transferLinks(const QSqlDatabase& db, const EstablishmentKey& source, const std::vector<BatchLink>& chosen,
                          const TransferDestination& destination, app::Interaction& ui, const BatchOptions& options) {
  // The destination keeps the source's base year and takes the typed inscription and prefix.
  const EstablishmentKey target{source.anBase, destination.inscricao, destination.prefixo};
  store::EstablishmentHolds holds(db);
  holds.take(source);
  holds.take(target);
  // The existence check comes after both holds are taken and before the mark, so a refusal writes
  // nothing.
  if (store::findEstablishment(db, target)) return refused(QStringLiteral("1308"));
  // The new row carries the mark from its first moment, so a transfer cut short is reported on it.
  const auto mark = [&] {
    store::Record emp = transferredEstablishment(target, destination.tipo);
    emp.set(store::emp::InOpcaoAberta, kMarcaTransferencia);
    // The insert is the mark: it is committed before the links move, and undo removes the whole
    // row.
    store::insertEstablishment(db, emp);
  };
  const auto undo = [&] { store::deleteEstablishmentRow(db, target); };
  const auto finish = [&] {
    recountEstablishment(db, source);
    recountEstablishment(db, target);
    // Only the target carries a mark in a transfer, so only its mark is cleared; the source is
    // recounted but left unmarked.
    store::setInUseMarker(db, target, QString());
  };
  const Work work = [&](int& links) {
    // A moved link is a changed one: a form still showing it elsewhere must not write it back.
    store::Statement move(db, QStringLiteral("update BD8Vinc set CoCgcCeiEstabelecimento = ?, "
                                             "NuPrefixoEstabelecimento = ?, ") +
                                  store::rowVersionRaised() + QStringLiteral(" where ") + kLinkCondition);
    const qint64 total = qint64(chosen.size());
    ui.progress(0, total);
    qint64 position = 0;
    for (const BatchLink& link : chosen) {
      if (app::interruptionRequested(ui, options.cancel)) return false;
      move.bind(1, target.inscricao);
      move.bind(2, target.prefixo);
      // The where clause matches the link under its source key, starting from parameter 3 after
      // the new inscription and prefix.
      bindLink(move, 3, source, link);
      move.execute();
      if (move.changes() > 0) ++links;
      ui.progress(++position, total);
      if (options.afterLink) options.afterLink(int(position));
    }
    return true;
  };
  return markedChange(db, mark, work, finish, undo);
}

BatchResult changeLinkType(const QSqlDatabase& db, const EstablishmentKey& key, const QString& coVinculo,
                           app::Interaction& ui, const BatchOptions& options) {
  // A blank code is refused before any hold is taken.
  if (coVinculo.trimmed().isEmpty()) return refused(QStringLiteral("1306"));
  store::EstablishmentHolds holds(db);
  holds.take(key);
  // The link count is read after the hold, so the refusal "1304" reflects the rows as they stand
  // under the hold.
  if (store::countLinks(db, key) == 0) return refused(QStringLiteral("1304"));
  const auto mark = [&] { store::setInUseMarker(db, key, kMarcaAlteracaoVinculo); };
  const auto undo = [&] { store::setInUseMarker(db, key, QString()); };
  const auto finish = [&] {
    recountEstablishment(db, key);
    store::setInUseMarker(db, key, QString());
  };
  const Work work = [&](int& links) {
    // The type only: the stored description (TxtVinculo) and every other field keep their values.
    store::Statement set(db, QStringLiteral("update BD8Vinc set CoVinculo = ?, ") + store::rowVersionRaised() +
                                 QStringLiteral(" where rowid = ?"));
    // The rowids are read inside the transaction, so the type is set on exactly the links present
    // at that moment. Each update is addressed by rowid, not by the link's key.
    const std::vector<qlonglong> rowids = store::linkRowids(db, key);
    const qint64 total = qint64(rowids.size());
    ui.progress(0, total);
    qint64 position = 0;
    for (const qlonglong rowid : rowids) {
      if (app::interruptionRequested(ui, options.cancel)) return false;
      set.bind(1, coVinculo);
      set.bindInt(2, rowid);
      set.execute();
      // changes() counts rows the update really touched, so a row deleted since the rowids were
      // read is not counted.
      if (set.changes() > 0) ++links;
      ui.progress(++position, total);
      if (options.afterLink) options.afterLink(int(position));
    }
    return true;
  };
  return markedChange(db, mark, work, finish, undo);
}

QString deletedLinksText(int links) {
  // The count is put in front of the fixed text as a plain decimal number.
  return QString::number(links) + QStringLiteral(" Empregado(s) excluído(s) com sucesso.");
}

}  // namespace paveno::declaration
