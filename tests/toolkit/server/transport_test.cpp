#include "toolkit/server/transport.h"

#include <gmock/gmock.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/security/credentials.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>

#include "tests/support/files.h"

namespace orbisk::test {
namespace {

using namespace std::chrono_literals;

// Calls that wait answer "held" when they are let go, and "stuck" if they wait a minute.
class Gate {
 public:
  tf::Answer Wait() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    const bool released = changed_.wait_for(lock, 1min, [&] { return open_; });
    return {std::string(released ? "held" : "stuck")};
  }

  // Whether so many calls are waiting within a minute.
  bool AwaitWaiting(int calls) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 1min, [&] { return waiting_ >= calls; });
  }

  void Open() { Set(true); }
  void Close() { Set(false); }

 private:
  void Set(bool open) {
    const std::scoped_lock lock(mutex_);
    open_ = open;
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool open_ = false;
};

// This process's threads, the callers' and gRPC's among them.
int Threads() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

class TransportTest : public testing::Test {
 protected:
  TransportTest() {
    tf::Methods methods{
        {"/test/Echo", [](tf::Request request) { return tf::Answer{request.Joined()}; }},
        {"/test/Wait", [this](tf::Request) { return gate_.Wait(); }},
    };
    transport_ = *tf::Transport::Listen("unix:" + socket_.string(), std::nullopt, std::move(methods));
    channel_ = grpc::CreateChannel("unix:" + socket_.string(), grpc::InsecureChannelCredentials());
  }

  ~TransportTest() override { gate_.Open(); }

  // The answer's bytes, or the failure's code.
  std::string Call(const std::string& method, const std::string& request = "") {
    grpc::GenericStub stub(channel_);
    grpc::ClientContext context;
    context.set_deadline(std::chrono::system_clock::now() + 30s);
    grpc::CompletionQueue queue;
    grpc::Slice slice(request);
    grpc::ByteBuffer response;
    grpc::Status status;
    const auto call = stub.PrepareUnaryCall(&context, method, {&slice, 1}, &queue);
    call->StartCall();
    call->Finish(&response, &status, nullptr);
    void* tag = nullptr;
    bool ok = false;
    queue.Next(&tag, &ok);
    if (!status.ok()) return fmt::format("code {}", static_cast<int>(status.error_code()));
    if (!response.DumpToSingleSlice(&slice).ok()) return "no answer";
    return {reinterpret_cast<const char*>(slice.begin()), slice.size()};
  }

  std::future<std::string> CallLater(const std::string& method) {
    return std::async(std::launch::async, [=, this] { return Call(method); });
  }

  Gate gate_;
  const TemporaryFolder folder_;
  const std::filesystem::path socket_ = folder_ / "socket";
  std::unique_ptr<tf::Transport> transport_;
  std::shared_ptr<grpc::Channel> channel_;
};

TEST_F(TransportTest, AnswersOtherCallsWhileOneWaits) {
  EXPECT_EQ(Call("/test/Echo", "before"), "before");
  std::this_thread::sleep_for(200ms);  // The transport rests when no call has come for a while.
  auto waiting = CallLater("/test/Wait");
  ASSERT_TRUE(gate_.AwaitWaiting(1));
  std::vector<std::future<std::string>> echoes;
  for (int i = 0; i < 4; ++i) {
    echoes.push_back(std::async(std::launch::async, [&, i] {
      std::string answers;
      for (int n = 0; n < 50; ++n) answers += Call("/test/Echo", std::to_string(i)) == std::to_string(i) ? "" : "x";
      return answers;
    }));
  }
  for (auto& echo : echoes) EXPECT_EQ(echo.get(), "");
  gate_.Open();
  EXPECT_EQ(waiting.get(), "held");
  EXPECT_EQ(Call("/test/Echo", "after"), "after");
  EXPECT_EQ(Call("/test/Missing"), fmt::format("code {}", static_cast<int>(grpc::StatusCode::UNIMPLEMENTED)));
}

