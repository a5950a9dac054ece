#include "declaration/currentestablishment.h"

namespace paveno::declaration {

CurrentEstablishment& currentEstablishment() {
  static CurrentEstablishment value;
  return value;
}

CurrentLink& currentLink() {
  static CurrentLink value;
  return value;
}

}  // namespace paveno::declaration
