// A failed call, logged at error level in the callback's words before its result is passed on as it is:
//
//   const auto policy = TRY(Logged(ctx, "getSecurityPolicy", Client(meta).GetSecurityPolicy(ctx, request)));
//   // On failure: "calling 'getSecurityPolicy': <the failure>".
//   TRY(LoggedAs(ctx, "Resource Read failed: {}", Client(meta).GetResource(ctx, name, domain)));
#pragma once

#include <fmt/format.h>

#include <string_view>

#include "base/context.h"

namespace orbisk {

// Logs "calling '<call>': <the failure>".
template <class T>
Result<T> Logged(const Context& ctx, std::string_view call, Result<T> result) {
  if (!result.ok()) ctx.Log().Error("calling '{}': {}", call, result.error());
  return result;
}

// Logs `line`, whose one {} the failure's text fills; an empty line is not written. The line is the program's own,
// never outside input.
template <class T>
Result<T> LoggedAs(const Context& ctx, std::string_view line, Result<T> result) {
  if (!result.ok() && !line.empty() && Logger::Enabled(LogLevel::kError)) {
    ctx.Log().Error("{}", fmt::format(fmt::runtime(line), result.error().Text()));
  }
  return result;
}

}  // namespace orbisk
