// Must compile: the same use as codigo_ausente.cpp with a code the catalogue holds.
#include "base/codigomensagem.h"

using paveno::operator""_msg;

QString codigoPresente() { return u"0101"_msg; }
