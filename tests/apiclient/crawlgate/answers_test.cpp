// What the operations make of answers: refusals, filtered lists, typed answers, and what a trace shows.
#include "apiclient/crawlgate/actions.h"
#include "apiclient/crawlgate/policy.h"
#include "apiclient/crawlgate/settings.h"
#include "tests/apiclient/crawlgate/fixture.h"
#include "tests/support/captured_log.h"

namespace orbisk::crawlgate {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Copies the problem out, so that it outlives the outcome, which is often a temporary. Without a
// problem it returns one whose title tells the real outcome, so a failed comparison explains
// itself and no null pointer is followed.
Problem RefusalOf(const Status& outcome) {
  const auto* problem = outcome.As<Problem>();
  return problem ? *problem : Problem{.Title = "no problem: " + Outcome(outcome)};
}

using Refusals = ClientTest;

TEST_F(Refusals, ListTheDetailsOfTheirSubErrorsAndCarryTheStatusOfTheAnswer) {
  // The "status" of 400 in the body gives way to the 404 of the answer. The details of the
  // sub-errors are appended in brackets, and their titles are left out.
  Answer(404, R"({"type": "t", "title": "Not Found", "detail": "no such policy", "status": 400,
                 "errors": [{"detail": "a", "title": "x"}, {"detail": "b"}]})");
  const Problem problem = RefusalOf(client.Document(ctx, kGetBotManagementSetting, {7, 3, "p1"}).status());
  EXPECT_EQ(problem.Text(), "Title: Not Found; Type: t; Detail: no such policy: [a, b ]");
  EXPECT_EQ(problem.StatusCode, 404);
  EXPECT_TRUE(Error::Of(problem).Is(api::ErrNotFound));

  // An empty list of sub-errors adds no brackets, while a missing type still leaves its label in
  // the text.
  Answer(403, R"({"title": "Forbidden", "detail": "d", "errors": []})");
  EXPECT_EQ(RefusalOf(client.Document(ctx, kGetBotManagementSetting, {7, 3, "p1"}).status()).Text(),
            "Title: Forbidden; Type: ; Detail: d");
}

TEST_F(Refusals, QuoteAPageThatIsNotJSON) {
  Answer(502, "<html><p>Bad &amp; gone</p></html>", "text/html");
  const Problem problem = RefusalOf(client.Document(ctx, kGetBotAnalyticsCookie, {7, 3}).status());
  // The whole page becomes the detail, with its tags kept and "&amp;" decoded to "&".
  EXPECT_EQ(problem.Text(),
            "Title: Failed to unmarshal error body. Crawl Gatekeeper API failed. Check details for more "
            "information.; Type: ; Detail: <html><p>Bad & gone</p></html>");
  EXPECT_EQ(problem.StatusCode, 502);

  // With an empty body there is nothing to quote, so the text ends right after the label.
  Answer(500, "");
  EXPECT_THAT(RefusalOf(client.Document(ctx, kGetBotAnalyticsCookie, {7, 3}).status()).Text(),
              testing::EndsWith("; Detail: "));

  // A member of the wrong kind spoils the title and detail alone: what did decode is kept.
  Answer(400, R"({"type": "t", "title": 5})");
  EXPECT_EQ(RefusalOf(client.Document(ctx, kGetBotAnalyticsCookie, {7, 3}).status()).Text(),
            "Title: Failed to unmarshal error body. Crawl Gatekeeper API failed. Check details for more "
            R"(information.; Type: t; Detail: {"type": "t", "title": 5})");
}

// Compares problems by content and not by identity.
TEST(Problems, AreEqualByStatusAndText) {
  const Problem problem{.Title = "Forbidden", .Detail = "d", .StatusCode = 403};
  const Error error = Error::Of(problem);
  EXPECT_TRUE(error.Is(error));
  // The match also holds when the problem is wrapped in another error.
  EXPECT_TRUE(
      Errorf("wrapped: {}", error).Is(Error::Of(Problem{.Title = "Forbidden", .Detail = "d", .StatusCode = 403})));
  EXPECT_FALSE(error.Is(Error::Of(Problem{.Title = "Forbidden", .Detail = "d", .StatusCode = 404})));
  EXPECT_FALSE(error.Is(Error::Of(Problem{.Title = "Forbidden", .Detail = "e", .StatusCode = 403})));
  // The same text in a plain error is not enough: the other side must be a Problem too.
  EXPECT_FALSE(error.Is(Error(problem.Text())));
}

using Lists = ClientTest;

// Covers the awkward records: one without an ID, one whose ID is a number, and two that share the
// ID "a1".
const char* const kActions =
    R"({"challengeActions": [{"actionId": "a1", "n": 1}, {"n": 2}, {"actionId": 5}, {"actionId": "a1", "n": 3}]})";

