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

// Trees are read side by side, a rule at a time; what that reading cannot judge is left to their decoding.
TEST(RuleComparison, ReadsTreesSideBySideAsTheirDecodingWould) {
  std::string deep = R"({"name": "leaf"})";
  std::string deep_reordered = deep;
  for (int level = 0; level < 80; ++level) {
    deep = fmt::format(R"({{"name": "r", "children": [{}]}})", deep);
    deep_reordered = fmt::format(R"({{"children": [{}], "name": "r"}})", deep_reordered);
  }
  // Large enough to be read a rule at a time below the top as well.
  std::string many;
  for (int n = 0; n < 5000; ++n) many += fmt::format(R"({}{{"name": "g{}", "comments": "{}"}})", n ? ", " : "", n, n);
  const auto large = [&](std::string_view first, std::string_view last) {
    return fmt::format(R"({{"rules": {{"name": "d", "children": [{{"name": "c"}}, {{{}"children": [{}]{}}}]}}}})",
                       first, many, last);
  };
  const auto misfit = [](std::string text) { return text.replace(text.find(R"("4999")"), 6, "4999"); };
  const struct {
    std::string a, b;
    std::optional<bool> equal;  // None for an error.
  } cases[] = {
      {large(R"("name": "e", )", ""), large("", R"(, "name": "e")"), true},
      {large(R"("name": "e", )", ""), large("", R"(, "name": "f")"), false},
      {large(R"("name": "e", )", ""), large("", R"(, "name": "e", "children": [])"), false},
      {large(R"("name": "e", )", ""), misfit(large("", R"(, "name": "e")")), std::nullopt},
      {R"({"comments": "x", "rules": {"name": "d", "children": [{"name": "c"}, {"name": "e"}]}})",
       R"({"rules": {"Children": [{"name": "c"}, {"name": "e"}], "name": "d"}, "comments": "x"})", true},
      {R"({"rules": {"name": "d", "children": null}})", R"({"rules": {"na\u006de": "d"}})", true},
      {R"({"rules": {"name": "d", "children": [{"name": "c"}]}})", R"({"rules": {"name": "d", "children": []}})",
       false},
      {R"({"rules": {"name": "d", "children": 1, "children": []}})", R"({"rules": {"name": "d"}})", std::nullopt},
      {R"({"rules": {"name": "d", "children": [1]}})", R"({"rules": {"name": "d", "children": [1]}, "x": 0})",
       std::nullopt},
      {R"({"rules": {"name": "d"}} x)", R"({"rules": {"name": "d"}})", std::nullopt},
      {R"({"rules": {"name": "d"}, "rules": {"name": "e"}})", R"({"rules": {"name": "e"}})", true},
      {fmt::format(R"({{"rules": {}}})", deep), fmt::format(R"({{"rules": {}}})", deep_reordered), true},
  };
  for (const auto& [a, b, equal] : cases) {
    const Result<bool> found = rulesJSONEqual(a, b);
    EXPECT_EQ(found.ok() ? std::optional(*found) : std::nullopt, equal) << a << " and " << b;
  }
  const std::string tree = R"({"rules": {"name": "d", "children": [{"name": "c"}]}})";
  EXPECT_TRUE(RuleTextsSurelyEqual(R"({"comments": "a", )" + tree.substr(1), tree, /*with_comments=*/false));
  EXPECT_FALSE(RuleTextsSurelyEqual(R"({"comments": "a", )" + tree.substr(1), tree, /*with_comments=*/true));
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
