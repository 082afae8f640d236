// How a policy is planned: which differences count, when a new version is foreseen, and what is refused.
#pragma once

#include <string>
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

// Every check of a policy's plan, their refusals reported together, and the warnings of the values that the client
// will refuse.
plugin::CustomizeDiff PolicyPlanChecks();

// The warnings of the values that the client will refuse before any request (policy_values.cpp).
Status WarnOfRefusedPolicyValues(const Context& ctx, plugin::ResourceDiff& diff, const Meta& meta);

// What the page says that the apply takes of the format and of the match rules, in the words of the client's checks.
std::string MatchRuleFormatNote();
std::string MatchRulesNote();

}  // namespace orbisk::flexrules_provider
