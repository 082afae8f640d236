#include "toolkit/server/transport.h"

#include <absl/synchronization/mutex.h>
#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>
#include <openssl/conf.h>
#include <openssl/err.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"

namespace orbisk::tf {
namespace {

constexpr int kMaxMessageBytes = 256 << 20;

// gRPC's reads go into buffers as large as the reads before them were, up to 4 MB, and what a read leaves unfilled is
// kept for the next. After a call of megabytes, megabytes of such buffers stay for the rest of the launch, scattered
// among the small blocks, and the next large value finds no room between them and takes new pages. The older way of
// reading keeps one buffer, of at most this size. A setting of the variable's own is left as it is.
constexpr int kReadChunkBytes = 64 << 10;
void ReadInSmallChunks() { setenv("GRPC_EXPERIMENTS", "-tcp_read_chunks", /*overwrite=*/0); }

// For the last answers to get out. Terraform hangs up as soon as it has them, which ends the wait.
constexpr std::chrono::milliseconds kShutdownGrace{100};

// Terraform makes one connection to a launch and never resumes it, so the session tickets that OpenSSL sends after
// each handshake, each holding Terraform's certificate, would be made for nothing. gRPC keeps its TLS context to
// itself; the settings that every new context takes from OpenSSL's configuration reach it all the same.
void SendNoSessionTickets() {
  static constexpr char kSettings[] =
      "openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = tls\n[tls]\nNumTickets = 0\n";
  const std::unique_ptr<CONF, decltype(&NCONF_free)> settings(NCONF_new(nullptr), NCONF_free);
  const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new_mem_buf(kSettings, -1), BIO_free);
  long wrong_line = 0;
  if (settings && text && NCONF_load_bio(settings.get(), text.get(), &wrong_line) == 1) {
    CONF_modules_load(settings.get(), nullptr, 0);
  }
  ERR_clear_error();  // Without the setting, the tickets are only wasted.
}

std::shared_ptr<grpc::ServerCredentials> Credentials(const std::optional<MutualTls>& tls) {
  if (!tls) return grpc::InsecureServerCredentials();
  SendNoSessionTickets();
  grpc::SslServerCredentialsOptions options(GRPC_SSL_REQUEST_AND_REQUIRE_CLIENT_CERTIFICATE_AND_VERIFY);
  options.pem_root_certs = tls->client_pem;
  options.pem_key_cert_pairs.push_back({tls->own.key_pem, tls->own.pem});
  return grpc::SslServerCredentials(options);
}

// Takes the bytes over without copying them.
grpc::ByteBuffer BufferOf(Answer pieces) {
  const auto release = [](void* owned) { delete static_cast<std::string*>(owned); };
  std::vector<grpc::Slice> slices;
  slices.reserve(pieces.size());
  for (Piece& piece : pieces) {
    if (const auto* held = std::get_if<std::string_view>(&piece)) {
      slices.emplace_back(held->data(), held->size(), grpc::Slice::STATIC_SLICE);
      continue;
    }
    auto* owner = new std::string(std::get<std::string>(std::move(piece)));
    slices.emplace_back(owner->data(), owner->size(), release, owner);
  }
  return {slices.data(), slices.size()};
}

// Leaves the buffer empty, and the bytes where they lie. Nothing when there is no message in it.
std::optional<Request> TakeRequest(grpc::ByteBuffer& buffer) {
  std::vector<grpc::Slice> slices;
  if (!buffer.Dump(&slices).ok()) return std::nullopt;
  buffer.Clear();
  std::vector<Request::Part> parts;
  parts.reserve(slices.size());
  for (grpc::Slice& slice : slices) {
    auto held = std::make_shared<const grpc::Slice>(std::move(slice));
    parts.push_back({{reinterpret_cast<const char*>(held->begin()), held->size()}, std::move(held)});
  }
  return Request(std::move(parts));
}

// A call has one operation pending at a time, whose tag is the call and owns it.
struct Call {
  enum class Awaiting { kCaller, kRequest, kFinish };

  Awaiting awaiting = Awaiting::kCaller;
  grpc::GenericServerContext context;
  grpc::GenericServerAsyncReaderWriter stream{&context};
  grpc::ByteBuffer request;
};

// One thread at a time listens, and answers each request that it receives itself: most calls are answered from memory
// in microseconds, and handing each to another thread would cost more than the answer. A call that keeps the listener
// longer than kPatience, as one waiting on the network does, keeps its thread, and a watcher has another take over
// listening, so that no call waits behind another for more than a moment. The watcher sleeps while no call comes.
class GrpcTransport final : public Transport {
 public:
  explicit GrpcTransport(Methods methods) : methods_(std::move(methods)) {}

