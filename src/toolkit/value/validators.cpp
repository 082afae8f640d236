/*
 * Makes and runs checks on single configured values; each gives back empty diagnostics to accept,
 * or one error placed at the value's path. OnString and OnInt turn a bare condition into a
 * Validator by testing the type first, so the condition sees only values of the kind it reads.
 * Accepting pairs a check with the list of what it takes, and AcceptedBy gets that list back from
 * the type of the object inside the std::function. The closures own copies of their bounds and
 * lists, because they run long after the call that made them.
 */
#include "toolkit/value/validators.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/json.h"
#include "base/text.h"

namespace orbisk::tf {
namespace {

// The format string is checked at compile time against the argument types, so a placeholder too
// many does not build.
template <class... Args>
Diagnostics Refusal(const Path& path, fmt::format_string<const Args&...> format, const Args&... args) {
  Diagnostics refusal;
  refusal.AddError(fmt::format(format, args...), {}, path);
  return refusal;
}

bool IsString(const Value& value) { return value.kind() == Value::Kind::kString; }

Diagnostics WrongType(const Path& path, std::string_view name, std::string_view type) {
  return Refusal(path, "expected type of {} to be {}", name, type);
}

// The check gets the text, the attribute's name and the path.
template <class Check>
Validator OnString(Check check) {
  // The kind is tested before the check runs because String() gives an empty text for any other
  // kind: a number would otherwise be refused for its length, say, and not for its type.
  return [check = std::move(check)](const Value& value, const Path& path) -> Diagnostics {
    const std::string_view name = path.AttributeName();
    return IsString(value) ? check(value.String(), name, path) : WrongType(path, name, "string");
  };
}

// Refuses a number that is not acceptable with "expected <name> to be <expectation>, got <number>".
Validator OnInt(std::function<bool(int64_t)> acceptable, std::string expectation) {
  return [acceptable = std::move(acceptable), expectation = std::move(expectation)](const Value& value,
                                                                                    const Path& path) -> Diagnostics {
    // Only numbers held as an int64 pass. One with a fraction, such as 1.5, or one beyond the
    // int64 range is refused as the wrong type before Int() could truncate or clamp it.
    if (!value.IsWholeNumber()) return WrongType(path, path.AttributeName(), "integer");
    if (acceptable(value.Int())) return {};
    return Refusal(path, "expected {} to be {}, got {}", path.AttributeName(), expectation, value.Int());
  };
}

// Known by its type, which AcceptedBy looks for.
struct AcceptingCheck {
  // Only reported, never consulted when the check runs, so whoever pairs the two must keep them in
  // agreement.
  std::shared_ptr<const AcceptedValues> accepted;
  Validator check;

