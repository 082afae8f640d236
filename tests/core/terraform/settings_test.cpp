/*
 * Runs Terraform with settings from the provider block, from environment variables and from a
 * credentials file, and checks which of them take effect. The evidence comes from two sides: the
 * headers, number and arrival times of the requests at the sandbox, and Terraform's state, errors
 * and log. A variable put into the environment stays for the later runs of the same test, and
 * several tests rely on that to set one source against another.
 */
#include <chrono>
#include <set>

#include <fmt/format.h>

#include "base/pattern.h"
#include "tests/core/terraform/notes_fixture.h"

namespace orbisk::test {
namespace {

using namespace std::chrono_literals;
using namespace testing;

using Settings = NotesTest;

TEST_F(Settings, BothStylesReadThroughTheSessionAndNameThemselves) {
  ApplyOnly(kBothStyles);
  EXPECT_EQ(State("data.orbisk_note.it")["text"], "world");
  EXPECT_EQ(State("data.orbisk_framework_note.it")["text"], "world");

  // The version is asked of the Terraform that runs here, so the expected header holds for
  // whichever one is installed.
  const std::string version = json::parse(terraform.Run({"version", "-json"}).Stdout)["terraform_version"];
  for (const Request& request : sandbox.Requests()) {
    EXPECT_EQ(request.Header("user-agent"),
              "Terraform/" + version + " (+https://www.terraform.io) terraform-provider-orbisk/5.6.0");
  }
}

TEST_F(Settings, TheCacheIsOnUnlessSwitchedOff) {
  // The second read takes its name from the first, so Terraform runs them in order. Side by side,
  // both might miss the cache and the count would vary.
  constexpr std::string_view kOneAfterTheOther = R"(
    data "orbisk_cached_note" "first" { name = "hello" }
    data "orbisk_cached_note" "second" { name = data.orbisk_cached_note.first.name }
  )";
  // An empty block must behave like an enabled cache. The second case expects a request again, so
  // nothing may be left over from the run before it.
  const std::pair<std::string_view, size_t> cases[] = {
      {"", 1}, {"cache_enabled = true", 1}, {"cache_enabled = false", 2}};
  for (const auto& [settings, requests] : cases) {
    sandbox.ClearRequests();
    ApplyOnly(With(settings, kOneAfterTheOther));
    EXPECT_THAT(sandbox.Requests(), SizeIs(requests)) << settings;
    EXPECT_EQ(State("data.orbisk_cached_note.second")["text"], "world");
  }
}

// The host's OpenSSL configuration is written for another build of the library, which may have modules that this one
// cannot load: read, it would leave neither Terraform's connection nor the platform's possible.
TEST_F(Settings, TheHostsOpenSslConfigurationIsNotRead) {
  // With this file in force, loading the module would fail because its path does not exist, and
  // config_diagnostics makes OpenSSL report such an error instead of passing over it.
  terraform.Write("openssl.cnf", R"(
    config_diagnostics = 1
    openssl_conf = openssl_init
    [openssl_init]
    providers = provider_sect
    [provider_sect]
    elsewhere = elsewhere_sect
    [elsewhere_sect]
    module = /nonexistent/elsewhere.so
    activate = 1
  )");
  terraform.Env["OPENSSL_CONF"] = (terraform.Folder() / "openssl.cnf").string();
  ApplyOnly(kBothStyles);
  EXPECT_EQ(State("data.orbisk_note.it")["text"], "world");
  EXPECT_EQ(State("data.orbisk_framework_note.it")["text"], "world");
}

// Measures how far apart the requests arrive at the sandbox, which shows the rate the provider
// really keeps, whichever front end sends them.
class RequestLimit : public NotesTest {
 protected:
  using Clock = std::chrono::steady_clock;

  RequestLimit() {
    // This route has to win over the fixture's pattern for any name, or no arrival would be
    // recorded and the count in Span would fail.
    sandbox.Route("GET /notes/hello", [this](const Request&) {
      arrivals_.push_back(Clock::now());
      return Ok(notes["hello"]);
    });
  }

