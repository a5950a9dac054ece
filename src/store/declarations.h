// Small shared queries over the declaration tables.
#pragma once

#include "store/fields.h"

#include <QSqlDatabase>
#include <QString>

namespace paveno::store {

// True when BD8Emp holds an establishment of the base year or of the year after it (an
// establishment that closes next year is declared under that year).
bool hasDeclaration(const QSqlDatabase& db, int anoBase);

// A yes/no field of the responsible row (the program keeps one row in BD8Resp), named by its
// constant (resp::InDicas); false when the row does not exist yet.
bool responsibleFlag(const QSqlDatabase& db, resp::FieldId field);
// Sets it, creating the responsible row with empty fields when there is none.
void setResponsibleFlag(const QSqlDatabase& db, resp::FieldId field, bool value);

}  // namespace paveno::store
