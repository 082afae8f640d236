// What the product's tests do not see: exact requests, the operations that no resource uses, and the errors.
#include "apiclient/flexrules/client.h"

#include <gmock/gmock.h>

#include "apiclient/flexrules/versions.h"
#include "tests/support/client/fixture.h"

namespace orbisk::flexrules {
namespace {

using testing::HasSubstr;

// Pairs a reply set by Answer with the last request seen by Sent and the error text from Failure.
// Answer empties the request log, so Sent reports only what followed it.
class FlexrulesClient : public test::ClientTest {
 protected:
  // The status and body apply to any method and path until the next call. For a 204 the body is
  // dropped, since HTTP allows none there.
  void Answer(int status, std::string body = "{}") {
    sandbox.ClearRequests();
    sandbox.Route(
        "* /**?flexruleId&pageSize&offset&includeDeleted&includeRules&includeActivations&omitRules&network&"
        "propertyName&async&type&validate&latestOnly&page&includeModel",
        [=](const test::Request&) { return test::Response{status, status == 204 ? "" : body}; });
  }

  // Gives the most recent request with its full path, and ignores earlier ones. The word "nothing"
  // stands for an empty log, so tests can state that a call was refused before it was sent.
  std::string Sent() const {
    const auto requests = sandbox.Requests();
    if (requests.empty()) return "nothing";
    const test::Request& request = requests.back();
    return fmt::format("{} {}{}{}", request.Method, request.Target, request.Body.empty() ? "" : " ", request.Body);
  }

  // Turns a result into text that can be compared in one step: a success reads "accepted", so an
  // unexpected success shows up as a plain mismatch. The overload below does the same for
  // operations that return no value.
  template <class T>
  static std::string Failure(const Result<T>& result) {
    return result.ok() ? "accepted" : result.error().Text();
  }
  static std::string Failure(const Status& result) { return result.ok() ? "accepted" : result.error().Text(); }

