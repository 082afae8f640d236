// Attributes that hold a whole JSON document: the text in state and the configured text, compared by meaning. Read
// stores a document as the platform gives it back, in its own order and sometimes with members the user left out.
//
// Each function is true when the two texts mean the same; a text that is not JSON, or not the document expected, is a
// difference. Attach one with `.Suppress(Suppressing(suppressEquivalentJSONDiffsGeneric))`. They keep no state.
#pragma once

#include <string_view>

#include "toolkit/plugin/schema.h"

namespace orbisk::appsec_provider {

using TextComparison = bool (*)(std::string_view old_text, std::string_view new_text);

plugin::Suppressor Suppressing(TextComparison equivalent);

// Any JSON: member order and white space do not matter, array order does, and 1 equals 1.0.
bool suppressEquivalentJSONDiffsGeneric(std::string_view old_text, std::string_view new_text);

// A custom deny action, whose parameters may come in any order; its ID does not count.
bool suppressCustomDenyJSONDiffs(std::string_view old_text, std::string_view new_text);

// The conditions and exceptions of a rule, members of neither left out.
bool suppressEquivalentJSONDiffsConditionException(std::string_view old_text, std::string_view new_text);

// A malware policy, every member of it.
bool suppressEquivalentMalwarePolicyJSONDiffs(std::string_view old_text, std::string_view new_text);

// Logging settings, whose header and cookie names may come in any order.
bool suppressEquivalentLoggingSettingsDiffs(std::string_view old_text, std::string_view new_text);

// Attack payload logging settings.
bool suppressEquivalentAttackPayloadLoggingSettingsDiffs(std::string_view old_text, std::string_view new_text);

// A reputation profile. Its ID, description and enabled flag do not count; each atomic condition of the state must
// pair with its own configured one of the same class, whose value and host lists hold the same texts in any order and
// letter case. The platform may turn a case or wildcard flag from false to true, and a host condition's match either
// way, so those changes are tolerated. Texts that do not decode are logged and compared for what they gave.
bool suppressEquivalentReputationProfileDiffs(std::string_view old_text, std::string_view new_text);

}  // namespace orbisk::appsec_provider
