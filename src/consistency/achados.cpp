// te8errwa rows, written as the engine's bulk load writes rows: no text is built per row, each
// value is bound as the view it is.
#include "consistency/achados.h"

#include "consistency/findingstable.h"
#include "store/bulkinsert.h"
#include "store/database.h"
#include "store/schema.h"

#include <algorithm>

namespace paveno::consistency {
namespace {

// Columns of te8errwa, 1-based as the insert binds them.
enum Coluna : int {
  kErrWar = 1,
  kInscricao,
  kTipoInscricao,
  kPrefixo,
  kTipoRegistro,
  kRetorno,
  kRazaoSocial,
  kPis,
  kNome,
  kAdmissao,
  kUso,
  kRotulo,
  kConteudo,
  kSequencial,
};

}  // namespace

Achados::Achados(const QSqlDatabase& db) {
  store::createTable(db, te8ErrWa());
  const store::TableDef& tabela = te8ErrWa();
  Q_ASSERT(tabela.fields.size() == size_t(kSequencial));
  insere_ = std::make_unique<store::BulkInsert>(db, QLatin1StringView(tabela.name), tabela.fieldNames());
}

Achados::~Achados() = default;

void Achados::responsavel() {
  tipoRegistro_ = u"0";
  inscricao_.clear();
  tipoInscricao_.clear();
  prefixo_.clear();
  razaoSocial_.clear();
  vinculo_ = nullptr;
}

void Achados::estabelecimento(const LinhaEmp& est) {
  responsavel();
  tipoRegistro_ = u"1";
  inscricao_ = est[emp::CoCgcCeiEstabelecimento];
  tipoInscricao_ = est[emp::InInscrEstabelecimento];
  prefixo_ = est[emp::NuPrefixoEstabelecimento];
  razaoSocial_ = est[emp::NoRazaoEstabelecimento];
}

void Achados::vinculo(const LinhaVinc& vin) {
  tipoRegistro_ = u"2";
  vinculo_ = &vin;
}

void Achados::grava(Gravidade gravidade, QStringView codigo, std::initializer_list<Campo> campos) {
  if (campos.size() == 0) return;
  store::BulkInsert& insere = *insere_;
  // What every row of the finding shares; an absent value (the responsible record's
  // establishment, a record that is no link) is stored as NULL.
  const auto texto = [&insere](int coluna, const QString& valor) {
    if (valor.isNull()) {
      insere.bindNull(coluna);
    } else {
      insere.bind(coluna, valor);
    }
  };
  insere.bind(kErrWar, gravidade == Gravidade::Erro ? QStringView(u"err") : QStringView(u"war"));
  texto(kInscricao, inscricao_);
  texto(kTipoInscricao, tipoInscricao_);
  texto(kPrefixo, prefixo_);
  insere.bind(kTipoRegistro, tipoRegistro_);
  insere.bind(kRetorno, codigo);
  texto(kRazaoSocial, razaoSocial_);
  if (const LinhaVinc* v = vinculo_) {
    insere.bind(kPis, (*v)[vinc::CoPisPasepEmpregado]);
    insere.bind(kNome, (*v)[vinc::NoEmpregado]);
    insere.bind(kAdmissao, (*v)[vinc::DaAdmissaoEmpregado]);
    insere.bind(kUso, (*v)[vinc::TxUsoEmpregado]);
  } else {
    for (const int coluna : {kPis, kNome, kAdmissao, kUso}) insere.bindNull(coluna);
  }
  for (const Campo& campo : campos) {
    ++sequencial_;
    insere.bind(kRotulo, campo.rotulo);
    insere.bind(kConteudo, campo.valor);
    // The running number, zero-filled to six digits (a longer one keeps all its digits).
    char16_t numero[24];
    qsizetype n = 0;
    for (qint64 resto = sequencial_; resto > 0 || n < 6; resto /= 10) numero[n++] = char16_t(u'0' + resto % 10);
    std::reverse(numero, numero + n);
    insere.bind(kSequencial, QStringView(numero, n));
    insere.add();
  }
  (gravidade == Gravidade::Erro ? erro_ : aviso_) = true;
}

void Achados::termina() { insere_->flush(); }

}  // namespace paveno::consistency
