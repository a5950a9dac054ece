// Synthetic but valid declarations for benchmarks: a responsible person, N establishments and
// M links each, with real check digits and values inside the ranges the critics accept. The
// same seed always gives the same declaration.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace paveno::bench {

struct GeneratorOptions {
  int establishments = 10;
  int linksPerEstablishment = 100;
  int anBase = 2008;
  quint32 seed = 2008;
  bool staging = false;  // fill Te8Resp/Te8Emp/Te8Vinc instead of the declaration tables
  // Every faultEvery-th link carries a few faults (a month below the minimum wage, hours without
  // pay, an unknown sex code) so that a consistency run records findings; 0 keeps every link clean.
  int faultEvery = 0;
};

struct GeneratedCounts {
  int establishments = 0;
  qint64 links = 0;
};

// Appends the declaration to the (existing) tables of an open declaration database, in one
// transaction. Throws store::StorageError.
GeneratedCounts generateDeclaration(const QSqlDatabase& db, const GeneratorOptions& options);

// Creates a fresh data folder at dir holding a declaration database with every declaration
// table, and fills it. Returns the path of the database.
QString generateDataFolder(const QString& dir, const GeneratorOptions& options);

// Identifiers with their check digits.
QString cnpjFromBase(const QString& twelveDigits);
QString cpfFromBase(const QString& nineDigits);
QString pisFromBase(const QString& tenDigits);

}  // namespace paveno::bench
