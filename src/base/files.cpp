#include "base/files.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"

namespace orbisk::files {
namespace {

namespace fs = std::filesystem;

Error FileError(std::string_view action, const fs::path& path, const std::error_code& code) {
  return Errorf("{} {}: {}", action, path.string(), ToLower(code.message()));
}

// After following every link on the way to the file. `root` is free of links.
bool LiesBelow(const fs::path& file, const fs::path& root) {
  std::error_code code;  // The path is then empty, and lies nowhere.
  const fs::path real = fs::canonical(file, code);
  return std::ranges::mismatch(root, real).in1 == root.end();
}

Status Collect(const fs::path& folder, const fs::path& root, std::vector<std::string>& found) {
  std::error_code code;
  for (fs::directory_iterator entry(folder, code), end; entry != end; entry.increment(code)) {
    std::error_code unreadable;  // Such an entry is listed, and whoever reads it learns what is wrong.
    if (fs::is_directory(entry->symlink_status(unreadable))) {
      TRY(Collect(entry->path(), root, found));
    } else if ((entry->is_regular_file(unreadable) && LiesBelow(entry->path(), root)) || unreadable) {
      found.push_back(Clean(entry->path().string()));
    }
  }
  return code ? FileError("open", folder, code) : Status();
}

}  // namespace

std::string Clean(std::string_view path) {
  fs::path clean = fs::path(path).lexically_normal();
  if (!clean.has_filename()) clean = clean.parent_path();
  return clean.empty() ? "." : clean.string();
}

std::string FolderOf(std::string_view path) { return Clean(fs::path(path).parent_path().string()); }

Status CheckExists(const std::string& path) {
  std::error_code code;
  return fs::exists(fs::status(path, code)) ? Status() : FileError("stat", path, code);
}

Result<std::vector<std::string>> Below(const std::string& folder) {
  std::error_code code;
  const fs::path root = fs::canonical(folder, code);
  if (code) return FileError("open", folder, code);
  std::vector<std::string> found;
  TRY(Collect(folder, root, found));
  std::ranges::sort(found);
  return found;
}

}  // namespace orbisk::files
