// Data-folder upkeep on SQLite.
#include "app/upkeep.h"

#include "base/sharedvalues.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/establishments.h"
#include "store/office.h"
#include "store/schema.h"
#include "store/seathold.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>

namespace paveno::app {

namespace {

using store::DatabaseFile;

constexpr DatabaseFile D = DatabaseFile::Declaration;
constexpr DatabaseFile R = DatabaseFile::Reference;

constexpr RequiredTable kRequired[] = {
    {"BD8Emp", D},   {"BD8Vinc", D},  {"BD8Resp", D},  {"TB8BASE", R},  {"tb8cbo", R},
    {"tb8Cnae", R},  {"tb8DESL", R},  {"tb8FXCEP", R}, {"tb8INSTR", R}, {"tb8MSG", R},
    {"tb8MUNIC", R}, {"tb8NACIO", R}, {"Tb8raca", R},  {"tb8TPADM", R}, {"tb8TPSAL", R},
    {"TbUf", R},     {"tbUfCep", R},  {"tb8vinc", R},  {"tb8Afast", R}, {"tbEmpreg", R},
    {"tbSindic", R}, {"tbTrab", R},   {"PISINDEV", R}, {"tb8NATJU", R}, {"tbDefi", R},
};

constexpr ReindexStep kReindex[] = {
    {"TB8MSG.PX", 1},    {"TB8VINC.PX", 2},   {"TB8BASE.PX", 3},   {"TB8CNAE.PX", 4},   {"TB8DESL.PX", 5},
    {"TB8INSTR.PX", 6},  {"TB8MUNIC.PX", 7},  {"TB8NACIO.PX", 8},  {"TB8RACA.PX", 9},   {"TB8NATJU.PX", 10},
    {"TB8TPADM.PX", 11}, {"TB8TPSAL.PX", 12}, {"TBUF.PX", 13},     {"TBUF.XG0", 14},    {"TB8CBO.PX", 15},
    {"BD8VINC.PX", 16},  {"BD8EMP.PX", 17},   {"TB8FXCEP.PX", 18}, {"TB8AFAST.PX", 18}, {"tbDefi.PX", 18},
    {"tbEmpreg.PX", 18}, {"tbTrab.PX", 18},   {"tbSindic.PX", 18}, {"PISINDEV.PX", 19},
};

const QString kCheckConnection = QStringLiteral("PAVENO_CHECK");
const QString kUpkeepConnection = QStringLiteral("PAVENO_UPKEEP");
const QString kUpkeepReferenceConnection = QStringLiteral("PAVENO_UPKEEP_REF");

QString databasePath(const QString& dataDir, DatabaseFile file) {
  return QDir(dataDir).filePath(QLatin1String(file == D ? platform::kDeclarationDbName : platform::kReferenceDbName));
}

// Closes a connection when the scope ends, whatever happens in it.
class ConnectionScope {
 public:
  explicit ConnectionScope(QString name) : name_(std::move(name)) {}
  ~ConnectionScope() { store::closeDatabase(name_); }
  ConnectionScope(const ConnectionScope&) = delete;
  ConnectionScope& operator=(const ConnectionScope&) = delete;

