// Every operation: what it sends, which statuses it accepts, what it demands of a request and how its failures read.
// The rows are in the files of their areas.
#include "base/text.h"
#include "tests/apiclient/appsec/fixture.h"
#include "tests/support/captured_log.h"

namespace orbisk::appsec {

using test::Fault;
using testing::IsEmpty;
using testing::StartsWith;

// Checks a client operation against its Row: the request on the wire, the statuses it takes, the
// wording of its errors and the refusal of a blank request. KeepTheirContract runs the four checks
// in order on one fixture, so the requests recorded in sandbox and the faults injected there carry
// over from check to check. SendsItsRequest reads the first recorded request and so must run
// first, while ChecksItsRequestAfterLoggingItsName clears the record before it expects none.
std::string ClientTest::Sent() const {
  const test::Request request = sandbox.Requests().back();
  // Without a body the formatted text ends in a blank, which the trim removes.
  return std::string(TrimSpace(fmt::format("{} {} {}", request.Method, request.Target, request.Body)));
}

// The index keeps test names unique where two rows share a logged name, as in
// GetSecurityPolicyClone_6 and GetSecurityPolicyClone_7.
std::string RowName(const testing::TestParamInfo<Row>& row) {
  return fmt::format("{}_{}", row.param.logged, row.index);
}

namespace {

std::string Expanded(std::string_view text) { return ReplaceAll(text, "~", "/appsec/v1"); }

}  // namespace

void Operations::SendsItsRequest(const Row& row) {
  Answer(row.accepted.front(), row.answer);
  EXPECT_EQ(Outcome(row.call.filled(client, ctx)), "ok");
  ASSERT_THAT(sandbox.Requests(), testing::Not(IsEmpty()));
  const test::Request sent = sandbox.Requests().front();
  EXPECT_EQ(sent.Method + " " + sent.Target, Expanded(row.request));
  EXPECT_EQ(sent.Body, row.body);
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
}

void Operations::AcceptsItsStatusesOnly(const Row& row) {
  for (const int status : {200, 201, 204}) {
    SCOPED_TRACE(status);
    const bool accepted = std::ranges::count(row.accepted, status) > 0;
    // A refusal with a 2xx status is read as the answer first, so it has the answer's form.
    const std::string refusal =
        row.answer.starts_with('{') ? R"({"title": "t", "type": "y", "detail": "d"})" : row.answer;
    // A 204 goes out without a body, accepted or not.
    Answer(status, status == 204 ? "" : accepted ? row.answer : refusal);
    const Status outcome = row.call.filled(client, ctx);
    if (accepted) {
      EXPECT_EQ(Outcome(outcome), "ok");
      continue;
    }
    const auto* problem = outcome.As<Problem>();
    ASSERT_TRUE(problem) << Outcome(outcome);
    EXPECT_EQ(problem->StatusCode, status);
    EXPECT_EQ(Outcome(outcome), row.wrapping + problem->Text());
  }
}

void Operations::WordsItsFailures(const Row& row) {
  sandbox.ClearFaults();
  sandbox.Inject("* /**", Fault::Drop().Always());
  const Status outcome = row.call.filled(client, ctx);
  EXPECT_THAT(Outcome(outcome), StartsWith(row.words + row.failed));

  // This is not JSON, so an operation that decodes its answer must fail, while one that ignores
  // the body still succeeds.
  Answer(row.accepted.front(), "<html>");
  if (!row.decodes) {
    EXPECT_EQ(Outcome(row.call.filled(client, ctx)), "ok");
    return;
  }
  EXPECT_THAT(Outcome(row.call.filled(client, ctx)), StartsWith(row.words + row.failed + "unmarshaling output: "));
}

void Operations::ChecksItsRequestAfterLoggingItsName(const Row& row) {
  sandbox.ClearRequests();
  Answer(row.accepted.front(), row.answer);
  Status outcome;
  const std::string log = test::CapturedLog("debug", [&] { outcome = row.call.blank(client, ctx); });
  EXPECT_EQ(log.find(" " + row.logged + "\n") != std::string::npos, row.logs) << log;
  if (row.required.empty()) {
    EXPECT_FALSE(outcome.Is(ErrStructValidation)) << Outcome(outcome);
    return;
  }
  // Each mark in the list is expanded: "Version!" is expected as "Version: cannot be blank".
  EXPECT_EQ(Outcome(outcome),
            row.wrapping + "struct validation: " + ReplaceAll(row.required, "!", ": cannot be blank"));
  EXPECT_TRUE(outcome.Is(ErrStructValidation));
  // The refusal has to come before anything is sent.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

namespace {

TEST_P(Operations, KeepTheirContract) {
  const Row& row = GetParam();
  SendsItsRequest(row);
  AcceptsItsStatusesOnly(row);
  WordsItsFailures(row);
  ChecksItsRequestAfterLoggingItsName(row);
}

}  // namespace
}  // namespace orbisk::appsec
