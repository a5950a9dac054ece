// Definition of te8errwa, kept apart from the declaration tables because only the consistency run
// creates it.
#include "consistency/findingstable.h"

#include "store/database.h"
#include "store/schema.h"

namespace paveno::consistency {
namespace {

constexpr store::FieldDef kFields[] = {
    {te8errwa::errwar, 3},         // "err" or "war"
    {te8errwa::inscricao, 14},     // CoCgcCeiEstabelecimento
    {te8errwa::tipoinscricao, 1},  // InInscrEstabelecimento
    {te8errwa::prefixo, 2},        // NuPrefixoEstabelecimento
    {te8errwa::tiporegistro, 1},   // "0" responsible, "1" establishment, "2" employment link
    {te8errwa::retorno, 4},        // the code the critic or rule answered (or "X")
    {te8errwa::razaosocial, 52},   // NoRazaoEstabelecimento
    {te8errwa::copispasep, 11},    // CoPisPasepEmpregado
    {te8errwa::noempregado, 52},   // NoEmpregado
    {te8errwa::DaAdmissao, 8},     // DaAdmissaoEmpregado
    {te8errwa::usoempresa, 12},    // TxUsoEmpregado
    {te8errwa::lbl, 4},            // message code whose text names the field concerned
    {te8errwa::Conteudo, 52},      // the value shown for that field
    {te8errwa::Sequencial, 6},     // running number, zero-filled
};

const store::TableDef kTe8ErrWa{"te8errwa", kFields, {}};

}  // namespace

const store::TableDef& te8ErrWa() { return kTe8ErrWa; }

void dropFindingsTable(const QSqlDatabase& db) {
  store::run(db, QStringLiteral("DROP TABLE IF EXISTS ") + store::quoted(QLatin1StringView(kTe8ErrWa.name)));
}

}  // namespace paveno::consistency
