// The links of one establishment as the duplicate rules see them: how many share a PIS and an
// admission date, and how many share a PIS under another birth date. Links whose PIS is all zeros
// are told apart by name as well. Built once per establishment, so the run stays linear.
#pragma once

#include <QHash>
#include <QString>
#include <QVarLengthArray>

#include <utility>

namespace paveno::consistency {

class Duplicados {
 public:
  void limpa() { porTrabalhador_.clear(); }
  void adiciona(const QString& pis, const QString& nome, const QString& admissao, const QString& nascimento);

  // Links of the establishment with this PIS (and name) and admission date, itself included.
  int mesmaAdmissao(const QString& pis, const QString& nome, const QString& admissao) const;
  // Links of the establishment with this PIS (and name) whose birth date is another.
  int outroNascimento(const QString& pis, const QString& nome, const QString& nascimento) const;

 private:
  // Almost every worker has one link, so the few dates of a worker are kept in a short list.
  using Contagem = QVarLengthArray<std::pair<QString, int>, 1>;
  struct Trabalhador {
    int vinculos = 0;
    Contagem porAdmissao;
    Contagem porNascimento;
  };
  static QString chave(const QString& pis, const QString& nome);
  static int conta(const Contagem& contagem, const QString& valor);
  QHash<QString, Trabalhador> porTrabalhador_;
};

}  // namespace paveno::consistency
