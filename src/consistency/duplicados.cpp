// In-memory stand-in for the duplicate queries on the link table: the same answers, one hash
// lookup per link instead of one query.
#include "consistency/duplicados.h"

#include "validation/checkdigits.h"

namespace paveno::consistency {

QString Duplicados::chave(QStringView pis, QStringView nome) {
  // The name joins the key only for a PIS of zeros, as the queries add "NoEmpregado = :nome" only
  // then; a unit separator keeps the parts apart.
  if (validation::SoZeros(pis)) return pis.toString() + QChar(0x1f) + nome.toString();
  return pis.toString();
}

void Duplicados::limpa() {
  porAdmissao_.clear();
  porTrabalhador_.clear();
}

void Duplicados::adiciona(QStringView pis, QStringView nome, QStringView admissao, QStringView nascimento) {
  const QString trabalhador = chave(pis, nome);
  ++porAdmissao_[trabalhador + QChar(0x1e) + admissao.toString()];
  Trabalhador& t = porTrabalhador_[trabalhador];
  ++t.vinculos;
  ++t.porNascimento[nascimento.toString()];
}

int Duplicados::mesmaAdmissao(QStringView pis, QStringView nome, QStringView admissao) const {
  return porAdmissao_.value(chave(pis, nome) + QChar(0x1e) + admissao.toString());
}

int Duplicados::outroNascimento(QStringView pis, QStringView nome, QStringView nascimento) const {
  const auto t = porTrabalhador_.constFind(chave(pis, nome));
  if (t == porTrabalhador_.cend()) return 0;
  return t->vinculos - t->porNascimento.value(nascimento.toString());
}

}  // namespace paveno::consistency
