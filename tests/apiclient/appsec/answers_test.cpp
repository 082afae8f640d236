// What the client makes of answers beyond decoding them: its filters, the operations it writes out, and the refusals
// that come before anything is sent.
#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/custom_deny.h"
#include "apiclient/appsec/custom_rule.h"
#include "apiclient/appsec/eval.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "apiclient/appsec/rate_policy.h"
#include "apiclient/appsec/reputation.h"
#include "apiclient/appsec/rule.h"
#include "apiclient/appsec/siem.h"
#include "apiclient/appsec/tuning.h"
#include "apiclient/session/session.h"
#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

using test::Fault;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using Encoded = std::function<Result<std::string>(const Client&, const Context&)>;

template <class Response, class Request>
Encoded Encoding(Result<Response> (Client::*operation)(const Context&, const Request&) const, Request request) {
  return [=](const Client& client, const Context& ctx) -> Result<std::string> {
    return Encode(TRY((client.*operation)(ctx, request)));
  };
}

struct Filter {
  std::string name;
  Encoded call;
  std::string answer;
  std::string result;
};

class Answers : public ClientTest {};

TEST_F(Answers, AreFilteredByWhatTheRequestNames) {
  const std::string rules = R"({"ruleActions":[{"id":1,"action":"deny"},{"id":2},{"id":1,"action":"alert"}]})";
  const std::string groups = R"({"attackGroupActions":[{"group":"SQL"},{"group":"sql"},{"group":"XSS"}]})";
  const std::string eval_rules = R"({"evalRuleActions":[{"id":1},{"id":2,"action":"none"}]})";
  const std::string definitions = R"({"siemDefinitions":[{"id":1,"name":"a"},{"id":2,"name":"A"}]})";
  const std::string custom_rules = R"({"customRules":[{"id":1,"name":"a"},{"id":2,"name":"b"}]})";
  const std::string rule_actions = R"([{"ruleId":1,"action":"deny"},{"ruleId":2},{"ruleId":1,"action":"none"}])";
  const std::string denies = R"({"customDenyList":[{"id":"deny_custom_1","name":"a"},{"id":42,"name":"b"}]})";
  const std::string malware = R"({"malwarePolicies":[{"id":5,"name":"a"},{"id":6,"name":"b"}]})";
  const std::string malware_actions = R"({"malwarePolicyActions":[{"id":5,"action":"deny"},{"id":6}]})";
  const std::string rate = R"({"ratePolicies":[{"id":5,"name":"a"},{"id":7,"name":"b"},{"id":9}]})";
  const std::string rate_actions = R"({"ratePolicyActions":[{"id":5,"ipv4Action":"deny"},{"id":7}]})";
  const std::string profiles = R"({"reputationProfiles":[{"id":11,"name":"a"},{"id":12,"name":"b"}]})";
  const std::string profile_actions = R"({"reputationProfiles":[{"id":11,"action":"deny"},{"id":12}]})";

  const std::vector<Filter> filters = {
      {"every rule", Encoding(&Client::GetRules, {7, 3, "p"}), rules, rules},
      {"rules of one ID", Encoding(&Client::GetRules, {7, 3, "p", 1}), rules,
       R"({"ruleActions":[{"id":1,"action":"deny"},{"id":1,"action":"alert"}]})"},
      {"no rule", Encoding(&Client::GetRules, {7, 3, "p", 3}), rules, "{}"},
      {"a group, letter case counting", Encoding(&Client::GetAttackGroups, {7, 3, "p", "SQL"}), groups,
       R"({"attackGroupActions":[{"group":"SQL"}]})"},
      {"an evaluated rule", Encoding(&Client::GetEvalRules, {7, 3, "p", 2}), eval_rules,
       R"({"evalRuleActions":[{"id":2,"action":"none"}]})"},
      {"an evaluated group", Encoding(&Client::GetEvalGroups, {7, 3, "p", "sql"}), groups,
       R"({"attackGroupActions":[{"group":"sql"}]})"},
      {"a SIEM definition", Encoding(&Client::GetSiemDefinitions, {0, "A"}), definitions,
       R"({"siemDefinitions":[{"id":2,"name":"A"}]})"},
      {"no SIEM definition", Encoding(&Client::GetSiemDefinitions, {1, "b"}), definitions,
       R"({"siemDefinitions":null})"},
      {"a custom rule", Encoding(&Client::GetCustomRules, {7, 2}), custom_rules,
       R"({"customRules":[{"id":2,"link":"","name":"b","status":"","version":0}]})"},
      {"the actions of a custom rule", Encoding(&Client::GetCustomRuleActions, {7, 3, "p", 1}), rule_actions,
       R"([{"action":"deny","ruleId":1},{"action":"none","ruleId":1}])"},
      {"the first action of a custom rule", Encoding(&Client::GetCustomRuleAction, {7, 3, "p", 1}), rule_actions,
       R"({"action":"deny","ruleId":1})"},
      {"the action of a custom rule not in the policy", Encoding(&Client::GetCustomRuleAction, {7, 3, "p", 3}),
       rule_actions, "{}"},
      {"a custom deny action whose ID came as a number", Encoding(&Client::GetCustomDenyList, {7, 3, "42"}), denies,
       R"({"customDenyList":[{"name":"b","id":"42","parameters":null}]})"},
      {"a custom deny action by ID, letter case counting",
       Encoding(&Client::GetCustomDenyList, {7, 3, "DENY_custom_1"}), denies, R"({"customDenyList":null})"},
      {"a malware policy", Encoding(&Client::GetMalwarePolicies, {7, 3, 6}), malware,
       R"({"MalwarePolicies":[{"id":6,"name":"b","hostnames":null,"paths":null}]})"},
      {"the actions of a malware policy", Encoding(&Client::GetMalwarePolicyActions, {7, 3, "p", 5}), malware_actions,
       R"({"malwarePolicyActions":[{"id":5,"action":"deny","unscannedAction":""}]})"},
      {"a rate policy", Encoding(&Client::GetRatePolicies, {7, 3, 7}), rate,
       R"({"ratePolicies":[{"id":7,"name":"b","useXForwardForHeaders":false,"sameActionOnIpv6":false,)"
       R"("pathUriPositiveMatch":false,"used":null,"sameActionOnIpv":false}]})"},
      {"no rate policy", Encoding(&Client::GetRatePolicies, {7, 3, 8}), rate, "{}"},
      {"the actions of a rate policy", Encoding(&Client::GetRatePolicyActions, {7, 3, "p", 7}), rate_actions,
       R"({"ratePolicyActions":[{"id":7}]})"},
      {"every action of the rate policies", Encoding(&Client::GetRatePolicyAction, {7, 3, "p", 7}), rate_actions,
       R"({"ratePolicyActions":[{"id":5,"ipv4Action":"deny"},{"id":7}]})"},
      {"a reputation profile", Encoding(&Client::GetReputationProfiles, {7, 3, 12}), profiles,
       R"({"reputationProfiles":[{"id":12,"name":"b"}]})"},
      {"no reputation profile", Encoding(&Client::GetReputationProfiles, {7, 3, 13}), profiles, "{}"},
      {"the action of a reputation profile", Encoding(&Client::GetReputationProfileActions, {7, 3, "p", 11}),
       profile_actions, R"({"reputationProfiles":[{"action":"deny","id":11}]})"},
  };
  for (const Filter& filter : filters) {
    SCOPED_TRACE(filter.name);
    Answer(200, filter.answer);
    EXPECT_EQ(filter.call(client, ctx).ValueOr("failed"), filter.result);
  }
}

