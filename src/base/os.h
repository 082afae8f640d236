// Everything that depends on the operating system.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk::os {

// Nothing when the variable is not set; it may be set and empty.
std::optional<std::string> LookupEnv(const std::string& name);

// Empty when the variable is not set.
std::string GetEnv(const std::string& name);

// Replaces a leading "~" by the user's home directory.
Result<std::string> ExpandHome(std::string_view path);

Result<std::string> ReadFile(const std::string& path);

inline constexpr Sentinel ErrFileNotCreated{"file not created"};

// Makes the folder, and any missing parents, with mode 0755 before the process's mask. One that exists is fine.
Status MakeFolders(const std::string& path);

// Creates the file with that mode before the mask, or empties it, and writes the bytes. A failure to open it wraps
// ErrFileNotCreated; a failed close fails too, since the bytes may not all have reached the file.
Status WriteFile(const std::string& path, std::string_view bytes, int mode);

// Writes the bytes under a temporary name in the file's folder, with mode 0666 before the mask, and then renames them
// into place: a reader, or a writer at the same time, sees a whole file, old or new, and never a part.
Status ReplaceFile(const std::string& path, std::string_view bytes);

// What a named pipe gives until its writer closes it. Fails when that takes longer than the patience, since a pipe
// that nobody writes to would be read for good.
Result<std::string> ReadPipe(const std::string& path, std::chrono::milliseconds patience);

// The 16 bytes of an IPv6 address, or of an IPv4 address in its mapped form. Nothing for any other text.
std::optional<std::string> ParseIP(std::string_view text);

// The text is not mixed with those that other threads pass here. A failure is ignored.
void WriteStandardError(std::string_view text);

int ProcessId();

// For a process of many threads that mostly wait, before it starts them. They share one heap, which keeps what is
// freed and comes in huge pages where the system has them: taking memory page by page costs more than filling it.
// Room that is never used costs nothing.
void PrepareHeap();

// Ends the process with the code once standard output and error are written. A serving process ends so: letting the
// libraries wind down would stop their threads one by one, which costs a launch more than some of its work. Builds
// with AddressSanitizer end as usual, so that its check for leaks at the end still runs.
[[noreturn]] void EndProcess(int code);

// A place to listen that only this user can reach: a socket's path in a fresh directory.
class LocalSocket {
 public:
  static Result<std::unique_ptr<LocalSocket>> Reserve();

  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;
  ~LocalSocket() { Remove(); }

  std::string_view network() const { return "unix"; }
  std::string address() const { return directory_ + "/socket"; }

  // Connections that are open stay open.
  void Remove() const;

 private:
  explicit LocalSocket(std::string directory) : directory_(std::move(directory)) {}

  std::string directory_;
};

// Who decides when a serving process ends.
enum class Owner {
  kUser,    // By Ctrl-C.
  kParent,  // Ctrl-C is the parent's to handle; but when nobody is left to read standard output, the parent is gone.
};

// Takes over the signals. Call it once, before the two functions below.
Status WatchForExit(Owner owner);

// Safe on any thread.
void RequestExit();

// Blocks until RequestExit, the owner's decision, or a signal to terminate or hang up.
void AwaitExit();

}  // namespace orbisk::os
