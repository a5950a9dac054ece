// The answer of a check that is a rule, not a widget: the message to show (if any), whether the
// action stops, the table field that takes the focus, and a question whose No stops there. The
// entry screens act on it (FormDialog::apply); recording, import and batch code read the code.
#pragma once

#include "store/fields.h"

#include <QString>

#include <optional>

namespace paveno::declaration {

template <store::TableFamily F>
struct FieldVerdict {
  QString codigo;                       // catalogue message; empty for none
  bool recusa = false;                  // the action stops after the message
  std::optional<store::Field<F>> foco;  // the field to focus (a refusal, or a question answered No)
  QString pergunta;                     // asked after the message; No stops at foco

  static FieldVerdict aceito() { return {}; }
  static FieldVerdict recusado(const QString& codigo, store::Field<F> foco) { return {codigo, true, foco, {}}; }
  static FieldVerdict aviso(const QString& codigo) { return {codigo, false, std::nullopt, {}}; }
  // A warning about a field: shown over the field's page.
  static FieldVerdict aviso(const QString& codigo, store::Field<F> sobre) { return {codigo, false, sobre, {}}; }
  static FieldVerdict perguntado(const QString& pergunta, store::Field<F> foco) { return {{}, false, foco, pergunta}; }
  // A critic's code: "0000" (or one of the accepted codes) is no message, any other a refusal.
  static FieldVerdict exigido(const QString& codigo, store::Field<F> foco,
                              std::initializer_list<const char*> aceitos = {}) {
    if (codigo == u"0000") return {};
    for (const char* a : aceitos) {
      if (codigo == QLatin1StringView(a)) return {};
    }
    return recusado(codigo, foco);
  }
  bool passou() const { return !recusa && codigo.isEmpty() && pergunta.isEmpty(); }
  bool recusou() const { return recusa; }
};

using EmpVerdict = FieldVerdict<store::TableFamily::Emp>;

}  // namespace paveno::declaration
