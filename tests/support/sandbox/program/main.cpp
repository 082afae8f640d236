// orbisk-sandbox: the sandbox as a program, with every product's routes.
//
//   orbisk-sandbox COMMAND...   runs the command in an environment that points the provider here, and ends with it
//   orbisk-sandbox              prints that environment for a shell, then an empty line, and serves until Ctrl-C or
//                               SIGTERM; SIGUSR1 prints the numbers of requests and TLS connections so far, and
//                               SIGUSR2 each request so far, its method and target, a line each, then an empty line
//
// For the examples of examples/, it holds the objects that they name and do not create, and an activation that the
// provider waits for, like the first steps of a new enrollment's change, is done by its first status read. For the
// benchmarks, a read of any record set of the zone flood.test answers with 1 GB, and one of the zone gzip.flood.test
// with 1 GB in gzip. The security configurations 12345 and 12346 are made large for the export: 25 policies and 2,500
// rules, then 50 and 5,000. With ORBISK_SANDBOX_GROUPS set to a number, the account has so many groups, nested fifty
// levels deep. The traffic-steering domain large.example holds 500 properties, each with four targets and two liveness
// tests, and 200 datacenters; medium.example holds 50 such properties and the same 200 datacenters.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

// Every product, with the benchmarks' data.
struct Platform {
  Platform() {
    products.AddWhatTheExamplesName();
    sandbox.Inject("GET /config-dns/v2/zones/flood.test/**", Fault::Flood(int64_t{1} << 30).Always());
    sandbox.Inject("GET /config-dns/v2/zones/gzip.flood.test/**", Fault::Flood(int64_t{1} << 30, true).Always());
    products.appsec_reads.AddLarge(25, 2'500);
    products.appsec_reads.AddLarge(50, 5'000);
    products.loadsteer.AddLarge("large.example", 500, 200);
    products.loadsteer.AddLarge("medium.example", 50, 200);
    if (const char* groups = std::getenv("ORBISK_SANDBOX_GROUPS")) products.iam.AddLargeTree(std::atoi(groups));
  }

  Sandbox sandbox;
  EveryProduct products{sandbox};
};

sigset_t Signals(std::initializer_list<int> numbers) {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : numbers) sigaddset(&set, number);
  return set;
}

// The sandbox must be reached directly, whatever proxy the user has.
Environment ClientEnvironment(const Sandbox& sandbox) {
  Environment environment = sandbox.Env();
  environment["no_proxy"] = environment["NO_PROXY"] = "127.0.0.1";
  return environment;
}

// Ctrl-C is for the sandbox alone. The terminal sends it to the whole foreground process group, and make, which
// started the sandbox, takes it as its own failure however the sandbox ends. So while it serves from the terminal's
// foreground, the sandbox is a process group of its own in that place, and then gives the terminal back. Ctrl-Z,
// which would stop it with make still waiting, does nothing. The terminal is the one that controls the process, also
// where standard input is another file.
class Foreground {
 public:
  Foreground() : terminal_(open("/dev/tty", O_RDWR | O_CLOEXEC)) {
    if (terminal_ < 0 || tcgetpgrp(terminal_) != getpgrp()) return;  // No terminal, or not in its foreground.
    const pid_t before = getpgrp();
    const sigset_t quiet = Signals({SIGTTOU});  // A background group may take the terminal only with this blocked.
    pthread_sigmask(SIG_BLOCK, &quiet, nullptr);
    if (setpgid(0, 0) != 0) return;
    if (tcsetpgrp(terminal_, getpgrp()) != 0) {
      setpgid(0, before);
      return;
    }
    previous_ = before;
    signal(SIGTSTP, SIG_IGN);
  }
  ~Foreground() {
    if (previous_ > 0) tcsetpgrp(terminal_, previous_);
    if (terminal_ >= 0) close(terminal_);
  }
  Foreground(const Foreground&) = delete;
  Foreground& operator=(const Foreground&) = delete;

 private:
  const int terminal_;
  pid_t previous_ = 0;
};

int Serve(const Sandbox& sandbox, const sigset_t& signals) {
  const Foreground foreground;
  for (const auto& [name, value] : ClientEnvironment(sandbox)) std::cout << "export " << name << "='" << value << "'\n";
  std::cout << std::endl;
  for (int number = 0; sigwait(&signals, &number) == 0 && (number == SIGUSR1 || number == SIGUSR2);) {
    if (number == SIGUSR1) {
      std::cout << "requests=" << sandbox.Requests().size() << " connections=" << sandbox.Connections() << std::endl;
      continue;
    }
    for (const Request& request : sandbox.Requests()) std::cout << request.Method << ' ' << request.Target << '\n';
    std::cout << std::endl;
  }
  return 0;
}

// The command shares the terminal, so Ctrl-C reaches it while the sandbox stays to see it finish.
int Run(const Sandbox& sandbox, char** command) {
  for (const auto& [name, value] : ClientEnvironment(sandbox)) setenv(name.c_str(), value.c_str(), 1);
  const sigset_t none = Signals({}), ignored_here = Signals({SIGPIPE});
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &ignored_here);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  if (const int error = posix_spawnp(&child, command[0], nullptr, &attributes, command, environ)) {
    std::cerr << "cannot start " << command[0] << ": " << std::strerror(error) << "\n";
    return 127;
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Main(char** command) {
  const sigset_t signals = Signals({SIGINT, SIGTERM, SIGUSR1, SIGUSR2});
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // Before any thread starts.
  Platform platform;
  const int code = *command ? Run(platform.sandbox, command) : Serve(platform.sandbox, signals);
  const auto complaints = platform.sandbox.TakeComplaints();
  for (const std::string& complaint : complaints) std::cerr << "sandbox: " << complaint << "\n";
  return code == 0 && !complaints.empty() ? 1 : code;
}

}  // namespace
}  // namespace orbisk::test

int main(int, char** argv) { return orbisk::test::Main(argv + 1); }
