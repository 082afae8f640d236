// Every operation: what it sends, which statuses it accepts, what it demands of a request and how its failures read.
#include "apiclient/crawlgate/actions.h"
#include "apiclient/crawlgate/catalogues.h"
#include "apiclient/crawlgate/objects.h"
#include "apiclient/crawlgate/policy.h"
#include "apiclient/crawlgate/settings.h"
#include "base/text.h"
#include "tests/apiclient/crawlgate/fixture.h"
#include "tests/support/captured_log.h"

namespace orbisk::crawlgate {
namespace {

using test::Fault;
using testing::IsEmpty;
using testing::StartsWith;

// Typed with blanks, a "<" and an "&": the platform receives it compact and escaped, in the same order.
const char* const kPayload = R"({ "name": "a<b & c",  "count": 1.50, "list": [ 2, 1 ] })";
const char* const kSent = R"({"name":"a\u003cb \u0026 c","count":1.50,"list":[2,1]})";

using Run = std::function<Status(const Client&, const Context&)>;

// An operation, run with a request of the row's own and with a blank one.
struct Call {
  // Must succeed whenever the sandbox gives an accepted answer; the checks of sending, statuses
  // and failure texts run this one, several times per row.
  Run filled;
  // Takes a default-built request, with every id zero or empty, so that the operation's own check
  // of its fields is what answers.
  Run blank;
};

// Wraps an operation whose answer is a document. The op is held by reference, so it has to outlive
// the rows: pass one of the namespace-scope constants, not a temporary. Both closures reduce the
// result to its Status, which gives operations of different kinds the one signature that Run
// needs.
Call Documented(const Op& op, Request request) {
  // The request is captured by value because the row runs long after this function has returned;
  // capturing it by reference would leave the closure with a dead parameter.
  return {[=, &op](const Client& client, const Context& ctx) { return client.Document(ctx, op, request).status(); },
          [&op](const Client& client, const Context& ctx) { return client.Document(ctx, op, {}).status(); }};
}

// The same pairing for operations that go through Client::List. A row has to pick the wrapper that
// suits its operation, since all of them take an Op and a Request and the compiler cannot tell a
// mismatch.
Call Listed(const Op& op, Request request) {
  // Only the status is kept, so the rows say nothing about the items a list returns; an answer of
  // "{}" has to count as a list that was read well.
  return {[=, &op](const Client& client, const Context& ctx) { return client.List(ctx, op, request).status(); },
          [&op](const Client& client, const Context& ctx) { return client.List(ctx, op, {}).status(); }};
}

// For operations that go through Client::Remove. It yields a plain Status, so there is no result
// to unwrap as in the two wrappers above.
Call Removed(const Op& op, Request request) {
  // The copy of the request can be used again and again: the closure hands it over as a const
  // value, so an earlier call cannot change what a later one sends.
  return {[=, &op](const Client& client, const Context& ctx) { return client.Remove(ctx, op, request); },
          [&op](const Client& client, const Context& ctx) { return client.Remove(ctx, op, {}); }};
}

// For operations that are member functions with a request type of their own. Request here is the
// template's parameter and hides the class of the same name. It is deduced both from the member
// pointer and from the argument, and the two must agree, or the call does not compile.
template <class Response, class Request>
Call Typed(Result<Response> (Client::*operation)(const Context&, const Request&) const, Request request) {
  // The member pointer is copied into both closures. In the blank one, "{}" builds whatever
  // request type the operation takes, so each typed operation gets a blank request of its own kind
  // without the row spelling it out.
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request).status(); },
          [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, {}).status(); }};
}

// Chosen when the operation returns a bare Status and so has no answer to hand back. Deduction of
// Result<Response> fails for such a member, which leaves this overload as the only match and lets
// the rows write Typed in both cases.
template <class Request>
Call Typed(Status (Client::*operation)(const Context&, const Request&) const, Request request) {
  // Returns the operation's Status as it is; calling status() on it, as the other overload does on
  // a Result, is the one difference between the two.
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request); },
          [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, {}); }};
}

