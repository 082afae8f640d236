// Brings the many ways of writing a TXT target into the one form that the platform takes and returns.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk::dns_provider {

// Reads the target as a zone file would, or else as one literal string, and writes each string in double quotes with
// one blank between them. Fails when a string is longer than 255 bytes: it is never split.
Result<std::string> NormalizeTarget(std::string_view target);

}  // namespace orbisk::dns_provider
