/*
 * Joins the command line, the provider and the server into one run, and turns each outcome into an
 * exit status. Its own messages go to stderr.
 */
#include "core/entry_point.h"

#include <fmt/chrono.h>

#include <ctime>

#include "base/log.h"
#include "core/command_line.h"
#include "core/front_ends.h"

namespace orbisk {
namespace {

constexpr int kServingFailed = 1;
constexpr int kWrongCommandLine = 2;

}  // namespace

int Main(int argc, char** argv, std::span<const Subprovider> products, tf::ServeOptions options,
         session::Limits limits) {
  // Skips the program's name, so argc must be at least 1. The views point into argv.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const Result<CommandLine> command_line = ParseCommandLine(arguments);
  if (!command_line.ok()) {
    fmt::print(stderr, "{}\n{}", command_line.error(), Usage(argv[0]));
    return kWrongCommandLine;
  }
  if (command_line->help) {
    fmt::print(stderr, "{}", Usage(argv[0]));
    return 0;
  }

  // Stands after the early returns, so a request for help or a wrong flag prints no warning about
  // the log level.
  Logger().WarnOfInvalidLevel();
  // The command line replaces whatever debug setting the caller passed in.
  options.debug = command_line->debug;
  const Status served = tf::Serve(NewProvider(products, limits), options);
  if (served.ok()) return 0;
  fmt::print(stderr, "{:%Y/%m/%d %H:%M:%S} {}\n", fmt::localtime(std::time(nullptr)), served.error());
  return kServingFailed;
}

}  // namespace orbisk