// What one operation promises, as plain data. It is an aggregate filled by position in the tables
// below, and name, request, body and required are all strings, so two of them swapped would still
// compile and show only as a failing test.
struct Row {
  // Kept as closures, so that the checks need not know whether the operation is described by an Op
  // or is a member of the client.
  Call call;
  std::string name;           // The debug line, and the name in its failures.
  // For example "GET ~/bot-detections" is compared as "GET /appsec/v1/bot-detections". The ids are
  // written out here, not derived from the request, so a mistake in building the path cannot hide.
  std::string request;        // The method and the target; "~" stands for /appsec/v1.
  // Compared as exact text, not as JSON: a blank too many or members in another order fail the
  // row.
  std::string body;           // As sent; empty for none.
  // Must not be empty, as the checks take its first element unasked. That first one serves as the
  // usual success: for {200, 201, 204} it is 200, with a body to read; for a removal it is 204,
  // with none.
  std::vector<int> accepted;  // Of 200, 201 and 204.
  // The whole text is compared, separators included: "ConfigID!; Version!." reads "ConfigID:
  // cannot be blank; Version: cannot be blank.", while "ConfigID!\nVersion!" gives two lines
  // without a full stop. Fields stand in alphabetical order. They carry the operation's own word
  // for an id, so a blank ID is reported as ActionID, BotID or CategoryID, for instance.
  std::string required;       // What "struct validation: " says of a blank request, "!" for ": cannot be blank";
                              // empty for an operation that checks nothing.
};

