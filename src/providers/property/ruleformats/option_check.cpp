/*
 * Picks the single validator for an option from its row. ValidatorOf counts the checks and refuses
 * bad combinations, OnlyCheck builds the one that fits the kind, and the wrappers for empty and
 * secret values go around the result.
 */
#include "providers/property/ruleformats/option_check.h"

#include "providers/property/ruleformats/validations.h"

namespace orbisk::ruleformats {
namespace {

using tf::Validator;

int CountChecks(const OptionRow& option) {
  // A minimum and a maximum count once, being two halves of one range. OrPattern and OrEmpty are
  // not counted, since they only widen another check.
  return option.Enum.has_value() + (option.Minimum || option.Maximum) + option.Length.has_value() +
         !option.Pattern.empty();
}

// Integers among the words of an enumeration are configured as texts.
Result<Validator> OneOfTexts(const std::vector<Json>& members) {
  std::vector<std::string> texts;
  for (const Json& member : members) {
    if (!member.IsString() && !member.Int()) return Errorf("{} is neither a text nor an integer", member.Dump());
    // An integer becomes its decimal text, so ["auto", 2] accepts "auto" and "2".
    texts.push_back(member.IsString() ? member.String() : std::to_string(*member.Int()));
  }
  return tf::StringInSlice(std::move(texts));
}

Result<Validator> OneOfIntegers(const std::vector<Json>& members) {
  std::vector<int64_t> integers;
  for (const Json& member : members) {
    if (!member.Int()) return Errorf("{} is not an integer", member.Dump());
    integers.push_back(*member.Int());
  }
  return tf::IntInSlice(std::move(integers));
}

Result<Validator> Range(const OptionRow& option) {
  // CountChecks lets a lone bound through, so it is refused here.
  if (!option.Minimum || !option.Maximum) return Error("minimum and maximum go together");
  if (*option.Minimum > *option.Maximum) return Error("the minimum is above the maximum");
  return tf::IntBetween(*option.Minimum, *option.Maximum);
}

Validator Matching(const OptionRow& option) {
  Validator first = validateRegexOrVariable(option.Pattern);
  return option.OrPattern.empty() ? first : validateAny({first, validateRegexOrVariable(option.OrPattern)});
}

// Expects exactly one check. A check whose kind matches no line falls through to the error at the
// end, as a length on an integer does.
Result<Validator> OnlyCheck(const OptionRow& option) {
  const bool text = option.Kind == "string";
  const bool integer = option.Kind == "integer";
  // Comes before the kinds are told apart, so an empty enum is reported as such for any kind.
  if (option.Enum && option.Enum->empty()) return Error("the enum is empty");
  if (option.Enum && text) return OneOfTexts(*option.Enum);
  if (option.Enum && integer) return OneOfIntegers(*option.Enum);
  if ((option.Minimum || option.Maximum) && integer) return Range(option);
  if (option.Length && text) return tf::StringLenBetween(*option.Length, *option.Length);
  if (!option.Pattern.empty() && (text || integer)) return Matching(option);
  if (!option.Pattern.empty() && option.Kind == "number") return OnFloatText(Matching(option));
  return Errorf("this check does not apply to the kind {}", option.Kind);
}

}  // namespace

Result<Validator> ValidatorOf(const OptionRow& option) {
  const int checks = CountChecks(option);
  if (checks > 1) return Error("an option has at most one check");
  if (!option.OrPattern.empty() && option.Pattern.empty()) return Error("orPattern needs a pattern");
  // Without a check every text is accepted already, the empty one included, so orEmpty would mean
  // nothing.
  if (option.OrEmpty && (checks == 0 || option.Kind != "string")) return Error("orEmpty needs a string with a check");
  // An empty function, which the caller tests for before attaching it.
  if (checks == 0) return Validator();
  Validator validator = TRY(OnlyCheck(option));
  if (option.OrEmpty) validator = validateAny({tf::StringIsEmpty, validator});
  // Applied last, so that it encloses the whole validator, with the alternative for an empty text.
  return option.Secret ? Concealing(validator) : validator;
}

}  // namespace orbisk::ruleformats
