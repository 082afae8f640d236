// The wait for a domain's change to reach the platform's servers, which every traffic-steering write makes unless its
// `wait_on_complete` is false.
#pragma once

#include <optional>
#include <string_view>

#include "apiclient/loadsteer/status.h"
#include "core/meta.h"
#include "toolkit/plugin/resource_data.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::loadsteer_provider {

// The row of `wait_on_complete`, which every traffic-steering resource has.
plugin::Block::Member WaitOnCompleteRow();

// An imported object's writes wait, as a new one's do by the row's default.
Status WaitAfterImport(plugin::ResourceData& d);

enum class Propagation {
  kComplete,
  kPending,  // Still pending when the wait ran out, or when the context ended: the change stands all the same.
};

// Asks at once, then every 5 seconds, 61 times at most. A denial fails with the platform's message, a status of no
// known kind with an error of its own, and a status request that fails while the context goes on with its error.
Result<Propagation> WaitForCompletion(const Context& ctx, std::string_view domain, const Meta& meta);

// What a write does after its change was accepted: waits unless told not to, and logs how the wait ended in the
// words of `what` ("Datacenter Create" gives "Datacenter Create completed", "... pending" and "... failed [%s]").
// A failed wait gives its error.
Status AwaitPropagation(const Context& ctx, const plugin::ResourceView& d, std::string_view domain, const Meta& meta,
                        std::string_view what);

// A write that the platform answered with a denial fails in the platform's message, which is logged first at `level`
// unless there is none. An answer without a status is no denial. The message is data, never a format.
Status Denied(const Context& ctx, const std::optional<loadsteer::ResponseStatus>& status,
              std::optional<LogLevel> level = LogLevel::kError);

}  // namespace orbisk::loadsteer_provider
