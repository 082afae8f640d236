// The `timeouts` block, and the deadline that each operation gets.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/plugin/resource.h"

namespace orbisk::plugin {

inline constexpr std::string_view kTimeoutsName = "timeouts";

// One of Timeouts' members.
using TimedOperation = std::optional<Duration> Timeouts::*;

// What the attribute of one time-out says of itself: "create", "read", "update", "delete" or "default".
std::string TimeoutDescription(std::string_view operation);

// A `timeouts` block with a text for each declared time-out, or no attribute at all when none is declared.
Block TimeoutsBlock(const Timeouts& declared);

// The first of: the operation's configured time-out, its declared one, the configured default, the declared default,
// 20 minutes. The resource is a plan or a state.
Result<Duration> TimeoutOf(TimedOperation operation, const Timeouts& declared, const tf::Value& resource);

}  // namespace orbisk::plugin
