// When two match-rule texts hold the same rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "providers/flexrules/policies/policy_plan.h"

namespace orbisk::flexrules_provider {
namespace {

TEST(DiffMatchRules, ComparesTheRulesNotTheirText) {
  const struct {
    const char* old_text;
    const char* new_text;
    bool same;
  } cases[] = {
      {"", "", true},
      {"", "[]", false},
      {"[]", "", false},
      {R"([{"a": 1, "b": [1, 2]}])", R"([ { "b": [1, 2.0], "a": 1.0 } ])", true},
      // The platform adds these to the rules it keeps, and only to those.
      {R"([{"a": 1, "location": "/x", "orbRuleId": 7}])", R"([{"a": 1}])", true},
      {R"([{"a": 1}])", R"([{"a": 1, "location": "/x"}])", false},
      {R"([{"a": {"location": "/x"}}])", R"([{"a": {}}])", false},
      {R"([{"a": 1}, {"b": 2}])", R"([{"b": 2}, {"a": 1}])", false},
      {R"([{"a": null}])", R"([{}])", false},
      {R"([{"a": null}])", R"([{"a": []}])", false},
      {R"([{"a": []}])", R"([{"a": {}}])", false},
      // Neither side is read unless both are lists of objects.
      {R"({"a": 1})", R"({"a": 1} )", false},
      {"[1]", "[1 ]", false},
      {"[{", "[{ ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.old_text) + " | " + c.new_text);
    EXPECT_EQ(diffMatchRules(c.old_text, c.new_text), c.same);
  }
}

}  // namespace
}  // namespace orbisk::flexrules_provider
