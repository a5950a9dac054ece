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

void Duplicados::adiciona(const QString& pis, const QString& nome, const QString& admissao, const QString& nascimento) {
  Trabalhador& t = porTrabalhador_[chave(pis, nome)];
  ++t.vinculos;
  auto soma = [](Contagem& contagem, const QString& valor) {
    for (auto& [v, n] : contagem) {
      if (v == valor) {
        ++n;
        return;
      }
    }
    contagem.append({valor, 1});
  };
  soma(t.porAdmissao, admissao);
  soma(t.porNascimento, nascimento);
}

int Duplicados::mesmaAdmissao(const QString& pis, const QString& nome, const QString& admissao) const {
  const auto t = porTrabalhador_.constFind(chave(pis, nome));
  return t == porTrabalhador_.cend() ? 0 : conta(t->porAdmissao, admissao);
}

int Duplicados::outroNascimento(const QString& pis, const QString& nome, const QString& nascimento) const {
  const auto t = porTrabalhador_.constFind(chave(pis, nome));
  return t == porTrabalhador_.cend() ? 0 : t->vinculos - conta(t->porNascimento, nascimento);
}

}  // namespace paveno::consistency
