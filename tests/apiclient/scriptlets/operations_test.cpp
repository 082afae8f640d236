// Every operation: what it sends, the one status that it accepts, what it demands of a request, and how its
// failures read. The rows are in the files of their areas.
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

}  // namespace
}  // namespace orbisk::scriptlets
