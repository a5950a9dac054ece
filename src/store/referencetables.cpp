// Field lists of the reference tables, generated into referencia.db from data/reference/*.csv
// (one CSV per table, header = these field names in this order).
#include "store/tabledef.h"

namespace paveno::store {
namespace {

constexpr FieldDef kMsg[] = {
    {"NuMensagem", 4},
    {"TpMensagem", 5},  // "CNF", "WAR", "INF", "ERR"
    {"TxMensagem", 200},
};
constexpr const char* kMsgKey[] = {"NuMensagem"};

const TableDef kTb8Msg{"tb8MSG", kMsg, kMsgKey};

const TableDef* const kReferenceTables[] = {&kTb8Msg};

}  // namespace

const TableDef& tb8Msg() { return kTb8Msg; }

std::span<const TableDef* const> referenceTables() { return kReferenceTables; }

const TableDef* findReferenceTable(QAnyStringView name) {
  for (const TableDef* t : kReferenceTables) {
    if (QAnyStringView::compare(name, QLatin1StringView(t->name), Qt::CaseInsensitive) == 0) return t;
  }
  return nullptr;
}

}  // namespace paveno::store
