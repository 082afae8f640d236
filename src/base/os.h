// Everything that depends on the operating system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk::os {

// Nothing when the variable is not set; it may be set and empty.
std::optional<std::string> LookupEnv(const std::string& name);

// Empty when the variable is not set.
std::string GetEnv(const std::string& name);

// Replaces a leading "~" by the user's home directory.
Result<std::string> ExpandHome(std::string_view path);

Result<std::string> ReadFile(const std::string& path);

// The text is not mixed with those that other threads pass here. A failure is ignored.
void WriteStandardError(std::string_view text);

}  // namespace orbisk::os
