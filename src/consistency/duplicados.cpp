// In-memory stand-in for the duplicate queries on the link table: the same answers, counted in
// the key pass instead of one query per link.
#include "consistency/duplicados.h"

#include "validation/checkdigits.h"

#include <algorithm>

namespace paveno::consistency {
namespace {

constexpr size_t kPis = 0;
constexpr size_t kNome = 1;
constexpr size_t kAdmissao = 2;

}  // namespace

QString Duplicados::chave(const QString& pis, const QString& nome) {
  // The name joins the key only for a PIS of zeros, as the queries add "NoEmpregado = :nome" only
  // then; a unit separator keeps the parts apart.
  if (validation::SoZeros(pis)) return pis + QChar(0x1f) + nome;
  return pis;
}

int Duplicados::conta(const Contagem& contagem, const QString& valor) {
  for (const auto& [v, n] : contagem) {
    if (iguais(v, valor)) return n;
  }
  return 0;
}

void Duplicados::soma(Contagem& contagem, const QString& valor) {
  for (auto& [v, n] : contagem) {
    if (iguais(v, valor)) {
      ++n;
      return;
    }
  }
  contagem.append({valor, 1});
}

void Duplicados::limpa(LeNascimentos leNascimentos) {
  leNascimentos_ = std::move(leNascimentos);
  emOrdem_ = true;
  lidos_ = 0;
  mesmaAdmissao_.clear();
  doTrabalhador_.clear();
  inicioAdmissao_ = inicioPis_ = 0;
  zerados_.clear();
  posicoesZeradas_.clear();
  posicao_ = -1;
  porTrabalhador_.clear();
  nascimentos_.clear();
}

void Duplicados::fechaSequencias(bool fim) {
  // Closes the runs the link just read does not go on (every run at the end): the length of a run
  // is the count of each of its links.
  const qsizetype ate = lidos_;
  const std::array<QString, 3>& atual = lidas_[atual_];
  const std::array<QString, 3>& anterior = lidas_[1 - atual_];
  const bool mesmoPis = !fim && iguais(atual[kPis], anterior[kPis]);
  // A PIS of zeros tells workers apart by name too; the name follows the admission in the order,
  // so a worker's links with one admission are still neighbours.
  const bool mesmaAdmissao = mesmoPis && iguais(atual[kAdmissao], anterior[kAdmissao]) &&
                             (!validation::SoZeros(atual[kPis]) || iguais(atual[kNome], anterior[kNome]));
  if (!mesmaAdmissao) {
    std::fill(mesmaAdmissao_.begin() + inicioAdmissao_, mesmaAdmissao_.begin() + ate, int(ate - inicioAdmissao_));
    inicioAdmissao_ = ate;
  }
  if (!mesmoPis) {
    std::fill(doTrabalhador_.begin() + inicioPis_, doTrabalhador_.begin() + ate, int(ate - inicioPis_));
    inicioPis_ = ate;
  }
}

bool Duplicados::adiciona() {
  const std::array<QString, 3>& atual = lidas_[atual_];
  if (lidos_ > 0) {
    // In the order of their texts: PIS, then admission, then name, as the run's order sorts them.
    const std::array<QString, 3>& anterior = lidas_[1 - atual_];
    int ordem = QStringView(atual[kPis]).compare(anterior[kPis]);
    if (ordem == 0) ordem = QStringView(atual[kAdmissao]).compare(anterior[kAdmissao]);
    if (ordem == 0) ordem = QStringView(atual[kNome]).compare(anterior[kNome]);
    if (ordem < 0) return false;
    fechaSequencias(false);
  }
  mesmaAdmissao_.push_back(0);
  doTrabalhador_.push_back(0);
  if (validation::SoZeros(atual[kPis])) {
    QString trabalhador = chave(atual[kPis], atual[kNome]);
    ++zerados_[trabalhador];
    posicoesZeradas_.emplace_back(std::move(trabalhador), lidos_);
  }
  ++lidos_;
  atual_ = 1 - atual_;
  return true;
}

void Duplicados::foraDeOrdem() {
  LeNascimentos le = std::move(leNascimentos_);
  limpa(std::move(le));
  emOrdem_ = false;
}

void Duplicados::adicionaPorChave() {
  const std::array<QString, 3>& atual = lidas_[atual_];
  Trabalhador& t = porTrabalhador_[chave(atual[kPis], atual[kNome])];
  ++t.vinculos;
  soma(t.porAdmissao, atual[kAdmissao]);
}

void Duplicados::fecha() {
  if (!emOrdem_ || lidos_ == 0) return;
  fechaSequencias(true);
  // A worker whose PIS is zeros is the PIS and the name, whose links need not be neighbours.
  for (const auto& [trabalhador, posicao] : posicoesZeradas_) doTrabalhador_[size_t(posicao)] = zerados_[trabalhador];
}

int Duplicados::mesmaAdmissao(const QString& pis, const QString& nome, const QString& admissao) {
  if (emOrdem_) {
    Q_ASSERT(posicao_ >= 0 && posicao_ < lidos_);
    return posicao_ >= 0 && posicao_ < lidos_ ? mesmaAdmissao_[size_t(posicao_)] : 0;
  }
  const auto t = porTrabalhador_.find(chave(pis, nome));
  return t == porTrabalhador_.end() ? 0 : conta(t->second.porAdmissao, admissao);
}

int Duplicados::outroNascimento(const QString& pis, const QString& nome, const QString& nascimento) {
  int vinculos = 0;
  if (emOrdem_) {
    Q_ASSERT(posicao_ >= 0 && posicao_ < lidos_);
    vinculos = posicao_ >= 0 && posicao_ < lidos_ ? doTrabalhador_[size_t(posicao_)] : 0;
  } else {
    const auto t = porTrabalhador_.find(chave(pis, nome));
    vinculos = t == porTrabalhador_.end() ? 0 : t->second.vinculos;
  }
  if (vinculos <= 1) return 0;
  // Not a structured binding: clang before 16 does not let a lambda capture one.
  const auto inserida = nascimentos_.try_emplace(chave(pis, nome));
  auto& datas = inserida.first->second;
  if (inserida.second && leNascimentos_) {
    leNascimentos_(pis, nome, [&datas](const QString& data) { soma(datas, data); });
  }
  return vinculos - conta(datas, nascimento);
}

}  // namespace paveno::consistency
