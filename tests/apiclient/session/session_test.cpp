#include "apiclient/session/session.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "base/digest.h"
#include "base/text.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"
#include "tests/support/client/proxy.h"
#include "tests/support/outcome.h"
#include "tests/support/sandbox/scriptlets/bundles.h"

namespace orbisk::session {
namespace {

using halvoris::Config;
using test::Fault;
using test::Outcome;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Sessions : public test::ClientTest {
 protected:
  Sessions() {
    sandbox.Route("* /echo?a", [](const test::Request& request) {
      return test::Response{.Body = request.Method + " " + request.Body}.With("Set-Cookie", "id=crumb");
    });
  }

  static Fault Redirect(int status, std::string location) {
    return Fault::Answer(test::Response{.Status = status}.With("Location", std::move(location)));
  }

  // The answer's body, or the text of the failure.
  std::string Echo(const Session& through, Request request = {}) {
    request.path = "/echo";
    const Result<Response> response = through.Exec(ctx, request);
    return !response.ok() ? Outcome(response) : response->body.ok() ? *response->body : Outcome(response->body);
  }

  std::string EchoVia(std::string host) {
    Options options = SessionOptions();
    options.credentials.Host = std::move(host);
    return Echo(Session(options));
  }
};

TEST_F(Sessions, SendExactlyWhatTheySigned) {
  sandbox.Accept({"ct", "cs", "at", {"Content-Type", "X-Name"}, 7});
  const Session other({{sandbox.Host(), "ct", "cs", "at", "1-A:B", {"Content-Type", "X-Name"}, 7}, "agent"});
  const std::string large = std::string(2 << 20, 'x') + '\0' + "\xFF";
  for (const std::string method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
    for (const std::string& body : {std::string(), method == "GET" ? "" : large}) {
      Request request{.method = method, .query = "a=x+y%2F", .body = body};
      request.headers.Set("X-Name", "Two  Words");
      EXPECT_TRUE(Echo(other, request) == method + " " + body) << method << " of " << body.size();
    }
  }
  const test::Request get = sandbox.Requests().front();
  EXPECT_EQ(get.Target, "/echo?a=x+y%2F&accountSwitchKey=1-A%3AB");
  EXPECT_EQ(get.Header("User-Agent"), "agent");
  EXPECT_EQ(get.Header("Content-Type"), "application/json");
  EXPECT_EQ(get.Header("Accept"), "");
  EXPECT_EQ(get.Header("Accept-Encoding"), "gzip");
  EXPECT_EQ(sandbox.Connections(), 1);
}

TEST_F(Sessions, ShareConnectionsBetweenThreadsUntilTheyAreClosed) {
  std::vector<std::jthread> callers;
  for (int caller = 0; caller < 10; ++caller) {
    callers.emplace_back([&, body = std::to_string(caller)] {
      for (int i = 0; i < 20; ++i) EXPECT_EQ(Echo(session, {.method = "PUT", .body = body}), "PUT " + body);
    });
  }
  callers.clear();
  const int connections = sandbox.Connections();
  EXPECT_LE(connections, 10);

  session.CloseIdleConnections();
  EXPECT_EQ(Echo(session), "GET ");
  EXPECT_EQ(sandbox.Connections(), connections + 1);
}

TEST_F(Sessions, KeepToTheRequestLimitOnRedirectsToo) {
  Options options = SessionOptions();
  options.request_limit = 20;
  sandbox.Inject("GET /echo", Redirect(302, "/echo").Times(4));
  const Time start = Context().Now();
  EXPECT_EQ(Echo(Session(options)), "GET ");
  EXPECT_GE(Context().Now() - start, 200ms);
}

TEST_F(Sessions, SignEachRedirectAnew) {
  Options options = SessionOptions();
  options.credentials.Host = ReplaceAll(sandbox.Host(), "127.0.0.1", "localhost");
  const Session named(options);
  const std::string again = "https://" + ReplaceAll(sandbox.Host(), "127.0.0.1", "LocalHost") + "/echo?a=1#part";
  const std::tuple<const char*, int, const char*> cases[] = {{"POST", 307, "POST body"},
                                                             {"POST", 308, "POST body"},
                                                             {"POST", 302, "GET "},
                                                             {"PUT", 301, "PUT body"},
                                                             {"PUT", 303, "GET "}};
  for (const auto& [method, status, echo] : cases) {
    sandbox.Inject("* /echo", Redirect(status, again));
    EXPECT_EQ(Echo(named, {.method = method, .body = "body"}), echo) << status;
    EXPECT_THAT(sandbox.Requests().back().Header("Host"), HasSubstr("LocalHost"));
    EXPECT_EQ(sandbox.Requests().back().Target, "/echo?a=1");
  }
}

TEST_F(Sessions, FollowNoRedirectToAnotherHostOrPort) {
  const test::Sandbox stranger;
  const std::string port = sandbox.Host().substr(sandbox.Host().find(':'));
  for (const std::string& elsewhere :
       {"https://" + stranger.Host() + "/echo", "https://localhost" + port + "/echo",
        std::string("https://127.0.0.1/echo"), "https://" + sandbox.Host() + "@" + stranger.Host() + "/echo"}) {
    sandbox.Inject("* /echo", Redirect(302, elsewhere));
    EXPECT_EQ(Echo(session, {.method = "POST", .body = "body"}),
              fmt::format(R"(Post "https://{}/echo": refusing a redirect to "{}": only the credentials' host "{}" )"
                          "is followed",
                          sandbox.Host(), elsewhere, sandbox.Host()));
  }
  EXPECT_EQ(stranger.Connections(), 0);
}

TEST_F(Sessions, StopReadingAnAnswerAsSoonAsItPassesTheLimit) {
  Options options = SessionOptions();
  options.limits.answer_bytes = 1 << 20;
  const Session limited(options);
  const std::string failure =
      R"(Get "https://)" + sandbox.Host() + R"(/echo": the answer is larger than 1 MB, the most that is read)";
  for (const bool gzip : {false, true}) {
    sandbox.Inject("GET /echo", Fault::Flood(int64_t{1} << 40, gzip));  // More than the sandbox could hold.
    EXPECT_EQ(Echo(limited), failure) << gzip;
  }

  // The limit is of the decoded bytes: as they come, compressed by the sandbox, or a kilobyte that holds them.
  const std::string most(1 << 20, 'x'), more = most + 'x';
  for (const auto& [body, type, encoding] :
       {std::tuple<std::string, std::string, std::string>{more, "application/octet-stream", ""},
        {more, "application/json", ""},
        {test::Gzip(more), "application/octet-stream", "gzip"}}) {
    sandbox.Inject("GET /echo", Fault::Answer(test::Response{.Status = 500, .Body = body, .ContentType = type}.With(
                                    "Content-Encoding", encoding)));
    EXPECT_EQ(Echo(limited), failure) << type << " " << encoding << " " << body.size();
    sandbox.Inject(
        "GET /echo",
        Fault::Answer(test::Response{.Body = encoding.empty() ? most : test::Gzip(most), .ContentType = type}.With(
            "Content-Encoding", encoding)));
    EXPECT_TRUE(Echo(limited) == most) << type << " " << encoding;
  }
}

TEST_F(Sessions, ReceiveALargeAnswerWhole) {
  std::string body;
  for (int n = 0; body.size() < (3 << 20) + 12345; ++n) body += std::to_string(n) + ",";
  for (const std::string type : {"application/json", "application/octet-stream"}) {  // Compressed, or not.
    sandbox.Inject("GET /echo", Fault::Answer({.Body = body, .ContentType = type}));
    EXPECT_TRUE(Echo(session) == body) << type;
  }
}

TEST_F(Sessions, DecodeGzipAndSayWhatIsWrongWithIt) {
  std::string large;
  for (int n = 0; large.size() < (3 << 20); ++n) large += std::to_string(int64_t{n} * 7919) + ",";
  const std::string gzip = test::Gzip(large);
  std::string corrupt = gzip, check = gzip, length = gzip;
  corrupt[corrupt.size() / 2] ^= 0x55;
  check[check.size() - 8] ^= 1;
  length[length.size() - 4] ^= 1;
  const std::string invalid = "the answer's gzip data is invalid: ";
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"gzip", gzip + test::Gzip("!"), large + "!"},  // The last member announces one byte.
      {"X-Gzip", gzip, large},
      {"gzip", "", ""},
      {"identity", "as it is", "as it is"},
      {"gzip", gzip.substr(0, gzip.size() / 2), "the answer's gzip data is cut short"},
      {"gzip", gzip.substr(0, gzip.size() - 1), "the answer's gzip data is cut short"},
      {"gzip", corrupt, invalid},
      {"gzip", check, invalid + "incorrect data check"},
      {"gzip", length, invalid + "incorrect length check"},
      {"gzip", gzip + "more", invalid + "incorrect header check"},
      {"br", "abc", R"(the answer is in the content encoding "br": only gzip is read)"},
      {"gzip, gzip", test::Gzip(gzip), R"(the answer is in the content encoding "gzip, gzip": only gzip is read)"}};
  for (const auto& [encoding, body, expected] : cases) {
    sandbox.Inject("GET /echo",
                   Fault::Answer(test::Response{.Body = body, .ContentType = "application/octet-stream"}.With(
                       "Content-Encoding", encoding)));
    const std::string got = Echo(session);
    EXPECT_TRUE(got.starts_with(expected) && (expected != invalid || got.size() > invalid.size()))
        << encoding << " of " << body.size() << ": " << got.substr(0, 200);
  }
  for (const size_t size : {1, 15, 16, 63, 64, 65, 127, 128, 1000, 4099}) {  // Of the check value's steps.
    const std::string bytes = large.substr(size, size);
    sandbox.Inject(
        "GET /echo",
        Fault::Answer(test::Response{.Body = test::Gzip(bytes, 0), .ContentType = "application/octet-stream"}.With(
            "Content-Encoding", "gzip")));
    EXPECT_EQ(Echo(session), bytes) << size;
  }
  for (const int status : {204, 304}) {
    sandbox.Inject("GET /echo", Fault::Answer(test::Response{.Status = status}.With("Content-Encoding", "gzip")));
    EXPECT_EQ(Echo(session), "") << status;
  }
}

