// Checks on configured values, for both styles, and the stock ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/pattern.h"
#include "toolkit/value/diagnostics.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

// Runs on a known, non-null value. What it reports points at the value unless it names another path.
using Validator = std::function<Diagnostics(const Value& value, const Path& path)>;

// A check that accepts only the values it names, so that a reference page can list them. The check gives the words of
// a refusal.
Validator Accepting(std::shared_ptr<const AcceptedValues> accepted, Validator check);
Validator Accepting(std::span<const std::string_view> values, bool ignore_case, Validator check);

// What a check made by Accepting accepts; null for any other check.
std::shared_ptr<const AcceptedValues> AcceptedBy(const Validator& validator);

// StringInSlice and IntInSlice are made by Accepting.
Validator StringInSlice(std::vector<std::string> allowed, bool ignore_case = false);
Validator StringLenBetween(int64_t min, int64_t max);  // In bytes.
Validator StringLenAtLeast(int64_t min);
Validator StringMatch(const Pattern& pattern, std::string message = {});
Validator IntInSlice(std::vector<int64_t> allowed);
Validator IntBetween(int64_t min, int64_t max);
Validator IntAtLeast(int64_t min);
Validator IntAtMost(int64_t max);
Validator FloatBetween(double min, double max);

Diagnostics StringIsEmpty(const Value& value, const Path& path);
Diagnostics StringIsNotEmpty(const Value& value, const Path& path);

// The empty text passes.
Diagnostics StringIsJSON(const Value& value, const Path& path);

}  // namespace orbisk::tf
