// The checks that a field table can declare. base/validation.cpp runs them.
#include <algorithm>

#include "base/json_number.h"
#include "base/record_layout.h"
#include "base/text.h"

namespace orbisk::record {
namespace {

using Definition = Field::Definition;

const Type& InsideOptionals(const Type& type) {
  return type.kind == Kind::kOptional ? InsideOptionals(type.element()) : type;
}

void ExpectKind(const Definition& field, std::string_view check, std::initializer_list<Kind> kinds) {
  if (std::ranges::count(kinds, InsideOptionals(*field.checked_type).kind) == 0) {
    field.Misused(fmt::format("{} does not apply to its type", check));
  }
}

Rule& LastRule(Definition& field) {
  if (field.rules.empty()) field.Misused("Message, ListChoices and When must follow a check");
  return field.rules.back();
}

// What the checks take for empty: what IsBlank does, and also a free-form value that holds an empty text, object or
// list, a zero or false, as the same value read into a field of that type would be.
bool IsEmptyValue(Ref value) {
  const auto inner = Unwrap(value);
  if (!inner || inner->type->kind != Kind::kJson) return !inner || IsZero(*inner);
  const Json& json = inner->As<Json>();
  switch (json.kind()) {
    case Json::Kind::kBool:
      return !json.Bool();
    case Json::Kind::kNumber:
      return json.Float() == 0;
    case Json::Kind::kString:
      return json.String().empty();
    case Json::Kind::kArray:
      return json.Elements().empty();
    case Json::Kind::kObject:
      return json.Members().empty();
    case Json::Kind::kNull:
      return true;
  }
  return true;
}

using Predicate = std::function<bool(Ref)>;

Rule& Demand(Definition& field, std::string message, Predicate holds) {
  const auto test = [message = std::move(message), holds = std::move(holds)](Ref value, const void*) {
    return holds(value) ? Status() : Error(message);
  };
  return field.rules.emplace_back(Rule{.test = test});
}

// The predicate sees the value inside any optional.
Rule& DemandUnlessBlank(Definition& field, std::string message, Predicate holds) {
  return Demand(field, std::move(message),
                [holds = std::move(holds)](Ref value) { return IsEmptyValue(value) || holds(*Unwrap(value)); });
}

// Negative, zero or positive, as the number is below, at or above the bound; NaN for NaN.
// A float meets the bound in its own precision, so that 0.1f is not above 0.1.
long double Excess(Ref number, double bound) {
  if (number.type->kind == Kind::kFloat) return number.As<float>() - static_cast<float>(bound);
  if (number.type->kind == Kind::kDouble) return number.As<double>() - bound;
  return static_cast<long double>(number.type->load(number.address)) - bound;
}

// As a message shows a bound: a float's as the value would print, an integer's with every digit.
std::string ShowBound(const Definition& field, double bound) {
  const Kind kind = InsideOptionals(*field.checked_type).kind;
  return kind == Kind::kInteger ? json_number::Format(bound) : FormatFloat(bound);
}

// For words of a check that a blank value passes, where the value meets them only so: "zero or " before a number's.
std::string OrBlank(const Definition& field, bool needed) {
  if (!needed) return "";
  const Kind kind = InsideOptionals(*field.checked_type).kind;
  return kind == Kind::kInteger || kind == Kind::kFloat || kind == Kind::kDouble ? "zero or " : "empty or ";
}

std::string LengthMessage(size_t min, size_t max) {
  if (max == 0) return fmt::format("the length must be no less than {}", min);
  if (min == 0) return fmt::format("the length must be no more than {}", max);
  if (min == max) return fmt::format("the length must be exactly {}", min);
  return fmt::format("the length must be between {} and {}", min, max);
}

std::string LengthWords(const Definition& field, size_t min, size_t max) {
  const Kind kind = InsideOptionals(*field.checked_type).kind;
  const std::string_view unit = kind == Kind::kList || kind == Kind::kMap ? "entries" : "bytes";
  if (max == 0) return fmt::format("empty or of at least {} {}", min, unit);
  if (min == 0) return fmt::format("of at most {} {}", max, unit);
  if (min == max) return fmt::format("empty or of exactly {} {}", min, unit);
  return fmt::format("empty or of {} to {} {}", min, max, unit);
}

size_t LengthOf(Ref value) {
  if (value.type->kind == Kind::kString) return value.As<std::string>().size();
  if (value.type->kind == Kind::kRawJson) return value.As<RawJson>().text.size();
  return value.type->size(value.address);
}

std::string WordChoices(std::vector<std::string> choices, Choices form) {
  if (form == Choices::kOrEmpty) choices.emplace_back("'' (empty)");
  if (form == Choices::kCommas || choices.size() == 1) return Join(choices, ", ");
  return Join(std::span(choices).first(choices.size() - 1), ", ") + " or " + choices.back();
}

constexpr std::string_view kNotAChoice = "must be a valid value";

// What a value that is not blank is, by the kind of the field.
std::string NotBlank(const Type& type) {
  switch (InsideOptionals(type).kind) {
    case Kind::kBool:
      return "true";
    case Kind::kInteger:
    case Kind::kFloat:
    case Kind::kDouble:
      return "not zero";
    case Kind::kRecord:
      return "set";
    default:
      return "not empty";
  }
}

}  // namespace

Field& Field::Required() {
  Demand(*definition_, "cannot be blank", std::not_fn(IsEmptyValue)).says = NotBlank(*definition_->checked_type);
  return *this;
}

Field& Field::Present() {
  const Type& type = *definition_->checked_type;
  if (!MayBeAbsent(type) && type.kind != Kind::kJson) definition_->Misused("Present needs a type that can be absent");
  Demand(*definition_, "is required", [](Ref value) { return Unwrap(value).has_value(); }).says = "set";
  return *this;
}

Field& Field::Empty() {
  Demand(*definition_, "must be blank", IsEmptyValue).says = "empty";
  return *this;
}

Field& Field::OneOf(std::initializer_list<std::string_view> values) { return OneOf(std::span(values)); }

Field& Field::OneOf(std::span<const std::string_view> values) {
  ExpectKind(*definition_, "OneOf", {Kind::kString});
  const std::vector<std::string> allowed(values.begin(), values.end());
  Rule& rule = DemandUnlessBlank(*definition_, std::string(kNotAChoice), [allowed](Ref value) {
    return std::ranges::count(allowed, value.As<std::string>()) > 0;
  });
  std::vector<std::string> shown;
  for (const std::string_view value : values) {
    rule.choices.push_back(fmt::format("'{}'", value));
    shown.push_back(fmt::format("`{}`", value));
  }
  rule.says = "empty or one of " + WordChoices(std::move(shown), Choices::kOr);
  return *this;
}

Field& Field::OneOf(std::initializer_list<int64_t> values) {
  ExpectKind(*definition_, "OneOf", {Kind::kInteger});
  Rule& rule = DemandUnlessBlank(*definition_, std::string(kNotAChoice), [allowed = std::vector(values)](Ref value) {
    return std::ranges::count(allowed, value.type->load(value.address)) > 0;
  });
  std::vector<std::string> shown;
  for (const int64_t value : values) {
    rule.choices.push_back(std::to_string(value));
    shown.push_back(fmt::format("`{}`", value));
  }
  rule.says = "empty or one of " + WordChoices(std::move(shown), Choices::kOr);
  return *this;
}

Field& Field::Length(size_t min, size_t max) {
  ExpectKind(*definition_, "Length", {Kind::kString, Kind::kRawJson, Kind::kList, Kind::kMap});
  DemandUnlessBlank(*definition_, LengthMessage(min, max), [min, max](Ref value) {
    return LengthOf(value) >= min && (max == 0 || LengthOf(value) <= max);
  }).says = LengthWords(*definition_, min, max);
  return *this;
}

Field& Field::Min(double bound) {
  ExpectKind(*definition_, "Min", {Kind::kInteger, Kind::kFloat, Kind::kDouble});
  DemandUnlessBlank(*definition_, "must be no less than " + ShowBound(*definition_, bound), [bound](Ref value) {
    return Excess(value, bound) >= 0;
  }).says = OrBlank(*definition_, bound > 0) + "no less than " + ShowBound(*definition_, bound);
  return *this;
}

Field& Field::Max(double bound) {
  ExpectKind(*definition_, "Max", {Kind::kInteger, Kind::kFloat, Kind::kDouble});
  DemandUnlessBlank(*definition_, "must be no greater than " + ShowBound(*definition_, bound), [bound](Ref value) {
    return Excess(value, bound) <= 0;
  }).says = OrBlank(*definition_, bound < 0) + "no greater than " + ShowBound(*definition_, bound);
  return *this;
}

Field& Field::Matches(const Pattern& pattern) {
  ExpectKind(*definition_, "Matches", {Kind::kString});
  DemandUnlessBlank(*definition_, "must be in a valid format", [&pattern](Ref value) {
    return pattern.Matches(value.As<std::string>());
  }).says = fmt::format("empty or matching the pattern `{}`", pattern.Source());
  return *this;
}

Field& Field::Date(std::string_view layout) {
  ExpectKind(*definition_, "Date", {Kind::kString});
  DemandUnlessBlank(*definition_, "must be a valid date", [layout = std::string(layout)](Ref value) {
    return ParseTime(layout, value.As<std::string>()).ok();
  }).says = fmt::format("empty or a date in the layout `{}`", layout);
  return *this;
}

Field& Field::CheckField(Erased<Status> rule) {
  if (*rule.argument != *definition_->checked_type->identity) definition_->Misused("Check must take the field's type");
  const auto test = [call = std::move(rule.call)](Ref value, const void*) { return call(value.address); };
  definition_->rules.push_back({.test = test});
  return *this;
}

Field& Field::CheckRecord(Erased<Status> rule) {
  definition_->record_arguments.push_back(rule.argument);
  const auto test = [call = std::move(rule.call)](Ref, const void* record) { return call(record); };
  definition_->rules.push_back({.test = test});
  return *this;
}

Field& Field::Message(std::string message) {
  LastRule(*definition_).message = std::move(message);
  return *this;
}

Field& Field::Says(std::string words) {
  LastRule(*definition_).says = std::move(words);
  return *this;
}

Field& Field::ListChoices(Choices form) {
  const auto& choices = LastRule(*definition_).choices;
  if (choices.empty()) definition_->Misused("ListChoices must follow OneOf");
  return Message("value '{}' is invalid. Must be one of: " + WordChoices(choices, form));
}

Field& Field::OnlyWhen(Erased<bool> condition) {
  Rule& rule = LastRule(*definition_);
  if (rule.condition) definition_->Misused("a check takes only one When");
  definition_->record_arguments.push_back(condition.argument);
  rule.condition = std::move(condition.call);
  rule.says.reset();  // Words of its own would leave out the condition.
  return *this;
}

Field& Field::Each() {
  ExpectKind(*definition_, "Each", {Kind::kList, Kind::kMap});
  definition_->checked_type = &InsideOptionals(*definition_->checked_type).element();
  definition_->rules.push_back({.role = Rule::Role::kEach});
  return *this;
}

Field& Field::Nested() {
  definition_->rules.push_back({.role = Rule::Role::kNested});
  return *this;
}

}  // namespace orbisk::record
