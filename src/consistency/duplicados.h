// The links of one establishment as the duplicate rules see them: how many share a PIS and an
// admission date, and how many share a PIS under another birth date. Links whose PIS is all zeros
// are told apart by name as well. The counts come from one pass over the establishment's key
// index before its links are checked, so the run stays linear in the number of links; birth
// dates are read only for the few workers with more than one link.
//
// The key pass reads the links in the order the run then checks them (PIS, admission, name,
// record number). In that order the links that share a PIS and an admission, or a PIS alone, are
// neighbours, so the counts are the lengths of runs of equal keys, kept by position: the run asks
// for the link it is at, with no lookup. Only links whose PIS is zeros are counted by name apart,
// since one worker's links among them are not neighbours. Should the stored values not come in
// the order of their texts (a number stored as a number beside texts, a NULL beside an empty
// text), the caller reads the keys again and every count is kept by key.
#pragma once

#include <QString>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace paveno::consistency {

class Duplicados {
 public:
  // Reads the birth dates of every link of a worker (PIS, and name when the PIS is zeros).
  using LeNascimentos =
      std::function<void(const QString& pis, const QString& nome, const std::function<void(const QString&)>& cadaData)>;

  // Starts an establishment.
  void limpa(LeNascimentos leNascimentos);

  // The key pass. chave() is where the next link's PIS, name and admission are read into (the
  // strings are reused from link to link); adiciona() takes them, and is false once the links are
  // found out of the order of their texts: the caller then calls foraDeOrdem() and reads every
  // key again, taking each with adicionaPorChave(). fecha() ends the pass.
  std::span<QString> chave() { return lidas_[atual_]; }
  bool adiciona();
  void foraDeOrdem();
  void adicionaPorChave();
  void fecha();

  // The run reads the next link, in the key pass's order, whether it checks it or not.
  void proximo() { ++posicao_; }

  // Links of the establishment with this PIS (and name) and admission date, itself included.
  int mesmaAdmissao(const QString& pis, const QString& nome, const QString& admissao);
  // Links of the establishment with this PIS (and name) whose birth date is another.
  int outroNascimento(const QString& pis, const QString& nome, const QString& nascimento);

 private:
  // Almost every worker has one link, so the few dates of a worker are kept in a short list.
  using Contagem = QVarLengthArray<std::pair<QString, int>, 1>;
  struct Trabalhador {
    int vinculos = 0;
    bool nascimentosLidos = false;
    Contagem porAdmissao;
    Contagem porNascimento;
  };
  // Hashed without Qt's per-run seed, whose hash of a short text costs more than the rule, and
  // compared without the general string compare. The keys are the declaration's own PIS
  // numbers, not texts anyone picks to collide.
  struct Hash {
    size_t operator()(const QString& s) const noexcept {
      size_t h = 14695981039346656037ull;  // FNV-1a over the UTF-16 units
      for (const QChar c : s) h = (h ^ c.unicode()) * 1099511628211ull;
      return h;
    }
  };
  struct Igual {
    bool operator()(const QString& a, const QString& b) const noexcept { return iguais(a, b); }
  };
  static bool iguais(const QString& a, const QString& b) noexcept {
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
  }
  template <typename T>
  using PorChave = std::unordered_map<QString, T, Hash, Igual>;

  // By PIS alone, or by PIS and name when the PIS is zeros.
  static QString chave(const QString& pis, const QString& nome);
  static int conta(const Contagem& contagem, const QString& valor);
  static void soma(Contagem& contagem, const QString& valor);
  void fechaSequencias(bool fim);

  LeNascimentos leNascimentos_;
  bool emOrdem_ = true;
  // The key pass: the link just read and the one before it, alternately (PIS, name, admission).
  std::array<std::array<QString, 3>, 2> lidas_;
  int atual_ = 0;
  qsizetype lidos_ = 0;
  // In order: for each link by position, the links of its PIS (and name) and admission, and the
  // links of its worker; the start of the runs still open.
  std::vector<int> mesmaAdmissao_;
  std::vector<int> doTrabalhador_;
  qsizetype inicioAdmissao_ = 0;
  qsizetype inicioPis_ = 0;
  // In order, the links whose PIS is zeros: their worker and position.
  PorChave<int> zerados_;
  std::vector<std::pair<QString, qsizetype>> posicoesZeradas_;
  qsizetype posicao_ = -1;  // the link the run is at
  // Out of order, every count by worker.
  PorChave<Trabalhador> porTrabalhador_;
  // The birth dates of the workers with more than one link, read when first asked.
  PorChave<Contagem> nascimentos_;
};

}  // namespace paveno::consistency