 private:
  QString name_;
};

bool isBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CONSTRAINT;
}

QString engineMessage(const store::StorageError& e) {
  return e.stack().isEmpty() ? QString::fromUtf8(e.what()) : e.stack().last().description;
}

// The table file an index file belongs to: "TB8MSG.PX" -> "TB8MSG.DB".
QString tableFileOf(const QString& indexFile) {
  return indexFile.left(indexFile.indexOf(QLatin1Char('.')) + 1) + u"DB";
}

QString damagedText(const QString& indexFile, const QString& detail) {
  return QStringLiteral("O arquivo %1 está danificado: %2").arg(tableFileOf(indexFile), detail);
}

// Every line of the table's integrity check when it is not the single line "ok".
QStringList integrityProblems(const QSqlDatabase& db, const QString& table) {
  QStringList lines;
  QSqlQuery q = store::run(db, QStringLiteral("pragma integrity_check(") + store::quoted(table) + u')');
  while (q.next()) lines << q.value(0).toString();
  if (lines == QStringList{QStringLiteral("ok")}) return {};
  return lines;
}

// A folder joined to the office server keeps its declaration there: the declaration's tables are
// checked on the server when the session opens it (the office schema is prepared and every column
// looked for), and whatever paveno.db the folder still holds is not the declaration.
bool declarationOnServer(const QString& dataDir) {
  try {
    return store::recordedOffice(dataDir).has_value();
  } catch (const store::DatabaseError&) {
    return false;  // an unreadable record is told by dataFolderProblems and by the session
  }
}

const QString kIndicesNoServidor = QStringLiteral(
    "Os índices da declaração ficam no servidor do escritório, que os mantém; não há o que refazer "
    "neste posto.");

const QString kParametroInvalido = QStringLiteral("Parâmetro TabelaIndice deve conter nome da Tabela.indice");

}  // namespace

std::span<const RequiredTable> requiredTables() { return kRequired; }
std::span<const ReindexStep> reindexSteps() { return kReindex; }

QStringList missingRequiredFiles(const QString& dataDir) {
  QStringList missing;
  const bool onServer = declarationOnServer(dataDir);
  for (DatabaseFile file : {D, R}) {
    if (file == D && onServer) continue;
    const QString path = databasePath(dataDir, file);
    QStringList tables;
    for (const RequiredTable& t : kRequired) {
      if (t.database == file) tables << QLatin1StringView(t.name);
    }
    QStringList absent = tables;
    if (QFileInfo::exists(path)) {
      ConnectionScope scope(kCheckConnection);
      try {
        QSqlDatabase db = store::openDatabase(path, kCheckConnection, true);
        absent.clear();
        for (const QString& t : tables) {
          if (!store::tableExists(db, t)) absent << t;
        }
      } catch (const std::exception&) {
        // A file that cannot be read counts as missing: the program cannot run on it.
      }
    }
    missing << absent;
  }
  // Back into check order across the two databases.
  std::stable_sort(missing.begin(), missing.end(), [](const QString& a, const QString& b) {
    auto pos = [](const QString& n) {
      for (size_t i = 0; i < std::size(kRequired); ++i) {
        if (n == QLatin1StringView(kRequired[i].name)) return i;
      }
      return std::size(kRequired);
    };
    return pos(a) < pos(b);
  });
  return missing;
}

QStringList dataFolderProblems(const QString& dataDir, std::initializer_list<DatabaseFile> files) {
  QStringList problems;
  for (DatabaseFile file : files) {
    if (file == D) {
      try {
        if (store::recordedOffice(dataDir)) continue;
      } catch (const store::DatabaseError& e) {
        problems << e.message();
        continue;
      }
    }
    const QString path = databasePath(dataDir, file);
    const QString name = QFileInfo(path).fileName();
    const QFileInfo info(path);
    if (!info.exists()) {
      problems << name + QStringLiteral(": arquivo ausente");
      continue;
    }
    if (!info.isFile() || info.size() == 0) {
      problems << name + (info.isFile() ? QStringLiteral(": arquivo vazio") : QStringLiteral(": não é um arquivo"));
      continue;
    }
    QStringList absent;
    ConnectionScope scope(kCheckConnection);
    try {
      QSqlDatabase db = store::openDatabase(path, kCheckConnection, true);
      for (const RequiredTable& t : kRequired) {
        if (t.database == file && !store::tableExists(db, QLatin1StringView(t.name)))
          absent << QLatin1StringView(t.name);
      }
    } catch (const store::DatabaseError& e) {
      problems << e.message();
      continue;
    } catch (const store::StorageError& e) {
      problems << name + QStringLiteral(": ") + QString::fromUtf8(e.what());
      continue;
    }
    if (!absent.isEmpty())
      problems << name + QStringLiteral(": faltam as tabelas ") + absent.join(QStringLiteral(", "));
  }
  return problems;
}