TEST_F(Sessions, EndARequestThatHearsNothingForTooLong) {
  Options options = SessionOptions();
  options.limits.idle = 300ms;
  sandbox.Inject("GET /echo", Fault::Stall());
  const Time start = ctx.Now();
  EXPECT_EQ(Echo(Session(options)),
            R"(Get "https://)" + sandbox.Host() + R"(/echo": nothing came from ")" + sandbox.Host() + R"(" for 300ms)");
  EXPECT_LT(ctx.Now() - start, 1s);
}

TEST_F(Sessions, SayThatAHeaderLineIsTooLong) {
  sandbox.Inject("GET /echo", Fault::Answer(test::Response{}.With("X-Large", std::string(200 << 10, 'x'))));
  EXPECT_THAT(Echo(session), EndsWith(": the answer has a header line longer than 100 KB, the most that is read"));
}

// The platform may have made the change, and only its answer tells what it made.
TEST_F(Sessions, LetAChangeThatWasSentFinishAfterAStop) {
  for (const std::string method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
    sandbox.ClearRequests();
    sandbox.Inject("* /echo", Fault::Delay(300ms));
    Result<Response> response = Error("not yet sent");
    std::jthread caller([&](std::stop_token stop) {
      response = session.Exec(ctx.WithCancel(stop), {.method = method, .path = "/echo", .body = "body"});
    });
    sandbox.AwaitRequests(method + " /echo");
    caller = {};
    if (method == "GET") {
      EXPECT_TRUE(response.Is(ErrCanceled));
    } else {
      ASSERT_TRUE(response.ok()) << method << ": " << response.error().Text();
      EXPECT_EQ(response->body.ValueOr(""), method + " body");
    }
  }

  // But not for ever: a change whose answer does not come ends its allowance after the stop.
  Options options = SessionOptions();
  options.limits.let_finish = 300ms;
  const Session bounded(options);
  sandbox.ClearRequests();
  sandbox.Inject("POST /echo", Fault::Stall());
  Result<Response> held = Error("not yet sent");
  std::jthread caller([&](std::stop_token stop) {
    held = bounded.Exec(ctx.WithCancel(stop), {.method = "POST", .path = "/echo", .body = "body"});
  });
  sandbox.AwaitRequests("POST /echo");
  const Time start = ctx.Now();
  caller = {};
  EXPECT_TRUE(held.Is(ErrCanceled)) << Outcome(held);
  EXPECT_GE(ctx.Now() - start, 300ms);
  EXPECT_LT(ctx.Now() - start, 5s);
}

TEST_F(Sessions, FollowTenRedirectsAndNoneToPlainHttp) {
  sandbox.Inject("GET /echo", Redirect(302, "echo").Times(10));
  EXPECT_EQ(Echo(session), "GET ");
  sandbox.Inject("GET /echo", Redirect(302, "echo").Times(11));
  EXPECT_THAT(Echo(session), EndsWith("stopped after 10 redirects"));
  sandbox.Inject("GET /echo", Redirect(302, "http://example.test/"));
  EXPECT_THAT(Echo(session), EndsWith(R"(refusing a redirect to "http://example.test/", which is not HTTPS)"));
}

TEST_F(Sessions, RepeatAReadButNeverAChangeWhenAKeptConnectionDrops) {
  ASSERT_EQ(Echo(session), "GET ");
  sandbox.Inject("* /echo", Fault::Drop());
  EXPECT_EQ(Echo(session), "GET ");

  sandbox.Inject("* /echo", Fault::Drop());
  EXPECT_EQ(Echo(session, {.method = "POST", .body = "once"}),
            R"(Post "https://)" + sandbox.Host() + R"(/echo": the connection closed without an answer)");
  EXPECT_EQ(sandbox.Writes().size(), 1);
  EXPECT_EQ(Echo(session, {.method = "POST"}), "POST ");
}

TEST_F(Sessions, SendNoChangeOverAConnectionThatTheServerHasClosed) {
  ASSERT_EQ(Echo(session), "GET ");
  sandbox.CloseConnections();
  EXPECT_EQ(Echo(session, {.method = "POST"}), "POST ");
}

TEST_F(Sessions, EndAStalledRequestWithItsContext) {
  sandbox.Inject("GET /echo", Fault::Stall().Times(2));
  std::jthread caller([&](std::stop_token stop) {
    EXPECT_TRUE(session.Exec(ctx.WithCancel(stop), {.path = "/echo"}).Is(ErrCanceled));
  });
  sandbox.AwaitRequests("GET /echo");
  const Time start = ctx.Now();
  caller = {};
  EXPECT_TRUE(session.Exec(ctx.WithTimeout(50ms), {.path = "/echo"}).Is(ErrDeadlineExceeded));
  EXPECT_LT(ctx.Now() - start, 900ms);
}

TEST_F(Sessions, RefuseWhatWouldChangeTheRequest) {
  EXPECT_THAT(EchoVia(""), EndsWith("the credentials' host is empty"));
  for (const char* before : {"https://", "user@", "a\r\n"}) {
    EXPECT_THAT(EchoVia(before + sandbox.Host()), HasSubstr("invalid host"));
  }
  Request request;
  request.headers.Set("X-Name", "hunter2\r\nX-Other: 1");
  EXPECT_THAT(Echo(session, request), EndsWith(R"(invalid value for header "X-Name": it has a control character)"));

  // As a line of a file written elsewhere may end. The value is a secret, and is not shown.
  for (std::string Config::* token : {&Config::ClientToken, &Config::AccessToken}) {
    Options options = SessionOptions();
    options.credentials.*token += "\r";
    const std::string name = token == &Config::ClientToken ? "client token" : "access token";
    EXPECT_THAT(Echo(Session(options)),
                EndsWith("the credentials' " + name + " has a control character, such as the end of a line"));
  }
  EXPECT_EQ(sandbox.Connections(), 0);
}

TEST_F(Sessions, TrustOnlyTheNamedAuthorities) {
  const test::Sandbox stranger;
  EXPECT_THAT(EchoVia(stranger.Host()), HasSubstr("certificate problem"));
  EXPECT_THAT(EchoVia(ReplaceAll(sandbox.Host(), "127.0.0.1", "other.localhost")), HasSubstr("subject name"));

  env.Set("SSL_CERT_FILE", std::nullopt);
  env.Set("SSL_CERT_DIR", std::nullopt);
  EXPECT_THAT(EchoVia(sandbox.Host()), HasSubstr("certificate problem"));

  for (const char* name : {"dae110b8.0", "ours.pem"}) {  // The first is the hash of its subject.
    const test::TemporaryFolder folder;
    test::WriteText(folder / name, test::ReadText(sandbox.CertificateFile()));
    env.Set("SSL_CERT_DIR", "/nowhere:" + std::string(folder.Path()));
    EXPECT_EQ(EchoVia(sandbox.Host()), "GET ") << name;
  }
}

// Answers the first connection with a plain HTTP error, as a server without TLS does.
class PlainServer {
 public:
  PlainServer() {
    listen(listener_, 1);
    thread_ = std::thread([this] {
      const int client = accept(listener_, nullptr, nullptr);
      char hello[512];
      if (client < 0 || read(client, hello, sizeof hello) <= 0) return;
      const std::string_view answer = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
      send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(client);
    });
  }
  ~PlainServer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }

  std::string Host() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

 private:
  static int Bound() {
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return socket;
  }

  const int listener_ = Bound();
  std::thread thread_;
};

TEST_F(Sessions, SayWhenTheHostAnswersWithoutTls) {
  const PlainServer server;
  EXPECT_THAT(EchoVia(server.Host()), EndsWith("(the host answers without TLS: is its port not that of HTTPS?)"));
}

// Or a mistyped setting would look like a fault of the server's certificate.
TEST_F(Sessions, NameTheTrustSettingsThatGaveNoCertificate) {
  env.Set("SSL_CERT_FILE", "/nowhere/bundle.pem");
  env.Set("SSL_CERT_DIR", "/etc/passwd:/nowhere");
  EXPECT_THAT(EchoVia(sandbox.Host()),
              EndsWith(R"((SSL_CERT_DIR names "/etc/passwd" and SSL_CERT_DIR names "/nowhere" and SSL_CERT_FILE )"
                       R"(names "/nowhere/bundle.pem", in which no certificate could be read))"));

  env.Set("SSL_CERT_FILE", "/etc/passwd");
  env.Set("SSL_CERT_DIR", std::nullopt);
  EXPECT_THAT(EchoVia(sandbox.Host()),
              EndsWith(R"(SSL_CERT_FILE names "/etc/passwd", in which no certificate could be read))"));

  env.Set("SSL_CERT_DIR", "/nowhere");  // Nothing to blame when the server's certificate is trusted.
  env.Set("SSL_CERT_FILE", sandbox.CertificateFile());
  EXPECT_EQ(EchoVia(sandbox.Host()), "GET ");
}

TEST_F(Sessions, KeepOneTunnelThroughTheProxyThatTheEnvironmentNames) {
  const test::Proxy proxy(200, sandbox.Host());
  env.Set("no_proxy", "example.test");
  env.Set("https_proxy", "http://me:p%40ss@" + proxy.Host());
  EXPECT_EQ(Echo(session), "GET ");
  EXPECT_EQ(Echo(session, {.method = "POST", .body = "again"}), "POST again");
  EXPECT_EQ(sandbox.Connections(), 1);

  // Neither learns the credentials that are meant for the other.
  EXPECT_THAT(proxy.Received(), AllOf(StartsWith("CONNECT " + sandbox.Host() + " "),
                                      HasSubstr("Basic " + Base64("me:p@ss")), Not(HasSubstr("HV1"))));
  EXPECT_EQ(sandbox.Requests().front().Header("Proxy-Authorization"), "");
}

TEST_F(Sessions, BlameTheProxyWithoutShowingItsPassword) {
  const test::Proxy proxy(407, sandbox.Host());
  env.Set("no_proxy", "example.test");
  const std::pair<std::string, std::string> cases[] = {
      {"http://me:hunter2@" + proxy.Host(), "the proxy refused the connection with status 407"},
      {"http://me:hunter2@127.0.0.1:1", "127.0.0.1 port 1 "},
      {"http://me:hunter2#@" + proxy.Host(), "invalid proxy address"},
      {"htp://me:hunter2@" + proxy.Host(), "invalid proxy address"}};
  for (const auto& [address, cause] : cases) {
    env.Set("https_proxy", address);
    EXPECT_THAT(Echo(session), AllOf(HasSubstr(cause), Not(HasSubstr("hunter2"))));
  }
}

TEST_F(Sessions, TraceWithoutSecretsAndOnlyWhenAsked) {
  Options options = SessionOptions();
  options.secret_members = {{"secret"}};
  const Request request{.method = "POST", .body = R"({"name":"key","secret":"hunter2"})"};
  EXPECT_EQ(test::CapturedLog("trace", [&] { Echo(Session(options), request); }), "");

  options.trace = true;
  sandbox.Inject("POST /echo", Fault::CutOff().Skip(1));
  const std::string log = test::CapturedLog("trace", [&] {
    for (int i = 0; i < 2; ++i) Echo(Session(options), request);
  });
  EXPECT_THAT(log, AllOf(HasSubstr("[DEBUG] T POST /echo HTTP/1.1\n"), HasSubstr("Authorization: [masked]"),
                         HasSubstr(R"({"name":"key","secret":"[masked]"})"), HasSubstr("[DEBUG] T HTTP/1.1 200\n"),
                         HasSubstr("[ERROR] T Failed to dump response: error=")));
  for (const std::string& secret :
       {options.credentials.ClientToken, options.credentials.AccessToken, {"hunter2"}, {"crumb"}}) {
    EXPECT_THAT(log, Not(HasSubstr(secret)));
  }
}

}  // namespace
}  // namespace orbisk::session
