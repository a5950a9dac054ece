// What the archive holds, shared by backup and restore: one entry per declaration table, named
// after the table, and the two column sets a table may have (today's, or that of folders from
// before the description columns).
#pragma once

#include "store/tabledef.h"

#include <QString>

#include <array>
#include <vector>

namespace paveno::backup {

// The tables in the order they are written and restored.
std::array<const store::TableDef*, 3> tabelasDoBackup();
// "BD8Emp.csv" for BD8Emp.
QString nomeDaEntrada(const store::TableDef& table);

// What libzip's error code means, in the person's words, on which file, with libzip's own text
// after it as the technical detail: "arquivo.bkp: não é um arquivo ZIP (libzip: Not a zip archive)".
QString textoErroZip(int zipError, const QString& file);
// A file that could not be made or written: what failed, on which file, and why (a missing folder
// named as such), with the system's text after it.
QString textoFalhaArquivo(const QString& what, const QString& file, const QString& systemDetail);

}  // namespace paveno::backup
