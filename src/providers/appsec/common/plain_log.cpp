/*
 * Formats the whole line first, local time and final newline included, then hands it over in one
 * call.
 */
#include "providers/appsec/common/plain_log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

#include "base/os.h"

namespace orbisk::appsec_provider {

void PlainLog(std::string_view message) {
  os::WriteStandardError(fmt::format("{:%Y/%m/%d %H:%M:%S} {}\n", fmt::localtime(std::time(nullptr)), message));
}

}  // namespace orbisk::appsec_provider
