#include "providers/property/properties/rule_tree_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apiclient/propctl/rule_tree.h"
#include "base/text.h"

namespace orbisk::property_provider {
namespace {

const JsonStyle kStyles[] = {{}, kTwoBlanks, {.indent = " "}, {.indent = "\t", .prefix = "> ", .escape_html = false}};

std::string Answer(std::string_view comments, std::string_view tree) {
  if (tree.empty()) return fmt::format(R"({{"comments":{}}})", Quote(comments));
  return fmt::format(R"({{"comments":{},"rules":{}}})", Quote(comments), tree);
}

// What decoding the whole answer and encoding its tree gives, with the rest of the answer, or why it does not decode.
template <class Response = propctl::GetRuleTreeResponse>
std::string Decoded(std::string_view answer, const JsonStyle& style) {
  Result<Response> decoded = Decode<Response>(answer);
  if (!decoded.ok()) return "error: " + decoded.error().Text();
  const std::string text = MUST(Encode(propctl::RulesUpdate{decoded->Comments, decoded->Rules}, style));
  decoded->Rules = {};
  return text + " of " + MUST(Encode(*decoded));
}

template <class Response = propctl::GetRuleTreeResponse>
std::string Written(std::string_view answer, const JsonStyle& style) {
  Response read;
  const Result<std::string> text = ReadTreeAnswer(answer, read, style);
  return text.ok() ? *text + " of " + MUST(Encode(read)) : "error: " + text.error().Text();
}

// A rule with a member of every kind, and options of every JSON kind in the forms that the encoder rewrites.
constexpr std::string_view kFull = R"({
  "name": "full", "comments": "a <b> & c\u2028", "advancedOverride": "<xml/>", "criteriaLocked": true,
  "criteriaMustSatisfy": "any", "uuid": "u", "templateUuid": "t", "templateLink": "l",
  "customOverride": {"overrideId": "o", "name": "n"}, "options": {"is_secure": true},
  "criteria": [{"name": "path", "locked": true, "uuid": "c", "templateUuid": "ct", "options": {"values": ["/a\/b"]}}],
  "behaviors": [
    {"name": "numbers", "options": {"z": 1.0, "a": 1e2, "m": -0, "big": 123456789012345678901234567890, "e": 1.5E-3}},
    {"name": "nested", "options": {"o": {"y": [1, {"b": null, "a": true}], "x": false}, "s": "\u00e9\ud83d\ude00\b\f"}},
    {"name": "surrogate", "options": {"lone": "\ud800 and \udc00", "raw": "é → ∞"}},
    {"name": "null options", "options": null}, {"name": "no options"}, {"name": "empty", "options": {}}],
  "variables": [{"name": "A", "value": "", "description": null, "hidden": true, "sensitive": true},
                {"name": "B"}, {"name": "C", "value": "v", "description": "d"}]
})";

