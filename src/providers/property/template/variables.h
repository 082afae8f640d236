// The variables of a rules template, from a data source's blocks or from files.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/result.h"
#include "toolkit/value/value.h"

namespace orbisk::property_provider {

// Each value as it is printed. A string stands in quotes, with nothing inside them escaped.
using TemplateVariables = std::map<std::string, std::string, std::less<>>;

// From blocks of `name`, `type` and `value`. Of a name given twice the last counts.
Result<TemplateVariables> convertToTypedMap(const tf::Value& blocks);

// The defaults of the definitions, overridden by the values. An empty values path means none.
Result<TemplateVariables> getVarsFromFile(const std::string& definitions_path, const std::string& values_path);

}  // namespace orbisk::property_provider
