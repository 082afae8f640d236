/*
 * Builds the GoogleMock matchers for diagnostics and for stored JSON values. Those for diagnostics
 * pair a fixed severity with a test of the texts, and wrap it in Contains, so one fitting
 * diagnostic is enough and the others are ignored. Those for JSON walk the wanted value and the
 * actual one together, and report the path of the first difference.
 */
#include "tests/support/product/matchers.h"

#include <fmt/format.h>

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Field;

MATCHER_P2(Says, severity, text, "is one of severity " + std::string(severity) + " that says \"" + text + "\"") {
  // Summary and detail are searched as one text, so the wanted text may run across the ": "
  // between them.
  return arg.Severity == severity && (arg.Summary + ": " + arg.Detail).contains(text);
}

// Where the value first falls short; empty when it does not.
std::string Shortfall(const json& value, const json& wanted, const std::string& path) {
  // Scalars, and values of different kinds, are left to the plain comparison below, in which the
  // numbers 1 and 1.0 are equal.
  const bool same_kind = wanted.is_structured() && value.type() == wanted.type();
  if (!same_kind || (wanted.is_array() && value.size() != wanted.size())) {
    return value == wanted ? "" : "in which " + path + " is " + value.dump() + ", not " + wanted.dump();
  }
  for (const auto& member : wanted.items()) {
    const std::string at = path + "." + member.key();
    // A member wanted as null must still be there: one that is missing is not taken for null.
    if (value.is_object() && !value.contains(member.key())) return "in which " + at + " is missing";
    // For an array, items() gives the indices as text, "0", "1" and so on. The lengths were found
    // equal above, so the index is in range.
    const json& found = value.is_object() ? value.at(member.key()) : value.at(std::stoul(member.key()));
    if (std::string shortfall = Shortfall(found, member.value(), at); !shortfall.empty()) return shortfall;
  }
  return "";
}

MATCHER_P(Includes, wanted, "has the members " + wanted.dump()) {
  const std::string shortfall = Shortfall(arg, wanted, "$");
  *result_listener << shortfall;
  return shortfall.empty();
}

}  // namespace

testing::Matcher<const Diagnostics&> HasError(const std::string& text) { return Contains(Says("error", text)); }
testing::Matcher<const Diagnostics&> HasWarning(const std::string& text) { return Contains(Says("warning", text)); }

MATCHER_P3(Tells, severity, summary, detail,
           "is one of severity " + std::string(severity) + " whose summary " +
               testing::DescribeMatcher<const std::string&>(summary) + " and whose detail " +
               testing::DescribeMatcher<const std::string&>(detail)) {
  // Each text is matched on its own here, so a plain string must equal the whole summary or the
  // whole detail.
  return arg.Severity == severity && testing::Matches(summary)(arg.Summary) && testing::Matches(detail)(arg.Detail);
}

testing::Matcher<const Diagnostics&> HasError(testing::Matcher<const std::string&> summary,
                                              testing::Matcher<const std::string&> detail) {
  return Contains(Tells("error", summary, detail));
}
testing::Matcher<const Diagnostics&> HasWarning(testing::Matcher<const std::string&> summary,
                                                testing::Matcher<const std::string&> detail) {
  return Contains(Tells("warning", summary, detail));
}

MATCHER_P3(PointsAt, severity, summary, line,
           "is one of severity " + std::string(severity) + " whose summary " +
               testing::DescribeMatcher<const std::string&>(summary) + " and which points at the line \"" + line +
               "\"") {
  // The line need only be contained in the code that the diagnostic quotes, so its indentation
  // does not matter.
  return arg.Severity == severity && testing::Matches(summary)(arg.Summary) && arg.Code.contains(line);
}

testing::Matcher<const Diagnostics&> HasErrorAt(testing::Matcher<const std::string&> summary, const std::string& line) {
  return Contains(PointsAt("error", summary, line));
}
testing::Matcher<const Diagnostics&> HasWarningAt(testing::Matcher<const std::string&> summary,
                                                  const std::string& line) {
  return Contains(PointsAt("warning", summary, line));
}

// Without this overload, a text would silently become a JSON string instead of being parsed. Text
// that is not valid JSON throws here, before anything is compared.
testing::Matcher<const json&> HasMembers(const char* members) { return HasMembers(json::parse(members)); }
testing::Matcher<const json&> HasMembers(json members) { return Includes(std::move(members)); }

std::string TaintWayOut(std::string_view keep, std::string_view object) {
  // {0} is what keeps the object and {1} is its name; doubled braces come out as single ones. A
  // test that compares a whole detail with this text depends on every character of it.
  return fmt::format(
      "{0} to keep this {1}. To replace the {1} with one made from this configuration, run `terraform taint <its "
      "address>` and then `terraform apply`. The replacement removes this {1} before it makes the new one, so a create "
      "that fails leaves neither; where the two may exist at once, `lifecycle {{ create_before_destroy = true }}` in "
      "its block makes the new one first and keeps this one if that fails, still tainted, so that the next apply would replace it again: `terraform untaint <its address>` keeps it as it is. This refusal also stops `terraform "
      "destroy` and `terraform apply -replace`, which plan against the configuration as it stands; `terraform "
      "destroy -target=<its address> -refresh=false` destroys the {1} and what depends on it, and `terraform destroy -refresh=false` the "
      "whole configuration.",
      keep, object);
}

}  // namespace orbisk::test