// Gives the list as JSON, or the failure as text, so that both can be compared in one expression.
std::string Encoded(const Result<ListResponse>& list) { return list.ok() ? *Encode(*list) : Outcome(list); }

// Without an ID the list comes back whole and in order. With "a1" both records of that ID are
// kept, and those with a missing or numeric ID fall out without an error.
TEST_F(Lists, KeepEveryMatchInTheirOrderAndNothingElse) {
  Answer(200, kActions);
  const Request request{.ConfigID = 7, .Version = 3};
  EXPECT_EQ(Encoded(client.List(ctx, kGetChallengeActionList, request)),
            R"({"challengeActions":[{"actionId":"a1","n":1},{"n":2},{"actionId":5},{"actionId":"a1","n":3}]})");
  Request filtered = request;
  filtered.ID = "a1";
  EXPECT_EQ(Encoded(client.List(ctx, kGetChallengeActionList, filtered)),
            R"({"challengeActions":[{"actionId":"a1","n":1},{"actionId":"a1","n":3}]})");
  // IDs are compared by case, so "A1" matches nothing. A filter without a match gives null, not an
  // empty list, and so does an answer that lacks the list.
  filtered.ID = "A1";
  EXPECT_EQ(Encoded(client.List(ctx, kGetChallengeActionList, filtered)), R"({"challengeActions":null})");

  Answer(200, "{}");
  EXPECT_EQ(Encoded(client.List(ctx, kGetChallengeActionList, request)), R"({"challengeActions":null})");
  // An element that is not an object fails the whole call, even though no filter looks at its ID.
  Answer(200, R"({"challengeActions": [1]})");
  EXPECT_THAT(Encoded(client.List(ctx, kGetChallengeActionList, request)),
              testing::StartsWith("GetChallengeActionList request failed: unmarshaling output: "));
}

TEST_F(Lists, OfTheCoverageReportChooseTheirPathByBothIDs) {
  Answer(200, R"({"operations": [{"operationId": "o1"}, {"operationId": "o2"}]})");
  // With neither a configuration nor a version, the report is read from a path that names none.
  // The ID then picks the operation from the answer.
  EXPECT_EQ(Encoded(client.GetBotEndpointCoverageReport(ctx, {.OperationID = "o2"})),
            R"({"operations":[{"operationId":"o2"}]})");
  EXPECT_EQ(Sent(), "GET /appsec/v1/bot-endpoint-coverage-report");

  sandbox.ClearRequests();
  // The configuration and the version go together: one without the other is refused before
  // anything is sent.
  EXPECT_EQ(Encoded(client.GetBotEndpointCoverageReport(ctx, {.ConfigID = 5})),
            "struct validation: Version: cannot be blank.");
  EXPECT_EQ(Encoded(client.GetBotEndpointCoverageReport(ctx, {.Version = 2})),
            "struct validation: ConfigID: cannot be blank.");
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// The filter looks at the bot and not at the category, so "b1" keeps both of its records. No match
// gives null, whereas an empty list that was not filtered stays an empty list.
TEST_F(Lists, OfRecategorizedBotsFilterByTheBot) {
  Answer(200, R"({"recategorizedBots": [{"botId": "b1", "customBotCategoryId": "c1"},
                                        {"botId": "b2", "customBotCategoryId": "c1"},
                                        {"botId": "b1", "customBotCategoryId": "c2"}]})");
  const auto list = client.GetRecategorizedOrbiskDefinedBotList(ctx, {.ConfigID = 7, .Version = 3, .ID = "b1"});
  ASSERT_EQ(Outcome(list), "ok");
  EXPECT_EQ(*Encode(*list), R"({"recategorizedBots":[{"botId":"b1","customBotCategoryId":"c1"},)"
                            R"({"botId":"b1","customBotCategoryId":"c2"}]})");
  const auto none = client.GetRecategorizedOrbiskDefinedBotList(ctx, {.ConfigID = 7, .Version = 3, .ID = "B1"});
  EXPECT_EQ(*Encode(*none), R"({"recategorizedBots":null})");

  Answer(200, R"({"recategorizedBots": []})");
  const auto empty = client.GetRecategorizedOrbiskDefinedBotList(ctx, {.ConfigID = 7, .Version = 3});
  ASSERT_EQ(Outcome(empty), "ok");
  EXPECT_EQ(*Encode(*empty), R"({"recategorizedBots":[]})");  // Unfiltered, as it came.
}

using Documents = ClientTest;

