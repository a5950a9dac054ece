// In-memory stand-in for the duplicate queries on the link table: the same answers, one hash
// lookup per link instead of one query.
#include "consistency/duplicados.h"

#include "validation/checkdigits.h"

namespace paveno::consistency {

QString Duplicados::chave(const QString& pis, const QString& nome) {
  // The name joins the key only for a PIS of zeros, as the queries add "NoEmpregado = :nome" only
  // then; a unit separator keeps the parts apart.
  if (validation::SoZeros(pis)) return pis + QChar(0x1f) + nome;
  return pis;
}

int Duplicados::conta(const Contagem& contagem, const QString& valor) {
  for (const auto& [v, n] : contagem) {
    if (v == valor) return n;
  }
  return 0;
}

void Duplicados::soma(Contagem& contagem, const QString& valor) {
  for (auto& [v, n] : contagem) {
    if (v == valor) {
      ++n;
      return;
    }
  }
  contagem.append({valor, 1});
}

void Duplicados::limpa(LeNascimentos leNascimentos) {
  porTrabalhador_.clear();
  leNascimentos_ = std::move(leNascimentos);
}

void Duplicados::adiciona(const QString& pis, const QString& nome, const QString& admissao) {
  Trabalhador& t = porTrabalhador_[chave(pis, nome)];
  ++t.vinculos;
  soma(t.porAdmissao, admissao);
}

int Duplicados::mesmaAdmissao(const QString& pis, const QString& nome, const QString& admissao) const {
  const auto t = porTrabalhador_.constFind(chave(pis, nome));
  return t == porTrabalhador_.cend() ? 0 : conta(t->porAdmissao, admissao);
}

int Duplicados::outroNascimento(const QString& pis, const QString& nome, const QString& nascimento) {
  const auto t = porTrabalhador_.find(chave(pis, nome));
  if (t == porTrabalhador_.end() || t->vinculos <= 1) return 0;
  if (!t->nascimentosLidos) {
    t->nascimentosLidos = true;
    if (leNascimentos_) leNascimentos_(pis, nome, [&](const QString& data) { soma(t->porNascimento, data); });
  }
  return t->vinculos - conta(t->porNascimento, nascimento);
}

}  // namespace paveno::consistency
