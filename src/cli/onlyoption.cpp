/*
 * Turns the values after --only into establishment keys and checks them. takeOnly runs each value
 * through parseEstablishment and appends it to typed and keys together, so missingEstablishment
 * can walk keys by index and quote the matching value as typed.
 */
#include "cli/onlyoption.h"

#include "base/format.h"

namespace paveno::cli {

std::optional<store::EstablishmentKey> parseEstablishment(const QString& typed, const QString& anBase) {
  // The last colon splits the value: "11.222.333/0001-81:1" gives inscription 11222333000181 and
  // prefix 1, which is stored as 01.
  const qsizetype colon = typed.lastIndexOf(QLatin1Char(':'));
  if (colon < 0) return std::nullopt;
  const QString inscricao = app::removePontuacao(typed.left(colon).trimmed());
  const QString prefixo = typed.mid(colon + 1).trimmed();
  // Prefixes are numbered; letters were never a prefix, whatever the field's width allows.
  if (inscricao.isEmpty() || inscricao.size() > 14 || !app::soDigitos(inscricao) || prefixo.isEmpty() ||
      prefixo.size() > 2 || !app::soDigitos(prefixo)) {
    return std::nullopt;
  }
  return store::EstablishmentKey{anBase, app::zerosEsquerda(inscricao, 14), app::zerosEsquerda(prefixo, 2)};
}

QString takeOnly(const QStringList& args, qsizetype& i, const QString& anBase, OnlyOption& only) {
  only.given = true;
  const qsizetype first = i + 1;
  qsizetype j = first;
  // Any argument starting with "--" ends the values. An invalid value stops at once, leaving the
  // values before it already in only.
  for (; j < args.size() && !args[j].startsWith(u"--"); ++j) {
    const std::optional<store::EstablishmentKey> key = parseEstablishment(args[j], anBase);
    if (!key) {
      return QStringLiteral(
                 "--only espera INSCRICAO:PREFIXO (inscrição de até 14 dígitos, prefixo de 1 ou 2 dígitos), "
                 "por exemplo 11222333000181:01; recebeu ") +
             args[j];
    }
    only.typed << args[j];
    only.keys.push_back(*key);
  }
  if (j == first) return QStringLiteral("--only precisa de INSCRICAO:PREFIXO");
  // i ends on the last value, so the caller's loop increment moves on to the next option.
  i = j - 1;
  return {};
}

QString missingEstablishment(const OnlyOption& only,
                             const std::function<bool(const store::EstablishmentKey&)>& exists) {
  for (size_t k = 0; k < only.keys.size(); ++k) {
    if (!exists(only.keys[k])) {
      return QStringLiteral("estabelecimento não encontrado no ano-base ") + only.keys[k].anBase +
             QStringLiteral(": ") + only.typed[qsizetype(k)];
    }
  }
  return {};
}

}  // namespace paveno::cli
