// Small shared queries over the declaration tables.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace paveno::store {

// True when BD8Emp holds an establishment of the base year or of the year after it (an
// establishment that closes next year is declared under that year).
bool hasDeclaration(const QSqlDatabase& db, int anoBase);

// A yes/no field of the responsible row (the program keeps one row in BD8Resp); false when the
// row does not exist yet.
bool responsibleFlag(const QSqlDatabase& db, const char* field);
// Sets it, creating the responsible row with empty fields when there is none.
void setResponsibleFlag(const QSqlDatabase& db, const char* field, bool value);

}  // namespace paveno::store
