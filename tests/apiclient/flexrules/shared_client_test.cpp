// The version-3 client: shared policies, their versions and activations, and its own match rules.
#include "apiclient/flexrules/shared_client.h"

#include <gmock/gmock.h>

#include "tests/support/client/fixture.h"

namespace orbisk::flexrules::v3 {
namespace {

using testing::HasSubstr;

// Fixture for the tests that send requests. A test sets the reply with Answer, makes a call, and
// then compares the request with Sent or the outcome with Failure.
class SharedPolicyClient : public test::ClientTest {
 protected:
  void Answer(int status, std::string body = "{}") {
    // Forgets the earlier requests, so that Sent can't show one from the previous case.
    sandbox.ClearRequests();
    // The handler captures by value because it runs after Answer has returned, when the parameters
    // no longer exist. A 204 goes out without a body, whatever body was passed.
    sandbox.Route("* /**?page&size",
                  [=](const test::Request&) { return test::Response{status, status == 204 ? "" : body}; });
  }

  std::string Sent() const {
    const auto requests = sandbox.Requests();
    // Without this, back() would be called on an empty list when a call is refused before sending.
    if (requests.empty()) return "nothing";
    const test::Request& request = requests.back();
    // The space before the body is added only if there is one, so a GET reads as just its method
    // and target.
    return fmt::format("{} {}{}{}", request.Method, request.Target, request.Body.empty() ? "" : " ", request.Body);
  }

  static std::string Failure(const Status& result) { return result.ok() ? "accepted" : result.error().Text(); }

