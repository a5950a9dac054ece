// The links of one establishment as the duplicate rules see them: how many share a PIS and an
// admission date, and how many share a PIS under another birth date. Links whose PIS is all zeros
// are told apart by name as well. Built once per establishment, so the run stays linear.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace paveno::consistency {

class Duplicados {
 public:
  void limpa();
  void adiciona(QStringView pis, QStringView nome, QStringView admissao, QStringView nascimento);

  // Links of the establishment with this PIS (and name) and admission date, itself included.
  int mesmaAdmissao(QStringView pis, QStringView nome, QStringView admissao) const;
  // Links of the establishment with this PIS (and name) whose birth date is another.
  int outroNascimento(QStringView pis, QStringView nome, QStringView nascimento) const;

 private:
  struct Trabalhador {
    int vinculos = 0;
    QHash<QString, int> porNascimento;
  };
  static QString chave(QStringView pis, QStringView nome);
  QHash<QString, int> porAdmissao_;
  QHash<QString, Trabalhador> porTrabalhador_;
};

}  // namespace paveno::consistency
