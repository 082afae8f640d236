// How two match-target documents compare, and how the platform's copy of one takes the order of the user's.
#pragma once

#include <string_view>

#include "apiclient/appsec/match_target.h"

namespace orbisk::appsec_provider {

// True when the two documents describe one target: the target ID, key order, white space, unknown keys and the order
// of every list do not count. A list left out differs from an empty one; a text that is not JSON differs.
bool suppressEquivalentMatchTargetDiffs(std::string_view old_text, std::string_view new_text);

// Gives each list of `platform` the order of `held` where both hold the same elements; other lists keep the
// platform's order, and nothing else changes.
void compareMatchTargetsOrder(appsec::GetMatchTargetResponse& platform, const appsec::GetMatchTargetResponse& held);

}  // namespace orbisk::appsec_provider
