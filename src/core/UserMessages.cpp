/*
 * Provides one shared silent message sink, created on first use.
 */
#include "UserMessages.h"

namespace koltra {

SilentMessages& NoMessages() {
  static SilentMessages silent;
  return silent;
}

}  // namespace koltra
