// Line checks of the reference-list import.
#include "store/refimport.h"

#include "store/database.h"
#include "store/indexes.h"
#include "store/schema.h"
#include "validation/checkdigits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace paveno::store {
namespace {

bool allDigits(QStringView s) {
  for (QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

enum class Rule { Free, Digits, Cnpj, Pis, Boolean };

Rule ruleOf(const FieldDef& f) {
  if (f.kind == FieldKind::Boolean) return Rule::Boolean;
  const QLatin1StringView name(f.name);
  if (name.startsWith(QLatin1StringView("CoCnpj"), Qt::CaseInsensitive)) return Rule::Cnpj;
  if (name.compare(QLatin1StringView("CoPisPasep"), Qt::CaseInsensitive) == 0) return Rule::Pis;
  for (const char* prefix : {"Co", "Me", "In", "Id", "Nu"}) {
    if (name.startsWith(QLatin1StringView(prefix), Qt::CaseInsensitive)) return Rule::Digits;
  }
  return Rule::Free;
}

bool isKey(const TableDef& table, const FieldDef& f) {
  for (const char* k : table.primaryKey) {
    if (qstricmp(k, f.name) == 0) return true;
  }
  return false;
}

}  // namespace

RowCheck referenceRowCheck(const TableDef& table) {
  return [&table](const QStringList& row) -> QString {
    const qsizetype n = qMin(row.size(), qsizetype(table.fields.size()));
    for (qsizetype i = 0; i < n; ++i) {
      const FieldDef& f = table.fields[size_t(i)];
      const QString name = QLatin1StringView(f.name);
      const QString value = row[i];
      if (value.isEmpty()) {
        if (isKey(table, f)) return QStringLiteral("o campo %1 não foi preenchido.").arg(name);
        continue;
      }
      // SQLite and the program's screens end a text at a NUL: "JO\0AO" would be kept whole and
      // shown as "JO". Refused, as the restore refuses it.
      if (value.contains(QChar(0))) return QStringLiteral("o campo %1 contém um caractere nulo.").arg(name);
      switch (ruleOf(f)) {
        case Rule::Free:
          break;
        case Rule::Digits:
          if (!allDigits(value)) return QStringLiteral("o campo %1 deve conter só dígitos.").arg(name);
          break;
        case Rule::Cnpj:
          if (value.size() != 14 || !allDigits(value)) {
            return QStringLiteral("o campo %1 deve ter os 14 dígitos do CNPJ.").arg(name);
          }
          if (!validation::CnpjValido(value)) {
            return QStringLiteral("CNPJ %1 com dígito verificador inválido.").arg(value);
          }
          break;
        case Rule::Pis:
          if (value.size() != 11 || !allDigits(value)) {
            return QStringLiteral("o campo %1 deve ter os 11 dígitos do PIS/PASEP.").arg(name);
          }
          if (!validation::PisValido(value)) {
            return QStringLiteral("PIS/PASEP %1 com dígito verificador inválido.").arg(value);
          }
          break;
        case Rule::Boolean: {
          const QString v = value.trimmed().toLower();
          if (v != QLatin1String("0") && v != QLatin1String("1") && v != QLatin1String("true") &&
              v != QLatin1String("false")) {
            return QStringLiteral("o campo %1 deve ser 0 ou 1.").arg(name);
          }
          break;
        }
      }
    }
    return {};
  };
}

namespace {

// Lists an office may leave empty: the refused PIS numbers, the union entities, and the two
// one-line lists of the employer's own numbers. Every other list is needed by the critics or
// the rules, and an empty one would make them refuse everything (or show no message at all).
bool mayBeEmpty(const TableDef& table) {
  for (const char* name : {"PISINDEV", "tbSindic", "tbEmpreg", "tbTrab"}) {
    if (qstricmp(name, table.name) == 0) return true;
  }
  return false;
}

bool isCatalogue(const TableDef& table) { return qstricmp(table.name, "tb8MSG") == 0; }

QStringList catalogueCodes(const QSqlDatabase& db, const TableDef& table) {
  QStringList codes;
  if (!tableExists(db, QLatin1StringView(table.name))) return codes;
  QSqlQuery q = run(db, QStringLiteral("select ") + quoted(QLatin1StringView(table.fields[0].name)) +
                            QStringLiteral(" from ") + quoted(QLatin1StringView(table.name)));
  while (q.next()) codes << q.value(0).toString().trimmed();
  return codes;
}

}  // namespace

LoadResult importReferenceList(const QSqlDatabase& referenceDb, const TableDef& table, QIODevice* csv) {
  // The message catalogue may grow or change its texts, never lose a code: every code it holds
  // is one the program shows.
  const QStringList codesBefore = isCatalogue(table) ? catalogueCodes(referenceDb, table) : QStringList();
  Transaction tx(referenceDb);
  LoadResult result = replaceFromCsv(referenceDb, table, csv, referenceRowCheck(table));
  if (!result.ok) return result;
  if (result.rows == 0 && !mayBeEmpty(table)) {
    result.ok = false;
    result.error = QStringLiteral(
                       "A lista não tem nenhuma linha: a tabela %1 é necessária ao programa e não pode "
                       "ficar vazia.")
                       .arg(QLatin1StringView(table.name));
    return result;
  }
  if (!codesBefore.isEmpty()) {
    const QStringList after = catalogueCodes(referenceDb, table);
    const QSet<QString> present(after.begin(), after.end());
    QStringList missing;
    for (const QString& code : codesBefore) {
      if (!present.contains(code)) missing << code;
    }
    if (!missing.isEmpty()) {
      constexpr qsizetype kShown = 10;
      const QString shown = missing.mid(0, kShown).join(QStringLiteral(", ")) +
                            (missing.size() > kShown ? QStringLiteral(", ...") : QString());
      result.ok = false;
      result.error =
          QStringLiteral("A lista de mensagens está incompleta: faltam %1 mensagens que o programa usa (%2).")
              .arg(missing.size())
              .arg(shown);
      return result;
    }
  }
  createMissingIndexes(referenceDb, DatabaseFile::Reference);
  tx.commit();
  return result;
}

LoadResult importReferenceFile(const QString& referenceDbPath, const TableDef& table, QIODevice* csv) {
  const QFileInfo info(referenceDbPath);
  if (!info.isFile()) throw DatabaseError(QStringLiteral("Arquivo de dados não encontrado: %1").arg(referenceDbPath));
  const QString copy = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".importando"));
  const auto removeCopy = [&copy] {
    QFile::remove(copy);
    QFile::remove(copy + QStringLiteral("-journal"));
  };
  removeCopy();                               // what a killed import left
  recoverInterruptedChange(referenceDbPath);  // copied half-changed, the copy would be damaged
  {
    QFile source(referenceDbPath);
    if (!source.copy(copy)) {
      throw DatabaseError(
          QStringLiteral("Não foi possível copiar %1 para %2: %3").arg(referenceDbPath, copy, source.errorString()));
    }
  }
  // Writable by us while the import runs; the permissions the file had come back before the
  // copy takes its name, so a list shared by an office's users stays readable by all of them.
  struct stat original {};
  const mode_t permissions =
      ::stat(QFile::encodeName(referenceDbPath).constData(), &original) == 0 ? (original.st_mode & 07777) : 0644;
  ::chmod(QFile::encodeName(copy).constData(), permissions | S_IRUSR | S_IWUSR);
  const QString connection = QStringLiteral("PAVENO_REFIMPORT_COPY");
  LoadResult result;
  try {
    {
      QSqlDatabase db = openForMaintenance(copy, connection);
      result = importReferenceList(db, table, csv);
    }
    closeDatabase(connection);
  } catch (...) {
    closeDatabase(connection);
    removeCopy();
    throw;
  }
  if (!result.ok) {
    removeCopy();
    return result;
  }
  {
    // On the disk before it takes the name, so a crash right after the rename finds it whole.
    QFile done(copy);
    if (!done.open(QIODevice::ReadWrite) || ::fsync(done.handle()) != 0) {
      removeCopy();
      throw DatabaseError(QStringLiteral("Não foi possível gravar %1: %2").arg(copy, done.errorString()));
    }
  }
  if (::chmod(QFile::encodeName(copy).constData(), permissions) != 0) {
    removeCopy();
    throw DatabaseError(QStringLiteral("Não foi possível dar a %1 as permissões de %2.").arg(copy, referenceDbPath));
  }
  if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(referenceDbPath).constData()) != 0) {
    const QString cause = QString::fromLocal8Bit(std::strerror(errno));
    removeCopy();
    throw DatabaseError(QStringLiteral("Não foi possível substituir %1: %2").arg(referenceDbPath, cause));
  }
  return result;
}

}  // namespace paveno::store
