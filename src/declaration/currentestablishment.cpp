/*
 * Gives the single shared CurrentLink, built empty on first call.
 */
#include "declaration/currentestablishment.h"

namespace paveno::declaration {

CurrentLink& currentLink() {
  static CurrentLink value;
  return value;
}

}  // namespace paveno::declaration
