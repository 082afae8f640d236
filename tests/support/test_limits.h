// The limits of a provider under test: those that ship, unless a test shortens them through the environment, as one of
// a host that stalls would otherwise wait minutes, or one of a change that is never answered a minute after Ctrl-C.
#pragma once

#include <cstdlib>

#include "apiclient/session/limits.h"
#include "base/time.h"

namespace orbisk::test {

inline session::Limits LimitsFromEnv() {
  session::Limits limits;
  for (const auto& [variable, limit] :
       {std::pair{"ORBISK_TEST_IDLE_LIMIT", &limits.idle}, std::pair{"ORBISK_TEST_LET_FINISH", &limits.let_finish}}) {
    if (const char* value = std::getenv(variable)) *limit = ParseDuration(value).ValueOr(*limit);
  }
  return limits;
}

}  // namespace orbisk::test
