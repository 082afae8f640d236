// Log lines whose words a table gives, so that each object keeps the wording it has always had.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "base/context.h"
#include "base/record.h"

namespace orbisk::loadsteer_provider {

// What a line shows of an argument: a record as its text.
template <class T>
std::string Shown(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    return TextOf(value);
  }
}

// A line at the level given; an empty one is not written. The texts are the program's own, never the platform's.
template <class... Args>
void Say(const Logger& log, LogLevel level, std::string_view line, const Args&... args) {
  if (line.empty() || !Logger::Enabled(level)) return;
  const std::string text = fmt::format(fmt::runtime(line), Shown(args)...);
  switch (level) {
    case LogLevel::kTrace:
      return log.Trace("{}", text);
    case LogLevel::kDebug:
      return log.Debug("{}", text);
    case LogLevel::kInfo:
      return log.Info("{}", text);
    case LogLevel::kWarn:
      return log.Warn("{}", text);
    case LogLevel::kError:
      return log.Error("{}", text);
  }
}

template <class... Args>
void Say(const Context& ctx, LogLevel level, std::string_view line, const Args&... args) {
  Say(ctx.Log(), level, line, args...);
}

}  // namespace orbisk::loadsteer_provider
