/*
 * Reads the flags from left to right into a CommandLine, and words the usage text.
 */
#include "core/command_line.h"

#include "base/text.h"

namespace orbisk {

Result<CommandLine> ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine command_line;
  for (const std::string_view argument : arguments) {
    if (!argument.starts_with('-') || argument == "-" || argument == "--") break;
    // Takes off the second dash if there is one: "--debug=false" leaves the flag "debug=false" and
    // the name "debug".
    const std::string_view flag = TrimPrefix(argument.substr(1), "-");
    const std::string_view name = flag.substr(0, flag.find('='));
    // A fresh result, so a -debug read before it is dropped.
    if (name == "h" || name == "help") return CommandLine{.help = true};
    if (name != "debug") return Errorf("unknown flag: -{}", name);
    // Without "=" the name is the whole flag, which means true.
    const std::string_view value = flag == name ? "true" : flag.substr(name.size() + 1);
    command_line.debug = TRY(ParseBool(value).Wrap("invalid value for -debug"));
  }
  return command_line;
}

std::string Usage(std::string_view program) {
  return fmt::format(
      "Usage: {} [-debug]\n"
      "  -debug  set to true to run the provider with support for debuggers\n",
      program);
}

}  // namespace orbisk
