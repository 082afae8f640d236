// Files for tests. Failures throw.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orbisk::test {

// Empty for a file that does not exist.
std::string ReadText(const std::filesystem::path& file);

// Makes the missing folders.
void WriteText(const std::filesystem::path& file, std::string_view text);

// A new folder, removed with all that it holds when the object ends.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace orbisk::test
