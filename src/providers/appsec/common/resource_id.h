// The product's resource IDs, the numbers and names of an object joined by ":" in a fixed order, which
// core/identifiers.h splits and reads, and the plan check that keeps an existing resource from moving to another
// configuration or security policy.
#pragma once

#include "core/identifiers.h"  // splitID and ParseNumber.
#include "toolkit/plugin/resource.h"

namespace orbisk::appsec_provider {

// Refuses a plan that changes `config_id` or `security_policy_id` of an existing resource. A value not yet known is
// checked once it is.
Status VerifyIDUnchanged(const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta);

// For a setting whose level its ID fixes: refuses a plan that adds `security_policy_id` to an existing resource or
// takes it away, in the words of VerifyIDUnchanged, which lets both pass.
Status VerifyLevelUnchanged(const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta);

}  // namespace orbisk::appsec_provider
