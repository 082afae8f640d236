// The pieces of schema that several of this product's types have.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/propctl/problem.h"
#include "base/pattern.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::property_provider {

// A state function, so that an ID plans the same with and without its prefix.
std::function<std::string(std::string_view)> addPrefixToState(std::string prefix);

// What the name of a property or an include may be.
extern const Pattern propertyNameMatcher;
inline constexpr size_t kMaxNameLength = 85;
inline constexpr char kNameCharactersMessage[] =
    "a name must only contain letters, numbers, and these characters: . _ -";
tf::Validator validateNameWithBound(size_t minimum);

// An error or a warning that the platform has about a rule tree, and a list of them as its value.
const plugin::Block& ruleProblemResource();
tf::Value flattenRuleProblems(const std::vector<propctl::Problem>& problems);

}  // namespace orbisk::property_provider
