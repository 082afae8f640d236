#include "providers/property/properties/rule_comparison.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <typeinfo>

#include "providers/property/properties/rule_field_forms.h"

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

// The comparison that defines the others: both trees decoded whole. Nothing for a text that does not decode.
std::optional<bool> DecodedEqual(std::string_view a, std::string_view b) {
  auto first = Decode<propctl::RulesUpdate>(a);
  auto second = Decode<propctl::RulesUpdate>(b);
  if (!first.ok() || !second.ok()) return std::nullopt;
  return first->Comments == second->Comments && rulesEqual(first->Rules, second->Rules);
}

// How the comparison of two texts is to end.
enum class Told {
  kFromTexts,   // equal, and told without decoding a rule
  kByDecoding,  // equal, once the rule is decoded
  kUnequal,
  kError,  // a text does not decode
};

// A rule's members as a user writes them beside those that the provider stores, in the child of a tree in either form:
// the configured in the user's order, the stored in the record's, with the rule's options. Whatever the texts alone
// call equal must be equal once decoded.
TEST(RuleComparison, TellsFromTheTextsWhatOnlyTheirFormSetsApart) {
  const auto configured = [](std::string_view members) {
    return fmt::format(R"({{"rules":{{"name":"default","children":[{{{}}}]}}}})", members);
  };
  const auto stored = [](std::string_view members) {
    return fmt::format(R"({{"rules":{{"children":[{{{}}}],"name":"default","options":{{}}}}}})", members);
  };
  const struct {
    std::string configured, stored;
    Told told;
  } cases[] = {
      // As the platform gives a tree back.
      {R"("name":"c","criteriaMustSatisfy":"all","criteria":[{"name":"path","options":{"values":["/a/*"],)"
       R"("matchOperator":"MATCHES_ONE_OF"}}],"behaviors":[{"name":"caching","options":{"ttl":"1d","behavior":)"
       R"("MAX_AGE","mustRevalidate":false}},{"name":"cpCode","options":{"value":{"id":1000,"name":null}}}])",
       R"("behaviors":[{"name":"caching","options":{"behavior":"MAX_AGE","mustRevalidate":false,"ttl":"1d"}},)"
       R"({"name":"cpCode","options":{"value":{"id":1000}}}],"criteria":[{"name":"path","options":)"
       R"({"matchOperator":"MATCHES_ONE_OF","values":["/a/*"]}}],"criteriaMustSatisfy":"all","name":"c","options":{})",
       Told::kFromTexts},
      {R"( "name" : "c", "behaviors" : [ { "options" : { "x" : null , "l" : [ 1, {"y": null} ] }, "name" : "b" } ] )",
       R"("behaviors":[{"name":"b","options":{"l":[1,{"y":null}]}}],"name":"c")", Told::kFromTexts},
      {R"("name":"c","behaviors":[],"criteria":null,"variables":[],"children":[],"options":null)", R"("name":"c")",
       Told::kFromTexts},
      {R"("name":"c","criteriaLocked":false,"uuid":null,"comments":"","options":{"is_secure":false})",
       R"("name":"c","options":{})", Told::kFromTexts},
      {R"("name":"a\u0026b","comments":"\"q\"\n","behaviors":[{"name":"b","options":{"k":"<\/>"}}])",
       R"("behaviors":[{"name":"b","options":{"k":"\u003c/\u003e"}}],"comments":"\u0022q\u0022\u000a","name":"a&b")",
       Told::kFromTexts},
      {R"("name":"c","variables":[{"name":"B","value":"1","description":null},{"value":null,"name":"A"}])",
       R"("name":"c","variables":[{"description":null,"hidden":false,"name":"B","sensitive":false,"value":"1"},)"
       R"({"hidden":false,"name":"A","sensitive":false}])",
       Told::kFromTexts},
      {R"("na\u006de":"c")", R"("name":"c")", Told::kFromTexts},
      {R"("name":"c","children":[{"name":"\u0041"},{"name":"\u0042"}])",
       R"("children":[{"name":"A"},{"name":"B"}],"name":"c")", Told::kFromTexts},
      {R"("name":"c","behaviors":[{"name":"b","options":{"\u0061":1}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"a":1}}])", Told::kFromTexts},
      {R"("name":"c","behaviors":[{"name":"b","options":{"j":9,"i":8,"h":7,"g":6,"f":5,"e":4,"d":3,"c":2,"b":1,"a":0}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"a":0,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":9,"k":null}}])",
       Told::kFromTexts},
      // Read as the reader reads them: letters beyond ASCII, numbers in every form, options nested deeper than most,
      // and the children of a rule in another letter case.
      {"\"name\":\"caf\xc3\xa9\",\"behaviors\":[{\"name\":\"b\",\"options\":{\"n\":[-0,1e5,2.5E-3,10],\"t\":true}}]",
       "\"behaviors\":[{\"name\":\"b\",\"options\":{\"t\":true,\"n\":[-0,1e5,2.5E-3,10]}}],\"name\":\"caf\\u00e9\"",
       Told::kFromTexts},
      {fmt::format(R"("name":"c","behaviors":[{{"name":"b","options":{{"a":{}1{}}}}}])", std::string(40, '['),
                   std::string(40, ']')),
       fmt::format(R"("behaviors":[{{"options":{{"a":{}1{}}},"name":"b"}}],"name":"c")", std::string(40, '['),
                   std::string(40, ']')),
       Told::kFromTexts},
      {R"("name":"c","CHILDREN":[{"name":"d","comments":"x"}])",
       R"("children":[{"comments":"x","name":"d"}],"name":"c")", Told::kFromTexts},
      // A lone surrogate and a byte that is not UTF-8 are read as U+FFFD, as an escape of it is.
      {"\"name\":\"c\",\"comments\":\"\\udc00\xff\"", R"("name":"c","comments":"\ufffd\ufffd")", Told::kFromTexts},
      // What only the decoding can judge, and the rule alone is decoded for.
      {R"("name":"c","behaviors":[{"name":"b","options":{"n":1}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"n":1.0}}])", Told::kByDecoding},
      {R"("name":"c","unknown":1)", R"("name":"c")", Told::kByDecoding},
      {R"("Name":"c")", R"("name":"c")", Told::kByDecoding},
      {R"("name":"c","comments":"x","comments":"y")", R"("name":"c","comments":"y")", Told::kByDecoding},
      {R"("name":"c","behaviors":[{"name":"b","options":{"a":2,"a":1}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"a":1}}])", Told::kByDecoding},
      {R"("name":"c","variables":[{"name":"B"},{"name":"A"}])", R"("name":"c","variables":[{"name":"A"},{"name":"B"}])",
       Told::kByDecoding},
      {R"("nmae":"c","name":"c")", R"("name":"c")", Told::kByDecoding},
      {R"("name":"c","behaviors":[{"name":"b","options":{"a":1,"b":2,"a":1}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"b":2,"a":1,"a":1}}])", Told::kByDecoding},
      {R"("comments":"x")", R"("comments":"x","options":{})", Told::kByDecoding},
      {R"("name":"c","customOverride":{"name":"o","overrideId":"1"})",
       R"("customOverride":{"overrideId":"1","name":"o"},"name":"c")", Told::kByDecoding},
      {R"("name":"c","behaviors":[null])", R"("name":"c","behaviors":[null])", Told::kByDecoding},
      // What differs.
      {R"("name":"c","criteria":[{"name":"p","options":{"a":null}}])",
       R"("name":"c","criteria":[{"name":"p","options":{}}])", Told::kUnequal},
      {R"("name":"c","behaviors":[{"name":"b"}])", R"("name":"c","behaviors":[{"name":"b","options":{}}])",
       Told::kUnequal},
      {R"("name":"c","behaviors":[{"name":"b","options":{"l":[{"y":null}]}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"l":[{}]}}])", Told::kUnequal},
      {R"("name":"c","behaviors":[{"name":"b","options":{"l":[1,null]}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"l":[1]}}])", Told::kUnequal},
      {R"("name":"c","variables":[{"name":"A","value":""}])", R"("name":"c","variables":[{"name":"A"}])",
       Told::kUnequal},
      {R"("name":"c","behaviors":[{"name":"b","options":{"a":1,"b":2}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"b":2,"c":1}}])", Told::kUnequal},
      {R"("name":"c","behaviors":[{"name":"b","options":{"a":1,"b":null}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"b":1,"a":1}}])", Told::kUnequal},
      {R"("name":"c","behaviors":[{"name":"b","options":{"a":[1,2],"b":[]}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"a":[1],"b":[2]}}])", Told::kUnequal},
      {R"("name":"c","behaviors":[{"name":"b","options":{"j":9,"i":8,"h":7,"g":6,"f":5,"e":4,"d":3,"c":2,"b":1,"a":0}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"a":0,"b":1,"c":2,"d":3,"e":4,"f":5,"g":6,"h":7,"i":8,"j":8}}])",
       Told::kUnequal},
      {R"("name":"c","criteriaLocked":true)", R"("name":"c")", Told::kUnequal},
      {R"("name":"c","comments":"x")", R"("name":"c","comments":"X")", Told::kUnequal},
      {R"("name":"c","children":[{"name":"d"}])", R"("name":"c","children":[])", Told::kUnequal},
      {R"("name":"c","children":[{"name":"\u0041"},{"name":"\u0042"}])",
       R"("children":[{"name":"A"},{"name":"A"}],"name":"c")", Told::kUnequal},
      {R"("name":"c","children":[{"name":"d"}])", R"("name":"c","children":[{"name":"d"},{"name":"e"}])",
       Told::kUnequal},
      // What does not fit its field, written alike or not, or is not JSON.
      {R"("name":1,"comments":"")", R"("name":1)", Told::kError},
      {R"("name":"c","behaviors":[{"name":"b","options":{"a":01}}])",
       R"("name":"c","behaviors":[{"name":"b","options":{"a":01}}])", Told::kError},
      {R"("name":"c","criteria":[{"name":"p",}])", R"("name":"c","criteria":[{"name":"p",}])", Told::kError},
      {R"("name":"c","criteriaLocked":"yes")", R"("name":"c","criteriaLocked":"yes")", Told::kError},
  };
  for (const auto& [members, stored_members, told] : cases) {
    for (const auto& [a, b] : {std::pair(configured(members), stored(stored_members)),
                               std::pair(stored(stored_members), configured(members))}) {
      const bool equal = told == Told::kFromTexts || told == Told::kByDecoding;
      const std::optional<bool> expected = told == Told::kError ? std::nullopt : std::optional(equal);
      EXPECT_EQ(DecodedEqual(a, b), expected) << a << " and " << b;
      const Result<bool> found = rulesJSONEqual(a, b);
      EXPECT_EQ(found.ok() ? std::optional(*found) : std::nullopt, expected) << a << " and " << b;
      EXPECT_EQ(RuleTextsSurelyEqual(a, b, /*with_comments=*/true), equal) << a << " and " << b;
      EXPECT_EQ(RuleTextsPlainlyEqual(a, b, /*with_comments=*/true), told == Told::kFromTexts) << a << " and " << b;
    }
  }
}

