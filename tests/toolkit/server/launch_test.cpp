// The probe as a process of its own, with the test in Terraform's place.
#include <gmock/gmock.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/security/credentials.h>

#include <csignal>
#include <thread>

#include "base/text.h"
#include "tests/support/terraform.h"
#include "tests/toolkit/server/eventually.h"
#include "toolkit/server/certificate.h"

namespace orbisk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Credentials = std::shared_ptr<grpc::ChannelCredentials>;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// A call that brings no answer leaves `bytes` empty, so look at `code` to tell a failure from an
// empty message.
struct Reply {
  grpc::StatusCode code;
  std::string bytes;
};

// Makes one call over a channel of its own and blocks until it ends. The stub is generic: the
// method is a path and the messages are raw bytes, so no generated classes are needed.
Reply Call(const std::string& socket, const Credentials& credentials, const std::string& method,
           const std::string& request = "") {
  grpc::ChannelArguments arguments;
  // The address is a socket's path and no host name, so over TLS the server's certificate is
  // checked against this name instead.
  arguments.SetSslTargetNameOverride("localhost");
  grpc::GenericStub stub(grpc::CreateCustomChannel("unix:" + socket, credentials, arguments));
  grpc::ClientContext context;
  grpc::CompletionQueue queue;
  grpc::Slice slice(request);
  grpc::ByteBuffer response;
  grpc::Status status;
  const auto call = stub.PrepareUnaryCall(&context, method, {&slice, 1}, &queue);
  call->StartCall();
  call->Finish(&response, &status, nullptr);
  void* tag = nullptr;
  bool ok = false;
  // `response` and `status` are filled only once the queue hands back the finished call, so
  // neither may be read before this.
  queue.Next(&tag, &ok);
  // A failed call leaves no response to dump, and its code is returned alone.
  if (!response.DumpToSingleSlice(&slice).ok()) return {status.error_code()};
  return {status.error_code(), {slice.begin(), slice.end()}};
}

class Launch : public testing::Test {
 protected:
  // Both must exist before a process starts: the environment below names them.
  Launch() {
    WriteText(folder_ / "definition", R"({"style":"plugin","schema":{},"create":[["id","1"]]})");
    fs::create_directory(temporary_);
  }

  // Gives the fields of the handshake line.
  std::vector<std::string> Start(std::vector<std::string> command = {PROBE}) {
    // A second start in the same test replaces the process of the first.
    process_.emplace(std::move(command), env_);
    // Output may arrive in parts, so the line counts as whole only at its newline.
    EXPECT_TRUE(Eventually([&] { return process_->Stdout().ends_with('\n'); })) << process_->Stderr();
    return Split(TrimSuffix(process_->Stdout(), "\n"), "|");
  }

  // An empty temporary folder shows that the process removed the socket's folder as well as the
  // socket.
  void ExpectCleanExit() {
    EXPECT_EQ(process_->Wait(2s), 0) << process_->Stderr();
    EXPECT_TRUE(fs::is_empty(temporary_));
  }

  // The order matters: the paths below are built from this folder, and members are destroyed in
  // reverse, so the process goes before the folder it uses.
  const TemporaryFolder folder_;
  const fs::path temporary_ = folder_ / "tmp";
  Environment env_{{"PROBE_DEFINITION", folder_ / "definition"},
                   {"TMPDIR", temporary_},
                   {"PLUGIN_PROTOCOL_VERSIONS", "6,5"},
                   {"TF_PLUGIN_MAGIC_COOKIE", "d602bf8f470bc67ca7faa0386276bbdd4330efaf76d1a219cb4d6991ca9872b2"}};
  std::optional<Process> process_;
  const Credentials plain_ = grpc::InsecureChannelCredentials();
};

TEST_F(Launch, RefusesToServeAnyoneButATerraformThatSpeaksItsProtocol) {
  // The first change stays for the second pass. With both variables wrong, the complaint must be
  // about the cookie.
  for (const auto& [variable, complaint] :
       {std::pair{"PLUGIN_PROTOCOL_VERSIONS", "protocol 5"}, std::pair{"TF_PLUGIN_MAGIC_COOKIE", "is a plug-in"}}) {
    env_[variable] = "55";
    Process process({PROBE}, env_);
    EXPECT_EQ(process.Wait(10s), 1);
    EXPECT_THAT(process.Stderr(), HasSubstr(complaint));
    // No handshake line may come out when the launch is refused.
    EXPECT_EQ(process.Stdout(), "");
  }
}