  const Client client{session};
};

TEST_F(SharedPolicyClient, EachOperationSendsItsRequest) {
  // The calls give results of different types; reducing each to its status lets them share a
  // table. The status column holds what the operation takes as success: 201 for creating, 200 for
  // cloning, 202 for activating. Unset values differ as well: listing policies leaves out page and
  // size, listing versions still sends page=0, a version without rules sends null, and zero ids
  // are sent as 0 rather than refused.
  const struct {
    int status;
    std::function<Status()> call;
    std::string sent;
  } cases[] = {
      {200, [&] { return client.ListFlexrules(ctx).status(); }, "GET /flexrules/v3/flexrule-info"},
      {200, [&] { return client.ListPolicies(ctx, {}).status(); }, "GET /flexrules/v3/policies"},
      {200, [&] { return client.ListPolicies(ctx, {.Page = 2, .Size = 50}).status(); },
       "GET /flexrules/v3/policies?page=2&size=50"},
      {201, [&] { return client.CreatePolicy(ctx, {.FlexruleType = "QM", .GroupID = 1, .Name = "p"}).status(); },
       R"(POST /flexrules/v3/policies {"flexruleType":"QM","groupId":1,"name":"p"})"},
      {200, [&] { return client.ClonePolicy(ctx, {.PolicyID = 4, .BodyParams = {.NewName = "n"}}).status(); },
       R"(POST /flexrules/v3/policies/4/clone {"newName":"n"})"},
      {200, [&] { return client.ListPolicyVersions(ctx, {.PolicyID = 4}).status(); },
       "GET /flexrules/v3/policies/4/versions?page=0"},
      {200, [&] { return client.ListPolicyActivations(ctx, {.PolicyID = 4}).status(); },
       "GET /flexrules/v3/policies/4/activations"},
      {201, [&] { return client.CreatePolicyVersion(ctx, {.PolicyID = 4}).status(); },
       R"(POST /flexrules/v3/policies/4/versions {"matchRules":null})"},
      {202,
       [&] { return client.ActivatePolicy(ctx, {.PolicyID = 4, .Network = "STAGING", .PolicyVersion = 3}).status(); },
       R"(POST /flexrules/v3/policies/4/activations {"operation":"ACTIVATION","network":"STAGING","policyVersion":3})"},
      {202,
       [&] {
         // Uses the same path and body as activation; only the "operation" member tells the two
         // apart.
         return client.DeactivatePolicy(ctx, {.PolicyID = 4, .Network = "PRODUCTION", .PolicyVersion = 3}).status();
       },
       R"(POST /flexrules/v3/policies/4/activations {"operation":"DEACTIVATION","network":"PRODUCTION",)"
       R"("policyVersion":3})"},
      {200, [&] { return client.GetPolicyVersion(ctx, {}).status(); }, "GET /flexrules/v3/policies/0/versions/0"},
      {200, [&] { return client.ListActivePolicyProperties(ctx, {.PolicyID = 4, .Page = 1}).status(); },
       "GET /flexrules/v3/policies/4/properties?page=1"},
  };
  for (const auto& c : cases) {
    // The flexrule list is answered with a JSON array and the other calls with an object, to fit
    // what each of them decodes.
    Answer(c.status, c.status == 200 && c.sent.find("flexrule-info") != std::string::npos ? "[]" : "{}");
    // The call must run before Sent is read, and its success is checked as well as the request it
    // made.
    EXPECT_EQ(Failure(c.call()), "accepted") << c.sent;
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(SharedPolicyClient, RefusalsAndBadRequestsAreWordedByOperation) {
  // The status in the body is 1 while the reply itself is a 404; the text below shows 404, so the
  // reply's status wins.
  Answer(404, R"({"title":"gone","status":1})");
  const auto missing = client.GetPolicy(ctx, {.PolicyID = 1});
  EXPECT_TRUE(missing.error().Is(ErrPolicyNotFound));
  // For a missing policy the caller gets the sentinel and no Problem to look into, although the
  // text still includes the problem.
  EXPECT_EQ(missing.As<Problem>(), nullptr);
  EXPECT_EQ(Failure(missing.status()),
            "get shared policy: policy not found: API error: \n{\n\t\"title\": \"gone\",\n\t\"status\": 404,\n\t"
            "\"detail\": \"\"\n}");
  // A refusal other than 404 is the opposite case: the Problem can be reached and the sentinel is
  // absent.
  Answer(403);
  const auto refused = client.GetPolicy(ctx, {.PolicyID = 1});
  ASSERT_NE(refused.As<Problem>(), nullptr);
  EXPECT_EQ(refused.As<Problem>()->StatusCode, 403);
  EXPECT_FALSE(refused.error().Is(ErrPolicyNotFound));

  // An answer that breaks off leaves the detail empty; the log has the cause.
  Answer(503, R"({"title":"busy","detail":"later"})");
  // Cuts off the reply set just above, so its title and detail never arrive whole.
  sandbox.Inject("GET /**", test::Fault::CutOff());
  const auto cut = client.GetPolicy(ctx, {.PolicyID = 1});
  ASSERT_NE(cut.As<Problem>(), nullptr);
  EXPECT_EQ(cut.As<Problem>()->Title, "Failed to read error body");
  EXPECT_EQ(cut.As<Problem>()->Detail, "");
  // The status doesn't depend on the body, so it is kept although the body could not be read.
  EXPECT_EQ(cut.As<Problem>()->StatusCode, 503);

  // Status 200 suits reading but not these two operations, so even a reply that looks fine becomes
  // an API error.
  Answer(200);
  EXPECT_THAT(Failure(client.ActivatePolicy(ctx, {.PolicyID = 1, .Network = "STAGING", .PolicyVersion = 1}).status()),
              HasSubstr("activate policy: API error: "));
  EXPECT_THAT(Failure(client.DeletePolicy(ctx, {.PolicyID = 1})), HasSubstr("delete shared policy: API error: "));

  // Findings are sorted by field name and separated by line breaks. The text after "struct
  // validation:" differs by operation, with a space for some and a line break for those on policy
  // versions, so each case spells it out. Sizes 5 and 9 both fall below the minimum of 10, and
  // names such as 'qm' and 'staging' fail on letter case alone.
  const struct {
    std::function<Status()> call;
    std::string failure;
  } invalid[] = {
      {[&] { return client.ListPolicies(ctx, {.Size = 5}).status(); },
       "list shared policies: struct validation: Size: must be no less than 10"},
      {[&] { return client.CreatePolicy(ctx, {.FlexruleType = "qm", .Name = "a-b", .PolicyType = "shared"}).status(); },
       "create shared policy: struct validation: FlexruleType: value 'qm' is invalid. Must be one of: 'BX', 'ZV', "
       "'HG', 'QM', 'OD', 'KS'\nGroupID: cannot be blank\nName: value 'a-b' is invalid. Must be of format: "
       "^[a-z_A-Z0-9]+$\nPolicyType: value 'shared' is invalid. Must be 'SHARED'"},
      {[&] { return client.UpdatePolicy(ctx, {}).status(); },
       "update shared policy: struct validation: GroupID: cannot be blank\nPolicyID: cannot be blank"},
      {[&] { return client.ListPolicyVersions(ctx, {.PolicyID = 1, .Size = 9}).status(); },
       "list policy versions: struct validation:\nSize: must be no less than 10"},
      {[&] { return client.ActivatePolicy(ctx, {.PolicyID = 1, .Network = "staging", .PolicyVersion = 1}).status(); },
       "activate policy: struct validation: Network: value 'staging' is invalid. Must be one of: 'STAGING' or "
       "'PRODUCTION'"},
      {[&] {
         // The parentheses make 5001 blank rules, one more than allowed, and the length is the
         // single finding.
         return client.CreatePolicyVersion(ctx, {.Body = {.MatchRules = MatchRules(5001)}, .PolicyID = 1}).status();
       },
       "create policy versions: struct validation:\nMatchRules: the length must be no more than 5000"},
      {[&] {
         // A list of one rule without its percentage. The findings of the rule are nested in the
         // finding on the body's member.
         const MatchRules rules{MatchRuleBX{.Type = "bxMatchRule"}};
         return client.CreatePolicyVersion(ctx, {.Body = {.MatchRules = rules}, .PolicyID = 1}).status();
       },
       "create policy versions: struct validation:\nMatchRules: MatchRules[0]: {\n\tPassThroughPercent: cannot be "
       "blank\n}"},
  };
  for (const auto& c : invalid) {
    const Status status = c.call();
    EXPECT_EQ(Failure(status), c.failure);
    // Whatever the operation, its own wording must still wrap the common validation sentinel.
    EXPECT_TRUE(status.ok() || status.error().Is(api::ErrStructValidation));
  }
}

// Same as the fixture's helper, for the test below, which runs without the fixture.
std::string Failure(const Status& status) { return status.ok() ? "accepted" : status.error().Text(); }

TEST(SharedMatchRules, KnowSixKindsWithTheirOwnRecordsAndSentinels) {
  // The records are their own too, whatever their shapes.
  static_assert(!std::is_same_v<ObjectMatchValueRange, flexrules::ObjectMatchValueRange>);
  // Unqualified names mean the version 3 types here. If one became an alias of the type in the
  // outer namespace, the build would stop.
  static_assert(!std::is_same_v<Options, flexrules::Options>);
  static_assert(!std::is_same_v<ForwardSettingsZV, flexrules::ForwardSettingsZV>);
  static_assert(!std::is_same_v<ForwardSettingsWK, flexrules::ForwardSettingsWK>);

  MatchRules rules;
  // The outer namespace reads this kind, but the version 3 list doesn't know it. The same goes for
  // twMatchRule below, which leaves six of the eight kinds.
  const Status jovarin = DecodeInto(R"([{"type":"jvnMatchRule"}])", rules);
  EXPECT_EQ(jovarin.error().Text(), "unmarshalling MatchRules: unsupported match rule type: jvnMatchRule");
  EXPECT_TRUE(jovarin.error().Is(ErrUnmarshallingMatchRules));
  // Both sentinels concern a list of the same name, so this makes sure that they are told apart by
  // identity.
  EXPECT_FALSE(jovarin.error().Is(flexrules::ErrUnmarshallingMatchRules));
  EXPECT_FALSE(DecodeInto(R"([{"type":"twMatchRule"}])", rules).ok());

  const Status range =
      DecodeInto(R"([{"type":"qmMatchRule","matches":[{"objectMatchValue":{"type":"range"}}]}])", rules);
  EXPECT_TRUE(range.error().Is(ErrUnmarshallingMatchCriteriaQM));
  // The sentinels for a single kind are separate between the two namespaces as well, not just
  // those for the list.
  EXPECT_FALSE(range.error().Is(flexrules::ErrUnmarshallingMatchCriteriaQM));

  // Written in the encoders' member order and with the false booleans spelled out, so that
  // encoding has to give back the same characters for both lists.
  constexpr char kBoth[] =
      R"([{"type":"zvMatchRule","matches":[{"matchType":"range","caseSensitive":false,"negate":false,)"
      R"("objectMatchValue":{"type":"range","value":[1]}}],"forwardSettings":{}},)"
      R"({"type":"hgMatchRule","forwardSettings":{"originId":"o","percent":100}}])";
  const auto shared = Decode<MatchRules>(kBoth);
  const auto legacy = Decode<flexrules::MatchRules>(kBoth);
  ASSERT_TRUE(shared.ok() && legacy.ok());
  EXPECT_EQ(*Encode(*shared), kBoth);
  EXPECT_EQ(*Encode(*legacy), kBoth);
  // A percent of 100 is the highest allowed, so this rule just passes.
  EXPECT_EQ(Failure(shared->Validate()), "accepted");
}

}  // namespace
}  // namespace orbisk::flexrules::v3
