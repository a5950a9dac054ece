// Establishment rows of BD8Emp and what hangs on them: link counts, the in-use marker, the
// list of a base year with its filters, the existence questions of a new declaration. The deletion
// of a declaration, which asks the person, is declaration::deleteDeclaration.
#pragma once

#include "store/record.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace paveno::store {

struct EstablishmentKey {
  QString anBase;
  QString inscricao;  // stored, 14 characters
  QString prefixo;
  QVariantList values() const { return {anBase, inscricao, prefixo}; }
  static EstablishmentKey of(const Record& emp);
  bool operator==(const EstablishmentKey&) const = default;
};

// The condition that selects the rows of one establishment: each key field of BD8Emp's definition,
// in its order, equal to a parameter ("AnBase = ? and CoCgcCeiEstabelecimento = ? and
// NuPrefixoEstabelecimento = ?"); bind EstablishmentKey::values() to it. The links and the staging
// twins carry the same fields under the same names. With first, the parameters are numbered
// from it (?first, ?first+1, ...), for a statement that names its parameters by number.
const QString& establishmentKeyCondition();
QString establishmentKeyCondition(int first);

std::optional<Record> findEstablishment(const QSqlDatabase& db, const EstablishmentKey& key);
// True when BD8Emp holds any row at all, of any year.
bool anyEstablishment(const QSqlDatabase& db);
// True when the base year has a row with an empty inscription.
bool hasEmptyInscription(const QSqlDatabase& db, const QString& anBase);

// Links of the establishment, and those whose nationality is not Brazilian ("10").
int countLinks(const QSqlDatabase& db, const EstablishmentKey& key);
int countForeignLinks(const QSqlDatabase& db, const EstablishmentKey& key);

// Takes the establishment's row for the caller's transaction: on the office server, every other
// seat's change of the row (and so of its counters) waits until that transaction ends. A
// transaction that changes the establishment's links takes it before it counts them, so that the
// counts it writes are still true when it commits. True when the row exists. On the local file
// the connection is the folder's only writer, and nothing waits.
bool lockEstablishmentRow(const QSqlDatabase& db, const EstablishmentKey& key);

// The establishment's links and foreigners counted under its row lock (lockEstablishmentRow),
// in the caller's transaction, and written into its row (NuVinculosEstabelecimento,
// NuEstrangeirosEstabelec). Counters are the program's own bookkeeping: the row version stays.
struct LinkTotals {
  int links = 0;
  int foreign = 0;
};
LinkTotals recountLinks(const QSqlDatabase& db, const EstablishmentKey& key);
// The same count as the caller's transaction sees it, written nowhere.
LinkTotals linkTotals(const QSqlDatabase& db, const EstablishmentKey& key);

// Writes InOpcaoAberta of the row (nothing when the row does not exist).
void setInUseMarker(const QSqlDatabase& db, const EstablishmentKey& key, const QString& marker);
void setInscriptionType(const QSqlDatabase& db, const EstablishmentKey& key, const QString& tipo);

// Writes the row found by its key (or inserts it); with deleteLinks every BD8Vinc row of the
// establishment goes first, in the same transaction, so a declaration never ends half switched
// to "no employees". A row read earlier (emp carries its version) that another seat changed or
// deleted since is not written, and nothing else is either: Changed.
WriteOutcome saveEstablishment(const QSqlDatabase& db, Record& emp, bool deleteLinks);
void insertEstablishment(const QSqlDatabase& db, const Record& emp);
void deleteEstablishmentRow(const QSqlDatabase& db, const EstablishmentKey& key);

// The inscription type of the row with exactly this key, when there is one.
std::optional<QString> typeOfEstablishment(const QSqlDatabase& db, const EstablishmentKey& key);
// The first row (in key order) of the base year with this inscription, any prefix.
std::optional<Record> firstWithInscription(const QSqlDatabase& db, const QString& anBase, const QString& inscricao);

// The keys of the base year's establishments in key order, the order in which the recording
// list shows them.
std::vector<EstablishmentKey> establishmentKeys(const QSqlDatabase& db, const QString& anBase);

// The establishment list: a base year narrowed by the start of the inscription, the start of
// the name, or the initial letter(s) of the name. Typed texts only ever reach LIKE patterns as
// bound values with their wildcards escaped.
struct EstablishmentFilter {
  QString anBase;
  QString inscricao;  // typed digits
  QString razao;      // typed start of the company name
  QString letra1;     // letter buttons (used when inscription and name are empty)
  QString letra2;
};
struct ListedEstablishment {
  QString anBase;
  QString inscricao;
  QString prefixo;
  QString razao;
  QString tipo;
  QString vinculos;
  QString ceiVinculado;
  EstablishmentKey key() const { return {anBase, inscricao, prefixo}; }
};
std::vector<ListedEstablishment> listEstablishments(const QSqlDatabase& db, const EstablishmentFilter& filter);

// The rowids of the establishment's links, in the order of the link table's key.
std::vector<qlonglong> linkRowids(const QSqlDatabase& db, const EstablishmentKey& key);

}  // namespace paveno::store
