// The part of os.h that a serving process needs.
#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "base/os.h"

namespace orbisk::os {
namespace {

// A socket's whole path may have 107 bytes.
constexpr size_t kMaxTemporaryDirectory = 80;

int exit_event = -1;
int parent_pipe = -1;

Error SystemError(std::string_view action) {
  return Errorf("cannot {}: {}", action, std::generic_category().message(errno));
}

// The folder in which the socket's directory is made, and what a failure to make it there reports: that names TMPDIR
// when it is set and passed over.
struct TemporaryDirectory {
  std::string path;
  std::string action;
};

// The path travels in a URI and in a line of fields, so it must not hold their delimiters.
TemporaryDirectory ChooseTemporaryDirectory() {
  const std::string chosen = GetEnv("TMPDIR");
  std::string passed_over;
  if (chosen.empty()) return {"/tmp", "make a directory in /tmp"};
  if (!chosen.starts_with('/') || chosen.starts_with("//")) {
    passed_over = "does not begin with a single /";
  } else if (chosen.size() > kMaxTemporaryDirectory) {
    passed_over = fmt::format("is longer than {} bytes", kMaxTemporaryDirectory);
  } else if (chosen.find_first_of("|%?#'\n") != std::string::npos) {
    passed_over = "holds one of |%?#' or a line break";
  } else {
    return {chosen, "make a directory in " + chosen};
  }
  return {"/tmp", "make a directory in /tmp, since TMPDIR " + passed_over};
}

// Only the first time: a second signal ends the process at once. One that is ignored, as under nohup, stays so.
void ExitOn(int signal) {
  struct sigaction action{};
  if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN && signal == SIGHUP) return;
  action.sa_handler = [](int) { RequestExit(); };
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

int ProcessId() { return getpid(); }

void EndProcess(int code) {
#if defined(__SANITIZE_ADDRESS__)
  std::exit(code);
#else
  std::fflush(nullptr);
  _exit(code);
#endif
}

// The room is taken from the heap, marked, and given back untouched. Its first 8 MB keep small pages, as most launches
// need no more than that.
void PrepareHeap() {
  constexpr int kRoom = 128 << 20;
  constexpr size_t kSmallPages = 8 << 20;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 2 * kRoom);
  char* const room = static_cast<char*>(std::malloc(kRoom));
  if (!room) return;
  const auto page = static_cast<size_t>(getpagesize());
  void* start = room + kSmallPages;
  size_t size = kRoom - kSmallPages;
  if (std::align(page, page, start, size)) madvise(start, size - size % page, MADV_HUGEPAGE);
  std::free(room);
}

Result<std::unique_ptr<LocalSocket>> LocalSocket::Reserve() {
  const TemporaryDirectory parent = ChooseTemporaryDirectory();
  std::string directory = parent.path + "/plugin-XXXXXX";
  if (!mkdtemp(directory.data())) return SystemError(parent.action);
  return std::unique_ptr<LocalSocket>(new LocalSocket(std::move(directory)));
}

void LocalSocket::Remove() const {
  unlink(address().c_str());
  rmdir(directory_.c_str());
}

Status WatchForExit(Owner owner) {
  exit_event = eventfd(0, EFD_CLOEXEC);
  if (exit_event < 0) return SystemError("watch for signals");
  std::signal(SIGPIPE, SIG_IGN);
  ExitOn(SIGTERM);
  ExitOn(SIGHUP);
  if (owner == Owner::kUser) {
    ExitOn(SIGINT);
  } else {
    std::signal(SIGINT, SIG_IGN);
    parent_pipe = STDOUT_FILENO;
  }
  return {};
}

void RequestExit() { eventfd_write(exit_event, 1); }

// A pipe without a reader is reported whichever events are asked for, and a negative descriptor is passed over.
void AwaitExit() {
  pollfd watched[] = {{.fd = exit_event, .events = POLLIN}, {.fd = parent_pipe}};
  while (poll(watched, std::size(watched), -1) < 0 && errno == EINTR) continue;
}

}  // namespace orbisk::os
