// The sandbox is the judge of every product's tests, so it must be able to say no.
#include "tests/support/sandbox/sandbox.h"
#include "tests/support/sandbox/settings_store.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <future>

namespace orbisk::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Every client in these tests signs with this one time and nonce, which keeps the expected
// signature below constant. The tests that expect 201 therefore also rely on the sandbox accepting
// an old time and a repeated nonce.
constexpr char kTimestamp[] = "20240131T09:05:07+0000";
constexpr char kNonce[] = "0b0f7c3e-5d1a-4c2b-9e8f-123456789abc";

// Keeps its connection.
class Client {
 public:
  // host_ must stay declared before https_, whose initializer reads it. The credentials are this
  // client's own copy, so a test can spoil them without changing what the sandbox checks against.
  explicit Client(const Sandbox& sandbox)
      : credentials(sandbox.DefaultCredentials()), host_(sandbox.Host()), https_("https://" + host_) {
    https_.set_ca_cert_path(sandbox.CertificateFile());
    https_.set_keep_alive(true);
    // The target must go out exactly as it was signed. If the library encoded it again, a target
    // such as /things/a%2Fb could reach the sandbox as other text than the signature covers.
    https_.set_url_encode(false);
    https_.set_read_timeout(1min);
  }

  httplib::Result Send(const std::string& method, const std::string& target, const std::string& body = "") {
    const Request signed_part{.Method = method, .Target = target, .Headers = {{"host", host_}}, .Body = body};
    httplib::Request request;
    request.method = method;
    request.path = target;
    request.body = body;
    // The header is worked out anew for each request, so a change to credentials counts from the
    // next Send on. Host is not set here: httplib adds it, and it has to equal the host_ that was
    // signed.
    request.headers = {{"Content-Type", "application/json"},
                       {"Authorization", Authorization(signed_part, credentials, kTimestamp, kNonce)}};
    return https_.send(request);
  }

  // Zero when no whole answer came.
  int Status(const std::string& method, const std::string& target, const std::string& body = "") {
    const auto result = Send(method, target, body);
    return result ? result->status : 0;
  }

  void GiveUpAfter(std::chrono::milliseconds limit) { https_.set_read_timeout(limit); }

  Credentials credentials;

 private:
  std::string host_;
  httplib::Client https_;
};

// The routes keep their data in things, which the tests read directly to see whether a handler
// ran. The handlers capture this fixture, so things is declared before sandbox and outlives it,
// and client comes last because it is built from the running sandbox.
class SandboxTest : public testing::Test {
 protected:
  SandboxTest() {
    // This path also fits the pattern with {name} below, and the fixed word has to win: the test
    // of the routes expects the bare count here, not a search for a thing called count.
    sandbox.Route("GET /things/count", [this](const Request&) { return Ok(things.size()); });
    // The part after the question mark names the query parameter that the route accepts. Any
    // other, such as page=1, is answered with 400 and a complaint.
    sandbox.Route("GET /things/{name}?view", [this](const Request& request) {
      return Ok({{"size", Find(things, request.Param("name"), "thing")}, {"view", request.QueryOr("view")}});
    });
    sandbox.Route("POST /things", [this](const Request& request) {
      const json body = request.Json({"name"}, {"size"});
      // The right side of an assignment is evaluated first, so a size of the wrong type throws
      // before operator[] can add the name. That keeps things empty after {"name": "a", "size":
      // "1"}.
      things[body["name"]] = body.value("size", 0);
      return Created(body);
    });
  }

  int Create(const std::string& name) { return client.Status("POST", "/things", json{{"name", name}}.dump()); }

  std::map<std::string, int> things;
  Sandbox sandbox;
  Client client{sandbox};
};

// The signature was worked out with another implementation of the digests.
TEST(Signature, CoversHostTargetListedHeadersAndTheStartOfAPostBody) {
  // One expected value pins several rules at once: the listed names differ in case from the
  // request's headers, one listed header is absent, one value holds runs of blanks and a tab, and
  // the body is longer than the part that is signed.
  const Request request{.Method = "POST",
                        .Target = "/a%2Fb?x=1+2",
                        .Headers = {{"host", "api.test:8443"}, {"x-b", "One   Two\tThree"}, {"x-a", "A"}, {"x-c", "C"}},
                        .Body = "0123456789"};
  const Credentials credentials{"client", "secret", "access", {"X-B", "X-A", "x-c", "X-Absent"}, 4};
  EXPECT_THAT(Authorization(request, credentials, kTimestamp, kNonce),
              testing::EndsWith(";signature=U+H1wJvl7XAvZpwjt4PiExlUHtdPB72ZdoHc5lRd+ts="));
}