  ~GrpcTransport() override {
    if (server_) server_->Shutdown(std::chrono::system_clock::now() + kShutdownGrace);
    {
      // Nothing may be handed to the queue once it is shut down, so it is shut down only once the methods under way
      // have returned and handed over their answers.
      std::unique_lock lock(mutex_);
      closing_ = true;
      returned_.wait(lock, [&] { return under_way_ == 0; });
    }
    queue_->Shutdown();
    if (!watcher_.joinable()) Drain();  // No thread was ever started.
    watcher_ = {};                      // It ends once the last listener has found the queue shut down.
    std::vector<std::jthread> threads;
    {
      const std::scoped_lock lock(mutex_);
      threads.swap(threads_);
    }
  }

  Status Start(const std::string& address, const std::optional<MutualTls>& tls) {
    grpc::ServerBuilder builder;
    builder.AddListeningPort(address, Credentials(tls));
    builder.SetMaxReceiveMessageSize(kMaxMessageBytes).SetMaxSendMessageSize(kMaxMessageBytes);
    builder.AddChannelArgument(GRPC_ARG_ENABLE_CHANNELZ, 0);
    builder.AddChannelArgument(GRPC_ARG_TCP_MAX_READ_CHUNK_SIZE, kReadChunkBytes);
    builder.RegisterAsyncGenericService(&service_);
    queue_ = builder.AddCompletionQueue();
    server_ = builder.BuildAndStart();
    if (!server_) return Errorf("cannot listen on {}", address);
    AwaitCaller();
    {
      const std::scoped_lock lock(mutex_);
      openings_ = 1;
      AddThread();
    }
    watcher_ = std::jthread([this] { Watch(); });
    return {};
  }

 private:
  // How long a call may keep the listener before another thread takes over.
  static constexpr std::chrono::milliseconds kPatience{2};
  // Rounds of patience without a call, after which the watcher sleeps until the next call.
  static constexpr int kQuietRounds = 5;

  // Each thread but the watcher: it listens whenever there is an opening.
  void Serve() {
    while (TakeOpening()) {
      if (!Listen()) return Close();
    }
  }

  // Until another thread has taken over (true) or the queue is shut down (false).
  bool Listen() {
    void* tag = nullptr;
    bool ok = false;
    while (queue_->Next(&tag, &ok)) {
      if (!Advance(std::unique_ptr<Call>(static_cast<Call*>(tag)), ok)) return true;
    }
    return false;
  }

  // False if the thread is no longer the listener. Once the transport is closing, calls are let go unanswered.
  bool Advance(std::unique_ptr<Call> call, bool ok) {
    const bool more = call->awaiting == Call::Awaiting::kRequest || (call->awaiting == Call::Awaiting::kCaller && ok);
    if (!more || !Enter()) return true;
    bool listening = true;
    if (call->awaiting == Call::Awaiting::kCaller) {
      AwaitCaller();
      Accept(*call.release());
    } else {
      listening = Answer(*call.release());
    }
    Leave();
    return listening;
  }

  // Whether the queue may be given more to do.
  bool Enter() {
    const std::scoped_lock lock(mutex_);
    if (closing_) return false;
    ++under_way_;
    return true;
  }

  void Leave() {
    const std::scoped_lock lock(mutex_);
    if (--under_way_ == 0 && closing_) returned_.notify_all();
  }

  void AwaitCaller() {
    auto* call = new Call;
    service_.RequestCall(&call->context, &call->stream, queue_.get(), queue_.get(), call);
  }

  void Accept(Call& call) {
    if (!methods_.contains(call.context.method()))
      return Refuse(call, grpc::StatusCode::UNIMPLEMENTED, "unknown method");
    call.awaiting = Call::Awaiting::kRequest;
    call.stream.Read(&call.request, &call);
  }

