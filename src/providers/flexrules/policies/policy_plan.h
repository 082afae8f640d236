// How a policy is planned: which differences count, when a new version is foreseen, and what is refused.
#pragma once

#include <string_view>

#include "toolkit/plugin/resource.h"

namespace orbisk::flexrules_provider {

// Whether two match-rule texts hold the same rules, in the same order. The stored rules may carry "location" and
// "orbRuleId", which the platform adds; white space, key order and the form of numbers do not count.
bool diffMatchRules(std::string_view old_text, std::string_view new_text);

bool diffSuppressGroupID(const plugin::Difference& difference);
bool diffSuppressMatchRuleFormat(const plugin::Difference& difference);
bool diffSuppressMatchRules(const plugin::Difference& difference);
bool diffSuppressFlexruleCode(const plugin::Difference& difference);

// Every check of a policy's plan, their refusals reported together.
plugin::CustomizeDiff PolicyPlanChecks();

}  // namespace orbisk::flexrules_provider
