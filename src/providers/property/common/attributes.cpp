/*
 * Supplies what property schemas share: giving an ID its prefix, checking a name, and turning rule
 * problems into a list of blocks. The first two return closures for a schema to run later, so each
 * holds its own copy of the argument.
 */
#include "providers/property/common/attributes.h"

#include "core/identifiers.h"

namespace orbisk::property_provider {

using namespace plugin;

// The + makes an empty name fail here, whatever minimum length the validator was given.
constinit const Pattern propertyNameMatcher{R"(^[A-Za-z0-9.\-_]+$)"};

std::function<std::string(std::string_view)> addPrefixToState(std::string prefix) {
  return [prefix = std::move(prefix)](std::string_view id) { return AddPrefix(id, prefix); };
}

tf::Validator validateNameWithBound(size_t minimum) {
  return [minimum](const tf::Value& value, const tf::Path&) -> tf::Diagnostics {
    const std::string& name = value.String();
    // With a minimum of 1, lengths 1 to 85 pass, and the message says longer than 0 and shorter
    // than 86. size() counts bytes, which equals characters for the names that the pattern below
    // lets through.
    if (name.size() < minimum || name.size() > kMaxNameLength) {
      return Errorf("a name must be longer than {} characters and shorter than {} characters", minimum - 1,
                    kMaxNameLength + 1);
    }
    if (!propertyNameMatcher.Matches(name)) return Error(kNameCharactersMessage);
    return {};
  };
}

const Block& ruleProblemResource() {
  using R = propctl::Problem;
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid.
  static const Block block = {
      {"type", String().Optional().Description("The problem's kind, as a URI or a path").Field(&R::Type)},
      {"title", String().Optional().Description("A short summary of the problem").Field(&R::Title)},
      {"detail", String().Optional().Description("What is wrong, in the platform's words").Field(&R::Detail)},
      {"instance",
       String().Optional().Description("The occurrence of the problem, as the platform names it").Field(&R::Instance)},
      {"behavior_name",
       String().Optional().Description("The behavior that the problem is about, if any").Field(&R::BehaviorName)},
      {"error_location",
       String().Optional().Description("Where in the rule tree the problem lies").Field(&R::ErrorLocation)},
      {"status_code", Int().Optional().Description("The HTTP status that goes with the problem").Field(&R::StatusCode)},
  };
  return block;
}

// Reads through the same rows that declare the attributes, so a field added there needs no second
// mapping here.
tf::Value flattenRuleProblems(const std::vector<propctl::Problem>& problems) {
  return BlocksFrom(ruleProblemResource(), problems);
}

}  // namespace orbisk::property_provider
