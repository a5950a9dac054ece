// The critics' written table, with their arguments as stored texts: the command-line companion
// runs one critic by name to explain a refusal, and the tests feed every critic from here. The
// whole list by name, with the critics the field definitions name (CHECK), is
// consistency/criticcatalogue.h: the critics never see the field definitions.
#pragma once

#include "validation/referencelookup.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <span>

namespace paveno::validation {

// The arguments of one run. Flags (R, level, start/end, rectification) are "1" or "0"; modes and
// numbers are decimal. A malformed flag or number is remembered and the run reports it.
class CriticArguments {
 public:
  CriticArguments(const QStringList& values, const validation::ReferenceLookup& reference)
      : values_(values), reference_(reference) {}

  QStringView text(qsizetype i) const;  // empty when the argument was not given
  bool flag(qsizetype i);
  int integer(qsizetype i);
  // An integer that must be one of the values the critic distinguishes (nivel 0/1, modo 0/1).
  int oneOf(qsizetype i, std::initializer_list<int> accepted);
  // A field width: a whole number of at least 1.
  int width(qsizetype i);
  // A text that must be one of the words the critic distinguishes (the kind of union entity).
  QStringView word(qsizetype i, std::initializer_list<QStringView> accepted);
  // Records that argument i is not one of the values the critic takes.
  void refuse(qsizetype i, const QString& expected);
  const validation::ReferenceLookup& reference() const { return reference_; }
  const QString& error() const { return error_; }

 private:
  const QStringList& values_;
  const validation::ReferenceLookup& reference_;
  QString error_;
};

struct CriticaInfo {
  QString nome;
  QString argumentos;  // names of the arguments in order, for usage lines ("cep municipio modo")
  int minimo;          // number of arguments accepted
  int maximo;
  bool usaReferencia;  // reads reference tables
  QString (*executa)(CriticArguments&);
};

// The critics written here, each with its arguments.
std::span<const CriticaInfo> writtenCritics();

struct ResultadoCritica {
  QString codigo;  // the critic's answer; empty when the arguments were refused
  QString erro;    // why the arguments were refused
};
ResultadoCritica executaCritica(const CriticaInfo& critica, const QStringList& argumentos,
                                const validation::ReferenceLookup& referencia);

}  // namespace paveno::validation