  // From the first to the last of 30 parallel reads, half of them through each front end.
  std::chrono::milliseconds Span(std::string_view settings) {
    // A test may measure more than once, and arrivals of an earlier run would spoil both the count
    // and the span.
    arrivals_.clear();
    terraform.Configure(With(settings, R"(
      data "orbisk_note" "it" {
        count = 15
        name  = "hello"
      }
      data "orbisk_framework_note" "it" {
        count = 15
        name  = "hello"
      }
    )"));
    // Terraform runs ten operations at once by default. Thirty let all the reads start together,
    // so that the provider's limiter alone spaces them.
    const Outcome outcome = terraform.Plan({"-parallelism=30"});
    EXPECT_TRUE(outcome.Succeeded()) << outcome;
    EXPECT_THAT(arrivals_, SizeIs(30));
    // Thirty arrivals have 29 gaps between them. The checked access throws if fewer came, since
    // the expectation above does not end the function.
    return std::chrono::duration_cast<std::chrono::milliseconds>(arrivals_.at(29) - arrivals_.at(0));
  }

 private:
  std::vector<Clock::time_point> arrivals_;
};

// Thirty requests at ten a second take 2.9 s; the margin is for a first request that is slow to connect. With a
// limiter for each front end they would take half that, and at the variable's rate ten times as long.
TEST_F(RequestLimit, HoldsForParallelCallsOfBothStylesTogether) {
  // The variable disagrees with the attribute on purpose: at one request a second the span would
  // be about 29 s, beyond the upper bound, so passing shows that the attribute wins.
  terraform.Env["ORBISK_REQUEST_LIMIT"] = "1";
  EXPECT_THAT(Span("request_limit = 10").count(), AllOf(Gt(2000), Lt(15000)));

  // Now the attribute is unset, and the variable alone has to slow the requests down.
  terraform.Env["ORBISK_REQUEST_LIMIT"] = "10";
  EXPECT_GT(Span("").count(), 2000);
}

TEST_F(RequestLimit, TheVariableIsReadOnlyWhenTheAttributeIsUnsetOrZero) {
  // The malformed value serves as a probe: an error that quotes it proves that the variable was
  // read.
  terraform.Env["ORBISK_REQUEST_LIMIT"] = "10/s";
  EXPECT_THAT(PlanFails(With("")), HasError(HasSubstr(R"("10/s")"), ""));
  EXPECT_THAT(PlanFails(With("request_limit = 0")), HasError(HasSubstr(R"("10/s")"), ""));
  // The variable is still malformed, so a plan that succeeds shows that a negative attribute
  // counts as set and the variable is left alone.
  Plan(With("request_limit = -1"));
}

class Tracing : public NotesTest {
 protected:
  Tracing() { terraform.Env["TF_LOG"] = "trace"; }
};

// Wherever the credentials come from.
TEST_F(Tracing, ShowsTheExchangeAndNoSecret) {
  const Credentials& credentials = sandbox.DefaultCredentials();
  const std::string keys =
      fmt::format("host = \"{}\"\nclient_token = \"{}\"\nclient_secret = \"{}\"\naccess_token = \"{}\"\n",
                  sandbox.Host(), credentials.ClientToken, credentials.ClientSecret, credentials.AccessToken);
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  // The order matters, because each round takes away the source before it: the file round removes
  // the host from the environment, and the block round empties the file.
  const std::pair<std::string, std::string> sources[] = {
      {"environment", ""}, {"file", ""}, {"block", "config {\n" + keys + "}"}};
  for (const auto& [source, settings] : sources) {
    if (source == "file") {
      terraform.Write(".halvrc", "[default]\n" + keys);
      terraform.Env.erase("ORBISK_HOST");
    }
    if (source == "block") terraform.Write(".halvrc", "");  // So that only the block can serve.
    sandbox.ClearRequests();
    // The data source refers to the new note's id, so it is read after the creation and both front
    // ends add to the log. The name differs by source, so that each round has a creation of its
    // own to show.
    const Outcome outcome = ApplyOnly(With(settings, fmt::format(R"(
      resource "orbisk_note" "it" {{
        name   = "diary-{}"
        text   = "plain-t3xt"
        secret = "hidden-t3xt"
      }}
      data "orbisk_framework_note" "it" {{ name = orbisk_note.it.id }}
    )",
                                                                 source)));

    // Without these, the search for secrets below would also pass on an empty log.
    const std::vector<std::string> shown = {"POST /notes", "GET /notes/diary-" + source, "plain-t3xt",
                                            "NOTES=resourceNoteCreate"};
    for (const std::string& line : shown) {
      EXPECT_TRUE(outcome.Log.contains(line)) << source << ": " << line;
    }
    std::vector<std::string> secrets = {credentials.ClientToken, credentials.ClientSecret, credentials.AccessToken,
                                        "hidden-t3xt", "c00kie-v4lue"};
    for (const Request& request : sandbox.Requests()) {
      const std::string authorization = request.Header("authorization");
      // The signature differs from request to request, so it is taken from what the sandbox
      // received. The 10 is the length of "signature=".
      secrets.push_back(authorization.substr(authorization.find("signature=") + 10));
    }
    for (const std::string& secret : secrets) {
      EXPECT_FALSE(outcome.Log.contains(secret) || outcome.Stdout.contains(secret)) << source << ": " << secret;
    }
  }
}

TEST_F(Tracing, IsOffForAWordThatIsNoBoolean) {
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "yes";
  const Outcome outcome = ApplyOnly(kBothStyles);
  // The provider's own log lines are still there, so the missing request below is due to the trace
  // setting and not to a silent log.
  EXPECT_TRUE(outcome.Log.contains("NOTES=dataSourceNoteRead"));
  EXPECT_FALSE(outcome.Log.contains("GET /notes/hello"));
}

// Also the requests of a callback that names itself nowhere.
TEST_F(Tracing, EveryRequestCarriesTheOperationID) {
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "1";
  const auto note = [](std::string_view text) {
    return fmt::format(R"(resource "orbisk_note" "it" {{
      name = "diary"
      text = "{}"
    }})",
                       text);
  };
  // The first apply creates the note, so that the second has to update it and sends the PUT looked
  // for below.
  ApplyOnly(note("first"));
  const Outcome outcome = ApplyOnly(note("second"));
  // One pattern is for the request and one for its answer. The class and the count fit a UUID in
  // text form: 32 hexadecimal digits and 4 dashes.
  for (const char* line : {R"(PUT /notes/diary HTTP/1\.1: .*OperationID=[0-9a-f-]{36})",
                           R"(HTTP/1\.1 200: .*OperationID=[0-9a-f-]{36})"}) {
    EXPECT_TRUE(Pattern(line).Find(outcome.Log)) << line << "\n" << outcome.Log;
  }
}

TEST_F(Tracing, EachFrontEndHasItsOwnOperationID) {
  terraform.Configure(kBothStyles);
  const Outcome outcome = terraform.Plan();
  const Pattern field("OperationID=[0-9a-f-]{36}");
  std::set<std::string_view> ids;
  // The set drops repeats, so its size is the number of different IDs, however many lines carry
  // each.
  for (const Pattern::Match& match : field.FindAll(outcome.Log)) ids.insert(match[0]);
  EXPECT_THAT(ids, SizeIs(2));
}

}  // namespace
}  // namespace orbisk::test
