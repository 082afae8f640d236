/*
 * Wraps the C library's calls for the environment, files, pipes and addresses, so that a failed
 * file operation comes back as an error with the path and errno's text. FileError reads errno at
 * the moment it is called, so it has to run before any clean-up that may change errno. ReplaceFile
 * is WriteFile to another name followed by a rename, and ExpandHome rests on HOME as the
 * environment gives it.
 */
#include "base/os.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "base/digest.h"
#include "base/text.h"

namespace orbisk::os {
namespace {

// "open /etc/x: no such file or directory", from errno.
Error FileError(std::string_view action, const std::string& path) {
  return Errorf("{} {}: {}", action, path, ToLower(std::generic_category().message(errno)));
}

// As every program on Unix finds it. The user database may be another system's, which only its own modules can read.
Result<std::string> HomeDirectory() {
  std::string home = GetEnv("HOME");
  if (home.empty()) return Error("cannot find the home directory: HOME is not set");
  return home;
}

}  // namespace

std::optional<std::string> LookupEnv(const std::string& name) {
  if (const char* value = std::getenv(name.c_str())) return value;
  return std::nullopt;
}

std::string GetEnv(const std::string& name) { return LookupEnv(name).value_or(""); }

Result<std::string> ExpandHome(std::string_view path) {
  if (!path.starts_with('~')) return std::string(path);
  // "~" gives HOME and "~/x" gives HOME followed by "/x", but "~other/x" would need the user
  // database and fails.
  if (path != "~" && !path.starts_with("~/")) return Error("cannot expand user-specific home dir");
  return TRY(HomeDirectory()).append(path.substr(1));
}

Result<std::string> ReadFile(const std::string& path) {
  // c_str() would end at the NUL, and a shorter path than the caller named would be opened.
  if (path.contains('\0')) return Errorf("open {}: invalid argument", Quote(path));
  const auto close = [](FILE* file) { std::fclose(file); };
  const std::unique_ptr<FILE, decltype(close)> file(std::fopen(path.c_str(), "rbe"));
  if (!file) return FileError("open", path);
  std::string content;
  char chunk[16384];
  while (const size_t size = std::fread(chunk, 1, sizeof chunk, file.get())) content.append(chunk, size);
  // fread returns 0 both at the end and on an error; without this test a file that broke off
  // halfway would pass for a whole one.
  if (std::ferror(file.get())) return FileError("read", path);
  return content;
}

Status MakeFolders(const std::string& path) {
  if (path.empty() || path.contains('\0')) return Errorf("mkdir {}: invalid argument", Quote(path));
  // The search starts at 1 to pass over a leading slash: "/a/b" makes "/a", and then, with end at
  // npos, "/a/b" itself.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return FileError("mkdir", folder);
    if (end == std::string::npos) break;
  }
  // mkdir gives EEXIST for a plain file of that name too, so only this look tells whether the path
  // is a folder. stat follows links, so a link to a folder will do.
  struct stat made{};
  if (::stat(path.c_str(), &made) != 0) return FileError("stat", path);
  if (!S_ISDIR(made.st_mode)) return Errorf("mkdir {}: not a directory", path);
  return {};
}

Status WriteFile(const std::string& path, std::string_view bytes, int mode) {
  if (path.contains('\0')) return Errorf("open {}: invalid argument", Quote(path));
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (file < 0) return Error(FileError("open", path).Text(), {ErrFileNotCreated});
  // write may take fewer bytes than it is given: if it takes 4 of 10, the next turn offers the
  // last 6.
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      // Made before close, which may set errno to something else.
      const Error failure = FileError("write", path);
      ::close(file);
      return failure;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(file) != 0) return FileError("close", path);
  return {};
}

Status ReplaceFile(const std::string& path, std::string_view bytes) {
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // For "a/b.txt" this is "a/.b.txt." and then the UUID. It stays in the same folder because
  // rename cannot move a file from one file system to another.
  const std::string temporary = path.substr(0, path.size() - name.size()) + "." + name + "." + NewUuid();
  if (const Status written = WriteFile(temporary, bytes, 0666); !written.ok()) {
    ::unlink(temporary.c_str());
    return written;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const Error failure = FileError("rename", temporary);
    ::unlink(temporary.c_str());
    return failure;
  }
  return {};
}

Result<std::string> ReadPipe(const std::string& path, std::chrono::milliseconds patience) {
  if (path.contains('\0')) return Errorf("open {}: invalid argument", Quote(path));
  // Without blocking, which would wait for a writer; the wait is poll's, which ends at the deadline.
  const int pipe = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (pipe < 0) return FileError("open", path);
  // Closes the pipe on every way out below. It points at the local descriptor, which is declared
  // first and so outlives it.
  const std::unique_ptr<const int, void (*)(const int*)> closer(&pipe, [](const int* fd) { close(*fd); });
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::string content;
  for (char chunk[16384];;) {
    // Rounded up, so that a last 0.4 ms waits 1 ms and not 0, which would time out too soon. Past
    // the deadline the wait is held at 0, as a negative one makes poll wait without end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watch{.fd = pipe, .events = POLLIN};
    const int ready = poll(&watch, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return FileError("read", path);
    if (ready == 0) {
      // 5000 ms reads as "5 s", but 1500 ms stays "1500 ms".
      const bool seconds = patience.count() % 1000 == 0;
      return Errorf("read {}: nothing wrote the whole of it within {} {}", path,
                    seconds ? patience.count() / 1000 : patience.count(), seconds ? "s" : "ms");
    }
    const ssize_t size = read(pipe, chunk, sizeof chunk);
    if (size == 0) return content;  // The writer has closed it.
    if (size > 0) content.append(chunk, size);
    // EAGAIN and EINTR are no failures here: the loop goes back to poll with the time that is
    // left.
    if (size < 0 && errno != EAGAIN && errno != EINTR) return FileError("read", path);
  }
}

std::optional<std::string> ParseIP(std::string_view text) {
  const std::string address = (text.contains('.') && !text.contains(':') ? "::ffff:" : "") + std::string(text);
  std::string bytes(sizeof(in6_addr), '\0');
  if (text.contains('\0') || inet_pton(AF_INET6, address.c_str(), bytes.data()) != 1) return std::nullopt;
  return bytes;
}

// The stream is unbuffered, and locked for the length of the call.
void WriteStandardError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

}  // namespace orbisk::os