bool requiredFilesCheck(const QString& dataDir, Interaction& ui) {
  if (!missingRequiredFiles(dataDir).isEmpty()) return false;
  QStringList missingIndexes;
  const bool onServer = declarationOnServer(dataDir);
  for (DatabaseFile file : {D, R}) {
    if (file == D && onServer) continue;
    ConnectionScope scope(kCheckConnection);
    try {
      QSqlDatabase db = store::openDatabase(databasePath(dataDir, file), kCheckConnection, true);
      for (const store::IndexDef& i : store::indexDefs()) {
        if (i.database == file && !store::indexExists(db, i)) missingIndexes << QLatin1StringView(i.file);
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  // Declaration indexes come first in the index list, so this is the list's order.
  for (const QString& file : std::as_const(missingIndexes)) (void)rebuildIndexAt(dataDir, file, ui);

  // The staging and work tables hold nothing that lasts: a folder that lacks one gets it empty
  // rather than failing later in the screen that needs it (on the server, the session does it).
  if (onServer) return true;
  try {
    ConnectionScope scope(kUpkeepConnection);
    QSqlDatabase db = store::openForMaintenance(databasePath(dataDir, D), kUpkeepConnection);
    if (!store::missingDeclarationTables(db).isEmpty()) store::createDeclarationTables(db);
    db = QSqlDatabase();
  } catch (const std::exception&) {
    // Busy or read-only: the screens that need those tables report it themselves.
  }
  return true;
}

bool rebuildIndex(const QSqlDatabase& db, const QString& indexFile, Interaction& ui) {
  const store::IndexDef* index = indexFile.contains(QLatin1Char('.')) ? store::findIndex(indexFile) : nullptr;
  if (!index) {
    ui.show(DialogKind::Warning, kParametroInvalido);
    return false;
  }
  const QString table = QLatin1StringView(index->table);
  // The office server keeps the indexes of the declaration's tables itself (they are made with
  // the tables, and the server checks its own pages): there is nothing for a seat to rebuild.
  if (store::engineOf(db) == store::Engine::Server) {
    ui.show(DialogKind::Information, kIndicesNoServidor);
    return true;
  }

  // Exclusive use of the table: a write transaction, refused while another connection writes.
  try {
    store::run(db, QStringLiteral("BEGIN IMMEDIATE")).finish();
  } catch (const store::StorageError& e) {
    if (isBusy(e.code())) {
      ui.show(DialogKind::Warning,
              QStringLiteral("Nenhum usuário pode estar usando o sistema: \"") + engineMessage(e) + QLatin1Char('"'));
    } else {
      // The index cannot be dropped either without exclusive use.
      ui.show(DialogKind::Warning, QStringLiteral("Nenhum usuário pode estar usando o sistema!"));
    }
    return false;
  }

  auto rollback = [&db] {
    try {
      store::run(db, QStringLiteral("ROLLBACK")).finish();
    } catch (const store::StorageError&) {
      // Nothing was changed that a failed rollback could leave behind.
    }
  };
  try {
    if (!store::tableExists(db, table)) {
      rollback();
      ui.show(DialogKind::Warning, damagedText(indexFile, QStringLiteral("tabela não encontrada.")));
      return false;
    }
    store::buildIndex(db, *index);
    const QStringList problems = integrityProblems(db, table);
    if (!problems.isEmpty()) {
      rollback();
      ui.show(DialogKind::Warning, damagedText(indexFile, problems.first()));
      return false;
    }
    store::run(db, QStringLiteral("COMMIT")).finish();
  } catch (const store::StorageError& e) {
    rollback();
    if (isBusy(e.code())) {
      ui.show(DialogKind::Warning,
              QStringLiteral("Nenhum usuário pode estar usando o sistema: \"") + engineMessage(e) + QLatin1Char('"'));
      return false;
    }
    if (isDamage(e.code())) {
      ui.show(DialogKind::Warning, damagedText(indexFile, engineMessage(e)));
      return false;
    }
    throw;
  }
  return true;
}

bool rebuildIndexAt(const QString& dataDir, const QString& indexFile, Interaction& ui) {
  const store::IndexDef* index = indexFile.contains(QLatin1Char('.')) ? store::findIndex(indexFile) : nullptr;
  if (!index) {
    ui.show(DialogKind::Warning, kParametroInvalido);
    return false;
  }
  if (index->database == D && declarationOnServer(dataDir)) {
    ui.show(DialogKind::Information, kIndicesNoServidor);
    return true;
  }
  ConnectionScope scope(kUpkeepConnection);
  QSqlDatabase db;
  try {
    db = store::openForMaintenance(databasePath(dataDir, index->database), kUpkeepConnection);
  } catch (const store::DatabaseError&) {
    ui.show(DialogKind::Warning, QStringLiteral("Nenhum usuário pode estar usando o sistema"));
    return false;
  }
  const bool ok = rebuildIndex(db, indexFile, ui);
  db = QSqlDatabase();
  return ok;
}

bool reindexAll(const QString& dataDir, Interaction& ui) {
  ConnectionScope declarationScope(kUpkeepConnection);
  ConnectionScope referenceScope(kUpkeepReferenceConnection);
  QSqlDatabase declaration;
  QSqlDatabase reference;
  // On the office server only the seat's reference indexes are its own to rebuild.
  const bool onServer = declarationOnServer(dataDir);
  try {
    if (!onServer) declaration = store::openForMaintenance(databasePath(dataDir, D), kUpkeepConnection);
    reference = store::openForMaintenance(databasePath(dataDir, R), kUpkeepReferenceConnection);
  } catch (const store::DatabaseError&) {
    ui.show(DialogKind::Warning, QStringLiteral("Nenhum usuário pode estar usando o sistema"));
    return false;
  }
  ui.progress(0, kReindexMaximum);
  for (const ReindexStep& step : kReindex) {
    const QString file = QLatin1StringView(step.indexFile);
    const store::IndexDef* index = store::findIndex(file);
    const bool ofDeclaration = index && index->database == D;
    if (!(ofDeclaration && onServer) && !rebuildIndex(ofDeclaration ? declaration : reference, file, ui)) return false;
    ui.progress(std::min(step.position, kReindexMaximum), kReindexMaximum);
  }
  return true;
}

QString reindexFailureText() {
  return QStringLiteral("Arquivos com problemas. Reinstale novamente o sistema PAVENO") + QString::number(kAnoBase) +
         u'.';
}

QString interruptedOperationCode(QStringView marker) {
  if (marker == u"0") return QStringLiteral("0500");
  if (marker == u"1") return QStringLiteral("0501");
  if (marker == u"3") return QStringLiteral("0502");
  if (marker == u"4") return QStringLiteral("0503");
  if (marker == u"5") return QStringLiteral("0504");
  return {};
}

void interruptedOperationCheck(const QSqlDatabase& db, Interaction& ui, const MessageCatalogue& catalogue,
                               const QString& anoBase, const QString& inscricao, const QString& prefixo) {
  const QVariantList key{anoBase, inscricao, prefixo};
  QString marker;
  QString razao;
  QString tipo;
  {
    QSqlQuery q = store::run(db,
                             QStringLiteral("select InOpcaoAberta, NoRazaoEstabelecimento, InInscrEstabelecimento "
                                            "from BD8Emp where ") +
                                 store::establishmentKeyCondition(),
                             key);
    if (!q.next()) return;
    marker = q.value(0).toString().trimmed();
    razao = q.value(1).toString();
    tipo = q.value(2).toString();
  }
  if (marker.isEmpty()) return;
  // A marker whose seat still holds the establishment is work in progress, not work cut short:
  // it is that seat's to clear.
  if (store::establishmentHolder(db, {anoBase, inscricao, prefixo})) return;
  const QString code = interruptedOperationCode(marker);
  if (!code.isEmpty()) showEstablishmentMessage(ui, catalogue, code, inscricao, razao, tipo, prefixo);
  store::run(db, QStringLiteral("update BD8Emp set InOpcaoAberta = ? where ") + store::establishmentKeyCondition(),
             QVariantList{QStringLiteral("")} + key);
}

}  // namespace paveno::app
