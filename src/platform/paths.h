// Where things live on this machine: the program's folder, the data folder, help, the
// "Transmite" folder and the transmission program.
#pragma once

#include <QString>

namespace paveno::platform {

QString executableDir();
// "dados" beside the executable when that folder can be written; otherwise the per-user data
// location (a system-wide install), seeded from the shipped folder on first use.
QString defaultDataDir();
QString helpDir();
QString transmiteDir();  // the hard-disk medium: "Transmite" beside the executable
// The transmission program of the base year under the user's home folder (the original kept it
// at the root of drive C:). Environments other than production use the "D" build.
QString transmissionProgramPath(int anoBase, bool producao);
// The one-line file the transmission program reads ("Vetunet.ini"), beside its folder in the
// user's home folder (the original kept it at the root of drive C:).
QString transmissionParameterPath();

inline constexpr const char kReferenceDbName[] = "referencia.db";
inline constexpr const char kDeclarationDbName[] = "paveno.db";

}  // namespace paveno::platform
