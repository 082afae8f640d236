// domain-read DOMAIN [READS]: what the provider itself spends on reading a traffic-steering domain as a data source,
// without Terraform. It configures the provider from the environment, as an empty provider block does, and then asks
// for the domain READS times (3 unless given) in the protocol's own messages. The type is built before the first read,
// which also opens the connection. Prints a line for each read, with its CPU and wall milliseconds and the size of the
// answer, and then the process's peak.
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <variant>

#include "core/front_ends.h"
#include "providers/loadsteer/subprovider.h"
#include "toolkit/server/messages.h"
#include "toolkit/server/multiplexer.h"
#include "toolkit/server/proto/tfplugin5.pb.h"
#include "toolkit/server/service.h"

namespace orbisk {
namespace {

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return fmt::format("{:.1f}", std::stod(line.substr(6)) / 1024);
  }
  return "?";
}

std::string Bytes(const tf::Answer& answer) {
  std::string bytes;
  for (const tf::Piece& piece : answer) std::visit([&](std::string_view text) { bytes += text; }, piece);
  return bytes;
}

// Fails on an error diagnostic of the answer.
Status Check(const google::protobuf::RepeatedPtrField<tf::proto::Diagnostic>& diagnostics) {
  for (const tf::proto::Diagnostic& diagnostic : diagnostics) {
    if (diagnostic.severity() == tf::proto::Diagnostic::ERROR) {
      return Errorf("{}: {}", diagnostic.summary(), diagnostic.detail());
    }
  }
  return {};
}

Status Run(const std::string& domain, int reads) {
  const Subprovider products[] = {loadsteer_provider::kSubprovider};
  const auto multiplexer = TRY(tf::Multiplexer::Of(NewProvider(products)));
  tf::Service service(*multiplexer, SystemClock);
  const tf::Methods methods = service.AllMethods();

  tf::proto::ConfigureRequest configure;
  configure.set_terraform_version("1.11.0");
  if (tf::ToMessage(tf::Value::Object({}), multiplexer->provider_schema(), *configure.mutable_config()).HasError()) {
    return Error("cannot encode the provider block");
  }
  tf::proto::DiagnosticsResponse configured;
  configured.ParseFromString(Bytes(methods.at("/tfplugin5.Provider/Configure")(configure.SerializeAsString())));
  TRY(Check(configured.diagnostics()));

  const auto* type = TRY(multiplexer->DataSource("orbisk_loadsteer_domain"));
  tf::proto::ConfigRequest read;
  read.set_type_name("orbisk_loadsteer_domain");
  if (tf::ToMessage(tf::Value::Object({{"name", domain}}), type->type().schema(), *read.mutable_config()).HasError()) {
    return Error("cannot encode the configuration");
  }
  const std::string request = read.SerializeAsString();
  for (int i = 0; i < reads; ++i) {
    const double cpu = CpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    const std::string answer = Bytes(methods.at("/tfplugin5.Provider/ReadDataSource")(request));
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    tf::proto::ValueResponse response;
    response.ParseFromString(answer);
    TRY(Check(response.diagnostics()));
    fmt::print("read {}: {:.0f} ms CPU, {:.0f} ms, {:.1f} MB of answer\n", i + 1, CpuMilliseconds() - cpu, wall.count(),
               static_cast<double>(answer.size()) / 1e6);
  }
  fmt::print("peak {} MB\n", PeakMegabytes());
  return {};
}

}  // namespace
}  // namespace orbisk

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fmt::print(stderr, "usage: {} DOMAIN [READS]\n", argv[0]);
    return 2;
  }
  const orbisk::Status done = orbisk::Run(argv[1], argc == 3 ? std::stoi(argv[2]) : 3);
  if (done.ok()) return 0;
  fmt::print(stderr, "{}\n", done.error());
  return 1;
}