  const Client client{session};
};

TEST_F(FlexrulesClient, EachOperationSendsItsRequest) {
  // The rows fix which values are left out and which are sent as zero. An unset FlexruleID or
  // PageSize is omitted, but FlexruleID = 0 goes out as flexruleId=0, and so does page=0. Flags
  // such as includeDeleted are sent even when false. Query names come in alphabetical order,
  // whatever the order of the fields.
  const struct {
    std::function<Status()> call;
    std::string sent;
  } cases[] = {
      {[&] { return client.ListPolicies(ctx, {}).status(); },
       "GET /flexrules/api/v2/policies?includeDeleted=false&offset=0"},
      {[&] { return client.ListPolicies(ctx, {.FlexruleID = 0, .PageSize = 5}).status(); },
       "GET /flexrules/api/v2/policies?flexruleId=0&includeDeleted=false&offset=0&pageSize=5"},
      {[&] { return client.UpdatePolicy(ctx, {.Body = {.Description = "d"}, .PolicyID = 7}).status(); },
       R"(PUT /flexrules/api/v2/policies/7 {"description":"d"})"},
      {[&] { return client.ListPolicyVersions(ctx, {.PolicyID = 7, .PageSize = 10}).status(); },
       "GET /flexrules/api/v2/policies/7/versions?includeActivations=false&includeDeleted=false&includeRules=false&"
       "offset=0&pageSize=10"},
      {[&] { return client.GetPolicyVersion(ctx, {.PolicyID = 7, .Version = 2}).status(); },
       "GET /flexrules/api/v2/policies/7/versions/2?omitRules=false"},
      {[&] { return client.UpdatePolicyVersion(ctx, {.PolicyID = 7, .Version = 2}).status(); },
       R"(PUT /flexrules/api/v2/policies/7/versions/2 {"matchRules":[],"deleted":false})"},
      {[&] { return client.ListPolicyActivations(ctx, {.PolicyID = 7}).status(); },
       "GET /flexrules/api/v2/policies/7/activations"},
      {[&] { return client.DeletePolicyProperty(ctx, {.PolicyID = 7, .PropertyID = 9}); },
       "DELETE /flexrules/api/v2/policies/7/properties/9?async=true"},
      {[&] { return client.ListOrigins(ctx, {.Type = "STOWRIN"}).status(); },
       "GET /flexrules/api/v2/origins?type=STOWRIN"},
      {[&] { return client.UpdateOrigin(ctx, {.OriginID = "or"}).status(); }, "PUT /flexrules/api/v2/origins/or {}"},
      {[&] { return client.CreateOrigin(ctx, {.OriginID = "or"}).status(); },
       R"(POST /flexrules/api/v2/origins {"originId":"or"})"},
      {[&] {
         return client.GetLoadBalancerVersion(ctx, {.OriginID = "lb", .Version = 3, .ShouldValidate = true}).status();
       },
       "GET /flexrules/api/v2/origins/lb/versions/3?validate=true"},
      {[&] { return client.ListLoadBalancerVersions(ctx, {.OriginID = "lb"}).status(); },
       "GET /flexrules/api/v2/origins/lb/versions?includeModel=true"},
      {[&] {
         return client
             .ListLoadBalancerActivations(
                 ctx, {.OriginID = "lb", .Network = "prod", .LatestOnly = true, .PageSize = 10, .Page = 0})
             .status();
       },
       "GET /flexrules/api/v2/origins/lb/activations?latestOnly=true&network=prod&page=0&pageSize=10"},
      {[&] {
         return client.ActivateLoadBalancerVersion(ctx, {.OriginID = "lb", .Params = {.Network = "STAGING"}}).status();
       },
       R"(POST /flexrules/api/v2/origins/lb/activations?async=false {"network":"STAGING","version":0})"},
      {[&] { return client.CreateLoadBalancerVersion(ctx, {.OriginID = "lb"}).status(); },
       R"(POST /flexrules/api/v2/origins/lb/versions {"deleted":false,"immutable":false})"},
  };
  for (const auto& c : cases) {
    // One status and an empty array serve all rows, even for operations that expect something
    // else, because the outcome is discarded and only the request is compared.
    Answer(200, "[]");
    (void)c.call();
    EXPECT_EQ(Sent(), c.sent);
  }
}

// Goes through the ways a call can fail: a refusal with a readable body, an unexpected success
// code, invalid arguments, an empty path segment, an unreadable body and a broken connection. The
// text starts with the operation's name in each case.
TEST_F(FlexrulesClient, RefusalsAndBadRequestsAreWordedByOperation) {
  // The statusCode in the body is deliberately wrong: the error shows 404, the status of the
  // response itself, and not the 1 given here.
  Answer(404, R"({"title":"Not Found","statusCode":1})");
  const auto missing = client.GetPolicy(ctx, {.PolicyID = 1});
  EXPECT_EQ(Failure(missing), "get policy: API error: \n{\n\t\"title\": \"Not Found\",\n\t\"statusCode\": 404\n}");
  ASSERT_NE(missing.As<Problem>(), nullptr);
  EXPECT_TRUE(missing.error().Is(api::ErrNotFound));

  // The body is a valid policy, but creating one does not accept 200, so the call still fails as
  // an API error.
  Answer(200, R"({"policyId":1})");
  EXPECT_THAT(Failure(client.CreatePolicy(ctx, {.Name = "a"})), HasSubstr("create policy: API error: "));

  // Clears the log, so that "nothing" below proves the arguments were checked before sending.
  Answer(201);
  // Both values break a rule, 14 by exceeding the limit of 13 and "a-b" by its hyphen, and both
  // are reported in one message.
  const auto invalid = client.CreatePolicy(ctx, {.Name = "a-b", .FlexruleID = 14});
  EXPECT_EQ(
      Failure(invalid),
      "create policy: struct validation: FlexruleID: must be no greater than 13; Name: must be in a valid format.");
  EXPECT_TRUE(invalid.error().Is(api::ErrStructValidation));
  // A validation failure carries the general validation error and not the operation's own, so
  // callers can tell it from a refusal by the server.
  EXPECT_FALSE(invalid.error().Is(ErrCreatePolicy));
  EXPECT_EQ(Sent(), "nothing");

  // "production" is refused as an argument, although the same word is understood when it comes in
  // an answer, as ReadsNetworksLeniently shows.
  EXPECT_EQ(Failure(client.ListPolicyActivations(ctx, {.PolicyID = 1, .Network = "production"})),
            "list policy activations: struct validation:\nNetwork: value 'production' is invalid. Must be one of: "
            "'staging', 'prod' or '' (empty)");
  // Fields of the nested body are named with their path, and all blank ones are listed, one on
  // each line. An empty network is an error here, while listing activations allows it.
  EXPECT_EQ(Failure(client.ActivatePolicyVersion(ctx, {.PolicyID = 1})),
            "activate policy version: struct validation:\nRequestBody.AdditionalPropertyNames: cannot be blank\n"
            "RequestBody.Network: cannot be blank\nVersion: cannot be blank");

  Answer(400, R"({"title":"Bad"})");
  const auto refused = client.ActivatePolicyVersion(
      ctx, {.PolicyID = 1, .Version = 1, .RequestBody = {.Network = "staging", .AdditionalPropertyNames = {"p"}}});
  EXPECT_TRUE(refused.error().Is(ErrActivatePolicyVersion));
  // Unlike a refused GetPolicy, this one matches the operation's own error and cannot be taken out
  // as a Problem, although its text still contains the formatted body.
  EXPECT_EQ(refused.As<Problem>(), nullptr);
  EXPECT_THAT(Failure(refused), HasSubstr("activate policy version: API error: \n{\n\t\"title\": \"Bad\""));
  // A 204 has no body to decode, and the activation must count as successful all the same.
  Answer(204);
  EXPECT_EQ(
      Failure(client.ActivatePolicyVersion(
          ctx, {.PolicyID = 1, .Version = 1, .RequestBody = {.Network = "prod", .AdditionalPropertyNames = {"p"}}})),
      "accepted");
  EXPECT_EQ(Sent(), R"(POST /flexrules/api/v2/policies/1/versions/1/activations )"
                    R"({"network":"prod","additionalPropertyNames":["p"]})");

  // The body is not JSON on purpose: this operation puts only the status code into its message, so
  // the body makes no difference.
  Answer(404, "not json");
  const Status detached = client.DeletePolicyProperty(ctx, {.PolicyID = 1, .PropertyID = 2, .Network = "prod"});
  EXPECT_EQ(Failure(detached), "delete policy property: 404");
  EXPECT_TRUE(detached.error().Is(ErrDeletePolicyProperty));
  EXPECT_EQ(Sent(), "DELETE /flexrules/api/v2/policies/1/properties/2?async=true&network=prod");

  // No request goes out with an empty path segment.
  sandbox.ClearRequests();
  // The origin ID is left empty, which would leave a gap in the path. The call fails while
  // building the URL.
  EXPECT_THAT(Failure(client.GetLoadBalancerVersion(ctx, {.Version = 3})),
              HasSubstr("get origin version: failed to parse url:"));
  EXPECT_THAT(Failure(client.GetOrigin(ctx, {})), HasSubstr("get origin: failed to parse url:"));
  EXPECT_EQ(Sent(), "nothing");
  // One character is below the minimum of two. GetOrigin has no such check, which is why the calls
  // below can use the ID "o".
  EXPECT_EQ(Failure(client.ListLoadBalancerVersions(ctx, {.OriginID = "l"})),
            "list origin versions: struct validation:\nOriginID: the length must be between 2 and 62");

  // The body is not JSON, so it becomes the detail with its HTML entity decoded: &amp; turns into
  // &.
  Answer(500, "<b>&amp;</b>");
  const auto broken = client.GetOrigin(ctx, {.OriginID = "o"});
  // An assertion that ends the test is needed here, because the next lines dereference the
  // pointer.
  ASSERT_NE(broken.As<Problem>(), nullptr);
  EXPECT_EQ(broken.As<Problem>()->Title,
            "Failed to unmarshal error body. Flexrules API failed. Check details for more information.");
  EXPECT_EQ(broken.As<Problem>()->Detail, "<b>&</b>");

  // An answer that breaks off keeps the cause in the detail.
  Answer(503, R"({"title":"busy"})");
  // With the answer broken off, the title speaks of reading the body and not of decoding it, which
  // separates this case from the one above.
  sandbox.Inject("GET /**", test::Fault::CutOff());
  const auto cut = client.GetOrigin(ctx, {.OriginID = "o"});
  ASSERT_NE(cut.As<Problem>(), nullptr);
  EXPECT_EQ(cut.As<Problem>()->Title, "Failed to read error body");
  EXPECT_NE(cut.As<Problem>()->Detail, "");
}

TEST_F(FlexrulesClient, ChecksTheRulesOfAVersionBeforeSendingIt) {
  Answer(201);
  CreatePolicyVersionRequest request{.Body = {.MatchRuleFormat = "2.0"}, .PolicyID = 1};
  // Only the type is set, so the rule lacks its PassThroughPercent. The message gives the index of
  // the rule, here 0, and also reports the wrong format, so one finding does not hide the other.
  request.Body.MatchRules.push_back(MatchRuleTW{.Type = "twMatchRule"});
  EXPECT_EQ(Failure(client.CreatePolicyVersion(ctx, request)),
            "create policy versions: struct validation:\nMatchRuleFormat: value '2.0' is invalid. Must be one of: "
            "'1.0' or '' (empty)\nMatchRules: MatchRules[0]: {\n\tPassThroughPercent: cannot be blank\n}");
  // One rule more than the limit of 5000. The rules are empty and would fail one by one, but the
  // message has only the length, so a list that is too long is not reported rule by rule.
  request.Body.MatchRules.assign(5001, MatchRuleTW{});
  EXPECT_EQ(Failure(client.CreatePolicyVersion(ctx, request)),
            "create policy versions: struct validation:\nMatchRuleFormat: value '2.0' is invalid. Must be one of: "
            "'1.0' or '' (empty)\nMatchRules: the length must be no more than 5000");
  // Covers both refused calls, as nothing has cleared the log since Answer.
  EXPECT_EQ(Sent(), "nothing");

  // Resets the body but keeps PolicyID, which the path needs. An empty version is valid, and its
  // rules are sent as an empty array and not left out.
  request.Body = {};
  EXPECT_EQ(Failure(client.CreatePolicyVersion(ctx, request)), "accepted");
  EXPECT_EQ(Sent(), R"(POST /flexrules/api/v2/policies/1/versions {"matchRules":[]})");
}

TEST_F(FlexrulesClient, RefusalsMatchByStatusAndText) {
  // Returns the error by value, so it outlives the result it came from and can be compared with
  // errors from later answers.
  const auto refusal = [&](int status, std::string body) {
    Answer(status, body);
    return client.GetPolicy(ctx, {.PolicyID = 1}).error();
  };
  const Error conflict = refusal(409, R"({"title":"t","detail":"d"})");
  // The same fields in another order still match, so the decoded values are compared and not the
  // raw body. A different detail or a different status alone is enough to break the match.
  EXPECT_TRUE(conflict.Is(refusal(409, R"({"detail":"d","title":"t"})")));
  EXPECT_FALSE(conflict.Is(refusal(409, R"({"title":"t","detail":"other"})")));
  EXPECT_FALSE(conflict.Is(refusal(400, R"({"title":"t","detail":"d"})")));
}

TEST_F(FlexrulesClient, ReadsNetworksLeniently) {
  // The argument is raw JSON with its own quotes, so that null can be passed as well. The doubled
  // braces are literal ones for fmt: "STAGING" gives [{"network":"STAGING"}].
  const auto network = [&](std::string_view given) {
    Answer(200, fmt::format(R"([{{"network":{}}}])", given));
    const auto activations = client.ListPolicyActivations(ctx, {.PolicyID = 1});
    return activations.ok() ? std::string(activations->front().Network) : activations.error().Text();
  };
  EXPECT_EQ(network(R"("PRODUCTION")"), "prod");
  EXPECT_EQ(network(R"("production")"), "prod");
  EXPECT_EQ(network(R"("STAGING")"), "staging");
  // Lenient reading has a limit: a word in all capitals or all lower case is known, but a mixed
  // one is refused and makes the whole list fail.
  EXPECT_THAT(network(R"("Prod")"), HasSubstr("list policy activations: request failed: "));
  EXPECT_THAT(network(R"("Prod")"), HasSubstr(R"(cannot unmarshall PolicyActivationNetwork: "Prod")"));
  // The raw value, quoted and escaped.
  EXPECT_THAT(network(R"("pr\tod")"), HasSubstr(R"(cannot unmarshall PolicyActivationNetwork: "pr\\tod")"));
  // A null is an error and is not read as an empty network.
  EXPECT_THAT(network("null"), HasSubstr(R"(cannot unmarshall PolicyActivationNetwork: "null")"));
}

}  // namespace
}  // namespace orbisk::flexrules