// Trees of many shapes, each written twice in other orders and forms, and now and then with one value changed: what the
// texts alone call equal is equal once decoded, and what reading the texts with their rules decoded calls equal is all
// that is.
class TreeWriter {
 public:
  explicit TreeWriter(uint64_t seed) : content_(seed) {}

  // The same tree for the same seed, in the form of the other seed.
  std::string Write(uint64_t form) {
    form_.seed(form);
    return Space() + Object({{"rules", Rule(3)}, {"comments", Any({R"("a")", R"("caf\u00e9")", "\"\xff\""})}}) +
           Space();
  }

 private:
  using Members = std::vector<std::pair<std::string, std::string>>;

  bool Chance(int percent) { return content_() % 100 < static_cast<uint64_t>(percent); }
  template <size_t N>
  const char* Any(const char* const (&choices)[N]) {
    return choices[content_() % N];
  }

  std::string Space() { return form_() % 16 == 0 ? std::string(" \n\t\r" + form_() % 4, 1) : ""; }

  std::string Object(Members members) {
    if (form_() % 3 == 0) std::ranges::shuffle(members, form_);
    std::string text = "{" + Space();
    for (const auto& [key, value] : members) {
      text += fmt::format("{}\"{}\"{}:{}{}{},", Space(), key, Space(), Space(), value, Space());
    }
    if (text.back() == ',') text.pop_back();
    return text + "}";
  }

