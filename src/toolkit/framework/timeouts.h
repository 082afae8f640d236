// The `timeouts` block of a resource. It only holds durations: the resource decides what each one bounds.
//
//   framework::Timeouts Timeouts;
//   ATTRIBUTES(..., TIMEOUTS(Timeouts, {"create", "How long to wait for the activation."}, {"delete"}));
//
//   const Context limited = ctx.WithTimeout(TRY(state.Timeouts.Get("delete", 2h)));
#pragma once

#include <initializer_list>
#include <string_view>

#include "base/time.h"
#include "toolkit/framework/model.h"

#define TIMEOUTS(member, ...) ::orbisk::framework::detail::TimeoutsBlock(offsetof(Self, member), {__VA_ARGS__})

namespace orbisk::framework {

struct Timeouts {
  // The configured duration of that operation, or else the fallback.
  Result<Duration> Get(std::string_view operation, Duration fallback) const;

  bool operator==(const Timeouts&) const = default;

  tf::Value block;
};

namespace detail {

struct TimeoutKey {
  std::string_view operation;
  std::string_view description;  // Empty for the standard one.
};

Attribute TimeoutsBlock(size_t offset, std::initializer_list<TimeoutKey> keys);

}  // namespace detail
}  // namespace orbisk::framework