TEST_F(Documents, ThatAreNotJSONAreNeverSent) {
  // The last member is the body as raw text. It is parsed before sending, so malformed text fails
  // as a marshaling error and no request goes out.
  const auto answer = client.Document(ctx, kUpdateBotAnalyticsCookie, {7, 3, "", "", "{not json"});
  EXPECT_THAT(Outcome(answer), testing::StartsWith("UpdateBotAnalyticsCookie request failed: marshaling input: "));
  EXPECT_TRUE(answer.Is(session::ErrMarshaling));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(Documents, WhoseIDCannotStandInAPathAreNeverAskedFor) {
  // As a path segment, ".." would mean the parent path, and escaping cannot change that because
  // dots are not escaped. It is refused instead.
  EXPECT_THAT(Outcome(client.Document(ctx, kGetChallengeAction, {.ConfigID = 7, .Version = 3, .ID = ".."})),
              testing::StartsWith("failed to create GetChallengeAction request: "));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // Anything else is escaped, so that it names one object and nothing beside it.
  Answer(200, "{}");
  EXPECT_EQ(Outcome(client.Document(ctx, kGetChallengeAction, {.ConfigID = 7, .Version = 3, .ID = "a/../b"})), "ok");
  // Each slash of the ID becomes "%2F", so "a/../b" remains a single segment of the path.
  EXPECT_EQ(Sent(), "GET /appsec/v1/configs/7/versions/3/response-actions/challenge-actions/a%2F..%2Fb");
}

TEST_F(Documents, MustBeObjectsAndMayBeEmptyOrAbsentAfterA204) {
  Answer(200, "[1, 2]");
  EXPECT_THAT(Outcome(client.Document(ctx, kGetBotAnalyticsCookie, {7, 3})),
              testing::StartsWith("GetBotAnalyticsCookie request failed: unmarshaling output: "));

  // Of the two updates that accept a 204, one then answers an empty object, the other nothing.
  Answer(204, "");
  const auto security = client.Document(ctx, kUpdateClientSideSecurity, {7, 3, "", "", "{}"});
  ASSERT_EQ(Outcome(security), "ok");
  // Callers have to tell these two apart: this update gives an empty object after a 204, and the
  // one below gives null.
  EXPECT_EQ(security->Dump(), "{}");
  Answer(204, "");
  const auto code = client.Document(ctx, kUpdateCustomCode, {7, 3, "", "", "{}"});
  ASSERT_EQ(Outcome(code), "ok");
  EXPECT_TRUE(code->IsNull());

  // A 201 is accepted as well. The document keeps the order of its members and the digits of its
  // numbers: "b" stays before "a", and 2.50 does not become 2.5.
  Answer(201, R"({"b": 1, "a": 2.50})");
  EXPECT_EQ(client.Document(ctx, kUpdateCustomCode, {7, 3, "", "", "{}"})->Dump(), R"({"b":1,"a":2.50})");
}

using Sequences = ClientTest;

// The service leaves out "k3" and reports it as an error within a successful answer. The call
// still counts as a success, so a caller has to read the validation report to notice.
TEST_F(Sequences, SucceedWhateverTheReportSays) {
  Answer(200, R"({"sequence": ["k2", "k1"], "validation": {"errors": [{"title": "t", "detail": "unknown k3"}]}})");
  const auto answer = client.UpdateCustomClientSequence(ctx, {7, 3, {"k2", "k1", "k3"}});
  ASSERT_EQ(Outcome(answer), "ok");
  EXPECT_EQ(answer->Sequence, (std::vector<std::string>{"k2", "k1"}));
  ASSERT_EQ(answer->Validation.Errors.size(), 1u);
  EXPECT_EQ(answer->Validation.Errors[0].Detail, "unknown k3");
  // The answer has no warnings at all, which reads as an empty list.
  EXPECT_THAT(answer->Validation.Warnings, IsEmpty());
}

class Traces : public ClientTest {
 protected:
  // The usual options of the fixture with tracing switched on and the name of the member whose
  // value has to be masked.
  session::Options Traced() const {
    session::Options options = SessionOptions();
    options.trace = true;
    options.secret_members = {{"googleReCaptchaSecretKey"}};
    return options;
  }
};

TEST_F(Traces, MaskTheReCaptchaKey) {
  Answer(204, "");
  // A session of its own, because the fixture's session does not use these options. It is declared
  // outside the lambda and so outlives the client that is built on it.
  const session::Session traced(Traced());
  const std::string log = test::CapturedLog("debug", [&] {
    EXPECT_EQ(Outcome(Client(traced).UpdateGoogleReCaptchaSecretKey(ctx, {7, 3, "a1", "s3cr3t-key"})), "ok");
  });
  // The member's name stays visible in the trace and just its value is replaced.
  EXPECT_THAT(log, HasSubstr(R"({"googleReCaptchaSecretKey":"[masked]"})"));
  EXPECT_THAT(log, Not(HasSubstr("s3cr3t-key")));
  // The masking affects the log alone: the service must still receive the real key.
  EXPECT_EQ(sandbox.Requests().back().Body, R"({"googleReCaptchaSecretKey":"s3cr3t-key"})");
}

}  // namespace
}  // namespace orbisk::crawlgate