  std::string List(int size, auto element) {
    std::string text = "[" + Space();
    for (int i = 0; i < size; ++i) text += (i == 0 ? "" : ",") + Space() + element() + Space();
    return text + "]";
  }

  // Strings plain and escaped, beyond ASCII and not UTF-8, numbers in every form, and holders nested deep or not. A
  // string may be spelt in either of two ways that decode alike.
  std::string Value(int depth) {
    static constexpr const char* kScalars[][2] = {
        {R"("a")", R"("\u0061")"},
        {R"("/section1/0/*")", R"("\/section1\/0\/*")"},
        {R"("MAX_AGE")", R"("MAX_AGE")"},
        {R"("caf\u00e9")", "\"caf\xc3\xa9\""},
        {"\"\xff\"", R"("\ufffd")"},
        {R"("q\"\\")", R"("q\u0022\u005c")"},
        {R"("")", R"("")"},
        {"1", "1"},
        {"1.0", "1.0"},
        {"-0", "-0"},
        {"2.5E-3", "2.5E-3"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {R"("0123456789abcdefghij")", R"("0123456789abcdefghij")"},
    };
    if (depth == 0 || Chance(50)) return kScalars[content_() % std::size(kScalars)][form_() % 2];
    if (Chance(3)) return std::string(40, '[') + "1" + std::string(40, ']');
    if (Chance(50)) return List(static_cast<int>(content_() % 3), [&] { return Value(depth - 1); });
    return Options(depth);
  }

  std::string Options(int depth) {
    Members members;
    for (const char* key : {"a", "b", "ttl", "id"}) {
      if (Chance(50)) members.emplace_back(key, Value(depth - 1));
    }
    return Object(members);
  }

  std::string Record(bool criterion) {
    Members members{{"name", Any({R"("caching")", R"("path")", R"("cp\u0043ode")", R"("cpCode")"})}};
    if (Chance(80)) members.emplace_back("options", Chance(10) ? "null" : Options(3));
    if (!criterion && Chance(20)) members.emplace_back("locked", Any({"true", "false", "null"}));
    if (Chance(5)) members.emplace_back(Any({"Name", "unknown"}), R"("x")");
    return Object(members);
  }

  std::string Rule(int depth) {
    Members members{{"name", Any({R"("default")", R"("Section 1")", R"("\u0041")"})}};
    if (depth > 0 && Chance(50)) {
      // Keys are matched in any letter case.
      members.emplace_back(form_() % 4 == 0 ? "Children" : "children",
                           List(static_cast<int>(content_() % 3), [&] { return Rule(depth - 1); }));
    }
    if (Chance(70))
      members.emplace_back("behaviors", List(static_cast<int>(content_() % 3), [&] { return Record(false); }));
    if (Chance(50))
      members.emplace_back("criteria", List(static_cast<int>(content_() % 2), [&] { return Record(true); }));
    if (Chance(20)) {
      members.emplace_back("variables", List(static_cast<int>(content_() % 3), [&] {
                             return Object({{"name", Any({R"("A")", R"("B")"})}, {"value", Any({R"("1")", "null"})}});
                           }));
    }
    if (Chance(30)) members.emplace_back("criteriaMustSatisfy", Any({R"("all")", R"("any")"}));
    if (Chance(20)) members.emplace_back("options", Any({"{}", R"({"is_secure":true})", "null"}));
    if (Chance(10)) members.emplace_back("comments", Any({R"("q\"\\\/")", R"("")", "null", "1"}));
    return Object(members);
  }

  std::mt19937_64 content_;
  std::mt19937_64 form_;
};

TEST(RuleComparison, AgreesWithTheDecodedComparisonOnTreesOfManyShapes) {
  int equal = 0;
  for (uint64_t seed = 0; seed < 400; ++seed) {
    const std::string a = TreeWriter(seed).Write(seed);
    const std::string b = TreeWriter(seed % 10 == 0 ? seed + 1 : seed).Write(seed + 1000);
    for (const auto& [x, y] : {std::pair(a, b), std::pair(b, a)}) {
      const bool decoded = DecodedEqual(x, y) == true;
      EXPECT_EQ(RuleTextsSurelyEqual(x, y, /*with_comments=*/true), decoded) << x << " and " << y;
      EXPECT_TRUE(decoded || !RuleTextsPlainlyEqual(x, y, /*with_comments=*/true)) << x << " and " << y;
      equal += decoded;
    }
  }
  // Most are equal, and some are not.
  EXPECT_GT(equal, 400);
  EXPECT_LT(equal, 800);
}

