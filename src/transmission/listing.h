// The declaration files of a unit as the transmission screen lists them: only files whose hash
// still matches their content, each with what its first, second and last records say and whether
// a receipt lies beside it.
#pragma once

#include "base/interaction.h"
#include "platform/medium.h"

#include <QList>
#include <QString>

#include <optional>

namespace paveno::transmission {

inline constexpr int kMaxListed = 1000;

struct ListedDeclaration {
  QString path;                                // full path of the ".dec" file
  bool transmitida = false;                    // its receipt file exists
  bool retificadora = false;                   // column 223 of the first record is "1"
  QString codigoRecibo = QStringLiteral(" ");  // "Nº CREA"
  QString inscricao;                           // of the first establishment, shown as CNPJ or CEI
  QString prefixo;
  QString numeroArquivo;     // characters 26 and 27 of the file name
  QString estabelecimentos;  // counts of the trailer, without leading zeros
  QString vinculos;
  QString razaoSocial;
};

// "Vetu" + base year + "*.dec".
QString declarationPattern(int anoBase);

// "O arquivo "name" possui erro de estrutura." + CR + "Delete o arquivo e gere novamente."
QString structureErrorText(const QString& fileName);

// What the first, second and last records and the receipt say, whatever the hash; nullopt when
// the file cannot be opened.
std::optional<ListedDeclaration> readRecords(const QString& path);

// Reads one declaration file; nullopt when it cannot be read, is too short to hold a hash, or its
// hash does not match its content.
std::optional<ListedDeclaration> readDeclaration(const QString& path);

// The files of the folder matching the pattern (hidden files left out), in name order, at most
// kMaxListed. Each file that readDeclaration refuses is reported as a structure error and left
// out.
QList<ListedDeclaration> listFolder(const QString& folder, int anoBase, app::Interaction& ui);

// What listing a unit ended with, after its own warnings were shown.
struct UnitListing {
  QList<ListedDeclaration> declarations;
  bool unitEmpty = false;  // a removable unit that was not ready or held nothing
};

// A removable unit (A or B) is first waited for, and refused with "Unidade não contém
// declaração." when it is not ready or empty; any unit that lists nothing ends with "Unidade não
// contém declaração do Paveno" + base year + ".".
UnitListing listUnit(platform::Medium& medium, int anoBase, app::Interaction& ui);

}  // namespace paveno::transmission
