// Reads a configured `policy` block into the policy that it describes. It walks the configured value, not the
// schema: a value that is empty or zero counts as unset, a block counts as set when anything in it is, and a list of
// blocks when it has an element. Texts that hold numbers are converted without complaint, as the schema checks them.
#pragma once

#include "apiclient/imaging/policy.h"
#include "toolkit/value/value.h"

namespace orbisk::imaging_provider {

// The block as one element of the `policy` list. A slot in which no kind is set fails with "unsupported type".
Result<imaging::PolicyInputImage> ImagePolicyFrom(const tf::Value& block);
imaging::PolicyInputVideo VideoPolicyFrom(const tf::Value& block);

}  // namespace orbisk::imaging_provider