// Texts of every length are told apart by any one of their bytes, in keys as in values.
TEST(RuleComparison, TellsTextsApartByAnyByte) {
  const auto tree = [](std::string_view key, std::string_view text) {
    return fmt::format(R"({{"rules":{{"name":"d","behaviors":[{{"name":"b","options":{{"{}":"{}"}}}}]}}}})", key, text);
  };
  for (size_t size = 1; size <= 40; ++size) {
    const std::string text(size, 'a');
    EXPECT_TRUE(RuleTextsPlainlyEqual(tree(text, text), tree(text, text), /*with_comments=*/true)) << size;
    for (size_t at = 0; at < size; ++at) {
      std::string other = text;
      other[at] = 'b';
      EXPECT_FALSE(RuleTextsSurelyEqual(tree(text, text), tree(text, other), /*with_comments=*/true)) << size << at;
      EXPECT_FALSE(RuleTextsSurelyEqual(tree(text, text), tree(other, text), /*with_comments=*/true)) << size << at;
    }
  }
}

// Every field that the provider writes is one that the comparison of texts knows, and reads as it was written.
TEST(RuleComparison, TellsTheProvidersOwnTextFromItsFormAlone) {
  propctl::RuleBehavior behavior{.Locked = true,
                                 .Name = "b",
                                 .Options = propctl::RuleOptionsMap{{"a", Json(1)}, {"b", Json::Array{Json("<&>")}}},
                                 .UUID = "u",
                                 .TemplateUuid = "t"};
  propctl::Rules child{.AdvancedOverride = "<x/>",
                       .Behaviors = {behavior},
                       .Comments = "c",
                       .Criteria = {behavior},
                       .CriteriaLocked = true,
                       .Name = "child",
                       .Options = {.IsSecure = true},
                       .UUID = "u",
                       .TemplateUuid = "t",
                       .TemplateLink = "l",
                       .Variables = {{.Description = "d", .Hidden = true, .Name = "v", .Sensitive = true, .Value = ""}},
                       .CriteriaMustSatisfy = "all"};
  const propctl::RulesUpdate update{.Comments = "top", .Rules = {.Children = {child}, .Name = "default"}};
  const std::string compact = Encode(update).ValueOr("");
  const std::string indented = Encode(update, kTwoBlanks).ValueOr("");
  EXPECT_EQ(DecodedEqual(compact, indented), true);
  EXPECT_TRUE(RuleTextsPlainlyEqual(compact, indented, /*with_comments=*/true));
  child.Variables[0].Value.reset();
  EXPECT_FALSE(RuleTextsPlainlyEqual(
      compact,
      Encode(propctl::RulesUpdate{.Comments = "top", .Rules = {.Children = {child}, .Name = "default"}}).ValueOr(""),
      /*with_comments=*/true));
}

