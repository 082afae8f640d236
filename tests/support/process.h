// A child process for tests. Use an object from one thread at a time. Failures throw.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace orbisk::test {

using Environment = std::map<std::string, std::string>;

// Runs in a process group of its own, with exactly the given environment. Whatever is left of the group is killed when
// the object ends.
class Process {
 public:
  // The program is looked up on this process's PATH.
  Process(std::vector<std::string> command, const Environment& environment, const std::filesystem::path& folder = ".");
  ~Process();

  pid_t Id() const { return id_; }

  // Ctrl-C, as a terminal sends it: to the whole group.
  void Interrupt() const;

  // The exit code, or 128 plus the signal that ended it. Throws when the limit passes first.
  int Wait(std::chrono::milliseconds limit = std::chrono::minutes(5));

  // What it has written so far.
  std::string Stdout() const { return ReadText(streams_ / "stdout"); }
  std::string Stderr() const { return ReadText(streams_ / "stderr"); }

 private:
  TemporaryFolder streams_;
  pid_t id_ = 0;
};

}  // namespace orbisk::test
