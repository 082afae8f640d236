/*
 * Runs the provider process from launch to exit. Serve checks the launch, listens on a local
 * socket, writes one announcement to standard output and blocks until an exit is requested, while
 * the transport's threads answer calls. The environment supplies the cookie, the offered protocol
 * versions and Terraform's certificate, which outside debug mode decides whether TLS is used. The
 * health and shutdown methods join the service's own in one table.
 */
#include "toolkit/server/serve.h"

#include <algorithm>
#include <cstdio>

#include "base/digest.h"
#include "base/os.h"
#include "base/text.h"
#include "toolkit/server/messages.h"
#include "toolkit/server/proto/health.pb.h"
#include "toolkit/server/service.h"
#include "toolkit/server/transport.h"

namespace orbisk::tf {
namespace {

// No secret: it only tells a launch by Terraform from one by a curious user.
constexpr std::string_view kCookie = "d602bf8f470bc67ca7faa0386276bbdd4330efaf76d1a219cb4d6991ca9872b2";

Status CheckLaunchedByTerraform() {
  if (os::GetEnv("TF_PLUGIN_MAGIC_COOKIE") != kCookie) {
    return Error("This program is a plug-in for Terraform, which starts it when it is needed. Run terraform instead.");
  }
  const std::string offered = os::GetEnv("PLUGIN_PROTOCOL_VERSIONS");
  // An empty list passes, as it rules nothing out. An offer of "4,5" passes too, while "6" alone
  // is refused.
  if (offered.empty() || std::ranges::count(Split(offered, ","), "5") > 0) return {};
  return Errorf("This provider speaks plug-in protocol 5, and Terraform offers only {}.", offered);
}

Result<std::optional<MutualTls>> TlsFor(const ServeOptions& options) {
  std::string client_pem = os::GetEnv("PLUGIN_CLIENT_CERT");
  if (options.debug || client_pem.empty()) return std::nullopt;
  // gRPC would say no more than that it cannot listen.
  if (!IsCertificatePem(client_pem)) {
    return Error("the certificate that Terraform gave in PLUGIN_CLIENT_CERT cannot be read as PEM");
  }
  Certificate own = TRY(NewCertificate());
  return MutualTls{std::move(own), std::move(client_pem)};
}

Answer CheckHealth(Request bytes) {
  proto::HealthRequest request;
  // A request that does not parse is answered as an unknown service, not as a failed call.
  const bool known = Parse(std::move(bytes), request) && (request.service().empty() || request.service() == "plugin");
  proto::HealthResponse response;
  response.set_status(known ? proto::HealthResponse::SERVING : proto::HealthResponse::SERVICE_UNKNOWN);
  return {response.SerializeAsString()};
}

Answer Shutdown(Request) {
  os::RequestExit();
  return {};
}

Methods WithPluginMethods(Methods methods) {
  methods.emplace("/grpc.health.v1.Health/Check", CheckHealth);
  methods.emplace("/plugin.GRPCController/Shutdown", Shutdown);
  return methods;
}

std::string HandshakeLine(const os::LocalSocket& socket, const std::optional<MutualTls>& tls) {
  const std::string certificate = tls ? Base64(tls->own.der) : "";
  // The certificate goes without its Base64 padding: 100 bytes encode to 136 characters, of which
  // the last two are "=", so 134 are written. Without TLS the field is empty.
  return fmt::format("1|5|{}|{}|grpc|{}\n", socket.network(), socket.address(), Trim(certificate, "="));
}

std::string AttachInstructions(const os::LocalSocket& socket, const std::string& provider_address) {
  const Json::Object details{
      {"Protocol", "grpc"},
      {"ProtocolVersion", 5},
      {"Pid", os::ProcessId()},
      {"Test", true},
      {"Addr", Json::Object{{"Network", socket.network()}, {"String", socket.address()}}},
  };
  return fmt::format("The provider has started. To attach Terraform to it, set:\n\n\tTF_REATTACH_PROVIDERS='{}'\n\n",
                     Json(Json::Object{{provider_address, details}}).Dump());
}

Status Announce(const std::string& text) {
  // Standard output to a pipe is buffered, so without the flush Terraform could wait for a line
  // still held here.
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) return Error("cannot write to standard output");
  return {};
}

}  // namespace

Status Serve(Provider provider, const ServeOptions& options) {
  const auto multiplexer = TRY(Multiplexer::Of(std::move(provider)));
  if (!options.debug) TRY(CheckLaunchedByTerraform());
  TRY(os::WatchForExit(options.debug ? os::Owner::kUser : os::Owner::kParent));
  os::PrepareHeap();

  // Declared before the transport, and so destroyed after it: the methods refer to this service,
  // and the transport's destructor waits for those under way.
  Service service(*multiplexer, options.clock);
  const auto tls = TRY(TlsFor(options));
  const auto socket = TRY(os::LocalSocket::Reserve());
  const std::string address = fmt::format("{}:{}", socket->network(), socket->address());
  const auto transport = TRY(Transport::Listen(address, tls, WithPluginMethods(service.AllMethods())));
  // Announced only once the transport listens, so that whoever reads the address can connect at
  // once.
  TRY(Announce(options.debug ? AttachInstructions(*socket, multiplexer->provider().address)
                             : HandshakeLine(*socket, tls)));

  os::AwaitExit();
  socket->Remove();  // First, in case a callback is so slow to end that the process is killed.
  // Cancels the calls under way, for which the transport's destructor would otherwise wait until
  // they ended by themselves.
  service.Close();
  return {};
}

}  // namespace orbisk::tf
