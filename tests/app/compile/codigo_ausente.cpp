// Must not compile: 9999 is no code of the shipped catalogue (see tests/CMakeLists.txt).
#include "base/codigomensagem.h"

using paveno::operator""_msg;

QString codigoAusente() { return u"9999"_msg; }
