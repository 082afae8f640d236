// The sandbox is the judge of every product's tests, so it must be able to say no.
#include "tests/support/sandbox/sandbox.h"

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

constexpr char kTimestamp[] = "20240131T09:05:07+0000";
constexpr char kNonce[] = "0b0f7c3e-5d1a-4c2b-9e8f-123456789abc";

// Keeps its connection.
class Client {
 public:
  explicit Client(const Sandbox& sandbox)
      : credentials(sandbox.DefaultCredentials()), host_(sandbox.Host()), https_("https://" + host_) {
    https_.set_ca_cert_path(sandbox.CertificateFile());
    https_.set_keep_alive(true);
    https_.set_url_encode(false);
    https_.set_read_timeout(1min);
  }

  httplib::Result Send(const std::string& method, const std::string& target, const std::string& body = "") {
    const Request signed_part{.Method = method, .Target = target, .Headers = {{"host", host_}}, .Body = body};
    httplib::Request request;
    request.method = method;
    request.path = target;
    request.body = body;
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

class SandboxTest : public testing::Test {
 protected:
  SandboxTest() {
    sandbox.Route("GET /things/count", [this](const Request&) { return Ok(things.size()); });
    sandbox.Route("GET /things/{name}?view", [this](const Request& request) {
      return Ok({{"size", Find(things, request.Param("name"), "thing")}, {"view", request.QueryOr("view")}});
    });
    sandbox.Route("POST /things", [this](const Request& request) {
      const json body = request.Json({"name"}, {"size"});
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
  EXPECT_EQ(client.Send("GET", "/things/a%2Fb?view=x+%26")->body, R"({"size":3,"view":"x &"})");
  EXPECT_EQ(client.Send("GET", "/things/count")->body, "1");
  EXPECT_EQ(client.Status("GET", "/things/other"), 404);

  EXPECT_THAT(sandbox.Requests("GET /things/{}"), SizeIs(3));
  EXPECT_THAT(sandbox.Writes(), SizeIs(1));
  EXPECT_THAT(sandbox.TakeComplaints(), IsEmpty());
  EXPECT_EQ(sandbox.Connections(), 1);
}

TEST_F(SandboxTest, ComplainsOfWhatItDoesNotKnow) {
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
    EXPECT_THAT(sandbox.TakeComplaints(), ElementsAre(HasSubstr(complaint)));
  }
  client.credentials.ClientSecret += "x";
  EXPECT_EQ(Create("a"), 401);
  EXPECT_THAT(sandbox.TakeComplaints(), ElementsAre(HasSubstr("signature does not match")));
  EXPECT_THAT(things, IsEmpty());
}

TEST_F(SandboxTest, FaultsTakeTheirTurns) {
  sandbox.Inject("POST /things", Fault::Status(500).Skip(1).Times(2));
  sandbox.Inject("POST /**", Fault::Html(502).Skip(1).AfterHandler());
  EXPECT_THAT((std::array{Create("a"), Create("b"), Create("c"), Create("d"), Create("e")}),
              ElementsAre(201, 500, 500, 502, 201));
  EXPECT_EQ(things, (std::map<std::string, int>{{"a", 0}, {"d", 0}, {"e", 0}}));
}

TEST_F(SandboxTest, BreaksConnections) {
  client.GiveUpAfter(1s);
  for (const Fault& fault : {Fault::Drop(), Fault::CutOff(), Fault::Stall().AfterHandler()})
    sandbox.Inject("* /**", fault);
  EXPECT_THAT((std::array{Create("dropped"), Create("cut off"), Create("stalled")}), ElementsAre(0, 0, 0));
  sandbox.AwaitRequests("POST /things", 3);
  sandbox.Locked([&] { EXPECT_EQ(things, (std::map<std::string, int>{{"cut off", 0}, {"stalled", 0}})); });
}

TEST(Sandbox, HoldsManyStalledClientsAndLetsThemGoWhenItEnds) {
  constexpr size_t kClients = 50;
  std::optional<Sandbox> sandbox(std::in_place);
  sandbox->Inject("GET /", Fault::Stall().Always());
  std::vector<std::future<int>> answers;
  for (size_t i = 0; i < kClients; ++i) {
    answers.push_back(std::async([client = std::make_shared<Client>(*sandbox)] { return client->Status("GET", "/"); }));
  }
  sandbox->AwaitRequests("GET /", kClients);
  sandbox.reset();
  for (auto& answer : answers) EXPECT_EQ(answer.wait_for(10s), std::future_status::ready);
}

}  // namespace
}  // namespace orbisk::test