using rule_fields::FieldForm;
using rule_fields::Form;

std::string Filled(std::span<const FieldForm> fields);

// A value that is not the zero of its field, written as the records write it.
std::string FilledValue(const FieldForm& field) {
  switch (field.form) {
    case Form::kBool:
      return "true";
    case Form::kBehaviors:
    case Form::kCriteria:
      return "[" + Filled(rule_fields::kBehaviorFields) + "]";
    case Form::kVariables:
      return "[" + Filled(rule_fields::kVariableFields) + "]";
    case Form::kRuleOptions:
      return Filled(rule_fields::kRuleOptionsFields);
    case Form::kOptions:
      return R"({"a":[1,null],"b":{"c":"d"}})";
    case Form::kUnjudged:
      return R"({"name":"o","overrideId":"1"})";
    case Form::kWalkedAside:
      return field.key == "rules" ? Filled(rule_fields::kRuleFields) : R"([{"name":"child","options":{}}])";
    default:
      return R"("x")";
  }
}

// Every field of the table filled, in its order.
std::string Filled(std::span<const FieldForm> fields) {
  std::string members;
  for (const FieldForm& field : fields) {
    members += fmt::format(R"({}"{}":{})", members.empty() ? "" : ",", field.key, FilledValue(field));
  }
  return "{" + members + "}";
}

// What a form says of its field: the zero that a text may write in its place, whether that decodes as absence does
// (absence and null always decode alike), and a value of another kind, which does not decode.
struct Claim {
  std::string_view zero;  // Empty where the form says nothing of it.
  bool zero_is_absent = false;
  std::string_view misfit;
};

