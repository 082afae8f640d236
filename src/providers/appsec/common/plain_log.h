// The process's own log: a line on standard error after the local date and time, whatever the log level. For the
// few lines that the product writes outside the leveled log.
#pragma once

#include <string_view>

namespace orbisk::appsec_provider {

void PlainLog(std::string_view message);

}  // namespace orbisk::appsec_provider