// Makes the last part of the test's name, as in
// Rows/Operations.KeepTheirContract/GetBotDetectionList, so that one operation can be run by a
// filter. GoogleTest wants these names unique within a suite and made of letters, digits and
// underscores only.
std::string RowName(const testing::TestParamInfo<Row>& row) { return row.param.name; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row.
// Without it a failing row would be shown as a dump of raw bytes. The request is printed in its
// short form, with the "~" left in.
void PrintTo(const Row& row, std::ostream* out) { *out << row.request; }

// Replaces every "~", so a path that holds one of its own cannot be written in a row. Bodies are
// not passed through here and may contain it.
std::string Expanded(std::string_view text) { return ReplaceAll(text, "~", "/appsec/v1"); }

// Holds the four checks that each row goes through. The client, the context and the sandbox come
// from the fixture and are built anew for each row, but the checks of one row share them; each
// check therefore sets the answer it needs before it runs the operation.
class Operations : public ClientTest, public testing::WithParamInterface<Row> {
 protected:
  // A 204 that carried a body would spoil the connection for the next request.
  void AnswerAsExpected(const Row& row) {
    // The first status stands for all of them here; the others get their turn in
    // AcceptsItsStatusesOnly.
    const int status = row.accepted.front();
    // An empty object is the least that still parses as JSON, which an accepted answer other than
    // a 204 must do, as WordsItsFailures shows with a body that does not.
    Answer(status, status == 204 ? "" : "{}");
  }

  // Compares the wire form of the request: method, target, body and content type. It runs against
  // an accepted answer, so a difference found here is one of the request and not of the way an
  // error was handled.
  void SendsItsRequest(const Row& row) {
    AnswerAsExpected(row);
    // Checked before looking at the sandbox, so that an operation which refuses its request or
    // cannot be sent reports its own error text first.
    EXPECT_EQ(Outcome(row.call.filled(client, ctx)), "ok");
    // Sent() takes the last element of the list, which is undefined on an empty one, so this has
    // to be an ASSERT. It leaves only this helper: the row's other checks still run.
    ASSERT_THAT(sandbox.Requests(), testing::Not(IsEmpty()));
    // Both sides leave out the blank after the target when there is no body, so a GET compares as
    // "GET /appsec/v1/bot-detections" with nothing behind it, and a body sent where none was
    // expected shows up as extra text.
    EXPECT_EQ(Sent(), Expanded(row.request) + (row.body.empty() ? "" : " " + row.body));
    // Demanded of every row, including the GET and DELETE ones that send no body.
    EXPECT_EQ(sandbox.Requests().back().Header("Content-Type"), "application/json");
  }

  // And a 202, which is a success that no operation accepts.
  void AcceptsItsStatusesOnly(const Row& row) {
    // Each status is tried on every row, whether it is accepted or not, so an operation that takes
    // one success too many fails as surely as one that takes one too few. A creation that accepts
    // {201}, for example, has to treat 200 as an error.
    for (const int status : {200, 201, 202, 204}) {
      // Adds the status to any failure below; without it a message from the loop would not tell
      // which of the four answers caused it.
      SCOPED_TRACE(status);
      const bool accepted = std::ranges::count(row.accepted, status) > 0;
      // The order of the tests matters: a 204 gets no body even where it is not accepted, and only
      // then does acceptance choose between "{}" and a problem document. For {200} the answers are
      // "{}", problem, problem and empty; for {200, 201, 204} they are "{}", "{}", problem and
      // empty.
      Answer(status, status == 204 ? "" : accepted ? "{}" : R"({"title": "t", "type": "y", "detail": "d"})");
      // Runs the same filled request each time, so the status and body of the answer are all that
      // changes between rounds.
      const Status outcome = row.call.filled(client, ctx);
      if (accepted) {
        EXPECT_EQ(Outcome(outcome), "ok");
        continue;
      }
      // A refused success is reported as a Problem, the same type a caller would look for after an
      // error answer. This holds for the 204 too, though it brings no document to build one from.
      const auto* problem = outcome.As<Problem>();
      // The pointer is null when the outcome is of another kind, "ok" included, and is used right
      // below. On failure the message shows what came instead, and the statuses still to come are
      // skipped.
      ASSERT_TRUE(problem) << Outcome(outcome);
      // The problem document above names no status, and a 204 has no document at all, so the code
      // must be taken from the answer itself.
      EXPECT_EQ(problem->StatusCode, status);
      // The problem is handed on bare: the outcome reads exactly as the problem's own text, with
      // no words put before or after it.
      EXPECT_EQ(Outcome(outcome), problem->Text());
    }
  }

  // Covers two failures that are not problems reported by the platform: no answer at all, and an
  // answer that cannot be parsed. Both must start with the operation's name, so that a message
  // tells by itself which call went wrong.
  void WordsItsFailures(const Row& row) {
    // Answer() does this on its own, but the fault below is injected directly. Left out, the last
    // answer of the check before would still be in place beside it.
    sandbox.ClearFaults();
    // Always() keeps the fault up for each attempt, so the operation cannot come through on a
    // second try.
    sandbox.Inject("* /**", Fault::Drop().Always());
    // Only the beginning is compared; what follows the colon describes the broken connection and
    // is not part of the contract.
    EXPECT_THAT(Outcome(row.call.filled(client, ctx)), StartsWith(row.name + " request failed: "));

    // An accepted 204 carries nothing to read.
    Answer(row.accepted.front(), "<html>");
    // The answer still calls itself application/json, so it is the text "<html>" that has to fail
    // in the parser, not the content type.
    const std::string outcome = Outcome(row.call.filled(client, ctx));
    // A row led by 204 must succeed in spite of the stray body, which shows that the operation
    // does not try to parse one after that status.
    if (row.accepted.front() == 204) {
      EXPECT_EQ(outcome, "ok");
    } else {
      // The second part of the prefix sets this failure apart from a lost connection, which shares
      // the first part; the parser's own message after it is left open.
      EXPECT_THAT(outcome, StartsWith(row.name + " request failed: unmarshaling output: "));
    }
  }

  // Runs the blank request and expects one of two outcomes: an operation that demands fields names
  // all the missing ones and sends nothing, and one that demands none goes through. In both cases
  // its name must be in the debug log.
  void ChecksItsRequestAfterLoggingItsName(const Row& row) {
    // The checks before this one have left their requests in the sandbox; without clearing them
    // the final test for an empty list would fail on every row that gets there.
    sandbox.ClearRequests();
    // Needed by the rows that demand nothing, whose blank request really is sent. It also replaces
    // the "<html>" answer left by the check before.
    AnswerAsExpected(row);
    Status outcome;
    // The closure writes the outcome through a reference while the log is being captured, so it
    // can be read only once this call has returned.
    const std::string log = test::CapturedLog("debug", [&] { outcome = row.call.blank(client, ctx); });
    // The blank before and the line end after make the match a whole word at the end of a line:
    // "GetCustomClient" is not satisfied by a line ending in "GetCustomClientList". It is checked
    // before the outcome, as it is due for refused requests too.
    EXPECT_THAT(log, testing::HasSubstr(" " + row.name + "\n"));
    // No field is demanded, so the blank request must succeed like a filled one, and the sandbox
    // will have seen it; the tests below do not apply.
    if (row.required.empty()) {
      EXPECT_EQ(Outcome(outcome), "ok");
      return;
    }
    // With "!" filled in, "ActionID!; ConfigID!; Version!." must come out as one message naming
    // all three, so the check may not stop at the first blank field.
    EXPECT_EQ(Outcome(outcome), "struct validation: " + ReplaceAll(row.required, "!", ": cannot be blank"));
    // Lets a caller recognise the kind of failure without reading its text, so the error has to
    // keep its identity as well as its wording.
    EXPECT_TRUE(outcome.Is(ErrStructValidation));
    // The refusal has to come from the client itself, before anything reaches the platform.
    EXPECT_THAT(sandbox.Requests(), IsEmpty());
  }
};

// One test per row runs all four checks in turn on one sandbox. The last depends on clearing what
// the earlier ones recorded, and a new check should likewise set its own answer rather than count
// on the one left behind.
TEST_P(Operations, KeepTheirContract) {
  const Row& row = GetParam();
  SendsItsRequest(row);
  AcceptsItsStatusesOnly(row);
  WordsItsFailures(row);
  ChecksItsRequestAfterLoggingItsName(row);
}

// Shared by the typed reads that need nothing but a configuration and a version. The numbers
// differ, so a path with the two swapped would read configs/3/versions/7 and fail.
const Request kInVersion{.ConfigID = 7, .Version = 3};

// The operations described by an Op. A new one needs only a row here to go through all four
// checks. The ids 7, 3, "pol_1" and "a1" all differ, so one put in the wrong place shows in the
// target. Updates name the item in the path, while creations leave it out and accept 201 alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Listed(kGetOrbiskBotCategoryList, {}),
         "GetOrbiskBotCategoryList",
         "GET ~/orbisk-bot-categories",
         "",
         {200},
         ""},
        {Listed(kGetOrbiskDefinedBotList, {}), "GetOrbiskDefinedBotList", "GET ~/orbisk-defined-bots", "", {200}, ""},
        {Listed(kGetBotDetectionList, {}), "GetBotDetectionList", "GET ~/bot-detections", "", {200}, ""},
        {Documented(kGetBotAnalyticsCookieValues, {}),
         "GetBotAnalyticsCookieValues",
         "GET ~/bot-analytics-cookie/values",
         "",
         {200},
         ""},
        {Documented(kGetBotAnalyticsCookie, {.ConfigID = 7, .Version = 3}),
         "GetBotAnalyticsCookie",
         "GET ~/configs/7/versions/3/advanced-settings/bot-analytics-cookie",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kUpdateBotAnalyticsCookie, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "UpdateBotAnalyticsCookie",
         "PUT ~/configs/7/versions/3/advanced-settings/bot-analytics-cookie",
         kSent,
         {200},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kGetChallengeInjectionRules, {.ConfigID = 7, .Version = 3}),
         "GetChallengeInjectionRules",
         "GET ~/configs/7/versions/3/response-actions/challenge-injection-rules",
         "",
         {200},
         "ConfigID!\nVersion!"},
        {Documented(kUpdateChallengeInjectionRules, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "UpdateChallengeInjectionRules",
         "PUT ~/configs/7/versions/3/response-actions/challenge-injection-rules",
         kSent,
         {200},
         "ConfigID!\nJsonPayload!\nVersion!"},
        {Documented(kGetChallengeInterceptionRules, {.ConfigID = 7, .Version = 3}),
         "GetChallengeInterceptionRules",
         "GET ~/configs/7/versions/3/response-actions/challenge-interception-rules",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kUpdateChallengeInterceptionRules, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "UpdateChallengeInterceptionRules",
         "PUT ~/configs/7/versions/3/response-actions/challenge-interception-rules",
         kSent,
         {200},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kGetClientSideSecurity, {.ConfigID = 7, .Version = 3}),
         "GetClientSideSecurity",
         "GET ~/configs/7/versions/3/advanced-settings/client-side-security",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kUpdateClientSideSecurity, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "UpdateClientSideSecurity",
         "PUT ~/configs/7/versions/3/advanced-settings/client-side-security",
         kSent,
         {200, 201, 204},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kGetTransactionalEndpointProtection, {.ConfigID = 7, .Version = 3}),
         "GetTransactionalEndpointProtection",
         "GET ~/configs/7/versions/3/advanced-settings/transactional-endpoint-protection",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kUpdateTransactionalEndpointProtection, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "UpdateTransactionalEndpointProtection",
         "PUT ~/configs/7/versions/3/advanced-settings/transactional-endpoint-protection",
         kSent,
         {200},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kGetCustomCode, {.ConfigID = 7, .Version = 3}),
         "GetCustomCode",
         "GET ~/configs/7/versions/3/advanced-settings/transactional-endpoint-protection/custom-code",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kUpdateCustomCode, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "UpdateCustomCode",
         "PUT ~/configs/7/versions/3/advanced-settings/transactional-endpoint-protection/custom-code",
         kSent,
         {200, 201, 204},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kGetOrbiskBotCategoryAction,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1"}),
         "GetOrbiskBotCategoryAction",
         "GET ~/configs/7/versions/3/security-policies/pol_1/orbisk-bot-category-actions/a1",
         "",
         {200},
         "CategoryID!; ConfigID!; SecurityPolicyID!; Version!."},
        {Listed(kGetOrbiskBotCategoryActionList, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1"}),
         "GetOrbiskBotCategoryActionList",
         "GET ~/configs/7/versions/3/security-policies/pol_1/orbisk-bot-category-actions",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Documented(kUpdateOrbiskBotCategoryAction,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1", .JsonPayload = kPayload}),
         "UpdateOrbiskBotCategoryAction",
         "PUT ~/configs/7/versions/3/security-policies/pol_1/orbisk-bot-category-actions/a1",
         kSent,
         {200},
         "CategoryID!; ConfigID!; JsonPayload!; SecurityPolicyID!; Version!."},
        {Documented(kGetBotDetectionAction, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1"}),
         "GetBotDetectionAction",
         "GET ~/configs/7/versions/3/security-policies/pol_1/bot-detection-actions/a1",
         "",
         {200},
         "ConfigID!; DetectionID!; SecurityPolicyID!; Version!."},
        {Listed(kGetBotDetectionActionList, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1"}),
         "GetBotDetectionActionList",
         "GET ~/configs/7/versions/3/security-policies/pol_1/bot-detection-actions",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Documented(kUpdateBotDetectionAction,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1", .JsonPayload = kPayload}),
         "UpdateBotDetectionAction",
         "PUT ~/configs/7/versions/3/security-policies/pol_1/bot-detection-actions/a1",
         kSent,
         {200},
         "ConfigID!; DetectionID!; JsonPayload!; SecurityPolicyID!; Version!."},
        {Documented(kGetCustomBotCategoryAction,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1"}),
         "GetCustomBotCategoryAction",
         "GET ~/configs/7/versions/3/security-policies/pol_1/custom-bot-category-actions/a1",
         "",
         {200},
         "CategoryID!; ConfigID!; SecurityPolicyID!; Version!."},
        {Listed(kGetCustomBotCategoryActionList, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1"}),
         "GetCustomBotCategoryActionList",
         "GET ~/configs/7/versions/3/security-policies/pol_1/custom-bot-category-actions",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Documented(kUpdateCustomBotCategoryAction,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1", .JsonPayload = kPayload}),
         "UpdateCustomBotCategoryAction",
         "PUT ~/configs/7/versions/3/security-policies/pol_1/custom-bot-category-actions/a1",
         kSent,
         {200},
         "CategoryID!; ConfigID!; JsonPayload!; SecurityPolicyID!; Version!."},
        {Documented(kGetBotCategoryException, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1"}),
         "GetBotCategoryException",
         "GET ~/configs/7/versions/3/security-policies/pol_1/transactional-endpoints/bot-protection-exceptions",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Documented(kUpdateBotCategoryException,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .JsonPayload = kPayload}),
         "UpdateBotCategoryException",
         "PUT ~/configs/7/versions/3/security-policies/pol_1/transactional-endpoints/bot-protection-exceptions",
         kSent,
         {200},
         "ConfigID!; JsonPayload!; SecurityPolicyID!; Version!."},
        {Documented(kGetBotManagementSetting, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1"}),
         "GetBotManagementSetting",
         "GET ~/configs/7/versions/3/security-policies/pol_1/bot-management-settings",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Documented(kUpdateBotManagementSetting,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .JsonPayload = kPayload}),
         "UpdateBotManagementSetting",
         "PUT ~/configs/7/versions/3/security-policies/pol_1/bot-management-settings",
         kSent,
         {200},
         "ConfigID!; JsonPayload!; SecurityPolicyID!; Version!."},
        {Documented(kGetJavascriptInjection, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1"}),
         "GetJavascriptInjection",
         "GET ~/configs/7/versions/3/security-policies/pol_1/javascript-injection",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Documented(kUpdateJavascriptInjection,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .JsonPayload = kPayload}),
         "UpdateJavascriptInjection",
         "PUT ~/configs/7/versions/3/security-policies/pol_1/javascript-injection",
         kSent,
         {200},
         "ConfigID!; JsonPayload!; SecurityPolicyID!; Version!."},
        {Documented(kGetTransactionalEndpoint, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1"}),
         "GetTransactionalEndpoint",
         "GET ~/configs/7/versions/3/security-policies/pol_1/transactional-endpoints/bot-protection/a1",
         "",
         {200},
         "ConfigID!; OperationID!; SecurityPolicyID!; Version!."},
        {Listed(kGetTransactionalEndpointList, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1"}),
         "GetTransactionalEndpointList",
         "GET ~/configs/7/versions/3/security-policies/pol_1/transactional-endpoints/bot-protection",
         "",
         {200},
         "ConfigID!; SecurityPolicyID!; Version!."},
        {Documented(kCreateTransactionalEndpoint,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .JsonPayload = kPayload}),
         "CreateTransactionalEndpoint",
         "POST ~/configs/7/versions/3/security-policies/pol_1/transactional-endpoints/bot-protection",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; SecurityPolicyID!; Version!."},
        {Documented(kUpdateTransactionalEndpoint,
                    {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1", .JsonPayload = kPayload}),
         "UpdateTransactionalEndpoint",
         "PUT ~/configs/7/versions/3/security-policies/pol_1/transactional-endpoints/bot-protection/a1",
         kSent,
         {200},
         "ConfigID!; JsonPayload!; OperationID!; SecurityPolicyID!; Version!."},
        {Removed(kRemoveTransactionalEndpoint, {.ConfigID = 7, .Version = 3, .SecurityPolicyID = "pol_1", .ID = "a1"}),
         "RemoveTransactionalEndpoint",
         "DELETE ~/configs/7/versions/3/security-policies/pol_1/transactional-endpoints/bot-protection/a1",
         "",
         {204},
         "ConfigID!; OperationID!; SecurityPolicyID!; Version!."},
        {Listed(kGetResponseActionList, {.ConfigID = 7, .Version = 3}),
         "GetResponseActionList",
         "GET ~/configs/7/versions/3/response-actions",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kGetChallengeAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "GetChallengeAction",
         "GET ~/configs/7/versions/3/response-actions/challenge-actions/a1",
         "",
         {200},
         "ActionID!; ConfigID!; Version!."},
        {Listed(kGetChallengeActionList, {.ConfigID = 7, .Version = 3}),
         "GetChallengeActionList",
         "GET ~/configs/7/versions/3/response-actions/challenge-actions",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kCreateChallengeAction, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "CreateChallengeAction",
         "POST ~/configs/7/versions/3/response-actions/challenge-actions",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kUpdateChallengeAction, {.ConfigID = 7, .Version = 3, .ID = "a1", .JsonPayload = kPayload}),
         "UpdateChallengeAction",
         "PUT ~/configs/7/versions/3/response-actions/challenge-actions/a1",
         kSent,
         {200},
         "ActionID!; ConfigID!; JsonPayload!; Version!."},
        {Removed(kRemoveChallengeAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "RemoveChallengeAction",
         "DELETE ~/configs/7/versions/3/response-actions/challenge-actions/a1",
         "",
         {204},
         "ActionID!; ConfigID!; Version!."},
        {Documented(kGetConditionalAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "GetConditionalAction",
         "GET ~/configs/7/versions/3/response-actions/conditional-actions/a1",
         "",
         {200},
         "ActionID!; ConfigID!; Version!."},
        {Listed(kGetConditionalActionList, {.ConfigID = 7, .Version = 3}),
         "GetConditionalActionList",
         "GET ~/configs/7/versions/3/response-actions/conditional-actions",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kCreateConditionalAction, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "CreateConditionalAction",
         "POST ~/configs/7/versions/3/response-actions/conditional-actions",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kUpdateConditionalAction, {.ConfigID = 7, .Version = 3, .ID = "a1", .JsonPayload = kPayload}),
         "UpdateConditionalAction",
         "PUT ~/configs/7/versions/3/response-actions/conditional-actions/a1",
         kSent,
         {200},
         "ActionID!; ConfigID!; JsonPayload!; Version!."},
        {Removed(kRemoveConditionalAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "RemoveConditionalAction",
         "DELETE ~/configs/7/versions/3/response-actions/conditional-actions/a1",
         "",
         {204},
         "ActionID!; ConfigID!; Version!."},
        {Documented(kGetServeAlternateAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "GetServeAlternateAction",
         "GET ~/configs/7/versions/3/response-actions/serve-alternate-actions/a1",
         "",
         {200},
         "ActionID!; ConfigID!; Version!."},
        {Listed(kGetServeAlternateActionList, {.ConfigID = 7, .Version = 3}),
         "GetServeAlternateActionList",
         "GET ~/configs/7/versions/3/response-actions/serve-alternate-actions",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kCreateServeAlternateAction, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "CreateServeAlternateAction",
         "POST ~/configs/7/versions/3/response-actions/serve-alternate-actions",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kUpdateServeAlternateAction, {.ConfigID = 7, .Version = 3, .ID = "a1", .JsonPayload = kPayload}),
         "UpdateServeAlternateAction",
         "PUT ~/configs/7/versions/3/response-actions/serve-alternate-actions/a1",
         kSent,
         {200},
         "ActionID!; ConfigID!; JsonPayload!; Version!."},
        {Removed(kRemoveServeAlternateAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "RemoveServeAlternateAction",
         "DELETE ~/configs/7/versions/3/response-actions/serve-alternate-actions/a1",
         "",
         {204},
         "ActionID!; ConfigID!; Version!."},
        {Documented(kGetCustomDenyAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "GetCustomDenyAction",
         "GET ~/configs/7/versions/3/response-actions/custom-deny-actions/a1",
         "",
         {200},
         "ActionID!; ConfigID!; Version!."},
        {Listed(kGetCustomDenyActionList, {.ConfigID = 7, .Version = 3}),
         "GetCustomDenyActionList",
         "GET ~/configs/7/versions/3/response-actions/custom-deny-actions",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kCreateCustomDenyAction, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "CreateCustomDenyAction",
         "POST ~/configs/7/versions/3/response-actions/custom-deny-actions",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kUpdateCustomDenyAction, {.ConfigID = 7, .Version = 3, .ID = "a1", .JsonPayload = kPayload}),
         "UpdateCustomDenyAction",
         "PUT ~/configs/7/versions/3/response-actions/custom-deny-actions/a1",
         kSent,
         {200},
         "ActionID!; ConfigID!; JsonPayload!; Version!."},
        {Removed(kRemoveCustomDenyAction, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "RemoveCustomDenyAction",
         "DELETE ~/configs/7/versions/3/response-actions/custom-deny-actions/a1",
         "",
         {204},
         "ActionID!; ConfigID!; Version!."},
        {Documented(kGetCustomBotCategory, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "GetCustomBotCategory",
         "GET ~/configs/7/versions/3/custom-bot-categories/a1",
         "",
         {200},
         "CategoryID!; ConfigID!; Version!."},
        {Listed(kGetCustomBotCategoryList, {.ConfigID = 7, .Version = 3}),
         "GetCustomBotCategoryList",
         "GET ~/configs/7/versions/3/custom-bot-categories",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kCreateCustomBotCategory, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "CreateCustomBotCategory",
         "POST ~/configs/7/versions/3/custom-bot-categories",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kUpdateCustomBotCategory, {.ConfigID = 7, .Version = 3, .ID = "a1", .JsonPayload = kPayload}),
         "UpdateCustomBotCategory",
         "PUT ~/configs/7/versions/3/custom-bot-categories/a1",
         kSent,
         {200},
         "CategoryID!; ConfigID!; JsonPayload!; Version!."},
        {Removed(kRemoveCustomBotCategory, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "RemoveCustomBotCategory",
         "DELETE ~/configs/7/versions/3/custom-bot-categories/a1",
         "",
         {204},
         "CategoryID!; ConfigID!; Version!."},
        {Documented(kGetCustomClient, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "GetCustomClient",
         "GET ~/configs/7/versions/3/custom-clients/a1",
         "",
         {200},
         "ConfigID!; CustomClientID!; Version!."},
        {Listed(kGetCustomClientList, {.ConfigID = 7, .Version = 3}),
         "GetCustomClientList",
         "GET ~/configs/7/versions/3/custom-clients",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kCreateCustomClient, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "CreateCustomClient",
         "POST ~/configs/7/versions/3/custom-clients",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kUpdateCustomClient, {.ConfigID = 7, .Version = 3, .ID = "a1", .JsonPayload = kPayload}),
         "UpdateCustomClient",
         "PUT ~/configs/7/versions/3/custom-clients/a1",
         kSent,
         {200},
         "ConfigID!; CustomClientID!; JsonPayload!; Version!."},
        {Removed(kRemoveCustomClient, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "RemoveCustomClient",
         "DELETE ~/configs/7/versions/3/custom-clients/a1",
         "",
         {204},
         "ConfigID!; CustomClientID!; Version!."},
        {Documented(kGetCustomDefinedBot, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "GetCustomDefinedBot",
         "GET ~/configs/7/versions/3/custom-defined-bots/a1",
         "",
         {200},
         "BotID!; ConfigID!; Version!."},
        {Listed(kGetCustomDefinedBotList, {.ConfigID = 7, .Version = 3}),
         "GetCustomDefinedBotList",
         "GET ~/configs/7/versions/3/custom-defined-bots",
         "",
         {200},
         "ConfigID!; Version!."},
        {Documented(kCreateCustomDefinedBot, {.ConfigID = 7, .Version = 3, .JsonPayload = kPayload}),
         "CreateCustomDefinedBot",
         "POST ~/configs/7/versions/3/custom-defined-bots",
         kSent,
         {201},
         "ConfigID!; JsonPayload!; Version!."},
        {Documented(kUpdateCustomDefinedBot, {.ConfigID = 7, .Version = 3, .ID = "a1", .JsonPayload = kPayload}),
         "UpdateCustomDefinedBot",
         "PUT ~/configs/7/versions/3/custom-defined-bots/a1",
         kSent,
         {200},
         "BotID!; ConfigID!; JsonPayload!; Version!."},
        {Removed(kRemoveCustomDefinedBot, {.ConfigID = 7, .Version = 3, .ID = "a1"}),
         "RemoveCustomDefinedBot",
         "DELETE ~/configs/7/versions/3/custom-defined-bots/a1",
         "",
         {204},
         "BotID!; ConfigID!; Version!."},
    }),
    RowName);

// Those whose bodies or answers are typed.
INSTANTIATE_TEST_SUITE_P(
    Typed, Operations,
    testing::ValuesIn(std::vector<Row>{
        {Typed(&Client::GetBotEndpointCoverageReport, GetBotEndpointCoverageReportRequest{7, 3}),
         "GetBotEndpointCoverageReport",
         "GET ~/configs/7/versions/3/bot-endpoint-coverage-report",
         "",
         {200},
         ""},
        {Typed(&Client::GetCustomBotCategorySequence, kInVersion),
         "GetCustomBotCategorySequence",
         "GET ~/configs/7/versions/3/custom-bot-category-sequence",
         "",
         {200},
         "ConfigID!; Version!."},
        {Typed(&Client::UpdateCustomBotCategorySequence, SequenceRequest{7, 3, {"c2", "c1"}}),
         "UpdateCustomBotCategorySequence",
         "PUT ~/configs/7/versions/3/custom-bot-category-sequence",
         R"({"sequence":["c2","c1"]})",
         {200},
         "ConfigID!; Sequence!; Version!."},
        {Typed(&Client::GetCustomClientSequence, kInVersion),
         "GetCustomClientSequence",
         "GET ~/configs/7/versions/3/custom-client-sequence",
         "",
         {200},
         "ConfigID!\nVersion!"},
        {Typed(&Client::UpdateCustomClientSequence, SequenceRequest{7, 3, {"k1"}}),
         "UpdateCustomClientSequence",
         "PUT ~/configs/7/versions/3/custom-client-sequence",
         R"({"sequence":["k1"]})",
         {200},
         "ConfigID!\nSequence!\nVersion!"},
        {Typed(&Client::GetRecategorizedOrbiskDefinedBot, Request{.ConfigID = 7, .Version = 3, .ID = "b1"}),
         "GetRecategorizedOrbiskDefinedBot",
         "GET ~/configs/7/versions/3/recategorized-orbisk-defined-bots/b1",
         "",
         {200},
         "BotID!; ConfigID!; Version!."},
        {Typed(&Client::GetRecategorizedOrbiskDefinedBotList, kInVersion),
         "GetRecategorizedOrbiskDefinedBotList",
         "GET ~/configs/7/versions/3/recategorized-orbisk-defined-bots",
         "",
         {200},
         "ConfigID!; Version!."},
        {Typed(&Client::CreateRecategorizedOrbiskDefinedBot, RecategorizedOrbiskDefinedBotRequest{7, 3, "b1", "c1"}),
         "CreateRecategorizedOrbiskDefinedBot",
         "POST ~/configs/7/versions/3/recategorized-orbisk-defined-bots",
         R"({"botId":"b1","customBotCategoryId":"c1"})",
         {201},
         "BotID!; CategoryID!; ConfigID!; Version!."},
        {Typed(&Client::UpdateRecategorizedOrbiskDefinedBot, RecategorizedOrbiskDefinedBotRequest{7, 3, "b1", "c1"}),
         "UpdateRecategorizedOrbiskDefinedBot",
         "PUT ~/configs/7/versions/3/recategorized-orbisk-defined-bots/b1",
         R"({"botId":"b1","customBotCategoryId":"c1"})",
         {200},
         "BotID!; CategoryID!; ConfigID!; Version!."},
        {Typed(&Client::RemoveRecategorizedOrbiskDefinedBot, Request{.ConfigID = 7, .Version = 3, .ID = "b1"}),
         "RemoveRecategorizedOrbiskDefinedBot",
         "DELETE ~/configs/7/versions/3/recategorized-orbisk-defined-bots/b1",
         "",
         {204},
         "BotID!; ConfigID!; Version!."},
        {Typed(&Client::UpdateGoogleReCaptchaSecretKey, UpdateGoogleReCaptchaSecretKeyRequest{7, 3, "a1", "s3cr3t"}),
         "UpdateGoogleReCaptchaSecretKey",
         "PUT ~/configs/7/versions/3/response-actions/challenge-actions/a1/google-recaptcha-secret-key",
         R"({"googleReCaptchaSecretKey":"s3cr3t"})",
         {204},
         "ActionID!; ConfigID!; SecretKey!; Version!."},
    }),
    RowName);

}  // namespace
}  // namespace orbisk::crawlgate
