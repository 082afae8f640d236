#include "toolkit/server/transport.h"

#include <absl/synchronization/mutex.h>
#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"

namespace orbisk::tf {
namespace {

constexpr int kMaxMessageBytes = 256 << 20;

// For the last answers to get out. Terraform hangs up as soon as it has them, which ends the wait.
constexpr std::chrono::milliseconds kShutdownGrace{100};

std::shared_ptr<grpc::ServerCredentials> Credentials(const std::optional<MutualTls>& tls) {
  if (!tls) return grpc::InsecureServerCredentials();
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

// Leaves the buffer empty. Nothing when there is no message in it.
std::optional<std::string> TakeBytes(grpc::ByteBuffer& buffer) {
  std::vector<grpc::Slice> slices;
  if (!buffer.Dump(&slices).ok()) return std::nullopt;
  std::string bytes;
  bytes.reserve(buffer.Length());
  for (const grpc::Slice& slice : slices) bytes.append(reinterpret_cast<const char*>(slice.begin()), slice.size());
  buffer.Clear();
  return bytes;
}

// A call has one operation pending at a time, whose tag is the call and owns it.
struct Call {
  enum class Awaiting { kCaller, kRequest, kFinish };

  Awaiting awaiting = Awaiting::kCaller;
  grpc::GenericServerContext context;
  grpc::GenericServerAsyncReaderWriter stream{&context};
  grpc::ByteBuffer request;
};

// The thread that receives a request also answers it, having made sure that another is left to listen.
class GrpcTransport final : public Transport {
 public:
  explicit GrpcTransport(Methods methods) : methods_(std::move(methods)) {}

  ~GrpcTransport() override {
    if (server_) server_->Shutdown(std::chrono::system_clock::now() + kShutdownGrace);
    queue_->Shutdown();
    Work();  // The queue must be drained even if no thread was ever started.
    const std::scoped_lock lock(threads_mutex_);
    threads_.clear();
  }

  Status Start(const std::string& address, const std::optional<MutualTls>& tls) {
    grpc::ServerBuilder builder;
    builder.AddListeningPort(address, Credentials(tls));
    builder.SetMaxReceiveMessageSize(kMaxMessageBytes).SetMaxSendMessageSize(kMaxMessageBytes);
    builder.AddChannelArgument(GRPC_ARG_ENABLE_CHANNELZ, 0);
    builder.RegisterAsyncGenericService(&service_);
    queue_ = builder.AddCompletionQueue();
    server_ = builder.BuildAndStart();
    if (!server_) return Errorf("cannot listen on {}", address);
    AwaitCaller();
    AddThread();
    return {};
  }

 private:
  void AddThread() {
    const std::scoped_lock lock(threads_mutex_);
    threads_.emplace_back([this] { Work(); });
    ++idle_threads_;
  }

  void Work() {
    void* tag = nullptr;
    bool ok = false;
    while (queue_->Next(&tag, &ok)) Advance(std::unique_ptr<Call>(static_cast<Call*>(tag)), ok);
  }

  void Advance(std::unique_ptr<Call> call, bool ok) {
    if (call->awaiting == Call::Awaiting::kCaller && ok) {
      AwaitCaller();
      Accept(*call.release());
    } else if (call->awaiting == Call::Awaiting::kRequest) {
      Answer(*call.release());
    }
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

  void Answer(Call& call) {
    std::optional<std::string> request = TakeBytes(call.request);
    if (!request) return Refuse(call, grpc::StatusCode::INTERNAL, "no request");
    const grpc::ByteBuffer response = BufferOf(Run(methods_.at(call.context.method()), *std::move(request)));
    call.awaiting = Call::Awaiting::kFinish;
    call.stream.WriteAndFinish(response, {}, grpc::Status::OK, &call);
  }

  tf::Answer Run(const Method& method, std::string request) {
    if (--idle_threads_ <= 0) TryToAddThread();
    tf::Answer response = method(std::move(request));
    ++idle_threads_;
    return response;
  }

  void TryToAddThread() {
    try {
      AddThread();
    } catch (const std::system_error& refusal) {
      Logger().Warn("cannot start a thread, so further calls wait their turn: {}", refusal.what());
    }
  }

  static void Refuse(Call& call, grpc::StatusCode code, const std::string& reason) {
    call.awaiting = Call::Awaiting::kFinish;
    call.stream.Finish({code, reason}, &call);
  }

  const Methods methods_;
  grpc::AsyncGenericService service_;
  std::unique_ptr<grpc::ServerCompletionQueue> queue_;
  std::unique_ptr<grpc::Server> server_;
  std::atomic<int> idle_threads_ = 0;
  std::mutex threads_mutex_;
  std::vector<std::jthread> threads_;
};

}  // namespace

Result<std::unique_ptr<Transport>> Transport::Listen(const std::string& address, const std::optional<MutualTls>& tls,
                                                     Methods methods) {
  // Debian's Abseil would otherwise record the order of all of gRPC's locks, which is a debugging aid.
  absl::SetMutexDeadlockDetectionMode(absl::OnDeadlockCycle::kIgnore);
  grpc_init();  // Never undone: gRPC would wind itself down on a thread that races with the end of the process.
  auto transport = std::make_unique<GrpcTransport>(std::move(methods));
  TRY(transport->Start(address, tls));
  return transport;
}

}  // namespace orbisk::tf
