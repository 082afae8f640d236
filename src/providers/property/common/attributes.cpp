#include "providers/property/common/attributes.h"

#include "core/identifiers.h"
#include "toolkit/value/pairing.h"

namespace orbisk::property_provider {

using namespace plugin;

constinit const Pattern propertyNameMatcher{R"(^[A-Za-z0-9.\-_]+$)"};

std::function<std::string(std::string_view)> addPrefixToState(std::string prefix) {
  return [prefix = std::move(prefix)](std::string_view id) { return AddPrefix(id, prefix); };
}

tf::Validator validateNameWithBound(size_t minimum) {
  return [minimum](const tf::Value& value, const tf::Path&) -> tf::Diagnostics {
    const std::string& name = value.String();
    if (name.size() < minimum || name.size() > kMaxNameLength) {
      return Errorf("a name must be longer than {} characters and shorter than {} characters", minimum - 1,
                    kMaxNameLength + 1);
    }
    if (!propertyNameMatcher.Matches(name)) return Error(kNameCharactersMessage);
    return {};
  };
}

const Block& ruleProblemResource() {
  static const Block block = {
      {"type", String().Optional()},          {"title", String().Optional()},
      {"detail", String().Optional()},        {"instance", String().Optional()},
      {"behavior_name", String().Optional()}, {"error_location", String().Optional()},
      {"status_code", Int().Optional()},
  };
  return block;
}

tf::Value flattenRuleProblems(const std::vector<propctl::Problem>& problems) {
  using R = propctl::Problem;
  static const tf::Pairing<R> pairing{
      {"type", &R::Type},
      {"title", &R::Title},
      {"detail", &R::Detail},
      {"instance", &R::Instance},
      {"behavior_name", &R::BehaviorName},
      {"error_location", &R::ErrorLocation},
      {"status_code", &R::StatusCode},
  };
  return pairing.ToList(problems);
}

}  // namespace orbisk::property_provider
