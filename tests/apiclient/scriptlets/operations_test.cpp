// Every operation: what it sends, the one status that it accepts, what it demands of a request, and how its
// failures read. The rows are in the files of their areas.
#include "apiclient/scriptlets/scriptlet.h"
#include "tests/apiclient/scriptlets/fixture.h"
#include "tests/support/captured_log.h"

namespace orbisk::scriptlets {

std::string RowName(const testing::TestParamInfo<Row>& row) {
  return fmt::format("{}_{}", row.param.sentinel->Name(), row.index);
}

namespace {

using test::Fault;
using testing::IsEmpty;
using testing::StartsWith;

TEST_P(Operations, SendTheirRequest) {
  const Row& row = GetParam();
  Answer(row.accepted, row.accepted == 204 ? "" : row.answer);
  std::string log;
  log = test::CapturedLog("debug", [&] { EXPECT_EQ(Outcome(row.call.filled(client, ctx)), "ok"); });
  EXPECT_NE(log.find(fmt::format(" {}\n", row.sentinel->Name())), std::string::npos) << log;
  ASSERT_THAT(sandbox.Requests(), testing::SizeIs(1));
  const test::Request sent = sandbox.Requests().front();
  EXPECT_EQ(sent.Method + " " + sent.Target, row.request);
  EXPECT_EQ(sent.Body, row.body);
  EXPECT_EQ(sent.Header("Content-Type"), row.content_type);
}

// Any other status is a refusal, even a 2xx one whose body decodes as the answer first. The status is the body's.
TEST_P(Operations, AcceptTheirStatusOnly) {
  const Row& row = GetParam();
  const std::string refusal = row.answer.starts_with('{') ? R"({"title": "t", "errorCode": "E"})" : row.answer;
  for (const int status : {200, 201, 204, 404}) {
    if (status == row.accepted) continue;
    SCOPED_TRACE(status);
    Answer(status, status == 204 ? "" : status == 404 ? R"({"title": "t", "status": 409})" : refusal);
    const Status outcome = row.call.filled(client, ctx);
    const auto* problem = outcome.As<Problem>();
    ASSERT_TRUE(problem) << Outcome(outcome);
    if (status == 404) {
      EXPECT_EQ(problem->Status, 409);
    }
    EXPECT_EQ(Outcome(outcome), fmt::format("{}: {}", row.sentinel->Text(), problem->Text()));
    EXPECT_FALSE(outcome.Is(*row.sentinel));
  }
}

TEST_P(Operations, WrapTheirSentinelAroundAFailedSend) {
  const Row& row = GetParam();
  sandbox.Inject("* /**", Fault::Drop().Always());
  const Status outcome = row.call.filled(client, ctx);
  EXPECT_THAT(Outcome(outcome), StartsWith(fmt::format("{}: request failed: ", row.sentinel->Text())));
  EXPECT_TRUE(outcome.Is(*row.sentinel));
  EXPECT_FALSE(outcome.Is(ErrStructValidation));
}

TEST_P(Operations, SendNoBlankRequest) {
  const Row& row = GetParam();
  Answer(row.accepted, row.accepted == 204 ? "" : row.answer);
  const Status outcome = row.call.blank(client, ctx);
  if (row.required.empty()) {
    EXPECT_FALSE(outcome.Is(ErrStructValidation)) << Outcome(outcome);
    return;
  }
  EXPECT_EQ(Outcome(outcome), fmt::format("{}: struct validation{}", row.sentinel->Text(), row.required));
  EXPECT_TRUE(outcome.Is(ErrStructValidation));
  EXPECT_FALSE(outcome.Is(*row.sentinel));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

using Problems = ClientTest;

// The record's text leaves out what is empty, but for the additional details.
TEST_F(Problems, ReadAsTheBodySaysOrElseAsTheAnswer) {
  Answer(404, R"({"title": "Not Found", "status": 404})");
  const auto missing = client.GetScriptletID(ctx, {42});
  EXPECT_EQ(Outcome(missing),
            "get an Scriptlet ID: API error: \n{\n\t\"title\": \"Not Found\",\n\t\"status\": 404,\n\t"
            "\"additionalDetail\": {}\n}");
  EXPECT_TRUE(missing.Is(api::ErrNotFound));

  Answer(502, "<html>a &amp; b</html>", "text/html");
  const auto page = client.GetScriptletID(ctx, {42});
  ASSERT_TRUE(page.As<Problem>());
  EXPECT_EQ(page.As<Problem>()->Title,
            "Failed to unmarshal error body. Scriptlets API failed. Check details for more information.");
  EXPECT_EQ(page.As<Problem>()->Detail, "<html>a & b</html>");
  EXPECT_EQ(page.As<Problem>()->Status, 502);

  // A value of the wrong kind spoils the body, but not the values of the other keys, before it or after it.
  const std::string spoiling = R"({"instance": "i", "status": "busy", "errorCode": "SQX1032"})";
  Answer(409, spoiling);
  const auto spoiled = client.GetScriptletID(ctx, {42});
  ASSERT_TRUE(spoiled.As<Problem>());
  EXPECT_EQ(spoiled.As<Problem>()->Status, 409);
  EXPECT_EQ(spoiled.As<Problem>()->Detail, spoiling);
  EXPECT_EQ(spoiled.As<Problem>()->Instance, "i");
  EXPECT_TRUE(spoiled.Is(ErrVersionAlreadyDeactivated));

  Answer(500, "");
  const auto empty = client.GetScriptletID(ctx, {42});
  ASSERT_TRUE(empty.As<Problem>());
  EXPECT_EQ(empty.As<Problem>()->Detail, "");
  EXPECT_EQ(empty.As<Problem>()->Status, 500);

  // Equal records match each other; another detail does not.
  EXPECT_TRUE(missing.Is(Error::Of(Problem{.Title = "Not Found", .Status = 404})));
  EXPECT_FALSE(missing.Is(Error::Of(Problem{.Title = "Not Found", .Detail = "d", .Status = 404})));
}

// A record of one of the kinds that the sentinels name stands for its kind: the store's not-found answers, and the
// answers with either deactivation code, match one another whatever else they hold.
TEST_F(Problems, OfOneKindMatchEachOther) {
  const Error store_missing = Error::Of(Problem{.Detail = "a", .Status = 404, .ErrorCode = "QSH_9000"});
  EXPECT_TRUE(store_missing.Is(Error::Of(Problem{.Detail = "b", .Status = 404, .ErrorCode = "QSH_9000"})));
  EXPECT_FALSE(store_missing.Is(Error::Of(Problem{.Detail = "b", .Status = 404, .ErrorCode = "QSH_9001"})));
  const Error going = Error::Of(Problem{.Detail = "a", .Status = 400, .ErrorCode = "SQX1031"});
  EXPECT_TRUE(going.Is(Error::Of(Problem{.Detail = "b", .Status = 409, .ErrorCode = "SQX1031"})));
  EXPECT_FALSE(going.Is(Error::Of(Problem{.Detail = "b", .Status = 409, .ErrorCode = "SQX1032"})));
  const Error gone = Error::Of(Problem{.Status = 400, .ErrorCode = "SQX1032"});
  EXPECT_TRUE(gone.Is(Error::Of(Problem{.Detail = "b", .ErrorCode = "SQX1032"})));
}

}  // namespace
}  // namespace orbisk::scriptlets