TEST_F(SandboxTest, RoutesByMethodAndPathOverOneConnection) {
  EXPECT_EQ(client.Status("POST", "/things", R"({"name": "a/b", "size": 3})"), 201);
  // The escaped slash does not split the path: a%2Fb matches {name} as one segment and is decoded
  // to the a/b stored above. In the query, x+%26 becomes "x &".
  EXPECT_EQ(client.Send("GET", "/things/a%2Fb?view=x+%26")->body, R"({"size":3,"view":"x &"})");
  EXPECT_EQ(client.Send("GET", "/things/count")->body, "1");
  EXPECT_EQ(client.Status("GET", "/things/other"), 404);

  // The pattern takes any last segment, so it counts a%2Fb, count and other. The last was answered
  // with 404 and is counted all the same, yet a thing that is not found is no complaint.
  EXPECT_THAT(sandbox.Requests("GET /things/{}"), SizeIs(3));
  EXPECT_THAT(sandbox.Writes(), SizeIs(1));
  EXPECT_THAT(sandbox.TakeComplaints(), IsEmpty());
  EXPECT_EQ(sandbox.Connections(), 1);
}

TEST_F(SandboxTest, ComplainsOfWhatItDoesNotKnow) {
  // Each row holds a method, a target, a body and a part of the one complaint that it must cause.
  const std::array<std::string, 4> kCases[] = {
      {"DELETE", "/things/a", "", "unknown route"},
      {"GET", "/things/", "", "unknown route"},
      {"GET", "/things/a?page=1", "", "unknown query parameter page"},
      {"POST", "/things", R"({"name": "a", "colour": 1})", "unknown key colour"},
      {"POST", "/things", R"({"size": 1})", "missing key name"},
      {"POST", "/things", R"({"name": "a", "size": "1"})", "must be number"},
      {"POST", "/things", "{", "parse error"},
  };
  for (const auto& [method, target, body, complaint] : kCases) {
    EXPECT_EQ(client.Status(method, target, body), 400);
    // Taking the complaints also clears them. Otherwise the second round would find two where
    // exactly one is expected.
    EXPECT_THAT(sandbox.TakeComplaints(), ElementsAre(HasSubstr(complaint)));
  }
  // Only the client's copy of the secret changes, so the sandbox works out another signature and
  // answers 401 instead of the 400 of the cases above.
  client.credentials.ClientSecret += "x";
  EXPECT_EQ(Create("a"), 401);
  EXPECT_THAT(sandbox.TakeComplaints(), ElementsAre(HasSubstr("signature does not match")));
  EXPECT_THAT(things, IsEmpty());
}

TEST_F(SandboxTest, FaultsTakeTheirTurns) {
  // Both faults match these requests. The first lets a pass and then answers b and c with 500; the
  // second gets its turn at d and, having no Times, is spent after one use, so e passes.
  sandbox.Inject("POST /things", Fault::Status(500).Skip(1).Times(2));
  sandbox.Inject("POST /**", Fault::Html(502).Skip(1).AfterHandler());
  // The elements of a braced list are evaluated from left to right, so the requests go out in the
  // order a to e. The extra parentheses keep the macro from splitting its argument at the commas.
  EXPECT_THAT((std::array{Create("a"), Create("b"), Create("c"), Create("d"), Create("e")}),
              ElementsAre(201, 500, 500, 502, 201));
  // d is stored although its client saw 502, because that fault acts after the handler. The two
  // answers of 500 came in place of the handler, so b and c are missing.
  EXPECT_EQ(things, (std::map<std::string, int>{{"a", 0}, {"d", 0}, {"e", 0}}));
}

