// The checks on configured values that products share, so that one mistake has one message wherever it is made.
// A function of a value and a path is a tf::Validator as it stands: `String().Required().Validate(IsNotBlank)`.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/value/validators.h"

namespace orbisk {

inline constexpr Sentinel ErrEmptyPath{"path cannot be empty"};

// The name in the path's last step. Fails with ErrEmptyPath, or with ErrInvalidType when that step is an index or a
// key.
Result<std::string> GetSchemaFieldNameFromPath(const tf::Path& path);

// Refuses "", 0, false and an empty collection.
tf::Diagnostics IsNotBlank(const tf::Value& value, const tf::Path& path);

// Refuses "", in the manner of the framework style: with a summary and a detail.
tf::Diagnostics NotEmptyString(const tf::Value& value, const tf::Path& path);

// Each passes "" and the form v2023-01-05.
tf::Diagnostics ValidateRuleFormat(const tf::Value& value, const tf::Path& path);
tf::Diagnostics ValidateRuleFormatAcceptLatest(const tf::Value& value, const tf::Path& path);

// Letter case counts.
tf::Validator ValidateStringInSlice(std::vector<std::string> allowed);

tf::Validator ValidateMapMinimalLength(size_t minimum);

// Runs them all, and reports all that they find.
tf::Validator AggregateValidations(std::vector<tf::Validator> validators);

}  // namespace orbisk
