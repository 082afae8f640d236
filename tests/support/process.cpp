/*
 * Spawns a command as the leader of a new process group, with its output going to two files in a
 * temporary folder, and polls for its end. Wait only looks at how the child ended; the destructor
 * is what reaps it, after it has killed the group. The child's ID therefore stays reserved for the
 * object's whole life, which the signals to the group depend on.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <system_error>
#include <thread>

namespace orbisk::test {
namespace {

// The null-terminated array that the spawn call expects. The pointers lead into the given strings,
// which must stay alive and unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The child performs these actions in the order they were added: the three streams are opened
// first, then everything from 3 up is closed, and the folder is changed last.
struct Descriptors {
  Descriptors(const TemporaryFolder& streams, const std::filesystem::path& folder) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (streams / "stdout").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (streams / "stderr").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // It must not hold the sandbox's sockets open.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  }
  ~Descriptors() { posix_spawn_file_actions_destroy(&actions); }

  posix_spawn_file_actions_t actions;
};

// Ignored signals and the signal mask are inherited through exec, so both are reset; otherwise a
// child could be deaf to Interrupt. The group is left at its default of 0, which makes the child's
// own ID the group's ID.
struct OwnGroupAndDefaultSignals {
  OwnGroupAndDefaultSignals() {
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~OwnGroupAndDefaultSignals() { posix_spawnattr_destroy(&attributes); }

  posix_spawnattr_t attributes;
};

}  // namespace

Process::Process(std::vector<std::string> command, const Environment& environment,
                 const std::filesystem::path& folder) {
  std::vector<std::string> variables;
  for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
  const Descriptors descriptors(streams_, folder);
  const OwnGroupAndDefaultSignals setting;
  const int error = posix_spawnp(&id_, command.at(0).c_str(), &descriptors.actions, &setting.attributes,
                                 Pointers(command).data(), Pointers(variables).data());
  // The error is the return value, not errno. After this throw the destructor does not run, so it
  // never signals with an ID that was not set.
  if (error) throw std::system_error(error, std::generic_category(), "cannot start " + command[0]);
}

Process::~Process() {
  kill(-id_, SIGKILL);
  waitpid(id_, nullptr, 0);
}

void Process::Interrupt() const { kill(-id_, SIGINT); }

int Process::Wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    // Left unreaped, so that its ID cannot pass to a stranger before the destructor signals the group.
    siginfo_t end{};
    waitid(P_PID, id_, &end, WEXITED | WNOHANG | WNOWAIT);
    // While the child runs, si_pid stays 0. An exit with 3 gives 3, and an end by SIGINT, which is
    // signal 2, gives 130.
    if (end.si_pid) return end.si_code == CLD_EXITED ? end.si_status : 128 + end.si_status;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  } while (std::chrono::steady_clock::now() < deadline);
  throw std::runtime_error("the process still runs after " + std::to_string(limit.count()) + " ms; it wrote:\n" +
                           Stdout() + Stderr());
}

}  // namespace orbisk::test
