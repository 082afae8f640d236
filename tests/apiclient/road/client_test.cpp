#include "apiclient/road/client.h"

#include <gmock/gmock.h>

#include <cmath>

#include "base/text.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::api {
namespace {

using test::Fault;
using test::Outcome;
using testing::EndsWith;
using testing::FieldsAre;
using testing::StartsWith;

constexpr OperationSentinel ErrGetThing{"GetThing", "get a thing"};

struct Thing {
  std::string Name;
  double Weight = 0;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Weight, "weight").OmitEmpty());
};

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  int StatusCode = 0;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(StatusCode, "statusCode"));

  std::string Text() const { return TitleForm(*this); }
  bool Is(const Error& target) const { return ProblemIs(*this, target); }
};

struct ThingClient : Client {
  ThingClient(const session::Session& session, Dialect dialect) : Client(session, std::move(dialect)) {}

  using Client::Call;
  using Client::CallForText;
  using Client::Check;
};

class Road : public test::ClientTest {
 protected:
  Road() {
    sandbox.Route("* /things/{id}?a&b", [](const test::Request& request) {
      return test::Ok({{"name", request.Param("id")}}).With("retry-after", "120");
    });
  }

  // The same operation in its two styles; a test changes a copy.
  static constexpr Op kPlain{.name = "GetThing", .method = "GET", .path = "/things/{}"};
  static constexpr Op kWrapping{.sentinel = &ErrGetThing, .method = "GET", .path = "/things/{}"};

  // Of thing 1 unless the call names another.
  static Args Of(Args args) {
    if (args.path.empty()) args.path = Values("1");
    return args;
  }

  Result<Thing> Run(const Op& row = kPlain, const Args& args = {}) { return client.Call<Thing>(ctx, row, Of(args)); }
  Result<Thing> RunWrapped(const Op& row = kWrapping, const Args& args = {}) {
    return wrapping.Call<Thing>(ctx, row, Of(args));
  }

  Result<Thing> RunInto(Fault fault, const Op& row = kPlain) {
    sandbox.Inject("* /**", std::move(fault));
    return Run(row);
  }

  // Operations named in their failures, and operations worded after their sentinels.
  ThingClient client{session, {"Things", ProblemOf<Problem>, {{"X-Dialect", "on"}}}};
  ThingClient wrapping{session,
                       {.title = "Things",
                        .problem = ProblemOf<Problem>,
                        .build_failure = "failed to parse url",
                        .send_failure = "request failed"}};
};

TEST_F(Road, CarriesOutARow) {
  const Thing thing{.Name = "<a>"};
  std::string retry_after;
  const std::string log = test::CapturedLog("debug", [&] {
    static constexpr Op kPutThing{.name = "PutThing", .method = "PUT", .path = "/things/{}"};
    const Result<Thing> answer = Run(kPutThing, {.checked = thing,
                                                 .path = Values("../x?y"),
                                                 .query = Query().Add("b", "1&a=2").Add("a", true).AddIfSet("c", 0),
                                                 .body = thing,
                                                 .headers = {{"content-type", "text/thing"}},
                                                 .answer_headers = {{"Retry-After", &retry_after}}});
    EXPECT_EQ(answer.ValueOr({}).Name, "../x?y");
  });
  EXPECT_EQ(log, "[DEBUG] T PutThing\n");
  EXPECT_EQ(retry_after, "120");
  const test::Request sent = sandbox.Writes().at(0);
  EXPECT_EQ(sent.Target, "/things/..%2Fx%3Fy?a=true&b=1%26a%3D2");
  EXPECT_EQ(sent.Body, R"({"name":"\u003ca\u003e"})");
  EXPECT_EQ(sent.Header("Content-Type"), "text/thing");
  EXPECT_EQ(sent.Header("X-Dialect"), "on");
}

// Only a trace log names the record whose checks stood before the request, with the records in it that they reach and
// the fields that they check, and only where it has checks.
TEST_F(Road, NamesTheCheckedRecordInATraceLogWhereItHasChecks) {
  static constexpr Op kPutThing{.name = "PutThing", .method = "PUT", .path = "/things/{}"};
  const Thing thing{.Name = "n"};
  const Problem unchecked;
  const auto logged = [&](std::string_view level, const Args& args) {
    return test::CapturedLog(std::string(level), [&] { (void)Run(kPutThing, args); });
  };
  EXPECT_EQ(
      logged("trace", {.checked = thing, .body = thing}),
      "[TRACE] T checked the request record orbisk::api::(anonymous namespace)::Thing before a PUT, and in it [], the "
      "fields [orbisk::api::(anonymous namespace)::Thing.Name]\n"
      "[DEBUG] T PutThing\n");
  EXPECT_EQ(logged("trace", {.checked = unchecked, .body = thing}), "[DEBUG] T PutThing\n");
  EXPECT_EQ(logged("debug", {.checked = thing, .body = thing}), "[DEBUG] T PutThing\n");
}

