// The part of os.h that a serving process needs.
#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "base/log.h"
#include "base/os.h"
#include "base/text.h"

namespace orbisk::os {
namespace {

// The socket is "<folder>/plugin-XXXXXX/socket" (LocalSocket::address), and its whole path must fit in a socket's
// address.
constexpr std::string_view kDirectoryPattern = "/plugin-XXXXXX";
constexpr std::string_view kSocketName = "/socket";
constexpr size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;
constexpr std::string_view kFallback = "/tmp";

int exit_event = -1;
int parent_pipe = -1;

Error SystemError(std::string_view action) {
  return Errorf("cannot {}: {}", action, std::generic_category().message(errno));
}

// Why the folder cannot hold the socket's directory, by its name alone, or nothing. The path travels in a URI and in a
// line of fields, so it must not hold their delimiters.
std::string UnfitName(const std::string& folder) {
  if (!folder.starts_with('/') || folder.starts_with("//")) return "it does not begin with a single /";
  if (folder.find_first_of("|%?#'\n") != std::string::npos) return "it holds one of |%?#' or a line break";
  if (folder.size() + kDirectoryPattern.size() + kSocketName.size() > kMaxSocketPath) {
    return fmt::format("the socket's path in it would be longer than {} bytes", kMaxSocketPath);
  }
  return "";
}

std::string ErrnoText() { return ToLower(std::generic_category().message(errno)); }

// Nothing where it cannot be made, with errno set.
std::optional<std::string> MakeDirectoryIn(std::string_view folder) {
  std::string directory = fmt::format("{}{}", folder, kDirectoryPattern);
  if (!mkdtemp(directory.data())) return std::nullopt;
  return directory;
}

// In the folder that TMPDIR names, or else in /tmp. A TMPDIR that cannot serve is passed over, since its user may not
// know it, and the log says why.
Result<std::string> MakeSocketDirectory() {
  const std::string chosen = GetEnv("TMPDIR");
  std::string passed_over;
  if (!chosen.empty()) {
    passed_over = UnfitName(chosen);
    if (passed_over.empty()) {
      if (std::optional<std::string> directory = MakeDirectoryIn(chosen)) return *std::move(directory);
      passed_over = "no directory can be made in it: " + ErrnoText();
    }
    Logger().Debug("TMPDIR {} is passed over, since {}; the plug-in's socket is made in {}", Quote(chosen), passed_over,
                   kFallback);
  }
  if (std::optional<std::string> directory = MakeDirectoryIn(kFallback)) return *std::move(directory);
  const Error failure = Errorf("cannot make a directory in {}: {}", kFallback, ErrnoText());
  if (passed_over.empty()) return failure;
  return Errorf("{}; TMPDIR {} was passed over, since {}", failure, Quote(chosen), passed_over);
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
  std::string directory = TRY(MakeSocketDirectory());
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
