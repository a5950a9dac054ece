// The links of one establishment as the duplicate rules see them: how many share a PIS and an
// admission date, and how many share a PIS under another birth date. Links whose PIS is all zeros
// are told apart by name as well. The counts come from one pass over the establishment's key
// index before its links are checked, so the run stays linear in the number of links; birth
// dates are read only for the few workers with more than one link.
#pragma once

#include <QHash>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <utility>

namespace paveno::consistency {

class Duplicados {
 public:
  // Reads the birth dates of every link of a worker (PIS, and name when the PIS is zeros).
  using LeNascimentos =
      std::function<void(const QString& pis, const QString& nome, const std::function<void(const QString&)>& cadaData)>;

  void limpa(LeNascimentos leNascimentos);
  void adiciona(const QString& pis, const QString& nome, const QString& admissao);

  // Links of the establishment with this PIS (and name) and admission date, itself included.
  int mesmaAdmissao(const QString& pis, const QString& nome, const QString& admissao) const;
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
  static QString chave(const QString& pis, const QString& nome);
  static int conta(const Contagem& contagem, const QString& valor);
  static void soma(Contagem& contagem, const QString& valor);
  QHash<QString, Trabalhador> porTrabalhador_;
  LeNascimentos leNascimentos_;
};

}  // namespace paveno::consistency