Claim ClaimOf(const FieldForm& field) {
  switch (field.form) {
    case Form::kString:
    case Form::kUncomparedString:
      return {R"("")", true, "true"};
    case Form::kOptionalString:
      return {R"("")", false, "true"};
    case Form::kBool:
      return {"false", true, R"("x")"};
    case Form::kBehaviors:
    case Form::kCriteria:
    case Form::kVariables:
      return {"[]", true, R"("x")"};
    case Form::kRuleOptions:
      return {"{}", true, R"("x")"};
    case Form::kOptions:
      return {"{}", false, R"("x")"};
    case Form::kWalkedAside:
      return {field.key == "rules" ? "{}" : "[]", true, R"("x")"};
    default:
      return {"", false, R"("x")"};
  }
}

template <class Record>
void ExpectDecodedAsClaimed(std::span<const FieldForm> fields) {
  EXPECT_EQ(Record::template DeclareFields<Record>().size(), fields.size()) << typeid(Record).name();
  const auto decoded = [](std::string_view key, std::string_view value) {
    return Decode<Record>(value.empty() ? "{}" : fmt::format(R"({{"{}":{}}})", key, value));
  };
  for (const FieldForm& field : fields) {
    const Claim claim = ClaimOf(field);
    const Record absent = decoded(field.key, "").ValueOr(Record{});
    const Result<Record> null = decoded(field.key, "null");
    ASSERT_TRUE(null.ok()) << field.key;
    EXPECT_TRUE(DeepEqual(*null, absent)) << field.key;
    if (!claim.zero.empty()) {
      const Result<Record> zero = decoded(field.key, claim.zero);
      ASSERT_TRUE(zero.ok()) << field.key;
      EXPECT_EQ(DeepEqual(*zero, absent), claim.zero_is_absent) << field.key;
    }
    EXPECT_FALSE(decoded(field.key, claim.misfit).ok()) << field.key;
  }
}

// The comparison of texts takes its tables to be the records: a record given a field, or losing one, or giving one
// another place or type, fails here until the tables follow.
TEST(RuleComparison, FieldTablesFollowTheRuleRecords) {
  const std::string filled = Filled(rule_fields::kUpdateFields);
  const Result<propctl::RulesUpdate> update = Decode<propctl::RulesUpdate>(filled);
  ASSERT_TRUE(update.ok()) << update.error().Text();
  EXPECT_EQ(Encode(*update).ValueOr(""), filled);

  ExpectDecodedAsClaimed<propctl::RulesUpdate>(rule_fields::kUpdateFields);
  ExpectDecodedAsClaimed<propctl::RulesUpdate>(rule_fields::kUpdateFieldsButComments);
  ExpectDecodedAsClaimed<propctl::Rules>(rule_fields::kRuleFields);
  ExpectDecodedAsClaimed<propctl::RuleBehavior>(rule_fields::kBehaviorFields);
  ExpectDecodedAsClaimed<propctl::RuleVariable>(rule_fields::kVariableFields);
  ExpectDecodedAsClaimed<propctl::RuleOptions>(rule_fields::kRuleOptionsFields);
}

// A rule's fields are found by every byte of their keys, which are up to thirty-one long: a key one byte off is no
// field's, and leaves the rule to its decoding.
TEST(RuleComparison, FindsFieldsByEveryByteOfTheirKeys) {
  const auto tree = [](std::string_view member) { return fmt::format(R"({{"rules":{{"name":"c"{}}}}})", member); };
  for (const FieldForm& field : rule_fields::kRuleFields) {
    if (field.form != Form::kString || field.required) continue;
    EXPECT_TRUE(RuleTextsPlainlyEqual(tree(fmt::format(R"(,"{}":"")", field.key)), tree(""), /*with_comments=*/true))
        << field.key;
    for (size_t at = 0; at < field.key.size(); ++at) {
      std::string key(field.key);
      key[at] ^= 1;
      const std::string other = tree(fmt::format(R"(,"{}":"")", key));
      EXPECT_FALSE(RuleTextsPlainlyEqual(other, tree(""), /*with_comments=*/true)) << key;
      EXPECT_TRUE(RuleTextsSurelyEqual(other, tree(""), /*with_comments=*/true)) << key;
    }
  }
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
