// Every operation: what it sends, which statuses it accepts, what it demands of a request and how its failures read.
// The rows are in the files of their areas.
#include "base/text.h"
#include "tests/apiclient/appsec/fixture.h"
#include "tests/support/captured_log.h"

namespace orbisk::appsec {

using test::Fault;
using testing::IsEmpty;
using testing::StartsWith;

std::string ClientTest::Sent() const {
  const test::Request request = sandbox.Requests().back();
  return std::string(TrimSpace(fmt::format("{} {} {}", request.Method, request.Target, request.Body)));
}

std::string RowName(const testing::TestParamInfo<Row>& row) {
  return fmt::format("{}_{}", row.param.logged, row.index);
}

namespace {

std::string Expanded(std::string_view text) { return ReplaceAll(text, "~", "/appsec/v1"); }

TEST_P(Operations, SendTheirRequest) {
  const Row& row = GetParam();
  Answer(row.accepted.front());
  EXPECT_EQ(Outcome(row.call.filled(client, ctx)), "ok");
  ASSERT_THAT(sandbox.Requests(), testing::Not(IsEmpty()));
  const test::Request sent = sandbox.Requests().front();
  EXPECT_EQ(sent.Method + " " + sent.Target, Expanded(row.request));
  EXPECT_EQ(sent.Body, row.body);
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
}

TEST_P(Operations, AcceptTheirStatusesOnly) {
  const Row& row = GetParam();
  for (const int status : {200, 201, 204}) {
    SCOPED_TRACE(status);
    Answer(status, status == 204 ? "" : R"({"title": "t", "type": "y", "detail": "d", "status": 599})");
    const Status outcome = row.call.filled(client, ctx);
    if (std::ranges::count(row.accepted, status)) {
      EXPECT_EQ(Outcome(outcome), "ok");
      continue;
    }
    const auto* problem = outcome.As<Problem>();
    ASSERT_TRUE(problem) << Outcome(outcome);
    EXPECT_EQ(problem->StatusCode, status);
    EXPECT_EQ(Outcome(outcome), problem->Text());
  }
}

TEST_P(Operations, WordTheirFailures) {
  const Row& row = GetParam();
  sandbox.Inject("* /**", Fault::Drop().Always());
  const Status outcome = row.call.filled(client, ctx);
  EXPECT_THAT(Outcome(outcome), StartsWith(row.words + " request failed: "));

  Answer(row.accepted.front(), "<html>");
  EXPECT_THAT(Outcome(row.call.filled(client, ctx)), StartsWith(row.words + " request failed: unmarshaling output: "));
}

TEST_P(Operations, CheckTheirRequestsAfterLoggingTheirName) {
  const Row& row = GetParam();
  Answer(row.accepted.front());
  Status outcome;
  const std::string log = test::CapturedLog("debug", [&] { outcome = row.call.blank(client, ctx); });
  EXPECT_THAT(log, testing::HasSubstr(" " + row.logged + "\n"));
  if (row.required.empty()) {
    EXPECT_FALSE(outcome.Is(ErrStructValidation)) << Outcome(outcome);
    return;
  }
  EXPECT_EQ(Outcome(outcome), "struct validation: " + ReplaceAll(row.required, "!", ": cannot be blank"));
  EXPECT_TRUE(outcome.Is(ErrStructValidation));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

}  // namespace
}  // namespace orbisk::appsec
