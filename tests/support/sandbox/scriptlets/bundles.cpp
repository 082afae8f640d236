/*
 * Builds tar archives in memory and compresses them, so that bundles need neither files nor
 * outside tools. Tar puts a 512-byte header before the data of each entry and fills the data up to
 * whole blocks; Gzip packs bytes in a single call.
 */
#include "tests/support/sandbox/scriptlets/bundles.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace orbisk::test {
namespace {

// Writes size - 1 octal digits with leading zeros and leaves the last byte alone, which in a
// zeroed block is the terminator: 0644 in 8 bytes gives 0000644.
void TarOctal(char* field, size_t size, int64_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*llo", static_cast<int>(size - 1), static_cast<unsigned long long>(value));
  std::memcpy(field, text, size - 1);
}

std::string TarHeader(const TarEntry& entry) {
  std::string block(512, '\0');
  std::memcpy(block.data(), entry.Name.data(), std::min<size_t>(entry.Name.size(), 100));
  TarOctal(&block[100], 8, entry.Mode);
  TarOctal(&block[108], 8, 0);
  TarOctal(&block[116], 8, 0);
  TarOctal(&block[124], 12, static_cast<int64_t>(entry.Data.size()));
  TarOctal(&block[136], 12, entry.ModifiedAt);
  block[156] = entry.Type;
  // The literal is in two parts because \000 in one would be a single character.
  std::memcpy(&block[257],
              "ustar\0"
              "00",
              8);
  // The checksum counts its own field as eight spaces, so they go in before the sum; six digits
  // and a zero byte then replace the first seven.
  std::memset(&block[148], ' ', 8);
  unsigned sum = 0;
  for (const char c : block) sum += static_cast<unsigned char>(c);
  TarOctal(&block[148], 7, sum);
  block[154] = '\0';
  return block;
}

}  // namespace

std::string Tar(const std::vector<TarEntry>& entries) {
  std::string archive;
  for (const TarEntry& entry : entries) {
    archive += TarHeader(entry) + entry.Data;
    // The outer remainder avoids a whole block of padding: 10 bytes get 502 more, but 0 and 512
    // get none.
    archive.append((512 - entry.Data.size() % 512) % 512, '\0');
  }
  return archive.append(1024, '\0');
}

std::string Gzip(const std::string& bytes, int level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can reach the
  // end.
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

}  // namespace orbisk::test
