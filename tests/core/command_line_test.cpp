#include "core/command_line.h"

#include <gtest/gtest.h>

namespace orbisk {
namespace {

std::string Reading(const std::vector<std::string_view>& arguments) {
  const Result<CommandLine> command_line = ParseCommandLine(arguments);
  if (!command_line.ok()) return "refused";
  return command_line->help ? "help" : command_line->debug ? "debug" : "serve";
}

TEST(CommandLine, ReadsTheUsualFormsOfAFlag) {
  const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
      {{}, "serve"},
      {{"-debug"}, "debug"},
      {{"--debug=true"}, "debug"},
      {{"-debug=false"}, "serve"},
      {{"-debug", "-debug=0"}, "serve"},
      {{"-debug", "false"}, "debug"},
      {{"word", "-debug"}, "serve"},
      {{"--", "-debug"}, "serve"},
      {{"-h", "-verbose"}, "help"},
      {{"-debug", "--help"}, "help"},
      {{"-verbose"}, "refused"},
      {{"-debugger"}, "refused"},
      {{"---debug"}, "refused"},
      {{"-debug="}, "refused"},
      {{"-debug=yes"}, "refused"},
  };
  for (const auto& [arguments, reading] : cases) {
    EXPECT_EQ(Reading(arguments), reading) << testing::PrintToString(arguments);
  }
}

}  // namespace
}  // namespace orbisk
