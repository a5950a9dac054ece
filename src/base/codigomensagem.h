// Message codes written in the program, checked against the shipped catalogue as the program is
// compiled: u"0101"_msg builds only when data/reference/tb8MSG.csv holds 0101, so a critic or a
// rule cannot answer a code that would show "no such message" to the person.
#pragma once

#include "base/catalogocodigos.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace paveno {

namespace app {

consteval bool noCatalogo(const char16_t* codigo) {
  for (const auto& c : catalogo::kCodigos) {
    if (c[0] == codigo[0] && c[1] == codigo[1] && c[2] == codigo[2] && c[3] == codigo[3]) return true;
  }
  return false;
}

// A code of the catalogue. It reads as a QString (sharing the literal, no copy) or a QStringView.
class CodigoMensagem {
 public:
  // A code missing from the catalogue stops the build here ("not a constant expression").
  consteval explicit CodigoMensagem(const char16_t* codigo, std::size_t tamanho) : texto_(codigo) {
    if (tamanho != 4 || !noCatalogo(codigo)) throw "código de mensagem ausente do catálogo tb8MSG.csv";
  }
  operator QString() const { return QString::fromRawData(reinterpret_cast<const QChar*>(texto_), 4); }
  operator QStringView() const { return QStringView(texto_, 4); }

 private:
  const char16_t* texto_;
};

}  // namespace app

consteval app::CodigoMensagem operator""_msg(const char16_t* codigo, std::size_t tamanho) {
  return app::CodigoMensagem(codigo, tamanho);
}

}  // namespace paveno