TEST_F(Road, CarriesOutAConstantRowWithTheCallsValues) {
  static constexpr Op kPutThing{.name = "PutThing",
                                .method = "PUT",
                                .path = "/things/{}",
                                .query = "b=x y&a=true",
                                .header = {"content-type", "text/thing"},
                                .accept = {200, 201},
                                .findings = Findings::kListed};
  const Thing thing{.Name = "n"}, blank;
  const std::string log = test::CapturedLog("debug", [&] {
    EXPECT_EQ(client
                  .Call<Thing>(ctx, kPutThing,
                               {.checked = thing, .path = Values("../x"), .query = {{"a", "2"}}, .body = thing})
                  .ValueOr({})
                  .Name,
              "../x");
  });
  EXPECT_EQ(log, "[DEBUG] T PutThing\n");
  const test::Request sent = sandbox.Writes().at(0);
  EXPECT_EQ(sent.Target, "/things/..%2Fx?a=true&a=2&b=x+y");
  EXPECT_EQ(sent.Body, R"({"name":"n"})");
  EXPECT_EQ(sent.Header("Content-Type"), "text/thing");

  EXPECT_EQ(Outcome(client.Call<Thing>(ctx, kPutThing, {.checked = blank, .path = Values("1")})),
            "struct validation: Name: cannot be blank");
  sandbox.Inject("* /**", Fault::Answer({.Status = 201, .Body = R"({"name": "made"})"}));
  EXPECT_EQ(client.Call<Thing>(ctx, kPutThing, {.path = Values("1")}).ValueOr({}).Name, "made");
  sandbox.Inject("* /**", Fault::Status(202));
  EXPECT_THAT(Outcome(client.Call<Thing>(ctx, kPutThing, {.path = Values("1")})), StartsWith("Title: "));

  static constexpr Op kQuiet{
      .name = "GetThing", .method = "GET", .path = "/things/{}", .build_failure = "no luck", .logged = false};
  EXPECT_EQ(test::CapturedLog("debug", [&] { EXPECT_TRUE(client.Call(ctx, kQuiet, {.path = Values("2")}).ok()); }), "");
  EXPECT_THAT(Outcome(client.Call(ctx, kQuiet, {.path = Values("..")})), StartsWith(R"(no luck: ".." is not)"));
}

TEST_F(Road, ARowMayBeWordedAfterItsSentinelAndTakeTheCallsHeadersAndQuery) {
  static constexpr Op kGetThing{.sentinel = &ErrGetThing,
                                .method = "GET",
                                .path = "/things/{}",
                                .header = {"Accept", "thing/v1"},
                                .content_type = "thing/v2",
                                .cause_below = true,
                                .check_first = true};
  const Thing thing{.Name = "n"}, blank;
  const std::vector<std::string> each = {"2", "1"};
  const std::string log = test::CapturedLog("debug", [&] {
    const Args args{.checked = thing,
                    .path = Values("7"),
                    .query = Query()
                                 .Add("b", true)
                                 .AddIfSet("a", 0)
                                 .AddIfSet("a", std::string())
                                 .AddIfPresent("a", std::optional<int>())
                                 .AddIfPresent("a", std::optional(false))
                                 .AddEach("b", each),
                    .headers = {{"X-One", "1"}, {"X-None", ""}}};
    EXPECT_EQ(wrapping.Call<Thing>(ctx, kGetThing, args).ValueOr({}).Name, "7");
  });
  EXPECT_EQ(log, "[DEBUG] T GetThing\n");
  const test::Request sent = sandbox.Requests().at(0);
  EXPECT_EQ(sent.Target, "/things/7?a=false&b=true&b=2&b=1");
  EXPECT_EQ(sent.Header("Accept"), "thing/v1");
  EXPECT_EQ(sent.Header("Content-Type"), "thing/v2");
  EXPECT_EQ(sent.Header("X-One"), "1");
  EXPECT_FALSE(sent.Headers.contains("x-none"));

  // A refused request is not logged, and only a failure before the answer wraps the sentinel.
  EXPECT_EQ(test::CapturedLog("debug",
                              [&] {
                                const Result<Thing> refused =
                                    wrapping.Call<Thing>(ctx, kGetThing, {.checked = blank, .path = Values("1")});
                                EXPECT_EQ(Outcome(refused), "get a thing: struct validation: Name: cannot be blank.");
                                EXPECT_FALSE(refused.Is(ErrGetThing));
                                EXPECT_EQ(Outcome(wrapping.Check(kGetThing, {.checked = blank})), Outcome(refused));
                                EXPECT_TRUE(wrapping.Check(kGetThing, {.checked = thing}).ok());
                              }),
            "");
  const Result<Thing> unbuilt = wrapping.Call<Thing>(ctx, kGetThing, {.path = Values("..")});
  EXPECT_THAT(Outcome(unbuilt), StartsWith("get a thing: failed to parse url:\n\"..\" is not"));
  EXPECT_TRUE(unbuilt.Is(ErrGetThing));
  sandbox.Inject("* /**", Fault::Status(404));
  EXPECT_THAT(Outcome(wrapping.Call<Thing>(ctx, kGetThing, {.path = Values("1")})), StartsWith("get a thing: Title: "));
}