TEST(RuleTreeText, WritesWhatEncodingTheDecodedTreeWrites) {
  const std::string full(kFull);
  const auto rule = [](std::string_view members) { return fmt::format(R"({{"name":"r",{}}})", members); };
  std::vector<std::string> trees = {
      R"({"name": "default"})",
      "{}",
      full,
      // Children before, between and after the members that are written before them.
      fmt::format(R"({{"name": "d", "children": [{}, {}], "behaviors": [{{"name": "b"}}], "advancedOverride": "x"}})",
                  full, rule(R"("children": [{"name": "leaf"}])")),
      fmt::format(R"({{"behaviors": [{{"name": "b"}}], "children": [{}], "name": "d", "comments": "c"}})", full),
      fmt::format(R"({{"children": [{}], "name": "d"}})", rule(R"("behaviors": [], "children": [], "criteria": [])")),
      R"({"name": "d", "children": [], "behaviors": [], "variables": []})",
      "{\"name\": \"invalid \xff\xfe UTF-8\", \"behaviors\": [{\"name\": \"b\", \"options\": {\"\xff\": 1}}]}",
      // A rule of strings and flags only, in forms that the encoder rewrites and in forms that it keeps.
      R"({"name": "a <b> & c\u2028 \u00e9 é → ∞ \/", "comments": "x\"y", "advancedOverride": "<xml/>", "uuid": "\u0075",)"
      R"( "criteriaLocked": true, "templateUuid": "", "templateLink": "l\u2029", "criteriaMustSatisfy": "any",)"
      R"( "criteria": [{"name": "c", "uuid": "<u>"}], "children": [{"name": "c", "options": {}}], "Options": {},)"
      R"( "behaviors": [{"name": "b <&>"}]})",
      "{\"Name\": \"\xff\", \"name\": \"second \xfe\", \"CriteriaLocked\": true, \"criteriaLocked\": false, \"UUID\": \"u\"}",
      R"({"name": "d", "comments": null, "uuid": "u", "children": [{"name": "c", "criteriaLocked": true}]})",
      "{\"name\": \"a raw\ttab\"}",
      "{\"name\": \"\u2028 as it stands\"}",
      "{\"name\": \"\u2029 as it stands\"}",
      R"({"name": "<b> & c", "behaviors": [{"name": "b", "options": {"<k>": "&", "é": "→"}}]})",
      R"({"name": "d", "behaviors": [{"name": "many", "options": {"t": 1, "s": 2, "r": 3, "q": 4, "p": 5, "o": 6,)"
      R"( "n": 7, "m": 8, "l": 9, "k": 10, "j": 11, "i": 12, "h": 13, "g": 14, "f": 15, "e": 16, "d": 17, "c": 18,)"
      R"( "b": 19, "a": 20, "k": 0, "o": {"z": 1, "y": 2, "y": 3}}}]})",
      R"({"name": "d", "behaviors": [{"name": "n", "options": {"i": [0, -5, 7, 123456789012345678, 1234567890123456789,)"
      R"( 9223372036854775807, 9223372036854775808, -9223372036854775808, 10, -10, 0.0, 1e1]}}]})",
      // Keys in another case, repeated keys, keys that are escaped, unknown keys, and white space everywhere.
      R"({"NAME": "d", "Behaviors": [{"NAME": "b", "Options": {"k": 1}}], "CHILDREN": [{"Name": "c"}]})",
      R"({"name": "first", "name": "second", "options": {"is_secure": true}, "options": {}})",
      R"({"n\u0061me": "d", "b\"ad key": {"x": [1, 2]}, "unknown": [{"children": 5}], "children": [{"name": "c"}]})",
      " \n\t{ \"name\" : \"d\" , \"children\" : [ { \"name\" : \"c\" } ] } ",
      // Behaviours and criteria read as their records: keys in another case or repeated, options merged or dropped,
      // keys of options that need escapes, and objects within options with repeated keys.
      R"({"name": "d", "behaviors": [{"NAME": "b", "Options": {"b": 1, "a": {"y": 1, "x": 2, "x": 3}}, "UUID": "u",)"
      R"( "options": {"b": 2, "c": null}, "locked": false, "locked": true, "unknown": {"x": [1]}, "templateuuid": "t"}]})",
      R"({"name": "d", "criteria": [{"name": "c", "options": {"a": 1}, "options": null}, {"name": null, "options": {}}]})",
      R"({"name": "d", "behaviors": [{"name": "a"}], "behaviors": [{"name": "b"}], "criteria": [{}], "criteria": null})",
      R"({"name": "d", "behaviors": [{"name": "b", "options": {"<k>": "&", "q"uote": "\", " ": [[], {}, [{}]],)"
      R"( "": 0.10e1, "n": [-0.0, 1E400, 12345678901234567890123]}}]})",
      // Compact lists, as a platform sends them: those already written as the encoder writes them, and those that
      // differ from that in one place only.
      R"({"name":"d","behaviors":[{"locked":true,"name":"b","options":{"a":[0,-5,{"x":null,"y":[]}],"b":{},"c":"s",)"
      R"("d":true,"e":false},"uuid":"u","templateUuid":"t"},{"name":"","options":null}],)"
      R"("criteria":[{"name":"c","options":{"":1,"a":"","é":2}}]})",
      R"({"name":"d","behaviors":[{"locked":false,"name":"b","options":{}}],"criteria":[{"name":"c","options":{},"uuid":""}]})",
      R"({"name":"d","behaviors":[{"name":"b","options":{},"templateUuid":"t","uuid":"u"}],"criteria":[{"name":"c"}]})",
      R"({"name":"d","behaviors":[{"name":"b","options":{"b":1,"a":2}}],"criteria":[{"name":"c","options":{"a":1,"a":2}}]})",
      R"({"name":"d","behaviors":[{"name":"b","options":{"":1,"":2}}],"criteria":[{"name":"c","options":{"o":{"b":1,"a":2}}}]})",
      R"({"name":"d","behaviors":[{"name":"b","options":{"n":[1.0,-0,1e2,10,-1]}}],"criteria":[{"Name":"c","options":{}}]})",
      R"({"name":"d","behaviors":[{"name":"b","options":{"n": 1}}],"criteria":[{"name":"c","options":{},"extra":1}]})",
      R"({"name":"d","behaviors":[{"options":{},"name":"b"}],"criteria":[{"name":"c","options":{}},null]})",
      R"({"name":"d","behaviors":[{"name":"b","options":{"k":[{"b":2,"b":1}]}}],"criteria":[]})",
      R"({"uuid":"u","criteria":[{"name":"c","options":null}],"comments":"n","behaviors":[{"name":"b","options":{}}],)"
      R"("advancedOverride":"<x/>","criteriaLocked":true,"templateLink":"l","criteriaMustSatisfy":"all",)"
      R"("templateUuid":"t","name":"d","options":{}})",
      // Compact rules without children, as a platform sends them: those whose members are all written as they stand,
      // and those with one member that is not.
      R"({"name":"d","children":[{"advancedOverride":"x/","behaviors":[{"name":"b","options":{}}],"children":[],)"
      R"("comments":"c","criteria":null,"criteriaLocked":false,"criteriaMustSatisfy":"any","name":"","options":{},)"
      R"("templateLink":"l","templateUuid":"t","uuid":"u"},{"uuid":"","templateUuid":"","criteriaLocked":true,)"
      R"("behaviors":[],"criteria":[{"name":"c","options":null}],"comments":"","advancedOverride":""},{},)"
      R"({"templateLink":"l","name":"n","criteriaMustSatisfy":"all","behaviors":null,"templateUuid":"t"}]})",
      R"({"name":"d","children":[{"name":"x","name":"y"},{"name":"a","Name":"b"},{"name":"a","options":{"k":1}},)"
      R"({"name":"a","options":null},{"name":"a","uuid":null},{"name":"a","name":null},{"name":"a","variables":[]},)"
      R"({"name":"a","behaviors":[{"name":"b","options":{"b":1,"a":2}}]},{"name":"a" ,"uuid":"u"},{"name" :"a"},)"
      R"({"name":"a","behaviors":[],"behaviors":[{"name":"b","options":null}]},{"criteriaLocked":true,"criteriaLocked":false},)"
      R"({"uuid":"u","uuid":""},{"name":"a","children":[{"name":"b"}]},{"name":"a","children":[]},)"
      R"({"name":"a","customOverride":{"name":"o"}}]})",
      R"({"name":"d","children":[{"name":"a","children":[],"children":[]}]})",
      R"({"name":"d","children":[{"name":"a","children":null}]})",
      // What the decoder alone reads: repeated children, null children, a null child, a null behaviour.
      R"({"name": "d", "behaviors": [null]})",
      R"({"name": "d", "children": [{"name": "a"}], "children": [{"name": "b"}]})",
      R"({"name": "d", "children": [{"name": "a"}], "children": null})",
      R"({"name": "d", "children": [null, {"name": "a"}]})",
  };
  std::string nested = "1";
  for (int level = 0; level < 100; ++level) nested = fmt::format(R"({{"k":[{}]}})", nested);
  trees.push_back(fmt::format(R"({{"name":"d","behaviors":[{{"name":"b","options":{}}}]}})", nested));
  std::string deep = R"({"name": "leaf", "behaviors": [{"name": "b"}]})";
  for (int level = 0; level < 100; ++level) {
    deep = fmt::format(R"({{"name": "r{}", "children": [{}, {{"name": "s"}}], "behaviors": [{{"name": "b"}}]}})", level,
                       deep);
  }
  for (const JsonStyle& style : kStyles) {
    for (const std::string_view comments : {"", "notes <1> \"quoted\"\n"}) {
      for (const std::string& tree : trees) {
        EXPECT_EQ(Written(Answer(comments, tree), style), Decoded(Answer(comments, tree), style))
            << tree << " with the indent '" << style.indent << "'";
      }
      EXPECT_EQ(Written(Answer(comments, deep), style), Decoded(Answer(comments, deep), style));
    }
  }
}