TEST_F(Launch, ServesUntilShutdownAndIgnoresCtrlC) {
  const auto fields = Start();
  // The last field is empty because no client certificate was given; with one, it carries the
  // server's certificate.
  ASSERT_THAT(fields, testing::ElementsAre("1", "5", "unix", testing::StartsWith(temporary_), "grpc", ""));
  const std::string& socket = fields[3];
  EXPECT_EQ(fs::status(fs::path(socket).parent_path()).permissions(), fs::perms::owner_all);

  // Sent before the calls, so that their answers show the process outlived it.
  process_->Interrupt();
  EXPECT_EQ(Call(socket, plain_, "/tfplugin5.Provider/Stop").code, grpc::OK);
  EXPECT_EQ(Call(socket, plain_, "/grpc.health.v1.Health/Check", "\x0a\x06plugin").bytes, "\x08\x01");
  EXPECT_EQ(Call(socket, plain_, "/tfplugin5.Provider/CallFunction").code, grpc::UNIMPLEMENTED);
  Call(socket, plain_, "/plugin.GRPCController/Shutdown");
  ExpectCleanExit();
}

TEST_F(Launch, LetsInOnlyTheClientWhoseCertificateItWasGiven) {
  const tf::Certificate terraform = *tf::NewCertificate();
  const tf::Certificate intruder = *tf::NewCertificate();
  env_["PLUGIN_CLIENT_CERT"] = terraform.pem;
  const auto fields = Start();
  ASSERT_EQ(fields.size(), 6);
  // The certificate comes as base64 without its padding, which PEM needs and the next statement
  // puts back.
  ASSERT_FALSE(fields[5].contains('='));
  // The size is unsigned, so its negation wraps, and the remainder is what is missing to a
  // multiple of 4: a size of 10 gives 2 signs, and 12 gives none.
  const std::string server = fmt::format("-----BEGIN CERTIFICATE-----\n{}{}\n-----END CERTIFICATE-----\n", fields[5],
                                         std::string(-fields[5].size() % 4, '='));
  const auto call = [&](const Credentials& as) { return Call(fields[3], as, "/tfplugin5.Provider/GetSchema").code; };

  // In turn: no TLS, TLS without a certificate, with a stranger's, and with the one given. The TLS
  // clients all accept the server's certificate, so only their own makes the difference.
  EXPECT_EQ(call(plain_), grpc::UNAVAILABLE);
  EXPECT_EQ(call(grpc::SslCredentials({server})), grpc::UNAVAILABLE);
  EXPECT_EQ(call(grpc::SslCredentials({server, intruder.key_pem, intruder.pem})), grpc::UNAVAILABLE);
  EXPECT_EQ(call(grpc::SslCredentials({server, terraform.key_pem, terraform.pem})), grpc::OK);
}

TEST_F(Launch, SaysWhenTheClientCertificateCannotBeRead) {
  const std::string pem = tf::NewCertificate()->pem;
  // No PEM at all, one cut in half, and a whole one followed by half: a good first certificate
  // does not excuse a broken rest.
  for (const std::string& unreadable :
       {std::string("not a certificate"), pem.substr(0, pem.size() / 2), pem + pem.substr(0, pem.size() / 2)}) {
    env_["PLUGIN_CLIENT_CERT"] = unreadable;
    Process process({PROBE}, env_);
    EXPECT_EQ(process.Wait(10s), 1);
    EXPECT_THAT(process.Stderr(),
                HasSubstr("the certificate that Terraform gave in PLUGIN_CLIENT_CERT cannot be read"));
    EXPECT_EQ(process.Stdout(), "");
  }
}

// gRPC sizes itself by the machine's cores, as a server of many clients would, and would start a thread for each that
// a launch never uses: it serves one Terraform. The bound holds on a machine of any size.
TEST_F(Launch, StartsNoThreadForEachCore) {
  Start();
  // Linux keeps one entry here for each thread of the process.
  const fs::directory_iterator threads(fmt::format("/proc/{}/task", process_->Id()));
  EXPECT_LE(std::distance(begin(threads), end(threads)), 12) << std::thread::hardware_concurrency() << " cores";
  kill(process_->Id(), SIGTERM);
  ExpectCleanExit();
}

TEST_F(Launch, CleansUpWhenTerminated) {
  Start();
  kill(process_->Id(), SIGTERM);
  ExpectCleanExit();
}

TEST_F(Launch, CleansUpWhenWhoeverLaunchedItIsGone) {
  // `head` ends after passing on the handshake line, which leaves the probe writing to nobody. The
  // exit code is that of `head`, so the emptied folder is what tells of the probe.
  Start({"sh", "-c", PROBE " | head -n 1"});
  ExpectCleanExit();
}

