// The provider's command line, which has one flag.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk {

struct CommandLine {
  bool debug = false;
  bool help = false;
};

// Takes the arguments after the program's name. A flag has one dash or two, and may be followed by "=true" or "=false".
// Reading stops at "--", at the first argument that is no flag, and at a request for help.
Result<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments);

std::string Usage(std::string_view program);

}  // namespace orbisk
