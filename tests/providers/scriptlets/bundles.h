// Script bundles made for the tests: tar archives, gzip-compressed.
#pragma once

#include <fmt/format.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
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

inline void TarOctal(char* field, size_t size, int64_t value) {
  const std::string text = fmt::format("{:0{}o}", value, size - 1);
  std::memcpy(field, text.data(), size - 1);
}

inline std::string TarHeader(const TarEntry& entry) {
  std::string block(512, '\0');
  std::memcpy(block.data(), entry.Name.data(), std::min<size_t>(entry.Name.size(), 100));
  TarOctal(&block[100], 8, entry.Mode);
  TarOctal(&block[108], 8, 0);
  TarOctal(&block[116], 8, 0);
  TarOctal(&block[124], 12, static_cast<int64_t>(entry.Data.size()));
  TarOctal(&block[136], 12, entry.ModifiedAt);
  block[156] = entry.Type;
  std::memcpy(&block[257],
              "ustar\0"
              "00",
              8);
  std::memset(&block[148], ' ', 8);
  unsigned sum = 0;
  for (const char c : block) sum += static_cast<unsigned char>(c);
  const std::string checksum = fmt::format("{:06o}", sum);
  std::memcpy(&block[148], checksum.data(), 6);
  block[154] = '\0';
  return block;
}

// Ustar headers, and two zero blocks at the end.
inline std::string Tar(const std::vector<TarEntry>& entries) {
  std::string archive;
  for (const TarEntry& entry : entries) {
    archive += TarHeader(entry) + entry.Data;
    archive.append((512 - entry.Data.size() % 512) % 512, '\0');
  }
  return archive.append(1024, '\0');
}

// One gzip member at that level.
inline std::string Gzip(const std::string& bytes, int level = 6) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

inline std::string Bundle(const std::vector<TarEntry>& entries, int level = 6) { return Gzip(Tar(entries), level); }

// A bundle as most tests use it: main.js and a bundle.json, with the script's text given.
inline std::string ScriptBundle(const std::string& script = "export function onClientRequest() {}") {
  return Bundle({{"main.js", script}, {"bundle.json", R"({"version": "1"})"}});
}

}  // namespace orbisk::test
