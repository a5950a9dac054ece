// Changes of many links of one establishment at once: deleting chosen links, moving chosen links
// to a new establishment, and setting one link type on every link. The wizards only gather the
// choices; every rule and every write is here.
//
// Each change marks the establishment it works on as in use (InOpcaoAberta) and commits that
// mark first, so that a run killed half-way is reported the next time the establishment is
// opened; the change itself is then one transaction, so either every chosen link is changed or
// none is. A Cancel confirmed by the person, or a failure, rolls it back and takes the mark away
// again. Every establishment touched gets its link and foreigner counts recounted from its rows.
#pragma once

#include "base/cancel.h"
#include "base/interaction.h"
#include "store/establishments.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace paveno::declaration {

// The in-use marks of the three changes.
inline const QString kMarcaExclusaoMultipla = QStringLiteral("4");
inline const QString kMarcaTransferencia = QStringLiteral("3");
inline const QString kMarcaAlteracaoVinculo = QStringLiteral("5");

enum class BatchOrder { ByPis, ByName };

// One link as a list line shows it, with its full key: the line carries at most part of the
// name, so the link is never found again from the line's text.
struct BatchLink {
  QString pis;        // stored, 11 digits
  QString admissao;   // DDMMYYYY
  QString nome;       // the whole name
  QString sequencia;  // NuSequencialRegistro, the last part of the row's key
  // By PIS: the PIS formatted (14), two blanks, the admission date dd/mm/aaaa, two blanks, the
  // name. By name: the name padded or cut to 30, two blanks, the PIS, two blanks, the date.
  // The checked lines the wizards collect are the first 65 characters of this.
  QString line(BatchOrder order) const;
};

// The links of the establishment in the order of the list.
std::vector<BatchLink> batchLinks(const QSqlDatabase& db, const store::EstablishmentKey& key, BatchOrder order);

// The checks of the wizards' establishment step, in their order. Each answers "0000" when the
// step may go on, or the code to show.
//
// The inscription: CriticaInscricao (or, for a CPF, the responsible critic with width 11);
// withCpf accepts a CPF's answer as well (the transfer does).
QString checkBatchInscription(const QString& inscricao, const QString& tipoInscricao, bool withCpf);
// The source of a transfer: its linked CEI must pass its critic ("1311" otherwise).
QString checkTransferSource(const QSqlDatabase& db, const store::EstablishmentKey& key);
// "1302" when the establishment has no link.
QString checkHasLinks(const QSqlDatabase& db, const store::EstablishmentKey& key);

// The company name the link-type wizard shows: the last row of the base year with that
// inscription, in table order, whose name is not empty.
QString batchCompanyName(const QSqlDatabase& db, const QString& anBase, const QString& inscricao);

// The inscription type the link type is judged against: "1" for a CNPJ-only answer ("0051"),
// "3" for a CEI-only one ("0052"), otherwise the establishment row's own type.
QString batchInscriptionType(const QSqlDatabase& db, const store::EstablishmentKey& key, const QString& criticaAnswer);
// "1307" when the link type is not allowed for the inscription type, "0000" otherwise.
QString checkLinkTypeFor(const QString& coVinculo, const QString& tipoInscricao);

// The destination of a transfer as typed: a 12-digit CEI gets its "00"; the critic's answer
// (0050 asks the person for the type; 0051 CNPJ, 0052 CEI; anything else refuses).
struct TransferInscription {
  QString inscricao;  // 14 digits
  QString codigo;
};
TransferInscription judgeTransferInscription(const QString& typed);
// A typed prefix: empty becomes "00"; otherwise CriticaPrefixo's answer.
struct TransferPrefix {
  QString prefixo;
  QString codigo;
};
TransferPrefix judgeTransferPrefix(const QString& typed);

// How a batch change ended. Done: committed; Interrupted: the person stopped it and nothing
// changed; Refused: nothing changed and `codigo` says why.
// Each change holds the establishments it touches for its whole length (store/seathold.h): one
// that another seat holds ends it before anything is written, with store::EstablishmentInUse.
enum class BatchOutcome { Done, Interrupted, Refused };
struct BatchResult {
  BatchOutcome outcome = BatchOutcome::Done;
  QString codigo;  // the refusal's message code
  int links = 0;   // links really deleted, moved or changed
};

// Progress, Cancel and a test seam.
struct BatchOptions {
  app::CancelToken* cancel = nullptr;
  // Runs after each link is changed, inside the transaction, with the number done so far;
  // tests throw from it to show that a failure half-way changes nothing.
  std::function<void(int done)> afterLink;
};

// Deletes the chosen links (a link no longer there is skipped and not counted).
BatchResult deleteLinks(const QSqlDatabase& db, const store::EstablishmentKey& key,
                        const std::vector<BatchLink>& chosen, app::Interaction& ui, const BatchOptions& options = {});

// Moves the chosen links to a new establishment of the same base year, which is created with
// the defaults of a transferred establishment. "1308" when the destination already exists.
struct TransferDestination {
  QString inscricao;  // 14 digits
  QString prefixo;
  QString tipo;  // "1" CNPJ, "3" CEI
};
BatchResult transferLinks(const QSqlDatabase& db, const store::EstablishmentKey& source,
                          const std::vector<BatchLink>& chosen, const TransferDestination& destination,
                          app::Interaction& ui, const BatchOptions& options = {});
// The establishment row the transfer creates, before its link count.
store::Record transferredEstablishment(const store::EstablishmentKey& key, const QString& tipo);

// Sets the link type on every link of the establishment; their stored description (TxtVinculo)
// and every other field keep their values. "1306" with no code, "1304" when the establishment has
// no link.
BatchResult changeLinkType(const QSqlDatabase& db, const store::EstablishmentKey& key, const QString& coVinculo,
                           app::Interaction& ui, const BatchOptions& options = {});

// Recounts NuVinculosEstabelecimento and NuEstrangeirosEstabelec of the row from its links.
void recountEstablishment(const QSqlDatabase& db, const store::EstablishmentKey& key);

// The texts of the outcomes that are no catalogue message.
QString deletedLinksText(int links);  // "3 Empregado(s) excluído(s) com sucesso."

}  // namespace paveno::declaration
