// Definition of te8errwa, kept apart from the declaration tables because only the consistency run
// creates it.
#include "consistency/findingstable.h"

#include "store/database.h"
#include "store/schema.h"

namespace paveno::consistency {
namespace {

constexpr store::FieldDef kFields[] = {
    {"errwar", 3},         // "err" or "war"
    {"inscricao", 14},     // CoCgcCeiEstabelecimento
    {"tipoinscricao", 1},  // InInscrEstabelecimento
    {"prefixo", 2},        // NuPrefixoEstabelecimento
    {"tiporegistro", 1},   // "0" responsible, "1" establishment, "2" employment link
    {"retorno", 4},        // the code the critic or rule answered (or "X")
    {"razaosocial", 52},   // NoRazaoEstabelecimento
    {"copispasep", 11},    // CoPisPasepEmpregado
    {"noempregado", 52},   // NoEmpregado
    {"DaAdmissao", 8},     // DaAdmissaoEmpregado
    {"usoempresa", 12},    // TxUsoEmpregado
    {"lbl", 4},            // message code whose text names the field concerned
    {"Conteudo", 52},      // the value shown for that field
    {"Sequencial", 6},     // running number, zero-filled
};

const store::TableDef kTe8ErrWa{"te8errwa", kFields, {}};

}  // namespace

const store::TableDef& te8ErrWa() { return kTe8ErrWa; }

void dropFindingsTable(const QSqlDatabase& db) {
  store::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + store::quoted(QLatin1StringView(kTe8ErrWa.name)));
}

}  // namespace paveno::consistency