// The other members of the answer may come anywhere, in any case, and twice; so may its tree.
TEST(RuleTreeText, ReadsTheRestOfTheAnswerAsItsDecodingDoes) {
  const std::string answers[] = {
      R"({"rules": {"name": "d", "children": [{"name": "c"}]}, "comments": "after", "etag": "e", "propertyVersion": 3,)"
      R"( "errors": [{"title": "t", "detail": "<d>"}], "warnings": [{"title": "w"}], "accountId": "a", "x": [1]})",
      R"({"Comments": "c", "RULES": {"name": "d"}, "PropertyID": "p", "ruleFormat": "v2024-01-09"})",
      R"({"etag": "first", "etag": "second", "rules": {"name": "d"}, "comments": "a", "comments": ""})",
      R"({"rules": {"name": "first", "comments": "kept"}, "rules": {"name": "second"}})",
      R"({"rules": null, "comments": "c"})",
      R"({"comments": "c"})",
  };
  for (const std::string& answer : answers) {
    for (const JsonStyle& style : kStyles) EXPECT_EQ(Written(answer, style), Decoded(answer, style)) << answer;
    using Include = propctl::GetIncludeRuleTreeResponse;
    EXPECT_EQ(Written<Include>(answer, kTwoBlanks), Decoded<Include>(answer, kTwoBlanks)) << answer;
  }
}

