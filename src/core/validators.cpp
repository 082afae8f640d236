/*
 * Turns a configured value and its path into diagnostics, where an empty result means that the
 * value passes. The plain functions check directly, while the functions that return a
 * tf::Validator hand out closures that own their settings, so a schema can call them long after
 * the maker has returned. GetSchemaFieldNameFromPath gives validators elsewhere the name for their
 * messages.
 */
#include "core/validators.h"

#include <algorithm>
#include <memory>

#include "base/pattern.h"
#include "base/text.h"
#include "core/getters.h"

namespace orbisk {
namespace {

using Kind = tf::Value::Kind;

// Only the form counts, not the calendar: v2023-13-45 matches.
constinit const Pattern kRuleFormat{"^v[0-9]{4}-[0-9]{2}-[0-9]{2}$"};
constexpr std::string_view kRuleFormatHint =
    R"(must be of the form vYYYY-MM-DD (with a leading "v") see https://docs.orbisk.example/api/versioning)";

// For messages about a value that is not a string: 3 gives "int", 3.5 gives "float64". Strings
// must be ruled out first, as they would come out as "collection".
std::string_view TypeName(const tf::Value& value) {
  if (value.kind() == Kind::kBool) return "bool";
  if (value.kind() == Kind::kNumber) return value.IsWholeNumber() ? "int" : "float64";
  return "collection";
}

}  // namespace

Result<std::string> GetSchemaFieldNameFromPath(const tf::Path& path) {
  // Must come before back(), which is undefined on an empty vector.
  if (path.steps().empty()) return ErrEmptyPath;
  if (path.steps().back().kind != tf::Path::Step::Kind::kAttribute) return ErrInvalidType;
  return path.steps().back().name;
}

tf::Diagnostics IsNotBlank(const tf::Value& value, const tf::Path&) {
  if (value.IsZero()) return Error("provided value cannot be blank");
  return {};
}

tf::Diagnostics NotEmptyString(const tf::Value& value, const tf::Path& path) {
  // Values of other kinds pass here, so this does not check the type.
  if (value.kind() != Kind::kString || !value.String().empty()) return {};
  return Failure("Attribute cannot be empty", fmt::format("Attribute {} cannot be empty", path.AttributeName()));
}

tf::Diagnostics ValidateRuleFormat(const tf::Value& value, const tf::Path&) {
  if (value.kind() != Kind::kString) return Errorf("expected string, got {}", TypeName(value));
  const std::string& format = value.String();
  if (format.empty() || kRuleFormat.Matches(format)) return {};
  // The pattern refuses "latest" anyway; this branch only gives it a message of its own.
  if (format == "latest") return Errorf(R"("rule_format" 'latest' is not valid, {})", kRuleFormatHint);
  return Errorf(R"("rule_format" {})", kRuleFormatHint);
}

tf::Diagnostics ValidateRuleFormatAcceptLatest(const tf::Value& value, const tf::Path& path) {
  if (value.String() == "latest") return {};
  return ValidateRuleFormat(value, path);
}

tf::Validator ValidateStringInSlice(std::vector<std::string> allowed) {
  // Shared ownership lets the closure and the wrapper around it use one list, which lives as long
  // as either.
  auto accepted = std::make_shared<const tf::AcceptedValues>(std::move(allowed));
  return tf::Accepting(accepted, [accepted](const tf::Value& value, const tf::Path& path) -> tf::Diagnostics {
    if (value.kind() != Kind::kString) return Errorf("expected type of {} to be string", path.AttributeName());
    if (std::ranges::count(accepted->values, value.String()) > 0) return {};
    // The separator closes one quote and opens the next: a and b print as ['a', 'b'].
    return Errorf("expected {} to be one of ['{}'], got {}", path.AttributeName(), Join(accepted->values, "', '"),
                  value.String());
  });
}

tf::Validator ValidateMapMinimalLength(size_t minimum) {
  return [minimum](const tf::Value& map, const tf::Path& path) -> tf::Diagnostics {
    if (map.kind() != Kind::kObject) {
      return Errorf("expected type of {} to be map[string]interface{{}}", path.AttributeName());
    }
    if (map.Size() >= minimum) return {};
    return Errorf("map must contain at least {} element(s), but has {}", minimum, map.Size());
  };
}

tf::Validator AggregateValidations(std::vector<tf::Validator> validators) {
  return [validators = std::move(validators)](const tf::Value& value, const tf::Path& path) {
    tf::Diagnostics findings;
    // There is no early stop, so findings keep the order of the validators, and an empty list of
    // validators passes every value.
    for (const tf::Validator& validate : validators) findings.Append(validate(value, path));
    return findings;
  };
}

}  // namespace orbisk