TEST_F(Road, ARowSendsTheCallsBytesAndMayGiveTheAnswerAsItCame) {
  static constexpr Op kPostThing{.name = "PostThing", .method = "POST", .path = "/things/{}", .content_type = "a/b"};
  EXPECT_EQ(client.CallForText(ctx, kPostThing, {.path = Values(3), .raw_body = "null"}).ValueOr(""),
            R"({"name":"3"})");
  EXPECT_EQ(sandbox.Writes().at(0).Body, "null");
  sandbox.Inject("* /**", Fault::CutOff());
  EXPECT_EQ(Outcome(client.CallForText(ctx, kPostThing, {.path = Values(3)})),
            "PostThing request failed: the connection closed before the answer was complete");
}

TEST_F(Road, ARowCopiesTheAnswersHeadersThatTheCallAsksFor) {
  static constexpr Op kGetThing{.name = "GetThing", .method = "GET", .path = "/things/{}"};
  std::string retry_after, absent = "stale";
  const Args args{.path = Values(1), .answer_headers = {{"Retry-After", &retry_after}, {"X-Absent", &absent}}};
  EXPECT_EQ(client.Call<Thing>(ctx, kGetThing, args).ValueOr({}).Name, "1");
  EXPECT_EQ(retry_after, "120");
  EXPECT_EQ(absent, "");
}

TEST_F(Road, ARowMayTakeMoreStatusesAndWordABodyThatBreaksOff) {
  static constexpr int kMore[] = {202, 207};
  static constexpr Op kPutThing{.sentinel = &ErrGetThing,
                                .method = "PUT",
                                .path = "/things/{}",
                                .content_type = "text/thing",
                                .accept = {200, 201},
                                .accept_more = kMore,
                                .read_failure = "failed to fetch data"};
  for (const int status : {201, 202, 207}) {
    sandbox.Inject("* /**", Fault::Answer({.Status = status, .Body = "{}"}));
    EXPECT_EQ(Outcome(wrapping.Call(ctx, kPutThing, {.path = Values("1")})), "ok") << status;
  }
  sandbox.Inject("* /**", Fault::Answer({.Status = 203, .Body = "{}"}));
  EXPECT_TRUE(wrapping.Call(ctx, kPutThing, {.path = Values("1")}).As<Problem>());

  sandbox.Inject("* /**", Fault::CutOff());
  const Result<std::string> cut = wrapping.CallForText(ctx, kPutThing, {.path = Values("1")});
  EXPECT_EQ(Outcome(cut), "get a thing: failed to fetch data: the connection closed before the answer was complete");
  EXPECT_TRUE(cut.Is(ErrGetThing));
}

TEST_F(Road, ARowWordsItsRefusalsAsItSays) {
  static constexpr Sentinel ErrNoThing{"no such thing"};
  const auto refused = [&](const Op& row, int status) {
    sandbox.Inject("* /**", Fault::Answer(test::Reply(status, {{"title", "Gone"}})));
    return wrapping.Call(ctx, row, {.path = Values("1")});
  };
  static constexpr Op kQuoting{
      .sentinel = &ErrGetThing, .method = "GET", .path = "/things/{}", .refusal = Refusal::kQuoted};
  static constexpr Op kStatus{
      .sentinel = &ErrGetThing, .method = "GET", .path = "/things/{}", .refusal = Refusal::kStatusAlone};
  static constexpr Op kMissing{
      .sentinel = &ErrGetThing, .method = "GET", .path = "/things/{}", .not_found = &ErrNoThing};

  const Status quoted = refused(kQuoting, 409);
  EXPECT_EQ(Outcome(quoted), "get a thing: Title: Gone; Type: ; Detail: ");
  EXPECT_TRUE(quoted.Is(ErrGetThing) && !quoted.As<Problem>());
  const Status status = refused(kStatus, 409);
  EXPECT_EQ(Outcome(status), "get a thing: 409");
  EXPECT_TRUE(status.Is(ErrGetThing) && !status.As<Problem>());

  const Status missing = refused(kMissing, 404);
  EXPECT_EQ(Outcome(missing), "get a thing: no such thing: Title: Gone; Type: ; Detail: ");
  EXPECT_TRUE(missing.Is(ErrNoThing) && missing.Is(ErrNotFound) && !missing.Is(ErrGetThing) && !missing.As<Problem>());
  const Status other = refused(kMissing, 410);
  EXPECT_EQ(Outcome(other), "get a thing: Title: Gone; Type: ; Detail: ");
  EXPECT_TRUE(other.As<Problem>() && !other.Is(ErrNoThing));
}

