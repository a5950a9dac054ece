// Declaration files built from the record layouts, for tests, fuzz seeds and benchmarks: each
// record starts with plausible values, a test changes fields by table name or columns by
// position, and the file is joined with the line end of its choice.
#pragma once

#include "declfile/layout.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace paveno::test {

using Valores = QHash<QString, QString>;  // table field name -> value

class DeclarationBuilder {
 public:
  QString ano = QStringLiteral("2008");
  QByteArray fimDeLinha = "\r\n";
  QList<QByteArray> registros;  // 550 bytes each, in file order

  // Each call appends one record with the next sequence number.
  DeclarationBuilder& responsavel(const Valores& valores = {});
  DeclarationBuilder& estabelecimento(const QString& inscricao, const QString& prefixo, bool comVinculos,
                                      const Valores& valores = {});
  DeclarationBuilder& vinculo(const QString& pis, const Valores& valores = {});
  // Totals counted from the records before it.
  DeclarationBuilder& trailer(const Valores& valores = {});

  // Header, one establishment of each kind as asked, trailer.
  static DeclarationBuilder simples(int vinculos);

  // Overwrites columns of a record (1-based record index and column).
  void colocar(int registro, int coluna, QByteArrayView texto);
  QByteArray arquivo() const;
  bool gravar(const QString& caminho) const;

  // The record of a type with every field at its plain value.
  static QByteArray registro(declfile::RecordType tipo, int sequencia, const QString& inscricao, const QString& prefixo,
                             const Valores& valores, const QString& ano, int totalUm = 0, int totalDois = 0);

 private:
  QString inscricao_ = QStringLiteral("11222333000181");
  QString prefixo_ = QStringLiteral("01");
  int sequencia() const { return int(registros.size()) + 1; }
};

}  // namespace paveno::test