// The socket is "<TMPDIR>/plugin-XXXXXX/socket", and a socket's path has at most 107 bytes. One that cannot be made in
// TMPDIR is made in /tmp, and the log says why at the debug level.
TEST_F(Launch, PassesOverATemporaryDirectoryThatCannotHoldTheSocket) {
  const fs::path file = temporary_ / "file";
  WriteText(file, "");
  // Makes a folder whose whole path has `length` bytes, the 1 being for the slash. The length must
  // exceed that of `temporary_` by at least 2, or the subtraction wraps or leaves no name.
  const auto folder_of_length = [&](size_t length) {
    const fs::path folder = temporary_ / std::string(length - temporary_.string().size() - 1, 'x');
    fs::create_directory(folder);
    return folder;
  };
  // "/plugin-XXXXXX/socket" adds 21 bytes, so a folder of 87 gives 108, one too many. The folder
  // of 100 x's does not exist, yet the reason is its length: that is checked first.
  const std::pair<fs::path, std::string> unfit[] = {
      {temporary_ / "missing", "no directory can be made in it: no such file or directory"},
      {file, "no directory can be made in it: not a directory"},
      {folder_of_length(87), "the socket's path in it would be longer than 107 bytes"},
      {temporary_ / std::string(100, 'x'), "the socket's path in it would be longer than 107 bytes"},
      {"tmp", "it does not begin with a single /"},
  };
  env_["TF_LOG"] = "DEBUG";
  for (const auto& [folder, reason] : unfit) {
    env_["TMPDIR"] = folder;
    const std::string socket = Start().at(3);
    EXPECT_THAT(socket, testing::StartsWith("/tmp/plugin-")) << folder;
    const std::string said = fmt::format("TMPDIR {} is passed over, since {}; the plug-in's socket is made in /tmp",
                                         Quote(folder.string()), reason);
    EXPECT_THAT(Split(process_->Stderr(), "\n"),
                testing::Contains(AllOf(testing::StartsWith("[DEBUG] "), testing::EndsWith(said))));
    Call(socket, plain_, "/plugin.GRPCController/Shutdown");
    // `ExpectCleanExit` would fail here, since the test's own file and folder lie in `temporary_`.
    EXPECT_EQ(process_->Wait(2s), 0);
    EXPECT_FALSE(fs::exists(fs::path(socket).parent_path()));
  }

  // One to the last byte is used, and said nothing of.
  env_["TMPDIR"] = folder_of_length(86);
  const std::string socket = Start().at(3);
  // 86 + 21 = 107, the longest path that fits.
  EXPECT_EQ(socket.size(), 107);
  EXPECT_THAT(socket, testing::StartsWith(env_["TMPDIR"] + "/plugin-"));
  EXPECT_EQ(Call(socket, plain_, "/grpc.health.v1.Health/Check", "\x0a\x06plugin").bytes, "\x08\x01");
  EXPECT_THAT(process_->Stderr(), Not(HasSubstr("passed over")));
  Call(socket, plain_, "/plugin.GRPCController/Shutdown");
  EXPECT_EQ(process_->Wait(2s), 0);
}

// Terraform would say only that the plug-in may lack dynamic-link libraries, since it ended before its handshake.
TEST_F(Launch, TerraformReachesAProviderWhoseTemporaryDirectoryIsMissing) {
  Terraform terraform("test/probe", PROBE);
  terraform.Env["TMPDIR"] = terraform.Folder() / "missing";
  terraform.Env["PROBE_DEFINITION"] = folder_ / "definition";
  terraform.Configure(R"(resource "probe_thing" "it" {})");
  const Outcome apply = terraform.Apply();
  EXPECT_TRUE(apply.Succeeded()) << apply;
  // The value comes from the definition that the fixture wrote, so the provider did create the
  // resource.
  EXPECT_EQ(terraform.State("probe_thing.it")["id"], "1");
}

TEST_F(Launch, DebugModeServesSeveralRunsUntilCtrlC) {
  // A person starts this mode by hand, so it must work without the cookie.
  env_.erase("TF_PLUGIN_MAGIC_COOKIE");
  Start({PROBE, "-debug"});
  // The value stands between two single quotes, so the split gives three pieces and the middle one
  // is the value.
  const auto pieces = Split(process_->Stdout(), "'");
  ASSERT_THAT(pieces, testing::ElementsAre(testing::EndsWith("TF_REATTACH_PROVIDERS="), testing::_, testing::_));

  // Launching this as the provider would fail, so a successful run shows that Terraform attached
  // to the running process.
  Terraform terraform("test/probe", "/bin/false");
  terraform.Env["TF_REATTACH_PROVIDERS"] = pieces[1];
  terraform.Configure(R"(resource "probe_thing" "it" {})");
  EXPECT_TRUE(terraform.Apply().Succeeded());
  // A further run against the same process, which must still know the resource type.
  EXPECT_EQ(terraform.Destroy().Planned, (Actions{{"probe_thing.it", "delete"}}));
  process_->Interrupt();
  ExpectCleanExit();
}

}  // namespace
}  // namespace orbisk::test