TEST_F(Road, AnUnloggedOperationWritesNoLine) {
  Op unlogged = kPlain;
  unlogged.logged = false;
  EXPECT_EQ(test::CapturedLog("debug", [&] { EXPECT_TRUE(Run(unlogged).ok()); }), "");
}

TEST_F(Road, SendsNothingThatFailsBeforehand) {
  const Thing blank, unwritable{.Weight = NAN};
  EXPECT_EQ(Outcome(Run(kPlain, {.checked = blank})), "struct validation: Name: cannot be blank.");
  Op listed = kWrapping;
  listed.findings = Findings::kListedBelow;
  const Result<Thing> invalid = RunWrapped(listed, {.checked = blank});
  EXPECT_EQ(Outcome(invalid), "get a thing: struct validation:\nName: cannot be blank");
  EXPECT_TRUE(invalid.Is(ErrStructValidation) && !invalid.Is(ErrGetThing));

  Op unlucky = kPlain;
  unlucky.build_failure = "no luck";
  EXPECT_THAT(Outcome(Run(kPlain, {.path = Values("..")})),
              StartsWith(R"(failed to create GetThing request: ".." is not)"));
  EXPECT_THAT(Outcome(Run(unlucky, {.path = Values("")})), StartsWith(R"(no luck: "" is not)"));
  EXPECT_THAT(Outcome(RunWrapped(kWrapping, {.path = Values("")})), StartsWith("get a thing: failed to parse url: "));
  EXPECT_THAT(Outcome(Run(kPlain, {.body = unwritable})), StartsWith("GetThing request failed: marshaling input: "));

  const Result<Thing> late = wrapping.Call<Thing>(ctx.WithTimeout(0s), kWrapping, Of({}));
  EXPECT_THAT(Outcome(late), StartsWith(R"(get a thing: request failed: Get "https://)"));
  EXPECT_TRUE(late.Is(ErrGetThing) && late.Is(ErrDeadlineExceeded));
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Road, TheDialectWordsEveryRowThatDoesNotWordItself) {
  const ThingClient terse(session, {.title = "Things",
                                    .problem = ProblemOf<Problem>,
                                    .build_failure = "cannot build {name}",
                                    .send_failure = "{spoken} went astray",
                                    .spoken = [](std::string_view name) { return ToLower(name); },
                                    .cause_below = true,
                                    .findings = Findings::kListed});
  const Thing blank, unwritable{.Weight = NAN};
  Op joined = kPlain, literal = kPlain;
  joined.findings = Findings::kJoined;
  literal.build_failure = "{} as it stands";
  EXPECT_EQ(Outcome(terse.Call<Thing>(ctx, kPlain, Of({.checked = blank}))),
            "struct validation: Name: cannot be blank");
  EXPECT_EQ(Outcome(terse.Call<Thing>(ctx, joined, Of({.checked = blank}))),
            "struct validation: Name: cannot be blank.");
  EXPECT_THAT(Outcome(terse.Call<Thing>(ctx, kPlain, {.path = Values("..")})),
              StartsWith("cannot build GetThing:\n\"..\" is not"));
  EXPECT_THAT(Outcome(terse.Call<Thing>(ctx, kPlain, Of({.body = unwritable}))),
              StartsWith("getthing went astray:\nmarshaling input: "));
  EXPECT_THAT(Outcome(terse.Call<Thing>(ctx, literal, {.path = Values("")})),
              StartsWith("{} as it stands:\n\"\" is not"));
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Road, DecodesOnlyAnswersThatCarryContent) {
  Op empty = kPlain, missing = kPlain, lost = kPlain;
  empty.accept = {204};
  missing.accept = {200, 404};
  lost.send_failure = "lost";
  EXPECT_EQ(Outcome(RunInto(Fault::Answer({.Status = 204}), empty)), "ok");
  EXPECT_EQ(Outcome(RunInto(Fault::Html(404), missing)), "ok");
  EXPECT_TRUE(RunInto(Fault::Answer({.Status = 200})).Is(session::ErrUnmarshaling));
  EXPECT_THAT(Outcome(RunInto(Fault::Html(200), lost)), StartsWith("lost: unmarshaling output: "));
  EXPECT_EQ(client.CallForText(ctx, kPlain, Of({})).ValueOr(""), R"({"name":"1"})");
}

TEST_F(Road, ACutOffAnswerFailsOnlyThoseWhoNeedIt) {
  const std::string failure = "GetThing request failed: the connection closed before the answer was complete";
  sandbox.Inject("* /**", Fault::CutOff().Always());
  EXPECT_EQ(Outcome(Run()), failure);
  EXPECT_EQ(Outcome(client.CallForText(ctx, kPlain, Of({}))), failure);
  EXPECT_EQ(Outcome(client.Call(ctx, kPlain, Of({}))), "ok");

  Op fetching = kWrapping;
  fetching.read_failure = "failed to fetch data";
  const Result<std::string> read = client.CallForText(ctx, fetching, Of({}));
  EXPECT_EQ(Outcome(read), "get a thing: failed to fetch data: the connection closed before the answer was complete");
  EXPECT_TRUE(read.Is(ErrGetThing));
}

TEST_F(Road, AnUnexpectedStatusGivesTheClientsRecord) {
  const auto gone = [](int status) {
    return Fault::Answer(test::Reply(status, {{"type", "t"}, {"title", "Gone"}, {"detail", "<d>"}, {"statusCode", 1}}));
  };
  const Result<Thing> bare = RunInto(gone(404));
  sandbox.Inject("* /**", gone(404));
  const Result<Thing> wrapped = RunWrapped();
  EXPECT_EQ(Outcome(bare), "Title: Gone; Type: t; Detail: <d>");
  EXPECT_EQ(Outcome(wrapped), "get a thing: " + Outcome(bare));
  EXPECT_TRUE(wrapped.Is(bare.error()) && !wrapped.Is(ErrGetThing));
  EXPECT_FALSE(RunInto(gone(410)).Is(bare.error()));

  // Any 404 is a not-found, and still no other 404.
  EXPECT_TRUE(bare.Is(ErrNotFound) && wrapped.Is(ErrNotFound));
  EXPECT_FALSE(RunInto(gone(410)).Is(ErrNotFound));
  EXPECT_FALSE(RunInto(Fault::Status(404, "elsewhere")).Is(bare.error()));
  EXPECT_EQ(
      JsonForm(*wrapped.As<Problem>()),
      "API error: \n{\n\t\"type\": \"t\",\n\t\"title\": \"Gone\",\n\t\"detail\": \"\\u003cd\\u003e\",\n\t\"statusCode\": 404\n}");
}

TEST_F(Road, AnUnreadableErrorBodyStillGivesTheRecord) {
  const Result<Thing> page = RunInto(Fault::Html(502, "<p>a &lt; b</p>"));
  ASSERT_TRUE(page.As<Problem>()) << Outcome(page);
  EXPECT_THAT(*page.As<Problem>(),
              FieldsAre("", "Failed to unmarshal error body. Things API failed. Check details for more information.",
                        "<p>a < b</p>", 502));

  sandbox.Route("GET /things/1", [](const test::Request&) { return test::Problem(503, "busy"); });
  const Result<Thing> cut = RunInto(Fault::CutOff());
  ASSERT_TRUE(cut.As<Problem>()) << Outcome(cut);
  EXPECT_THAT(*cut.As<Problem>(), FieldsAre("", "Failed to read error body", EndsWith("answer was complete"), 503));
}

TEST(UnescapeContent, ReplacesReferencesAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"</title>\r\n\xFF&amp;lt;", "</title>\r\n\xFF&lt;"},
      {"&#35;18&#x2e;a&#32;&#10;", "#18.a \n"},
      {"&eacute;&notit;&copy 1&#150;&#0;", "\u00E9\u00ACit;\u00A9 1\u2013\uFFFD"},
      {"a & b &nope; &#; &#x;", "a & b &nope; &#; &#x;"},
      {"&#4294967356;&#xFFFFFFFFz&#0000000060;", "\uFFFD\uFFFDz<"},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(UnescapeContent(html), text);
}

}  // namespace
}  // namespace orbisk::api
