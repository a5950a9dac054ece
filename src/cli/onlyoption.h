// "--only INSCRICAO:PREFIXO ...": the establishments a command is narrowed to, with one meaning
// for every command that takes it.
#pragma once

#include "store/establishments.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace paveno::cli {

struct OnlyOption {
  bool given = false;
  QStringList typed;                          // as typed, for the messages
  std::vector<store::EstablishmentKey> keys;  // one per typed value, same order
};

// The establishment of the base year one value names: the inscription may carry its mask
// ("11.222.333/0001-81") and has 1 to 14 digits, zero-filled to 14; the prefix, after the last
// colon, has one or two digits, zero-filled to 2. Nothing when the value is malformed.
std::optional<store::EstablishmentKey> parseEstablishment(const QString& typed, const QString& anBase);

// Takes the "--only" at args[i] and the values after it up to the next option (the option may be
// repeated), leaving i on the last value taken. Returns the error to print, empty when sound.
QString takeOnly(const QStringList& args, qsizetype& i, const QString& anBase, OnlyOption& only);

// The error to print for the first chosen establishment that `exists` does not know; empty when
// all of them exist.
QString missingEstablishment(const OnlyOption& only, const std::function<bool(const store::EstablishmentKey&)>& exists);

}  // namespace paveno::cli
