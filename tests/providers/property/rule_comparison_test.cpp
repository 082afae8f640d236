#include "providers/property/properties/rule_comparison.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orbisk::property_provider {
namespace {

// The members stand in a child, so that every case also shows that the comparison descends.
std::string Tree(std::string_view members) {
  return fmt::format(R"({{"rules": {{"name": "default", "children": [{{"name": "child", {}}}]}}}})", members);
}

std::string Option(std::string_view list, std::string_view options) {
  return fmt::format(R"("{}": [{{"name": "b", "options": {}}}])", list, options);
}

TEST(RuleComparison, IgnoresOnlyWhatThePlatformRewrites) {
  const struct {
    std::string a, b;
    bool equal;
  } cases[] = {
      {R"("children": [], "criteria": [])", R"("behaviors": [], "unknown": 1)", true},
      {R"("variables": [{"name": "B"}, {"name": "A"}])", R"("variables": [{"name": "A"}, {"name": "B"}])", true},
      {R"("variables": [{"name": "A", "value": ""}])", R"("variables": [{"name": "A"}])", false},
      {Option("behaviors", R"({"a": null, "b": {"c": null, "d": 1}})"), Option("behaviors", R"({"b": {"d": 1.0}})"),
       true},
      {Option("behaviors", R"({"a": {"x": 1, "y": 2}})"), Option("behaviors", R"({"a": {"y": 2, "x": 1}})"), true},
      {Option("behaviors", R"({"a": [1, null]})"), Option("behaviors", R"({"a": [1]})"), false},
      {Option("behaviors", R"({"a": 1})"), Option("behaviors", R"({"a": "1"})"), false},
      {Option("criteria", R"({"a": null})"), Option("criteria", "{}"), false},
      {R"("behaviors": [{"name": "a"}, {"name": "b"}])", R"("behaviors": [{"name": "b"}, {"name": "a"}])", false},
      {R"("children": [{"name": "a"}])", R"("children": [])", false},
      {R"("comments": "a")", R"("comments": "b")", false},
  };
  for (const auto& [a, b, equal] : cases) {
    EXPECT_EQ(rulesJSONEqual(Tree(a), Tree(b)).ValueOr(!equal), equal) << a << " and " << b;
    EXPECT_EQ(rulesJSONEqual(Tree(b), Tree(a)).ValueOr(!equal), equal) << b << " and " << a;
  }
  EXPECT_FALSE(rulesJSONEqual(R"({"comments": "a"})", R"({"comments": "b"})").ValueOr(true));
}

TEST(RuleComparison, DecodesNeitherEmptyNorIdenticalTexts) {
  EXPECT_TRUE(rulesJSONEqual("", "").ValueOr(false));
  EXPECT_TRUE(rulesJSONEqual("{", "{").ValueOr(false));
  EXPECT_FALSE(rulesJSONEqual("", "{").ValueOr(true));
}

TEST(RuleComparison, ErrorsDoNotQuoteTheTree) {
  const Result<bool> equal = rulesJSONEqual("{}", R"({"comments": "hush-hush", "rules": 1})");
  ASSERT_FALSE(equal.ok());
  EXPECT_THAT(equal.error().Text(), testing::StartsWith("'new' rules, unmarshal: "));
  EXPECT_THAT(equal.error().Text(), testing::Not(testing::HasSubstr("hush-hush")));
}

TEST(RuleComparison, ANewTreeLosesNullOptionsOnlyAtItsTop) {
  const auto tree = Decode<propctl::RulesUpdate>(R"({"rules": {"name": "default",
    "behaviors": [{"name": "a", "options": {"x": null}}],
    "children": [{"name": "c", "behaviors": [{"name": "b", "options": {"y": null}}]}]}})");
  ASSERT_TRUE(tree.ok());
  EXPECT_EQ(unifyRulesDiff(*tree).ValueOr(""),
            R"({"rules":{"behaviors":[{"name":"a","options":{}}],"children":[{"behaviors":[{"name":"b","options":)"
            R"({"y":null}}],"name":"c","options":{}}],"name":"default","options":{}}})");
}

TEST(RuleComparison, CompactingKeepsWhatIsInsideStrings) {
  EXPECT_EQ(compactJSON("{ \"b\" : \"x <y> \\u0041\",\n \"a\": [ 1.0 ] }"), R"({"b":"x <y> \u0041","a":[1.0]})");
}

}  // namespace
}  // namespace orbisk::property_provider
