// Script bundles as the scripts service holds them: tar archives, gzip-compressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbisk::test {

struct TarEntry {
  std::string Name;
  std::string Data;
  char Type = '0';
  int64_t ModifiedAt = 1'700'000'000;
  int Mode = 0644;
};

// Ustar headers, and two zero blocks at the end.
std::string Tar(const std::vector<TarEntry>& entries);

// One gzip member at that level.
std::string Gzip(const std::string& bytes, int level = 6);

inline std::string Bundle(const std::vector<TarEntry>& entries, int level = 6) { return Gzip(Tar(entries), level); }

}  // namespace orbisk::test
