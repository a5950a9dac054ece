// Must compile: the same use as codigo_ausente.cpp with a code the catalogue holds.
#include "app/codigomensagem.h"

using paveno::operator""_msg;

QString codigoPresente() { return u"0101"_msg; }
