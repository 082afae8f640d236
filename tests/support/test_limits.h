// The limits of a provider under test: those that ship, unless a test shortens them through the environment, as one of
// a host that stalls would otherwise wait minutes.
#pragma once

#include <cstdlib>

#include "apiclient/session/limits.h"
#include "base/time.h"

namespace orbisk::test {

inline session::Limits LimitsFromEnv() {
  session::Limits limits;
  if (const char* idle = std::getenv("ORBISK_TEST_IDLE_LIMIT")) limits.idle = ParseDuration(idle).ValueOr(limits.idle);
  return limits;
}

}  // namespace orbisk::test
