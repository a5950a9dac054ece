// The rectification's rules that are no screen: the links an establishment offers, the checks of
// the choice, and the copy of the responsible row and of the chosen establishments and links
// into the staging tables, from which the writer then writes the "R" files. The rectification
// wizard and paveno-cli call the same functions.
#pragma once

#include "store/establishments.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace paveno::declfile {

// A chosen link, by its whole key: PIS, admission date, the complete name and the sequence
// number. Two links without PIS admitted on the same day may share the first 30 characters of
// their names, so the name is never cut. An empty name or sequence number (paveno-cli, where
// the person may leave them out) matches any, and the first link in key order is taken.
struct LinkChoice {
  QString pis;
  QString admissao;  // ddmmyyyy
  QString nome;
  QString sequencial;
  bool operator==(const LinkChoice&) const = default;
};

// A chosen establishment and its chosen links, in the order they were chosen.
struct EstablishmentChoice {
  store::EstablishmentKey key;
  bool declaresLinks = false;  // InVetuNegEstabelecimento = "0"
  QList<LinkChoice> links;
  bool operator==(const EstablishmentChoice&) const = default;
};

// The links of an establishment as the selection lists them (BD8Vinc in key order): the PIS as
// 999.99999.99.9, two blanks, the admission date as dd/mm/yyyy, two blanks, the name.
struct ListedLink {
  LinkChoice key;
  QString line;
};
std::vector<ListedLink> linksForRectification(const QSqlDatabase& db, const store::EstablishmentKey& key);
QString linkLine(const LinkChoice& link);

// The choice as a whole: "1301" when nothing is chosen, "1304" when an establishment that
// declares links has none chosen (refused at, the index of that establishment), else empty.
struct ChoiceVerdict {
  QString codigo;
  int at = -1;
  bool ok() const { return codigo.isEmpty(); }
};
ChoiceVerdict criticaEscolha(const QList<EstablishmentChoice>& chosen);
inline const QString kMsgSemVinculoEscolhido = QStringLiteral("1304");
inline const QString kMsgNaoEncontrado = QStringLiteral("1925");
inline const QString kMsgVinculoRepetido = QStringLiteral("1926");

// Creates Te8Resp, Te8Emp and Te8Vinc anew and empty with the fields and keys of BD8Resp,
// BD8Emp and BD8Vinc. Throws store::StorageError when the database refuses.
void prepareRectificationTables(const QSqlDatabase& db);
inline const QString kErroInicializacao =
    QStringLiteral("Erro na inicialização dos arquivos para gravação de declaração.\rProcesso será interrompido");

struct StagingCopy {
  QString codigo;  // "1925" a chosen row is not in the declaration, "1926" a link chosen twice
  int establishments = 0;
  int links = 0;
  bool ok() const { return codigo.isEmpty(); }
};
// Empties the staging tables, then copies the responsible row (its rectification and generation
// dates left blank, so that the file carries the date given when it is written), each chosen
// establishment and its chosen links, in one transaction: a refusal or any failure leaves the staging tables
// empty and the declaration untouched. afterRow (tests) runs after each row copied and may
// throw, standing for a failure in the middle of the copy; the exception propagates after the
// rollback.
StagingCopy copyForRectification(const QSqlDatabase& db, const QList<EstablishmentChoice>& chosen,
                                 const std::function<void(int rows)>& afterRow = {});

}  // namespace paveno::declfile