  bool Answer(Call& call) {
    const uint64_t id = ++calls_;
    running_ = id;
    if (dozing_) WakeWatcher();
    std::optional<Request> request = TakeRequest(call.request);
    if (!request) {
      Refuse(call, grpc::StatusCode::INTERNAL, "no request");
    } else {
      const grpc::ByteBuffer response = BufferOf(methods_.at(call.context.method())(*std::move(request)));
      call.awaiting = Call::Awaiting::kFinish;
      call.stream.WriteAndFinish(response, {}, grpc::Status::OK, &call);
    }
    uint64_t expected = id;
    return running_.compare_exchange_strong(expected, 0);
  }

  static void Refuse(Call& call, grpc::StatusCode code, const std::string& reason) {
    call.awaiting = Call::Awaiting::kFinish;
    call.stream.Finish({code, reason}, &call);
  }

  // Gives the listener's place to another thread whenever the same call has kept it for a round of patience.
  void Watch() {
    std::unique_lock lock(mutex_);
    for (int quiet = 0; !closed_;) {
      const uint64_t calls = calls_;
      uint64_t seen = running_;
      if (wake_.wait_for(lock, kPatience, [&] { return closed_; })) break;
      if (seen != 0 && running_.compare_exchange_strong(seen, 0)) OpenListener();
      quiet = calls_ == calls && running_ == 0 ? quiet + 1 : 0;
      if (quiet < kQuietRounds) continue;
      dozing_ = true;  // Then running_ is read again, so that a call that has just begun is not missed.
      if (running_ == 0) wake_.wait(lock, [&] { return closed_ || !dozing_; });
      dozing_ = false;
      quiet = 0;
    }
  }

  void WakeWatcher() {
    const std::scoped_lock lock(mutex_);
    dozing_ = false;
    wake_.notify_one();
  }

  // Under the lock. If no thread can be started, the thread whose call is under way listens again once it returns.
  void OpenListener() {
    ++openings_;
    if (spares_ >= openings_) return opening_.notify_one();
    try {
      AddThread();
    } catch (const std::system_error& refusal) {
      Logger().Warn("cannot start a thread, so further calls wait their turn: {}", refusal.what());
    }
  }

  // Under the lock.
  void AddThread() {
    threads_.emplace_back([this] { Serve(); });
  }

  // False once the queue is shut down.
  bool TakeOpening() {
    std::unique_lock lock(mutex_);
    ++spares_;
    opening_.wait(lock, [&] { return openings_ > 0 || closed_; });
    --spares_;
    if (closed_) return false;
    --openings_;
    return true;
  }

  void Close() {
    const std::scoped_lock lock(mutex_);
    closed_ = true;
    opening_.notify_all();
    wake_.notify_all();
  }

  void Drain() {
    void* tag = nullptr;
    bool ok = false;
    while (queue_->Next(&tag, &ok)) delete static_cast<Call*>(tag);
  }

  const Methods methods_;
  grpc::AsyncGenericService service_;
  std::unique_ptr<grpc::ServerCompletionQueue> queue_;
  std::unique_ptr<grpc::Server> server_;

  std::atomic<uint64_t> calls_ = 0;    // Calls answered so far.
  std::atomic<uint64_t> running_ = 0;  // The listener's call under way, by its number; 0 when it is listening.
  std::atomic<bool> dozing_ = false;   // The watcher sleeps until a call begins.

  std::mutex mutex_;                  // For what follows.
  std::condition_variable opening_;   // A listener is wanted, or the queue is shut down.
  std::condition_variable wake_;      // For the watcher.
  std::condition_variable returned_;  // No call is under way, once closing.
  int openings_ = 0;                  // Listeners wanted and not yet taken up.
  int spares_ = 0;                    // Threads waiting for an opening.
  int under_way_ = 0;                 // Calls being accepted or answered.
  bool closing_ = false;              // The transport is being destroyed, and the queue takes no more.
  bool closed_ = false;               // The queue is shut down and drained.
  std::vector<std::jthread> threads_;
  std::jthread watcher_;
};

}  // namespace

Result<std::unique_ptr<Transport>> Transport::Listen(const std::string& address, const std::optional<MutualTls>& tls,
                                                     Methods methods) {
  // Debian's Abseil would otherwise record the order of all of gRPC's locks, which is a debugging aid.
  absl::SetMutexDeadlockDetectionMode(absl::OnDeadlockCycle::kIgnore);
  ReadInSmallChunks();
  grpc_init();  // Never undone: gRPC would wind itself down on a thread that races with the end of the process.
  auto transport = std::make_unique<GrpcTransport>(std::move(methods));
  TRY(transport->Start(address, tls));
  return transport;
}

}  // namespace orbisk::tf
