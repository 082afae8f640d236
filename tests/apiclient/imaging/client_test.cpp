// What the product's tests do not see: every operation's exact request, the operations that no resource uses, the
// checks of the requests and the API's error record.
#include "apiclient/imaging/client.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "tests/support/client/fixture.h"

namespace orbisk::imaging {
namespace {

using test::Fault;
using testing::HasSubstr;
using testing::StartsWith;

class ImagingClient : public test::ClientTest {
 protected:
  // The fault is not marked Always and earlier ones are not cleared, so an answer serves one call.
  // The tests keep to this by placing one Answer before each call that is sent.
  void Answer(int status, std::string body = "{}") {
    sandbox.Inject("* /**", Fault::Answer({.Status = status, .Body = std::move(body)}));
  }

  // The method, target, the two headers and the body of the last request.
  std::string Sent() const {
    // Requires that something was sent: back() on an empty list is undefined.
    const test::Request request = sandbox.Requests().back();
    const auto header = [&](const std::string& name) {
      const auto found = request.Headers.find(name);
      // A header that was not sent shows as "-", which keeps it apart from one sent empty and
      // holds its place in the line.
      return found == request.Headers.end() ? std::string("-") : found->second;
    };
    // Without a body the format leaves a space at the end; trimming it lets the expected lines
    // stop at the last header.
    return std::string(TrimSpace(fmt::format("{} {} {} {} {}", request.Method, request.Target, header("contract"),
                                             header("policy-set"), request.Body)));
  }

