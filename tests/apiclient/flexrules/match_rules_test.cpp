/*
 * Takes lists of match rules through reading, writing and validation. Reading picks the kind of
 * each entry from its "type" member and then the form of each objectMatchValue from its own
 * "type", so a failure in a nested value passes outward and gains a prefix and a sentinel at each
 * level. Validation is a separate step on the list that was read or built, and it gives an
 * indented text indexed by rule and by match. The tests rely on that split: a rule may read well
 * and still fail validation.
 */
#include "apiclient/flexrules/match_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orbisk::flexrules {
namespace {

using testing::HasSubstr;

// Turns a status into one string, so that success and the exact failure can be compared in the
// same way.
std::string Failure(const Status& status) { return status.ok() ? "accepted" : status.error().Text(); }

// One rule of each kind, as the API gives them, with members that no field takes.
constexpr char kRules[] =
    R"([{"type":"qmMatchRule","name":"r","id":5,"location":"/x","matches":[{"matchType":"path",)"
    R"("matchValue":"/a&b","caseSensitive":true,"negate":false}],"statusCode":301,"redirectURL":"/b",)"
    R"("useIncomingQueryString":false,"useIncomingSchemeAndHost":true},)"
    R"({"type":"twMatchRule","passThroughPercent":-1},)"
    R"({"type":"odMatchRule","forwardSettings":{"pathAndQS":"/p","originId":"o"}},)"
    R"({"type":"ksMatchRule","allowDeny":"deny","matchesAlways":true},)"
    R"({"type":"bxMatchRule","passThroughPercent":50.5,"disabled":true},)"
    R"({"type":"zvMatchRule","matches":[{"matchType":"range","objectMatchValue":{"type":"range","value":[1,2]}}],)"
    R"("forwardSettings":{}},)"
    R"({"type":"hgMatchRule","forwardSettings":{"originId":"o","percent":10}},)"
    R"({"type":"jvnMatchRule","matches":[{"objectMatchValue":{"type":"object","name":"n","options":{"value":["v"]}}}],)"
    R"("forwardSettings":{"originId":"o"}}])";

TEST(MatchRules, ReadAndWriteEachKind) {
  const auto rules = Decode<MatchRules>(kRules);
  // Stops the test here on a failure, because the lines below dereference the result.
  ASSERT_TRUE(rules.ok()) << rules.error().Text();
  ASSERT_EQ(rules->size(), 8u);
  // The text lists the kinds in the order of the variant's alternatives, so each index equals its
  // position. Reordering either one alone breaks this.
  for (size_t i = 0; i < rules->size(); ++i) EXPECT_EQ((*rules)[i].index(), i);
  EXPECT_EQ(Failure(rules->Validate()), "accepted");
  EXPECT_EQ(*Encode(*rules),
            R"([{"name":"r","type":"qmMatchRule","id":5,"matches":[{"matchType":"path","matchValue":"/a\u0026b",)"
            R"("caseSensitive":true,"negate":false}],"statusCode":301,"redirectURL":"/b",)"
            R"("useIncomingQueryString":false,"useIncomingSchemeAndHost":true},)"
            R"({"type":"twMatchRule","passThroughPercent":-1},)"
            R"({"type":"odMatchRule","forwardSettings":{"pathAndQS":"/p","originId":"o"}},)"
            R"({"type":"ksMatchRule","matchesAlways":true,"allowDeny":"deny"},)"
            R"({"type":"bxMatchRule","passThroughPercent":50.5,"disabled":true},)"
            R"({"type":"zvMatchRule","matches":[{"matchType":"range","caseSensitive":false,"negate":false,)"
            R"("objectMatchValue":{"type":"range","value":[1,2]}}],"forwardSettings":{}},)"
            R"({"type":"hgMatchRule","forwardSettings":{"originId":"o","percent":10}},)"
            R"({"type":"jvnMatchRule","matches":[{"caseSensitive":false,"negate":false,"objectMatchValue":)"
            R"({"name":"n","type":"object","nameCaseSensitive":false,"nameHasWildcard":false,)"
            R"("options":{"value":["v"]}}}],"matchesAlways":false,"forwardSettings":{"originId":"o"}}])");
}

// The key arrives as "ObjectMatchValue" and must still lead to the choice of form by type. It is
// written back in its usual spelling, and forwardSettings appears as an empty object though the
// input had none.
TEST(MatchRules, ReadTheObjectMatchValueByAnyLetterCaseOfItsKey) {
  const auto rules = Decode<MatchRules>(
      R"([{"type":"zvMatchRule","matches":[{"ObjectMatchValue":{"type":"simple","value":["a"]}}]}])");
  ASSERT_TRUE(rules.ok()) << rules.error().Text();
  EXPECT_EQ(*Encode(*rules), R"([{"type":"zvMatchRule","matches":[{"caseSensitive":false,"negate":false,)"
                             R"("objectMatchValue":{"type":"simple","value":["a"]}}],"forwardSettings":{}}])");
}

TEST(MatchRules, RefuseWhatTheyCannotRead) {
  // Type names are compared with their letter case, so QMMATCHRULE is unknown. A null entry is
  // reported like an object without "type", while a type that is present but no string has its own
  // message. The "range" form is refused for this kind of rule, though zvMatchRule takes it.
  const struct {
    std::string json;
    std::string failure;
  } cases[] = {
      {R"([{"type":"QMMATCHRULE"}])", "unmarshalling MatchRules: unsupported match rule type: QMMATCHRULE"},
      {R"([{"name":"x"}])", "unmarshalling MatchRules: match rule entry should contain 'type' field"},
      {R"([null])", "unmarshalling MatchRules: match rule entry should contain 'type' field"},
      {R"([{"type":5}])", "unmarshalling MatchRules: 'type' field on match rule entry should be a string"},
      {R"([{"type":"qmMatchRule","matches":[{"objectMatchValue":{"type":"range"}}]}])",
       "objectMatchValue has unexpected type: 'range'"},
      {R"([{"type":"zvMatchRule","matches":[{"objectMatchValue":[1]}]}])",
       "structure of objectMatchValue should be 'map', but was 'array'"},
      {R"([{"type":"zvMatchRule","matches":[{"objectMatchValue":{}}]}])",
       "objectMatchValue should contain 'type' field"},
  };
  for (const auto& c : cases) {
    MatchRules rules;
    const Status read = DecodeInto(c.json, rules);
    // A substring is enough here, because the failures inside a match carry further prefixes
    // before the text given.
    EXPECT_THAT(Failure(read), HasSubstr(c.failure)) << c.json;
    // The error is looked at only when there is one; a read that succeeds has already failed the
    // line above.
    EXPECT_TRUE(read.ok() || read.error().Is(ErrUnmarshallingMatchRules)) << c.json;
  }
  MatchRules rules;
  const Status read =
      DecodeInto(R"([{"type":"qmMatchRule","matches":[{"objectMatchValue":{"type":"range"}}]}])", rules);
  // The loop found the list's sentinel for this same text. Here the inner sentinel of the rule's
  // kind must be found too, so wrapping has to keep both.
  EXPECT_TRUE(read.error().Is(ErrUnmarshallingMatchCriteriaQM));
  EXPECT_THAT(Failure(read), HasSubstr("unmarshalling MatchRules: unmarshalling MatchCriteriaQM: objectMatchValue"));

  // Text that is no JSON at all fails as the list.
  const Status broken = MatchRules().UnmarshalJSON(R"([{"type":)");
  EXPECT_THAT(Failure(broken), testing::StartsWith("unmarshalling MatchRules: "));
  EXPECT_TRUE(broken.error().Is(ErrUnmarshallingMatchRules));
  // The version 3 list has a sentinel of its own, so its failure must not match this one, although
  // the names are the same.
  EXPECT_FALSE(v3::MatchRules().UnmarshalJSON("{").error().Is(ErrUnmarshallingMatchRules));

  // JSON null is accepted and leaves the target as it was, so the rule read before is still there.
  MatchRules kept = *Decode<MatchRules>(R"([{"type":"twMatchRule"}])");
  EXPECT_EQ(Failure(DecodeInto("null", kept)), "accepted");
  EXPECT_EQ(kept.size(), 1u);
}

TEST(MatchRules, CheckEachKindByItsOwnRules) {
  // Each level of nesting adds a tab, and rules with findings follow one another by index. The
  // kinds differ in what they ask for: hgMatchRule needs an origin where odMatchRule accepts empty
  // forward settings, and a match without a type is reported for odMatchRule but not for
  // jvnMatchRule.
  const struct {
    std::string json;
    std::string findings;
  } cases[] = {
      {R"([{"type":"qmMatchRule","matchesAlways":true,"matches":[{"matchValue":"a"}],"statusCode":304,)"
       R"("redirectURL":"/","useRelativeUrl":"relative"}])",
       "MatchRules[0]: {\n\tMatches/MatchesAlways: only one of [ \"Matches\", \"MatchesAlways\" ] can be "
       "specified\n\tStatusCode: value '304' is invalid. Must be one of: 301, 302, 303, 307 or 308\n\tUseRelativeURL: "
       "value 'relative' is invalid. Must be one of: 'none', 'copy_scheme_hostname', 'relative_url' or '' (empty)\n}"},
      {R"([{"type":"twMatchRule","passThroughPercent":-1.5},{"type":"bxMatchRule"}])",
       "MatchRules[0]: {\n\tPassThroughPercent: must be no less than -1\n}\nMatchRules[1]: {\n\tPassThroughPercent: "
       "cannot be blank\n}"},
      {R"([{"type":"hgMatchRule","forwardSettings":{"percent":101}}])",
       "MatchRules[0]: {\n\tForwardSettings.OriginID: cannot be blank\n\tForwardSettings.Percent: must be no greater "
       "than 100\n}"},
      {R"([{"type":"odMatchRule","matches":[{"matchValue":"a"}],"forwardSettings":{}}])",
       "MatchRules[0]: {\n\tMatches[0]: {\n\t\tMatchType: cannot be blank\n\t}\n}"},
      {R"([{"type":"jvnMatchRule","matches":[{}],"forwardSettings":{"originId":"o"}}])",
       "MatchRules[0]: {\n\tMatches[0]: {\n\t\tMatchValue: cannot be blank when ObjectMatchValue is blank\n\t\t"
       "ObjectMatchValue: cannot be blank when MatchValue is blank\n\t}\n}"},
      {R"([{"type":"ksMatchRule","allowDeny":"allow","matches":[{"matchType":"regex","matchValue":"a"}]}])",
       "MatchRules[0]: {\n\tMatches[0]: {\n\t\tMatchType: value 'regex' is invalid. Must be one of: 'header', "
       "'hostname', 'path', 'extension', 'query', 'cookie', 'deviceCharacteristics', 'clientip', 'continent', "
       "'countrycode', 'regioncode', 'protocol', 'method', 'proxy'\n\t}\n}"},
  };
  for (const auto& c : cases) {
    const auto rules = Decode<MatchRules>(c.json);
    // Every case must be readable, since the findings have to come from Validate and not from the
    // decoder.
    ASSERT_TRUE(rules.ok()) << rules.error().Text();
    EXPECT_EQ(Failure(rules->Validate()), c.findings) << c.json;
  }

  // Built in code because the decoder would already refuse a range in this kind of rule. The field
  // can hold one all the same, so validation has to catch it as well.
  MatchRuleQM built{.Type = "qmMatchRule", .StatusCode = 301, .RedirectURL = "/"};
  built.Matches.push_back({.ObjectMatchValue = ObjectMatchValueRange{.Type = "range"}});
  EXPECT_THAT(Failure(MatchRules{built}.Validate()),
              HasSubstr("ObjectMatchValue: type ObjectMatchValueRange is invalid. Must be one of: 'simple' or "
                        "'object'"));

  // These rules are blank and would have findings of their own, but a list that is too long is
  // reported by its length alone.
  MatchRules many(5001, MatchRuleTW{});
  EXPECT_EQ(Failure(many.Validate()), "MatchRules: the length must be no more than 5000");
  many.resize(5000, MatchRuleTW{.Type = "twMatchRule", .PassThroughPercent = 0});
  many.resize(5000);
  // At 5000 the length passes and the rules themselves are checked. Shrinking kept the blank ones
  // from before, so the findings start at rule 0.
  EXPECT_THAT(Failure(many.Validate()), HasSubstr("MatchRules[0]: {"));
}

}  // namespace
}  // namespace orbisk::flexrules
