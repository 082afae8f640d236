// The ID, action and JSON checks, called directly: each is a table of inputs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "providers/appsec/common/actions.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/configurations/resource_activations.h"

namespace orbisk::appsec_provider {
namespace {

using testing::ElementsAre;

// The third argument of splitID is text for the message and takes no part in the split. The count
// is exact: with 2 expected, "43253:default_1234" passes and "1:2:3" fails. A part may be empty,
// so "12:" gives "12" and "", yet an empty ID is one part short and fails.
TEST(AppsecIDs, AreSplitIntoExactlyTheirParts) {
  EXPECT_THAT(*splitID("43253:default_1234", 2, "configID:policyID"), ElementsAre("43253", "default_1234"));
  EXPECT_THAT(*splitID("12:", 2, "configID:policyID"), ElementsAre("12", ""));
  EXPECT_EQ(splitID("43253:default_1234", 3, "configID:securityPolicyID:ruleID").error().Text(),
            "ID '43253:default_1234' incorrectly formatted: should be of form 'configID:securityPolicyID:ruleID'");
  EXPECT_FALSE(splitID("1:2:3", 2, "configID:policyID").ok());
  EXPECT_FALSE(splitID("", 2, "configID:policyID").ok());

  EXPECT_EQ(*ParseNumber("12345", "configID"), 12345);
  // Four ways of not being an int: no digits, text after the digits, a blank before them, and a
  // number above 2147483647, the top of a 32-bit int.
  for (const char* bad : {"", "12a", " 1", "99999999999"}) {
    // The second argument does not change the parsing; it is quoted in the detail, so a caller
    // passes the whole form that its user should have typed.
    const Result<int> number = ParseNumber(bad, "configID:policyID");
    ASSERT_FALSE(number.ok()) << bad;
    EXPECT_EQ(number.error().Detail(), "The ID should be of the form 'configID:policyID'.") << bad;
  }
}

// Each form of the families' IDs reads into its target and is written back as it was read.
TEST(AppsecIDs, NameTheTargetInEachForm) {
  // One row serves both directions: id must read into target, and target must be written as id.
  struct Case {
    IDForm form;
    std::string_view id;
    Target target;
  };
  // What a form leaves out matters. The policy part is expected unless .policy is false, and there
  // is no object part unless .object names one. A kNumber object lands in Target::object and a
  // kText one in Target::object_text, so "43253:77" gives object 77 while "43253:p_1:SQL" gives
  // object_text "SQL". Members that a target does not name keep their defaults and are compared
  // too.
  const Case cases[] = {
      {{.text = "configID", .policy = false}, "43253", {.config = 43253}},
      {{.text = "configID:securityPolicyID"}, "43253:p_1", {.config = 43253, .policy = "p_1"}},
      {{.text = "configID:ratePolicyID", .policy = false, .object = IDForm::kNumber},
       "43253:77",
       {.config = 43253, .object = 77}},
      {{.text = "configID:customDenyID", .policy = false, .object = IDForm::kText},
       "43253:deny_custom_1",
       {.config = 43253, .object_text = "deny_custom_1"}},
      {{.text = "configID:securityPolicyID:ruleID", .object = IDForm::kNumber},
       "43253:p_1:950002",
       {.config = 43253, .policy = "p_1", .object = 950002}},
      {{.text = "configID:securityPolicyID:group", .object = IDForm::kText},
       "43253:p_1:SQL",
       {.config = 43253, .policy = "p_1", .object_text = "SQL"}},
  };
  for (const Case& c : cases) {
    const Result<Target> read = TargetOf(c.id, c.form);
    ASSERT_TRUE(read.ok()) << c.id << ": " << read.error().Text();
    // Comparing the four members together also catches a part that was read into the wrong one,
    // such as a rate policy number that ends up as the policy.
    EXPECT_EQ(std::tie(read->config, read->policy, read->object, read->object_text),
              std::tie(c.target.config, c.target.policy, c.target.object, c.target.object_text))
        << c.id;
    EXPECT_EQ(IDOf(*read, c.form), c.id);
  }

  // A wrong number of parts and a part that is no number are told differently: the first names the
  // whole ID in its text, the second puts the expected form in its detail.
  const IDForm rule = {.text = "configID:securityPolicyID:ruleID", .object = IDForm::kNumber};
  EXPECT_EQ(TargetOf("43253:p_1", rule).error().Text(),
            "ID '43253:p_1' incorrectly formatted: should be of form 'configID:securityPolicyID:ruleID'");
  // The bad part stands first and then last, since the configuration and the object are both
  // parsed as numbers here.
  for (const char* bad : {"x:p_1:1", "1:p_1:x"}) {
    EXPECT_EQ(TargetOf(bad, rule).error().Detail(), "The ID should be of the form 'configID:securityPolicyID:ruleID'.")
        << bad;
  }
  // The configuration alone is a number, so a second part is no number at all.
  EXPECT_EQ(TargetOf("1:2", {.text = "configID", .policy = false}).error().Detail(),
            "The ID should be of the form 'configID'.");
}

TEST(AppsecActivationNotes, TellTheTimeInUTC) {
  // The note depends on the clock, so its shape is checked and not its value. MatchesRegex must
  // match the whole text, which means that nothing may follow "UTC". The last group, [0-9:]{8},
  // takes a time such as 08:15:00.
  EXPECT_THAT(
      *defaultActivationNote(false),
      testing::MatchesRegex(R"(Activation request [A-Z][a-z]+day, [0-9]{2}-[A-Z][a-z]{2}-[0-9]{2} [0-9:]{8} UTC)"));
  EXPECT_THAT(*defaultActivationNote(true), testing::StartsWith("Deactivation request "));
}

// Reduces a validator's outcome to one string, so that a table can compare it: the empty string
// for an accepted value, otherwise the summary of the first diagnostic. The last step of the
// default path is the name that the messages quote.
std::string Refusal(tf::Diagnostics (*validate)(const tf::Value&, const tf::Path&), const tf::Value& value,
                    const tf::Path& path = tf::Path().Attribute("rule_action")) {
  const tf::Diagnostics found = validate(value, path);
  // front() below needs at least one diagnostic.
  if (found.all().empty()) return "";
  // A second diagnostic fails the test without ending it, so the summary is still returned and
  // compared.
  EXPECT_EQ(found.all().size(), 1);
  return found.all().front().summary;
}

TEST(AppsecActions, AreTheKnownOnesOrCustomDenials) {
  for (const char* valid : {"alert", "deny", "none", "deny_custom_622918", "xdeny_custom_1"}) {
    EXPECT_EQ(Refusal(ValidateActions, valid), "") << valid;
  }
  // Case counts, so "Deny" is refused although "deny" passes. "tarpit" is refused here and
  // accepted by validateWithCrawlGateActions below, which keeps the two lists apart.
  for (const char* invalid : {"Deny", "", "block", "tarpit"}) {
    EXPECT_EQ(Refusal(ValidateActions, invalid),
              R"("rule_action" may only contain alert, deny, deny_custom_{custom_deny_id}, none)")
        << invalid;
  }
  // The message needs an attribute name from the end of the path. Without one, or with a list
  // index there, even the valid "deny" gives a diagnostic, and it is about the path and not about
  // the action.
  EXPECT_EQ(Refusal(ValidateActions, "deny", tf::Path()), "path cannot be empty");
  EXPECT_EQ(Refusal(ValidateActions, "deny", tf::Path().Attribute("list").Index(0)),
            "value must be of the specified type");

  // Fixed words and forms that carry an ID are both accepted; the ID belongs to the text, as the
  // 12 in "serve_alt_12".
  for (const char* valid : {"tarpit", "serve_alt_12", "cond_action_7", "slow", "deny_custom_1"}) {
    EXPECT_EQ(Refusal(validateWithCrawlGateActions, valid), "") << valid;
  }
  EXPECT_EQ(Refusal(validateWithCrawlGateActions, "block", tf::Path().Attribute("ipv4_action")),
            R"("ipv4_action" may only contain alert, cond_action_{action_id}, delay, deny, deny_custom_{action_id}, )"
            "monitor, none, serve_alt_{action_id}, slow, tarpit");
  // The literal 3 makes a tf::Value that holds a number, so this reaches the type check that comes
  // before the comparison with the known actions.
  EXPECT_EQ(Refusal(validateWithCrawlGateActions, 3, tf::Path().Attribute("ipv4_action")),
            R"("ipv4_action" is not a string)");
}

// The function under test is part of the row, so one loop can run comparisons with different
// rules.
struct Comparison {
  TextComparison equivalent;
  const char* old_text;
  const char* new_text;
  bool same;
};

TEST(AppsecDocuments, CompareByMeaning) {
  // The rows show where the comparisons differ. Key order and blanks do not count, and 2 equals
  // 2.0. Array order counts for the generic comparison, but not for custom deny parameters or
  // cookie values. An ID on the old side of a custom deny is ignored, while one on the new side of
  // a malware policy is a difference. An empty list is not the same as a missing one, nor is false
  // the same as a missing switch. Text that cannot be parsed, as "{", equals nothing here.
  const Comparison cases[] = {
      {suppressEquivalentJSONDiffsGeneric, R"({"a": 1, "b": [1, 2]})", R"({"b":[1,2.0],"a":1})", true},
      {suppressEquivalentJSONDiffsGeneric, R"({"b": [1, 2]})", R"({"b": [2, 1]})", false},
      {suppressEquivalentJSONDiffsGeneric, R"({"a": 1})", "{", false},

      {suppressCustomDenyJSONDiffs,
       R"({"name": "n", "id": "x", "parameters": [{"name": "a", "value": "1"}, {"name": "b", "value": "2"}]})",
       R"({"name": "n", "parameters": [{"name": "b", "value": "2"}, {"name": "a", "value": "1"}]})", true},
      {suppressCustomDenyJSONDiffs, R"({"name": "n", "parameters": [{"name": "a", "value": "x"}]})",
       R"({"name": "n", "parameters": [{"name": "a", "value": "X"}]})", false},

      {suppressEquivalentLoggingSettingsDiffs,
       R"({"override": true, "cookies": {"type": "only", "values": ["a", "b"]}})",
       R"({"cookies": {"values": ["b", "a"], "type": "only"}, "override": true})", true},
      {suppressEquivalentLoggingSettingsDiffs, R"({"cookies": {"type": "only", "values": []}})",
       R"({"cookies": {"type": "only"}})", false},
      {suppressEquivalentLoggingSettingsDiffs, R"({"cookies": {"type": "only"}})", R"({"cookies": {"type": "all"}})",
       false},

      {suppressEquivalentAttackPayloadLoggingSettingsDiffs, R"({"override": true, "enabled": true})",
       R"({ "enabled" : true, "override" : true })", true},
      {suppressEquivalentAttackPayloadLoggingSettingsDiffs, R"({"override": false, "enabled": true})",
       R"({"enabled": true})", false},

      {suppressEquivalentJSONDiffsConditionException, R"({"exception": {}, "unknown": 1})", R"({"exception": {}})",
       true},
      {suppressEquivalentMalwarePolicyJSONDiffs, R"({"name": "m"})", R"({"id": 4, "name": "m"})", false},
      {suppressEquivalentMalwarePolicyJSONDiffs, R"({"name": "m", "paths": ["/a"]})", R"({"paths":["/a"],"name":"m"})",
       true},
  };
  for (const Comparison& it : cases) {
    // The old text goes first; the comparisons need not give the same answer with the sides
    // exchanged.
    EXPECT_EQ(it.equivalent(it.old_text, it.new_text), it.same) << it.old_text << " against " << it.new_text;
  }
}

// Builds a whole profile around its conditions, so a row shows just what differs. The text in more
// is pasted between two members and must end with its own comma; conditions is a comma-separated
// list without brackets.
std::string Profile(const std::string& conditions, const std::string& more = "") {
  return R"({"name": "p", "context": "WEBATCK", "threshold": 5, "sharedIpHandling": "NON_SHARED", )" + more +
         R"("condition": {"positiveMatch": true, "atomicConditions": [)" + conditions + "]}}";
}

// Pairing is one to one: a condition that has found its partner is used up. Old a,a against new
// a,b must therefore differ, although both old conditions would find a partner in the new a.
TEST(AppsecReputationProfiles, PairEachConditionWithOneOfItsClass) {
  // a and b share a class and differ in their values alone, so the class is not enough to choose
  // the partner.
  const std::string a = R"({"className": "AsNumberCondition", "value": ["1", "2"]})";
  const std::string b = R"({"className": "AsNumberCondition", "value": ["3"]})";
  const std::string host = R"({"className": "HostCondition", "host": ["A.example.com"], "positiveMatch": true})";
  struct {
    std::string old_text, new_text;
    bool same;
  } cases[] = {
      {Profile(a + "," + b), Profile(b + "," + a, R"("description": "other", "enabled": true, )"), true},
      {Profile(a + "," + a), Profile(a + "," + b), false},
      {Profile(a + "," + b), Profile(a + "," + a), false},
      {Profile(R"({"className": "AsNumberCondition", "value": ["x", "X"]})"),
       Profile(R"({"className": "AsNumberCondition", "value": ["x", "y"]})"), false},
      {Profile(R"({"className": "AsNumberCondition", "value": ["One", "two"]})"),
       Profile(R"({"className": "AsNumberCondition", "value": ["TWO", "one"]})"), true},
      {Profile(R"({"className": "RequestHeaderCondition", "value": ["\u00C9t\u00E9", "\u017F"]})"),
       Profile(R"({"className": "RequestHeaderCondition", "value": ["S", "\u00E9T\u00C9"]})"), true},
      {Profile(a), Profile(R"({"className": "AsNumberCondition", "value": ["1"]})"), false},
      {Profile(R"({"className": "C", "nameCase": true})"), Profile(R"({"className": "C", "nameCase": false})"), true},
      {Profile(R"({"className": "C", "nameCase": false})"), Profile(R"({"className": "C", "nameCase": true})"), false},
      {Profile(host), Profile(R"({"className": "HostCondition", "host": ["a.example.com"], "positiveMatch": false})"),
       true},
      {Profile(a, R"("threshold": 6, )"), Profile(a), false},
      {Profile(a), Profile(a + "," + b), false},
  };
  for (const auto& it : cases) {
    EXPECT_EQ(suppressEquivalentReputationProfileDiffs(it.old_text, it.new_text), it.same)
        << it.old_text << " against " << it.new_text;
  }
  // A text that cannot be parsed counts as a change and does not end in an error.
  EXPECT_FALSE(suppressEquivalentReputationProfileDiffs(Profile(a), "not JSON"));
}

}  // namespace
}  // namespace orbisk::appsec_provider