  const Client client{session};
  // A request that passes the checks, shared by the operations that address one policy.
  const PolicyRequest policy{.PolicyID = "p1", .Network = "staging", .ContractID = "C-1", .PolicySetID = "s1"};
};

TEST_F(ImagingClient, EachOperationSendsItsRequest) {
  PolicyInputImage image;
  // 3600 is the lowest duration the checks allow. It is also the only field set, and the expected
  // body {"rolloutDuration":3600} shows that unset fields are left out.
  image.RolloutDuration = 3600;
  const UpsertPolicyRequest upsert{"p1", "production", "C-1", "s1", image};
  const CreatePolicySetRequest create{"C-1", {.Name = "n", .Region = "US", .Type = "IMAGE"}};
  const UpdatePolicySetRequest update{"s1", "C-1", {.Name = "m", .Region = "EMEA"}};
  // The calls capture the locals above by reference, so the table must not outlive the test body.
  // The views point to string literals, which live as long as the program.
  struct Case {
    std::function<Status()> call;
    int status;
    std::string_view answer;
    std::string_view sent;
  };
  // Policies send both headers, while policy sets send the contract alone and so end in "-". For
  // listing and reading sets the network moves into the path: an empty one gives /policysets/,
  // "production" gives /network/production/policysets/.
  const Case kCases[] = {
      {[&] { return client.ListPolicies(ctx, {"staging", "C-1", "s1"}).status(); }, 200, R"({"items":null})",
       "GET /imaging/v2/network/staging/policies/ C-1 s1"},
      {[&] { return client.GetPolicy(ctx, policy).status(); }, 200, R"({"video":true})",
       "GET /imaging/v2/network/staging/policies/p1 C-1 s1"},
      {[&] { return client.UpsertPolicy(ctx, upsert).status(); }, 201, "{}",
       R"(PUT /imaging/v2/network/production/policies/p1 C-1 s1 {"rolloutDuration":3600})"},
      {[&] { return client.DeletePolicy(ctx, policy).status(); }, 200, "{}",
       "DELETE /imaging/v2/network/staging/policies/p1 C-1 s1"},
      {[&] { return client.GetPolicyHistory(ctx, policy).status(); }, 200, R"({"items":[]})",
       "GET /imaging/v2/network/staging/policies/history/p1 C-1 s1"},
      {[&] { return client.RollbackPolicy(ctx, policy).status(); }, 200, "{}",
       "PUT /imaging/v2/network/staging/policies/rollback/p1 C-1 s1"},
      {[&] { return client.ListPolicySets(ctx, {"C-1", ""}).status(); }, 200, "[]",
       "GET /imaging/v2/policysets/ C-1 -"},
      {[&] { return client.ListPolicySets(ctx, {"C-1", "production"}).status(); }, 200, "[]",
       "GET /imaging/v2/network/production/policysets/ C-1 -"},
      {[&] { return client.GetPolicySet(ctx, {"s1", "C-1", ""}).status(); }, 200, "{}",
       "GET /imaging/v2/policysets/s1 C-1 -"},
      {[&] { return client.GetPolicySet(ctx, {"s1", "C-1", "staging"}).status(); }, 200, "{}",
       "GET /imaging/v2/network/staging/policysets/s1 C-1 -"},
      {[&] { return client.CreatePolicySet(ctx, create).status(); }, 201, "{}",
       R"(POST /imaging/v2/policysets/ C-1 - {"name":"n","region":"US","type":"IMAGE"})"},
      {[&] { return client.UpdatePolicySet(ctx, update).status(); }, 200, "{}",
       R"(PUT /imaging/v2/policysets/s1 C-1 - {"name":"m","region":"EMEA"})"},
      {[&] { return client.DeletePolicySet(ctx, {"s1", "C-1"}); }, 204, "", "DELETE /imaging/v2/policysets/s1 C-1 -"},
  };
  for (const Case& c : kCases) {
    Answer(c.status, std::string(c.answer));
    const Status status = c.call();
    // The message is evaluated only when the expectation fails, so error() is not called on a
    // success.
    EXPECT_TRUE(status.ok()) << c.sent << ": " << status.error().Text();
    // Read after the call, since Sent looks at the latest request.
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(ImagingClient, AnswersDecodeIntoTheirVariants) {
  // The "video" flag decides the variant: policy "a" with false becomes an image, "b" with true a
  // video. The width 1.0 and the height 2 show that both spellings of a number are read.
  Answer(200, R"({"itemKind":"POLICY","items":[{"id":"a","video":false,"transformations":[{"transformation":)"
              R"("Crop","width":1.0,"height":2}]},{"id":"b","video":true}],"totalItems":2})");
  const auto list = client.ListPolicies(ctx, {"staging", "C-1", "s1"});
  ASSERT_TRUE(list.ok()) << list.error().Text();
  // Checked with an ASSERT because the lines below index both items.
  ASSERT_EQ(list->Items.items.size(), 2);
  EXPECT_TRUE(std::holds_alternative<PolicyOutputImage>(list->Items.items[0]));
  EXPECT_TRUE(std::holds_alternative<PolicyOutputVideo>(list->Items.items[1]));

  // Without the flag there is no telling which variant to build, so decoding fails. The error
  // names the output list although a single policy was requested.
  Answer(200, R"({"id":"a"})");
  const auto missing = client.GetPolicy(ctx, policy);
  EXPECT_EQ(missing.error().Text(), "unmarshalling policy output list: policyOutput should contain 'video' field");
  EXPECT_TRUE(missing.error().Is(ErrUnmarshalPolicyOutputList));
  Answer(200, "null");  // An empty map, which holds no flag.
  EXPECT_EQ(client.GetPolicy(ctx, policy).error().Text(),
            "unmarshalling policy output list: policyOutput should contain 'video' field");
  // An array is no map at all, so this fails earlier than the absent flag does and reads as a
  // failed request.
  Answer(200, "[]");
  EXPECT_THAT(client.GetPolicy(ctx, policy).error().Text(), StartsWith("get policy: request failed"));
}

// An ID that would make its path segment "." or ".." is never sent: the policy-set operations, which parse their
// paths, say so in their own words.
TEST_F(ImagingClient, PathsThatWouldLeaveTheirPlaceAreRefused) {
  struct Case {
    std::function<Status()> call;
    // A reference to the operation's own sentinel, so that Is compares with that very object.
    const api::OperationSentinel& sentinel;
    std::string_view text;
  };
  // The first three calls are policy-set operations and fail while parsing the URL; the last two
  // are policy operations and fail while creating the request. Both "." and ".." occur in each
  // group.
  const Case kCases[] = {
      {[&] { return client.GetPolicySet(ctx, {"..", "C", ""}).status(); }, ErrGetPolicySet,
       "get policy set: failed to parse url: "},
      {[&] { return client.UpdatePolicySet(ctx, {".", "C", {.Name = "n", .Region = "US"}}).status(); },
       ErrUpdatePolicySet, "update policy set: failed to parse url: "},
      {[&] { return client.DeletePolicySet(ctx, {"..", "C"}); }, ErrDeletePolicySet,
       "delete policy set: failed to parse url: "},
      {[&] { return client.GetPolicy(ctx, {"..", "staging", "C", "s"}).status(); }, ErrGetPolicy,
       "get policy: failed to create request: "},
      {[&] { return client.RollbackPolicy(ctx, {".", "staging", "C", "s"}).status(); }, ErrRollbackPolicy,
       "rollback policy: failed to create request: "},
  };
  for (const Case& c : kCases) {
    const Status status = c.call();
    ASSERT_FALSE(status.ok()) << c.text;
    EXPECT_THAT(status.error().Text(), StartsWith(c.text));
    // These failures wrap the sentinel, in contrast to the findings of the request checks, which
    // show it in the text only.
    EXPECT_TRUE(status.error().Is(c.sentinel)) << c.text;
  }
  EXPECT_TRUE(sandbox.Requests().empty());
}

TEST_F(ImagingClient, RequestsAreCheckedBeforeAnythingIsSent) {
  struct Case {
    std::function<Status()> call;
    std::string_view text;
  };
  // Most calls have a single fault in an otherwise valid request, so the whole text can be
  // compared. Findings are sorted by field name, one to a line, as the empty ListPolicies request
  // shows. An empty network is a finding for GetPolicy but means both networks for ListPolicySets.
  const Case kCases[] = {
      {[&] { return client.ListPolicies(ctx, {}).status(); },
       "list policies: struct validation:\nContractID: cannot be blank\nNetwork: cannot be blank\n"
       "PolicySetID: cannot be blank"},
      {[&] { return client.GetPolicy(ctx, {"p", "prod", "C", "s"}).status(); },
       "get policy: struct validation:\nNetwork: network has to be 'staging', 'production'"},
      {[&] { return client.ListPolicySets(ctx, {"C", "both"}).status(); },
       "list policy sets: struct validation:\nNetwork: network has to be 'staging', 'production' or empty for both "
       "networks at the same time"},
      {[&] { return client.CreatePolicySet(ctx, {"C", {.Name = "n", .Region = "EU", .Type = "IMAGE"}}).status(); },
       "create policy set: struct validation:\nRegion: value 'EU' is invalid. Must be one of: 'US', 'EMEA', 'ASIA', "
       "'AUSTRALIA', 'JAPAN', 'CHINA'"},
      {[&] { return client.CreatePolicySet(ctx, {"C", {.Name = "n", .Type = "image"}}).status(); },
       "create policy set: struct validation:\nRegion: cannot be blank\nType: value 'image' is invalid. Must be one "
       "of: 'IMAGE', 'VIDEO'"},
      {[&] { return client.UpdatePolicySet(ctx, {"", "C", {.Name = "n", .Region = "US"}}).status(); },
       "update policy set: struct validation:\nPolicySetID: cannot be blank"},
      {[&] { return client.UpsertPolicy(ctx, {"p", "staging", "C", "s", {}}).status(); },
       "upsert policy: struct validation:\nPolicy: cannot be blank"},
      {[&] {
         PolicyInputImage image;
         // One below the limit of 3600, the value that the request test sends successfully.
         image.RolloutDuration = 3599;
         return client.UpsertPolicy(ctx, {"p", "staging", "C", "s", image}).status();
       },
       "upsert policy: struct validation:\nRolloutDuration: must be no less than 3600"},
      // A list's failing elements open blocks of their own; a record's findings stand at its own depth.
      {[&] {
         Variable variable{.DefaultValue = "x", .Name = "n", .Type = "number"};
         // The absent first option passes and the second lacks its Value, so the finding stands
         // under EnumOptions[1]: positions count from 0 and include absent elements.
         variable.EnumOptions = {std::nullopt, EnumOptions{.ID = "i"}};
         PolicyInputImage image;
         image.Variables = {variable};
         image.Output = OutputImage{.PerceptualQualityFloor = 0};  // Zero passes a range.
         // One below the limit of 0. Its finding comes first in the text, before the block for
         // Variables[0], and Output adds none.
         image.ServeStaleDuration = -1;
         return client.UpsertPolicy(ctx, {"p", "staging", "C", "s", image}).status();
       },
       "upsert policy: struct validation:\nServeStaleDuration: must be no less than 0\nVariables[0]: {\n\t"
       "EnumOptions[1]: {\n\t\tValue: cannot be blank\n\t}\n}"},
      {[&] {
         PolicyInputVideo video;
         // "best" is not among the allowed values. It sits inside the default policy's output, yet
         // the finding reads plain "Value:", because neither DefaultPolicy nor Output opens a
         // block.
         video.Output = OutputVideo{.PerceptualQuality = OutputVideoPerceptualQualityVariableInline{{.Value = "best"}}};
         return client
             .CreatePolicySet(ctx, {"C", {.Name = "n", .Region = "US", .Type = "VIDEO", .DefaultPolicy = video}})
             .status();
       },
       "create policy set: struct validation:\nValue: must be a valid value"},
  };
  for (const Case& c : kCases) {
    const Status status = c.call();
    // Ends the test before error() is called on a success.
    ASSERT_FALSE(status.ok()) << c.text;
    EXPECT_EQ(status.error().Text(), c.text);
    EXPECT_TRUE(status.error().Is(api::ErrStructValidation));
    // The check failure is identified by ErrStructValidation alone. Code that looks for an
    // operation's sentinel will not find it here, even though the text begins with the operation's
    // words.
    EXPECT_FALSE(status.error().Is(ErrListPolicies) || status.error().Is(ErrGetPolicy) ||
                 status.error().Is(ErrCreatePolicySet) || status.error().Is(ErrUpsertPolicy))
        << "the operation's sentinel stands in the text only";
  }
  EXPECT_TRUE(sandbox.Requests().empty());
}

// A setting that holds neither a value nor a variable passes the checks but cannot be written.
TEST_F(ImagingClient, APolicyThatCannotBeWrittenIsNotSent) {
  PolicyInputVideo video;
  // The inline setting is present but empty, so the failure shows up only when the body is
  // written.
  video.Output = OutputVideo{.PerceptualQuality = OutputVideoPerceptualQualityVariableInline{}};
  const Status status = client.UpsertPolicy(ctx, {"p", "staging", "C", "s", video}).status();
  ASSERT_FALSE(status.ok());
  // Writing the body belongs to the request stage, so the error reads "request failed" and wraps
  // the sentinel, unlike a finding of the checks.
  EXPECT_THAT(status.error().Text(), StartsWith("upsert policy: request failed: marshaling input: "));
  EXPECT_TRUE(status.error().Is(ErrUpsertPolicy));
  EXPECT_TRUE(sandbox.Requests().empty());
}

TEST_F(ImagingClient, RefusalsCarryTheErrorRecord) {
  // The response says 404 but the body names no status. This record trusts the body, so its Status
  // stays 0 and ErrNotFound does not match.
  Answer(404, R"({"title":"Not Found"})");
  auto refused = client.GetPolicySet(ctx, {"s1", "C-1", ""});
  EXPECT_EQ(refused.error().Text(), "get policy set: API error: \n{\n\t\"title\": \"Not Found\"\n}");
  // Within this namespace Error is the API's error record; the general error type has to be
  // written orbisk::Error, as at the end of this test.
  ASSERT_NE(refused.error().As<Error>(), nullptr);
  EXPECT_EQ(refused.error().As<Error>()->Status, 0);  // The body's status, which it lacks.
  EXPECT_FALSE(refused.error().Is(api::ErrNotFound));
  EXPECT_FALSE(refused.error().Is(ErrGetPolicySet));

  // With the status in the body as well, the same refusal does match ErrNotFound.
  Answer(404, R"({"title":"Not Found","status":404})");
  EXPECT_TRUE(client.DeletePolicy(ctx, policy).error().Is(api::ErrNotFound));

  // The body is no JSON, so there is no status to take from it and the response's 500 is used.
  // Detail holds the body with its entities decoded: "a &amp; b" becomes "a & b".
  Answer(500, "<html><body>a &amp; b</body></html>");
  refused = client.GetPolicySet(ctx, {"s1", "C-1", ""});
  const Error* problem = refused.error().As<Error>();
  ASSERT_NE(problem, nullptr);
  EXPECT_EQ(problem->Status, 500);
  EXPECT_EQ(problem->Title,
            "Failed to unmarshal error body. Media Policy Manager API failed. Check details for more information.");
  EXPECT_THAT(problem->Detail, HasSubstr("a & b"));

  // What the body gave before it proved no problem record stays.
  Answer(500, R"({"type":"t","status":"bad"})");
  refused = client.GetPolicySet(ctx, {"s1", "C-1", ""});
  // Fetched anew, because the assignment to refused replaced the error that the earlier pointer
  // was taken from.
  problem = refused.error().As<Error>();
  ASSERT_NE(problem, nullptr);
  // The type was read before the status turned out to be a string, and it survives. Status, title
  // and detail are then overwritten: 500 from the response, the fixed sentence, and the whole
  // body.
  EXPECT_EQ(problem->Type, "t");
  EXPECT_EQ(problem->Status, 500);
  EXPECT_THAT(problem->Title, StartsWith("Failed to unmarshal error body."));
  EXPECT_EQ(problem->Detail, R"({"type":"t","status":"bad"})");

  // UpsertPolicy takes the 201 of the request test, but not every status of the 2xx range.
  Answer(202, "{}");
  EXPECT_THAT(client.UpsertPolicy(ctx, {"p", "staging", "C", "s", PolicyInputVideo{}}).error().Text(),
              StartsWith("upsert policy: API error: \n"));
  // The two deletions are each other's opposite: DeletePolicySet takes 204 and refuses 200,
  // DeletePolicy takes 200 and refuses 204.
  Answer(200, "{}");
  EXPECT_FALSE(client.DeletePolicySet(ctx, {"s1", "C-1"}).ok());
  Answer(204, "");
  const auto deleted = client.DeletePolicy(ctx, policy);
  ASSERT_NE(deleted.error().As<Error>(), nullptr);
  // An empty body cannot be read as a record either, so the status comes from the response and
  // Detail stays empty.
  EXPECT_EQ(deleted.error().As<Error>()->Status, 204);
  EXPECT_EQ(deleted.error().As<Error>()->Detail, "");

  // Equality of records decides whether two errors match. The copy matches first; after that one
  // field at a time is changed.
  const Error a{.Title = "t", .Status = 409};
  Error b = a;
  EXPECT_TRUE(orbisk::Error::Of(a).Is(orbisk::Error::Of(b)));
  b.Detail = "d";
  EXPECT_FALSE(orbisk::Error::Of(a).Is(orbisk::Error::Of(b)));
  // Resets the copy, so that the next mismatch is due to Status alone and not to the Detail set
  // before.
  b = a;
  b.Status = 410;
  EXPECT_FALSE(orbisk::Error::Of(a).Is(orbisk::Error::Of(b)));
}

}  // namespace
}  // namespace orbisk::imaging
