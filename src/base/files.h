// Paths, and what lies in folders. Errors read "stat /etc/x: no such file or directory". Thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk::files {

// Without needless separators and dots, by the text alone: "./a//b/../c/" is "a/c", and "" is ".".
std::string Clean(std::string_view path);

// All but the last element, cleaned.
std::string FolderOf(std::string_view path);

Status CheckExists(const std::string& path);

// The cleaned paths of the files at every depth, sorted. A link counts as a file if it leads to one below the same
// folder. Links to other files and to folders are left out, as are pipes, sockets and devices.
Result<std::vector<std::string>> Below(const std::string& folder);

}  // namespace orbisk::files
