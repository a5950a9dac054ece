// Where things live on this machine: the program's folder, the data folder, help, the
// "Transmite" folder and the transmission program.
//
// Two layouts are recognised. A program run from its build folder (or unpacked into a folder of
// its own) keeps "dados", "help" and "Transmite" beside the executable. An installed program
// (bin/paveno with share/paveno/ beside bin/) cannot write there: each user gets a folder of
// their own under the per-user data location, seeded on first use from share/paveno/dados, and
// the help is read from share/paveno/help.
#pragma once

#include <QString>

namespace paveno::platform {

// The folders one executable folder leads to. userDir is the per-user folder ("paveno" under
// the generic data location); it is only used when the folder beside the executable is not.
struct Layout {
  QString dataDir;
  QString helpDir;
  QString transmiteDir;
  QString shippedDataDir;  // the folder the per-user one is seeded from; empty when none
  bool beside = false;     // dados beside the executable is the data folder
};
Layout layoutFor(const QString& executableDir, const QString& userDir);
// Copies the shipped databases into the per-user data folder when it has no declaration
// database yet, leaving both writable by their owner.
void seedDataDir(const Layout& layout);

// Where a save dialog opens: the folder the person last saved a report or summary into during
// this run (any screen), the home folder before that. rememberSaveFolder takes the chosen file.
QString saveFolder();
void rememberSaveFolder(const QString& chosenFile);

QString executableDir();
QString userDir();  // "paveno" under the generic per-user data location
// "dados" beside the executable when that folder can be written; otherwise the per-user data
// location, seeded from the shipped folder on first use.
QString defaultDataDir();
QString helpDir();
QString transmiteDir();  // the hard-disk medium: "Transmite" beside the data folder's owner
// The transmission program of the base year under the user's home folder (the original kept it
// at the root of drive C:). Environments other than production use the "D" build.
QString transmissionProgramPath(int anoBase, bool producao);
// The one-line file the transmission program reads ("Vetunet.ini"), beside its folder in the
// user's home folder (the original kept it at the root of drive C:).
QString transmissionParameterPath();

inline constexpr const char kReferenceDbName[] = "referencia.db";
inline constexpr const char kDeclarationDbName[] = "paveno.db";

}  // namespace paveno::platform