TEST_F(Answers, ChecksTheirChoicesBeforeSending) {
  const std::vector<std::pair<Status, std::string>> refusals = {
      {client.UpdatePenaltyBox(ctx, {7, 3, "p", "Deny"}).status(),
       "Action: value 'Deny' is invalid. Must be one of: 'alert', 'deny' or 'none'."},
      {client.UpdateEvalPenaltyBox(ctx, {7, 3, "p", "block"}).status(),
       "Action: value 'block' is invalid. Must be one of: 'alert', 'deny' or 'none'."},
      {client.UpdatePenaltyBox(ctx, {0, 0, ""}).status(),
       "Action: cannot be blank; ConfigID: cannot be blank; PolicyID: cannot be blank; Version: cannot be blank."},
      {client.GetTuningRecommendations(ctx, {7, 0, "p", "Active"}).status(),
       "RulesetType: value 'Active' is invalid. Must be one of: 'active', 'evaluation' or '' (empty); "
       "Version: cannot be blank."},
      {client.GetAttackGroupRecommendations(ctx, {7, 3, "p", "", "evaluation"}).status(), "Group: cannot be blank."},
  };
  for (const auto& [outcome, findings] : refusals) {
    EXPECT_EQ(Outcome(outcome), "struct validation: " + findings);
    EXPECT_TRUE(outcome.Is(ErrStructValidation));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(Answers, SendNoPayloadThatIsNotJson) {
  const Status created = client.CreateCustomRule(ctx, {7, 0, RawJson{"{name"}}).status();
  EXPECT_THAT(Outcome(created), StartsWith("create custom rule request failed: marshaling input: "));
  EXPECT_TRUE(created.Is(session::ErrMarshaling));
  const Status updated = client.UpdateRule(ctx, {7, 3, "p", 1, "deny", RawJson{"[1,"}}).status();
  EXPECT_THAT(Outcome(updated), StartsWith("update rule request failed: marshaling input: "));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// An empty name, or one of dots, would make the request address another object, so it is refused rather than sent.
TEST_F(Answers, SendNoPathWithAnEmptySegment) {
  EXPECT_THAT(Outcome(client.GetAttackGroup(ctx, {7, 3, "p"})),
              StartsWith("failed to create GetAttackGroup request: "));
  EXPECT_THAT(Outcome(client.RemoveReputationAnalysis(ctx, {7, 3})),
              StartsWith("failed to create RemoveReputationAnalysis request: "));
  EXPECT_THAT(Outcome(client.UpdateSlowPostProtectionSetting(ctx, {7, 3, ".."})),
              StartsWith("failed to create update UpdateSlowPostProtectionSetting request: "));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(Answers, ResetTheEvasivePathMatchByWritingItOff) {
  Answer(201, R"({"enablePathMatch": true})");
  const auto reset = client.RemoveAdvancedSettingsEvasivePathMatch(ctx, {7, 3, "p", true});
  ASSERT_EQ(Outcome(reset), "ok");
  EXPECT_EQ(Sent(), R"(PUT /appsec/v1/configs/7/versions/3/security-policies/p/advanced-settings/evasive-path-match)"
                    R"( {"enablePathMatch":false})");
  EXPECT_EQ(std::tie(reset->ConfigID, reset->Version, reset->PolicyID, reset->EnablePathMatch),
            std::make_tuple(7, 3, "p", false));

  const auto unchecked = client.RemoveAdvancedSettingsEvasivePathMatch(ctx, {7, 0});
  EXPECT_EQ(Outcome(unchecked),
            "remove advanced settings evasive path match request failed: struct validation: Version: cannot be blank.");
  EXPECT_TRUE(unchecked.error().Is(ErrStructValidation));

  Answer(403, R"({"title": "Forbidden", "type": "t", "detail": "d"})");
  const auto refused = client.RemoveAdvancedSettingsEvasivePathMatch(ctx, {7, 3});
  ASSERT_FALSE(refused.ok());
  ASSERT_TRUE(refused.error().As<Problem>());
  EXPECT_EQ(refused.error().As<Problem>()->StatusCode, 403);
  EXPECT_EQ(sandbox.Requests().size(), 2u);
}

TEST_F(Answers, WordPIILearningFailuresUnderTheirOwnSentinels) {
  Answer(200, R"({"enablePiiLearning": true})");
  EXPECT_TRUE(client.UpdateAdvancedSettingsPIILearning(ctx, {{4'000'000'000, 3}, false})->EnablePIILearning);
  EXPECT_EQ(Sent(), R"(PUT /appsec/v1/configs/4000000000/versions/3/advanced-settings/pii-learning)"
                    R"( {"enablePiiLearning":false})");

  const auto unchecked = client.GetAdvancedSettingsPIILearning(ctx, {});
  EXPECT_EQ(Outcome(unchecked), "struct validation: ConfigID: cannot be blank\nVersion: cannot be blank");
  EXPECT_TRUE(unchecked.error().Is(ErrStructValidation));

  sandbox.ClearFaults();
  sandbox.Inject("* /**", Fault::Drop().Always());
  const auto dropped = client.GetAdvancedSettingsPIILearning(ctx, {{7, 3}});
  EXPECT_THAT(Outcome(dropped), StartsWith("API call failure: "));
  EXPECT_TRUE(dropped.error().Is(ErrAPICallFailed));

  Answer(200, "<html>");
  const auto unread = client.UpdateAdvancedSettingsPIILearning(ctx, {{7, 3}, true});
  EXPECT_THAT(Outcome(unread), StartsWith("API call failure: unmarshaling output: "));
  EXPECT_TRUE(unread.error().Is(ErrAPICallFailed));
  EXPECT_FALSE(unread.error().Is(session::ErrUnmarshaling));

  Answer(500, R"({"title": "t", "type": "y", "detail": "d"})");
  const auto refused = client.GetAdvancedSettingsPIILearning(ctx, {{7, 3}});
  EXPECT_EQ(Outcome(refused), "Title: t; Type: y; Detail: d");
  EXPECT_FALSE(refused.error().Is(ErrAPICallFailed));
}

TEST_F(Answers, RemoveACustomDenyActionOnlyWithAReadableAnswer) {
  Answer(204, "");
  EXPECT_EQ(Outcome(client.RemoveCustomDeny(ctx, {7, 3, "deny_custom_1"})), "ok");
  Answer(200, "");
  EXPECT_THAT(Outcome(client.RemoveCustomDeny(ctx, {7, 3, "deny_custom_1"})),
              StartsWith("remove custom deny request failed: unmarshaling output: "));
}

TEST_F(Answers, TakeTheIDOfACreatedRuleFromItsAnswerOnly) {
  Answer(201, R"({"id": 60, "name": "r"})");
  EXPECT_EQ(client.CreateCustomRule(ctx, {7, 0, RawJson{"{}"}})->ID, 60);
  Answer(200, R"({"id": 60, "name": "r"})");
  EXPECT_EQ(client.GetCustomRule(ctx, {7, 60})->ID, 0);
}

}  // namespace
}  // namespace orbisk::appsec