  Diagnostics operator()(const Value& value, const Path& path) const { return check(value, path); }
};

}  // namespace

// The AcceptingCheck must stay the direct target of the Validator: wrapped in another lambda it
// would still check, but AcceptedBy would return null.
Validator Accepting(std::shared_ptr<const AcceptedValues> accepted, Validator check) {
  return AcceptingCheck{std::move(accepted), std::move(check)};
}

Validator Accepting(std::span<const std::string_view> values, bool ignore_case, Validator check) {
  // Copies the views into owned strings, so the caller's array need not outlive the validator.
  auto accepted =
      std::make_shared<const AcceptedValues>(std::vector<std::string>(values.begin(), values.end()), ignore_case);
  return Accepting(std::move(accepted), std::move(check));
}

std::shared_ptr<const AcceptedValues> AcceptedBy(const Validator& validator) {
  // target gives null unless the stored callable is exactly an AcceptingCheck, so a plain lambda
  // or an empty function ends in the null return.
  const AcceptingCheck* accepting = validator.target<AcceptingCheck>();
  return accepting ? accepting->accepted : nullptr;
}

Validator StringInSlice(std::vector<std::string> allowed, bool ignore_case) {
  auto accepted = std::make_shared<const AcceptedValues>(std::move(allowed), ignore_case);
  // The list is passed by copy, not moved, because the lambda beside it captures the same pointer
  // and the order in which arguments are evaluated is not fixed. Page and check thus share one
  // list and cannot drift apart.
  return Accepting(
      accepted, OnString([accepted](const std::string& text, std::string_view name, const Path& path) -> Diagnostics {
        const auto matches = [&](const std::string& one) {
          return accepted->ignore_case ? EqualFold(one, text) : one == text;
        };
        if (std::ranges::any_of(accepted->values, matches)) return {};
        return Refusal(path, "expected {} to be one of {}, got {}", name, FormatList(accepted->values), text);
      }));
}

Validator StringLenBetween(int64_t min, int64_t max) {
  return OnString([=](const std::string& text, std::string_view name, const Path& path) -> Diagnostics {
    // Both ends are included. A letter that takes two bytes in UTF-8 counts as two, and ssize
    // keeps the comparison signed.
    if (std::ssize(text) >= min && std::ssize(text) <= max) return {};
    return Refusal(path, "expected length of {} to be in the range ({} - {}), got {}", name, min, max, text);
  });
}

Validator StringLenAtLeast(int64_t min) {
  return OnString([=](const std::string& text, std::string_view name, const Path& path) -> Diagnostics {
    if (std::ssize(text) >= min) return {};
    return Refusal(path, "expected length of {} to be at least ({}), got {}", name, min, text);
  });
}

Validator StringMatch(const Pattern& pattern, std::string message) {
  // The pattern is captured by reference, so it must outlive every copy of the validator; the
  // message is owned.
  return OnString([&pattern, message = std::move(message)](const std::string& text, std::string_view name,
                                                           const Path& path) -> Diagnostics {
    if (pattern.Matches(text)) return {};
    // A given message replaces both the pattern and the refused text in the error.
    if (!message.empty()) return Refusal(path, "invalid value for {} ({})", name, message);
    return Refusal(path, "expected {} to match the pattern {}, got {}", name, Quote(pattern.Source()), text);
  });
}

// The numbers are kept twice: as decimal text for AcceptedBy, and as integers for the comparison.
// With 1, 2 and 3 allowed, 5 gives "expected <name> to be one of [1 2 3], got 5".
Validator IntInSlice(std::vector<int64_t> allowed) {
  auto accepted = std::make_shared<AcceptedValues>();
  for (const int64_t number : allowed) accepted->values.push_back(std::to_string(number));
  return Accepting(std::move(accepted),
                   OnInt([allowed](int64_t number) { return std::ranges::find(allowed, number) != allowed.end(); },
                         fmt::format("one of [{}]", fmt::join(allowed, " "))));
}

// Both bounds are accepted: for 1 and 10, 10 passes and 11 is refused with "in the range (1 - 10),
// got 11".
Validator IntBetween(int64_t min, int64_t max) {
  return OnInt([=](int64_t number) { return number >= min && number <= max; },
               fmt::format("in the range ({} - {})", min, max));
}

Validator IntAtLeast(int64_t min) {
  return OnInt([=](int64_t number) { return number >= min; }, fmt::format("at least ({})", min));
}

Validator IntAtMost(int64_t max) {
  return OnInt([=](int64_t number) { return number <= max; }, fmt::format("at most ({})", max));
}

Validator FloatBetween(double min, double max) {
  return [=](const Value& value, const Path& path) -> Diagnostics {
    // Takes whole numbers as well as fractions, since Float() converts either; both bounds are
    // accepted.
    if (value.kind() != Value::Kind::kNumber) return WrongType(path, path.AttributeName(), "number");
    if (value.Float() >= min && value.Float() <= max) return {};
    return Refusal(path, "expected {} to be in the range ({} - {}), got {}", path.AttributeName(), FormatFloat(min),
                   FormatFloat(max), FormatFloat(value.Float()));
  };
}

Diagnostics StringIsEmpty(const Value& value, const Path& path) {
  const std::string name = Quote(path.AttributeName());
  if (!IsString(value)) return WrongType(path, name, "string");
  if (value.String().empty()) return {};
  return Refusal(path, "expected {} to be an empty string: got {}", name, value.String());
}

// Only a length of zero is refused: a text of one space passes here and fails StringIsEmpty.
Diagnostics StringIsNotEmpty(const Value& value, const Path& path) {
  const std::string name = Quote(path.AttributeName());
  if (!IsString(value)) return WrongType(path, name, "string");
  if (!value.String().empty()) return {};
  return Refusal(path, "expected {} to not be an empty string", name);
}

Diagnostics StringIsJSON(const Value& value, const Path& path) {
  if (!IsString(value)) return WrongType(path, path.AttributeName(), "string");
  // Must come before the parse, which would refuse an empty text as it is no JSON document.
  if (value.String().empty()) return {};
  const Result<Json> parsed = Json::Parse(value.String());
  if (parsed.ok()) return {};
  return Refusal(path, "{} contains an invalid JSON: {}", Quote(path.AttributeName()), parsed.error());
}

}  // namespace orbisk::tf