TEST(RuleTreeText, FailsAsDecodingTheAnswerFails) {
  const std::string cases[] = {
      R"("a rule")",
      "[]",
      R"({"name": 5})",
      R"({"name": "d", "children": "none"})",
      R"({"name": "d", "children": [5]})",
      R"({"name": "d", "children": [{"name": "c", "behaviors": [{"name": "b", "options": 5}]}]})",
      R"({"name": "d", "children": [{"name": "c"}, {"name": "c", "variables": [{"value": 1}]}]})",
      R"({"name": "d", "children": [{"name": "c", "criteriaLocked": "yes"}], "children": []})",
      R"({"name": "d", "behaviors": [{"name": "b", "locked": "yes"}]})",
      R"({"name": "d", "children": [{"name": "c", "criteria": "none"}]})",
      R"({"name": "d", "behaviors": [{"name": "b"}, {"uuid": 1}]})",
      R"({"name":"d","children":[{"name":"c","criteriaLocked":"true"}]})",
      R"({"name":"d","children":[{"name":"c","uuid":5}]})",
      R"({"name":"d","children":[{"name":"c","options":[]}]})",
      R"({"name":"d","children":[{"name":"c","criteria":{}}]})",
  };
  for (const std::string& tree : cases) {
    const std::string decoded = Decoded(Answer("", tree), {});
    EXPECT_THAT(decoded, testing::StartsWith("error: cannot decode JSON field rules")) << tree;
    EXPECT_EQ(Written(Answer("", tree), {}), decoded) << tree;
  }
  for (const std::string answer :
       {R"({"rules": {"name": "d"}, "propertyVersion": "2"})", R"([])", R"({"rules": )",
        R"({"rules":{"name":"d","behaviors":[{"name":"b","options":{"a":1,}}]}})",
        R"({"rules":{"name":"d","behaviors":[{"name":"b","options":{"a":tru}}],"name":"e"}})",
        R"({"rules":{"name":"d","criteria":[{"name":"c","options":null}],"children":[)",
        R"({"rules": {"name": "d"}} {})", ""}) {
    const std::string decoded = Decoded(answer, {});
    EXPECT_THAT(decoded, testing::StartsWith("error: ")) << answer;
    EXPECT_EQ(Written(answer, {}), decoded) << answer;
  }
  // A compact list that is in the encoder's form but for a fault of its JSON, at every place of a string's bytes.
  std::vector<std::string> lists;
  for (size_t at = 0; at < 20; ++at) {
    const std::string before(at, 'k');
    for (const char fault : {'\x01', '\x1f', '\n'}) {
      const std::string bad = before + fault;
      lists.push_back(R"([{"name":")" + bad + R"(","options":{}}])");
      lists.push_back(R"([{"name":"b","options":{")" + bad + R"(":1}}])");
      lists.push_back(R"([{"name":"b","options":{"a":")" + bad + R"("}}])");
      lists.push_back(R"([{"name":"b","options":{"a":[")" + bad + R"("]},"uuid":"u"}])");
    }
  }
  for (const std::string_view number : {"01", "-", "-a", "1.", "00", "-01"}) {
    lists.push_back(fmt::format(R"([{{"name":"b","options":{{"a":{}}}}}])", number));
  }
  // Lists and rules that fit where they stand but for the depth of the rules around them, with options nested as deep
  // as a list that fits may nest them, and less deep.
  std::string options = "1", deepest = "[]";
  for (int level = 0; level < 60; ++level) options = fmt::format(R"({{"k":{}}})", options);
  for (int level = 0; level < 64; ++level) deepest = fmt::format(R"({{"k":{}}})", deepest);
  for (const std::string_view children : {"", R"(,"children":[{"name":"c"}])"}) {
    for (const std::string& nested : {options, deepest}) {
      for (const int rules : {200, 220, 221, 222, 223, 224, 225, 240}) {
        std::string tree =
            fmt::format(R"({{"name":"leaf","behaviors":[{{"name":"b","options":{}}}]{}}})", nested, children);
        for (int level = 0; level < rules; ++level) tree = fmt::format(R"({{"name":"r","children":[{}]}})", tree);
        const std::string answer = Answer("", tree);
        EXPECT_EQ(Written(answer, {}), Decoded(answer, {})) << rules << " rules deep";
      }
    }
  }
  // A compact rule without children that is written as it stands but for a fault of its JSON.
  std::vector<std::string> leaves = {
      R"({"name":"c","criteriaLocked":tru})",        R"({"name":"c","options":{},})", R"({"name":"c","uuid":"u"])",
      R"({"name":"c","children":[],"options":{}x})", R"({"name":"c","children":[])",  R"({"name":"c")",
  };
  for (size_t at = 0; at < 20; ++at) {
    const std::string bad = std::string(at, 'k') + '\x01';
    leaves.push_back(R"({"name":")" + bad + R"("})");
    leaves.push_back(R"({"uuid":"u","criteriaMustSatisfy":")" + bad + R"(","name":"c"})");
  }
  for (const std::string& leaf : leaves) {
    const std::string answer = Answer("", fmt::format(R"({{"name":"d","children":[{},{{"name":"e"}}]}})", leaf));
    const std::string decoded = Decoded(answer, {});
    EXPECT_THAT(decoded, testing::StartsWith("error: ")) << answer;
    EXPECT_EQ(Written(answer, {}), decoded) << answer;
  }
  for (const std::string& list : lists) {
    for (const std::string_view field : {"behaviors", "criteria"}) {
      const std::string answer = Answer("", fmt::format(R"({{"name":"d","{}":{}}})", field, list));
      const std::string decoded = Decoded(answer, {});
      EXPECT_THAT(decoded, testing::StartsWith("error: ")) << answer;
      EXPECT_EQ(Written(answer, {}), decoded) << answer;
    }
  }
}

}  // namespace
}  // namespace orbisk::property_provider