TEST_F(SandboxTest, BreaksConnections) {
  // The stalled request ends only when the client loses patience, which would take the usual
  // minute.
  client.GiveUpAfter(1s);
  for (const Fault& fault : {Fault::Drop(), Fault::CutOff(), Fault::Stall().AfterHandler()})
    sandbox.Inject("* /**", fault);
  EXPECT_THAT((std::array{Create("dropped"), Create("cut off"), Create("stalled")}), ElementsAre(0, 0, 0));
  // A client that got no answer knows nothing of how far the sandbox has come. Waiting for all
  // three requests, and then looking at things under the sandbox's lock, keeps the check from
  // racing with a handler.
  sandbox.AwaitRequests("POST /things", 3);
  sandbox.Locked([&] { EXPECT_EQ(things, (std::map<std::string, int>{{"cut off", 0}, {"stalled", 0}})); });
}

TEST(Sandbox, HoldsManyStalledClientsAndLetsThemGoWhenItEnds) {
  constexpr size_t kClients = 50;
  // The optional lets the test end the sandbox at a chosen moment, while the clients are still
  // waiting.
  std::optional<Sandbox> sandbox(std::in_place);
  sandbox->Inject("GET /", Fault::Stall().Always());
  std::vector<std::future<int>> answers;
  for (size_t i = 0; i < kClients; ++i) {
    // The client is built in the capture, on this thread and while the sandbox exists. The task
    // itself uses nothing but that client, so it may outlast the sandbox.
    answers.push_back(std::async([client = std::make_shared<Client>(*sandbox)] { return client->Status("GET", "/"); }));
  }
  // All the requests must have arrived before the sandbox goes, or a late one would merely fail to
  // connect and show nothing about the release of stalled clients.
  sandbox->AwaitRequests("GET /", kClients);
  sandbox.reset();
  // Ten seconds is well below the client's read timeout of one minute, so an answer that is ready
  // by then was not brought about by that timeout.
  for (auto& answer : answers) EXPECT_EQ(answer.wait_for(10s), std::future_status::ready);
}

constexpr char kPrefetch[] = "/appsec/v1/configs/{config}/versions/{version}/advanced-settings/prefetch";
constexpr char kLogging[] =
    "/appsec/v1/configs/{config}/versions/{version}/security-policies/{policy}/advanced-settings/logging";

class SettingsStoreTest : public testing::Test {
 protected:
  // Configuration 1 alone exists, and its version 1 is active.
  json& Place(const Request& request, bool write) {
    // The configuration is checked before the version, so configuration 2 gives 404 whatever the
    // version. Refuse has to leave the function, since nothing below is guarded against a refused
    // request.
    if (request.IntParam("config") != 1) Refuse(404, "no such configuration");
    if (write && request.IntParam("version") == 1) Refuse(403, "version 1 is active");
    // A version that is not there yet is added as null, even by a read, and the store then gives
    // the default. The reference stays valid when other versions are added, because a std::map
    // does not move its elements.
    json& version = versions[request.IntParam("version")];
    return request.Parameters.contains("policy") ? version["policies"][request.Param("policy")] : version;
  }

  json Get(const std::string& path) { return json::parse(client.Send("GET", path)->body); }
  json Put(const std::string& path, const json& body) {
    return json::parse(client.Send("PUT", path, body.dump())->body);
  }

  std::map<int64_t, json> versions;
  Sandbox sandbox;
  // Default and Check may be left out, as for logging: its document then starts as an empty
  // object. The last argument tells the store where in versions a request's document lives and
  // whether it may be written.
  SettingsStore settings{sandbox,
                         {{.Path = kPrefetch,
                           .Default = {{"enableAppLayer", false}},
                           .Check = [](const json& body) { CheckKeys(body, {"enableAppLayer"}, {"extensions"}); }},
                          {.Path = kLogging}},
                         [this](const Request& request, bool write) -> json& { return Place(request, write); }};
  Client client{sandbox};
};