// A large request comes in many pieces, which the method gets in their order.
TEST_F(TransportTest, HandsOverALargeRequestWhole) {
  std::string large(3 << 20, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 / 3);
  EXPECT_TRUE(Call("/test/Echo", large) == large);
}

// Each waits until all have begun, so that none can be answered unless every one has a thread; the second round takes
// the threads that the first left, and starts none.
TEST_F(TransportTest, GivesEachWaitingCallAThreadOfItsOwn) {
  std::optional<int> threads_after_first;
  for (int round = 1; round <= 2; ++round) {
    gate_.Close();
    std::vector<std::future<std::string>> calls;
    for (int i = 0; i < 16; ++i) calls.push_back(CallLater("/test/Wait"));
    EXPECT_TRUE(gate_.AwaitWaiting(16 * round)) << "round " << round;
    gate_.Open();
    for (auto& call : calls) EXPECT_EQ(call.get(), "held");
    if (!threads_after_first) threads_after_first = Threads();
  }
  EXPECT_LE(Threads(), *threads_after_first + 4) << "gRPC may start a thread or two of its own";
}

TEST_F(TransportTest, EndsOnceTheCallsUnderWayHaveReturned) {
  auto waiting = CallLater("/test/Wait");
  ASSERT_TRUE(gate_.AwaitWaiting(1));
  auto ended = std::async(std::launch::async, [&] { transport_.reset(); });
  EXPECT_EQ(ended.wait_for(200ms), std::future_status::timeout);
  gate_.Open();
  EXPECT_EQ(ended.wait_for(30s), std::future_status::ready);
  waiting.get();  // Its answer may or may not have got out before the end.
}

// Terraform makes one connection to a launch and never resumes it, so a session ticket would be sealed for nothing.
TEST(TransportOverTls, SendsNoSessionTickets) {
  const tf::Certificate own = *tf::NewCertificate();
  const tf::Certificate terraform = *tf::NewCertificate();
  const TemporaryFolder folder;
  const std::string socket_path = (folder / "socket").string();
  const auto transport = *tf::Transport::Listen("unix:" + socket_path, tf::MutualTls{own, terraform.pem}, {});

  const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
  const std::unique_ptr<BIO, decltype(&BIO_free)> certificate_text(BIO_new_mem_buf(terraform.pem.data(), -1), BIO_free);
  const std::unique_ptr<BIO, decltype(&BIO_free)> key_text(BIO_new_mem_buf(terraform.key_pem.data(), -1), BIO_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(
      PEM_read_bio_X509(certificate_text.get(), nullptr, nullptr, nullptr), X509_free);
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      PEM_read_bio_PrivateKey(key_text.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  ASSERT_EQ(SSL_CTX_use_cert_and_key(context.get(), certificate.get(), key.get(), nullptr, 1), 1);
  static constexpr unsigned char kHttp2[] = {2, 'h', '2'};
  SSL_CTX_set_alpn_protos(context.get(), kHttp2, sizeof kHttp2);
  SSL_CTX_set_session_cache_mode(context.get(), SSL_SESS_CACHE_CLIENT);
  static int tickets = 0;
  SSL_CTX_sess_set_new_cb(context.get(), [](SSL*, SSL_SESSION*) { return ++tickets, 0; });

  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{.sun_family = AF_UNIX};
  socket_path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const timeval patience{.tv_sec = 30};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(context.get()), SSL_free);
  SSL_set_fd(tls.get(), connection);
  ASSERT_EQ(SSL_connect(tls.get()), 1);

  // The tickets would come right after the handshake, before the server's first HTTP/2 frame.
  static constexpr std::string_view kPrefaceAndSettings("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n\0\0\0\4\0\0\0\0\0", 33);
  ASSERT_GT(SSL_write(tls.get(), kPrefaceAndSettings.data(), kPrefaceAndSettings.size()), 0);
  char frame[64];
  EXPECT_GT(SSL_read(tls.get(), frame, sizeof frame), 0);
  EXPECT_EQ(tickets, 0);
  close(connection);
}

}  // namespace
}  // namespace orbisk::test
