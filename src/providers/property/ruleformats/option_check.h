// From the members of an option's row that constrain its value to the one validator that the option carries.
#pragma once

#include "base/result.h"
#include "providers/property/ruleformats/catalogue_file.h"
#include "toolkit/value/validators.h"

namespace orbisk::ruleformats {

// An empty function for an option without a check. Fails for members that do not go together, or not with its kind.
Result<tf::Validator> ValidatorOf(const OptionRow& option);

}  // namespace orbisk::ruleformats
