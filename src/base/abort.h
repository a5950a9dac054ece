// The silent stop a screen uses after it has shown its own message: it unwinds the action and
// is never reported by the general error handler.
#pragma once

#include <exception>

namespace paveno::app {

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "operação interrompida"; }
};

}  // namespace paveno::app