TEST_F(SettingsStoreTest, GivesTheDefaultUntilAPutReplacesTheWholeDocument) {
  const std::string prefetch = "/appsec/v1/configs/1/versions/2/advanced-settings/prefetch";
  EXPECT_EQ(Get(prefetch), (json{{"enableAppLayer", false}}));
  const json both = {{"enableAppLayer", true}, {"extensions", {"js"}}};
  EXPECT_EQ(Put(prefetch, both), both);
  // The second body lacks extensions, and the key must be gone afterwards: a PUT replaces the
  // document and does not merge into it.
  EXPECT_EQ(Put(prefetch, {{"enableAppLayer", true}}), (json{{"enableAppLayer", true}}));
  EXPECT_EQ(Get(prefetch), (json{{"enableAppLayer", true}}));
  EXPECT_EQ(settings.At(prefetch), (json{{"enableAppLayer", true}}));
  EXPECT_EQ(settings.At("/appsec/v1/configs/1/versions/3/advanced-settings/prefetch"),
            (json{{"enableAppLayer", false}}));

  // Each policy has a document of its own, which a test may change.
  const std::string logging = "/appsec/v1/configs/1/versions/2/security-policies/pol_1/advanced-settings/logging";
  EXPECT_EQ(Put(logging, {{"allowSampling", true}}), (json{{"allowSampling", true}}));
  EXPECT_EQ(Get("/appsec/v1/configs/1/versions/2/security-policies/pol_2/advanced-settings/logging"), json::object());
  // At gives a reference to the stored document, so the change shows in the next GET without a
  // PUT.
  settings.At(logging)["allowSampling"] = false;
  EXPECT_EQ(Get(logging), (json{{"allowSampling", false}}));
  EXPECT_EQ(Get(prefetch), (json{{"enableAppLayer", true}}));
  EXPECT_THAT(sandbox.TakeComplaints(), IsEmpty());
}

TEST_F(SettingsStoreTest, RefusesBeforeItStores) {
  const std::string prefetch = "/appsec/v1/configs/1/versions/2/advanced-settings/prefetch";
  const struct {
    std::string method, path, body;
    int status;
    std::vector<std::string> complaints;
  } kCases[] = {
      {"PUT", prefetch, R"({"enableAppLayer": true, "colour": 1})", 400, {"unknown key colour"}},
      {"PUT", prefetch, "{", 400, {"parse error"}},
      {"PUT", "/appsec/v1/configs/1/versions/1/advanced-settings/prefetch", R"({"enableAppLayer": true})", 403, {}},
      {"GET", "/appsec/v1/configs/2/versions/1/advanced-settings/prefetch", "", 404, {}},
  };
  for (const auto& [method, path, body, status, complaints] : kCases) {
    EXPECT_EQ(client.Status(method, path, body), status) << method << " " << path;
    const auto taken = sandbox.TakeComplaints();
    // The loop below indexes complaints by the size of taken, so a difference in size has to end
    // the test here.
    ASSERT_EQ(taken.size(), complaints.size()) << method << " " << path;
    for (size_t i = 0; i < taken.size(); ++i) EXPECT_THAT(taken[i], HasSubstr(complaints[i]));
  }
  EXPECT_EQ(settings.At(prefetch), (json{{"enableAppLayer", false}}));
  EXPECT_EQ(settings.At("/appsec/v1/configs/1/versions/1/advanced-settings/prefetch"),
            (json{{"enableAppLayer", false}}));
  EXPECT_THROW(settings.At("/appsec/v1/configs/1/versions/1/advanced-settings/unknown"), std::invalid_argument);
}

TEST_F(SettingsStoreTest, TheDocumentsLieWhereTheProductKeepsThem) {
  const std::string v2 = "/appsec/v1/configs/1/versions/2", v3 = "/appsec/v1/configs/1/versions/3";
  Put(v2 + "/advanced-settings/prefetch", {{"enableAppLayer", true}});
  Put(v2 + "/security-policies/pol_1/advanced-settings/logging", {{"allowSampling", true}});

  // Copying the JSON value copies the policies inside it too. The clone can answer for both
  // documents only if the store keeps them in versions, and the PUT to version 3 below must leave
  // version 2 alone.
  versions[3] = versions[2];  // A clone.
  EXPECT_EQ(Get(v3 + "/advanced-settings/prefetch"), (json{{"enableAppLayer", true}}));
  EXPECT_EQ(Get(v3 + "/security-policies/pol_1/advanced-settings/logging"), (json{{"allowSampling", true}}));
  Put(v3 + "/advanced-settings/prefetch", {{"enableAppLayer", false}});
  EXPECT_EQ(Get(v2 + "/advanced-settings/prefetch"), (json{{"enableAppLayer", true}}));

  versions.erase(2);
  EXPECT_EQ(Get(v2 + "/advanced-settings/prefetch"), (json{{"enableAppLayer", false}}));
}

}  // namespace
}  // namespace orbisk::test
