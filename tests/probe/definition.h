// Reading the probe's definition: what the styles have in common.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "toolkit/value/validators.h"

namespace orbisk::probe {

inline constexpr std::string_view kTypeName = "probe_thing";

// Arrays become lists.
tf::Value ToValue(const Json& json);

// Sets are sorted by their elements' compact JSON; an unknown value is null.
Json ToJson(const tf::Value& value);

std::vector<std::string> TextsOf(const Json& array);

bool HasFlag(const Json& attribute, std::string_view flag);

// The stock validator that an attribute's `check` names.
tf::Validator ValidatorOf(const Json& check);

}  // namespace orbisk::probe
