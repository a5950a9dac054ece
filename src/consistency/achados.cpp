// te8errwa rows.
#include "consistency/achados.h"

#include "consistency/findingstable.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/statement.h"

namespace paveno::consistency {

Achados::Achados(const QSqlDatabase& db) {
  store::createTable(db, te8ErrWa());
  insere_ = std::make_unique<store::Statement>(db, store::insertSql(te8ErrWa()));
}

Achados::~Achados() = default;

void Achados::responsavel() {
  tipoRegistro_ = QStringLiteral("0");
  inscricao_.clear();
  tipoInscricao_.clear();
  prefixo_.clear();
  razaoSocial_.clear();
  vinculo_ = nullptr;
}

void Achados::estabelecimento(const LinhaEmp& est) {
  responsavel();
  tipoRegistro_ = QStringLiteral("1");
  inscricao_ = est[emp::CoCgcCeiEstabelecimento];
  tipoInscricao_ = est[emp::InInscrEstabelecimento];
  prefixo_ = est[emp::NuPrefixoEstabelecimento];
  razaoSocial_ = est[emp::NoRazaoEstabelecimento];
}

void Achados::vinculo(const LinhaVinc& vin) {
  tipoRegistro_ = QStringLiteral("2");
  vinculo_ = &vin;
}

void Achados::grava(Gravidade gravidade, QStringView codigo, std::initializer_list<Campo> campos) {
  const QString errwar = gravidade == Gravidade::Erro ? QStringLiteral("err") : QStringLiteral("war");
  const QString retorno = codigo.toString();
  const QString vazio;
  const LinhaVinc* v = vinculo_;
  for (const Campo& campo : campos) {
    ++sequencial_;
    const QString valores[] = {errwar,
                               inscricao_,
                               tipoInscricao_,
                               prefixo_,
                               tipoRegistro_,
                               retorno,
                               razaoSocial_,
                               v ? (*v)[vinc::CoPisPasepEmpregado] : vazio,
                               v ? (*v)[vinc::NoEmpregado] : vazio,
                               v ? (*v)[vinc::DaAdmissaoEmpregado] : vazio,
                               v ? (*v)[vinc::TxUsoEmpregado] : vazio,
                               campo.rotulo.toString(),
                               campo.valor.toString(),
                               QString::number(sequencial_).rightJustified(6, QLatin1Char('0'))};
    for (int i = 0; i < int(std::size(valores)); ++i) {
      // A null text is stored as NULL, an empty one as an empty text, as a bound QString is.
      if (valores[i].isNull()) {
        insere_->bindNull(i + 1);
      } else {
        insere_->bind(i + 1, valores[i]);
      }
    }
    insere_->execute();
  }
  if (campos.size() == 0) return;
  (gravidade == Gravidade::Erro ? erro_ : aviso_) = true;
}

}  // namespace paveno::consistency
