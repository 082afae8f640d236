/*
 * Turns a compressed tar bundle into one fingerprint, reading it as a stream so that file data is
 * never held whole. GzipReader inflates on demand, ReadFull and Consume draw fixed amounts from
 * it, and TarWalk cuts the result into headers, data and padding, giving one name and digest per
 * entry. getSHAFromBundle then sorts those pairs and digests them once more. All readers share one
 * position in the stream, so each step must use up exactly its own bytes: a header, its data, then
 * the padding up to the next block.
 */
#include "providers/scriptlets/bundle_hash.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "base/digest.h"
#include "base/text.h"

namespace orbisk::scriptlets_provider {
namespace {

// Headers fill one block, and data is padded to a multiple of it.
constexpr size_t kBlock = 512;

// A SHA-256 fed piece by piece.
class Digest {
 public:
  Digest() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) { EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr); }
  void Add(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }
  // Finishes the context, so an object gives one sum and takes no more bytes afterwards.
  std::string Sum() {
    std::string sum(32, '\0');
    unsigned int size = 0;
    EVP_DigestFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(sum.data()), &size);
    return sum;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
};

// The decompressed bytes of the first gzip member, as they are asked for.
class GzipReader {
 public:
  explicit GzipReader(std::string_view compressed) {
    // Only a pointer is kept, so the compressed bytes must outlive the reader. zlib's field is not
    // const, but inflate only reads through it.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream_.avail_in = static_cast<uInt>(compressed.size());
    // Adding 16 makes zlib expect a gzip header and trailer. A constructor returns no status, so
    // Open reports a failed start.
    ready_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK;
  }
  // A copy would share zlib's internal state, and both destructors would release it.
  GzipReader(const GzipReader&) = delete;
  GzipReader& operator=(const GzipReader&) = delete;
  ~GzipReader() { inflateEnd(&stream_); }

  // An empty stream has no member at all.
  Status Open() const {
    if (!ready_) return Error("gzip: cannot start the decompressor");
    if (stream_.avail_in == 0) return Error("EOF");
    return {};
  }

  // Up to `size` bytes, and fewer only at the end of the member, after which it gives 0.
  Result<size_t> Read(char* into, size_t size) {
    // Once the member has ended, the bytes behind it are never passed to inflate.
    if (ended_ || size == 0) return size_t{0};
    stream_.next_out = reinterpret_cast<Bytef*>(into);
    stream_.avail_out = static_cast<uInt>(size);
    while (true) {
      const int code = inflate(&stream_, Z_NO_FLUSH);
      const size_t got = size - stream_.avail_out;
      if (code == Z_STREAM_END) {
        ended_ = true;
        return got;
      }
      // Z_BUF_ERROR means that no progress was possible: the input ran out inside the member.
      if (code != Z_OK) {
        return code == Z_BUF_ERROR ? Error("unexpected EOF")
                                   : Errorf("gzip: {}", stream_.msg ? stream_.msg : "invalid data");
      }
      // Tested before the input, because a full buffer is a success even when the last compressed
      // byte is used up; output may still be pending for the next call.
      if (got == size) return got;
      if (stream_.avail_in == 0) return Error("unexpected EOF");
    }
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
  bool ended_ = false;
};

// Reads exactly `size` bytes unless the member ends first; gives how many it read.
Result<size_t> ReadFull(GzipReader& gzip, char* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    const size_t got = TRY(gzip.Read(into + done, size - done));
    // The end is not an error here; callers compare the count with what they asked for.
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Passes `size` bytes to the sink, if it has one, in pieces.
Status Consume(GzipReader& gzip, int64_t size, Digest* sink) {
  // The fixed buffer keeps memory use independent of the entry's size.
  std::array<char, 64 * 1024> piece;
  while (size > 0) {
    const size_t wanted = static_cast<size_t>(std::min<int64_t>(size, piece.size()));
    const size_t got = TRY(ReadFull(gzip, piece.data(), wanted));
    if (got < wanted) return Error("unexpected EOF");
    if (sink) sink->Add({piece.data(), got});
    size -= static_cast<int64_t>(got);
  }
  return {};
}

// After 700 bytes, 700 % 512 is 188, so 324 bytes are skipped. The outer remainder turns 512 into
// 0 when the data already ends on a block, as with 1024.
Status SkipPadding(GzipReader& gzip, int64_t size) {
  return Consume(gzip, (kBlock - static_cast<size_t>(size) % kBlock) % kBlock, nullptr);
}

// A NUL-terminated field.
std::string Field(const char* header, size_t offset, size_t length) {
  const char* start = header + offset;
  return std::string(start, strnlen(start, length));
}

// Reads octal text or, when the top bit of the first byte is set, a big-endian binary number,
// which serves sizes too large for the octal digits. "0000644" gives 420; a field of blanks or
// NULs gives 0.
Result<int64_t> Number(const char* header, size_t offset, size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(header + offset);
  if (bytes[0] & 0x80) {  // Base-256.
    int64_t value = bytes[0] & 0x3f;
    for (size_t i = 1; i < length; ++i) value = (value << 8) | bytes[i];
    return value;
  }
  int64_t value = 0;
  bool digits = false;
  for (size_t i = 0; i < length; ++i) {
    const char c = header[offset + i];
    if (c >= '0' && c <= '7') {
      value = value * 8 + (c - '0');
      digits = true;
    } else if (c == '\0' || c == ' ') {
      // Blanks before the digits are passed over; the first one after them ends the number.
      if (digits) break;
    } else {
      return Error("invalid tar header");
    }
  }
  return value;
}

// The checksum's own eight bytes count as blanks, as they did when it was computed. Both sums are
// accepted because some tar writers added signed bytes: 0xE9 counts as 233 in one and as -23 in
// the other.
bool ChecksumMatches(const char* header) {
  const Result<int64_t> stored = Number(header, 148, 8);
  if (!stored.ok()) return false;
  int64_t unsigned_sum = 0;
  int64_t signed_sum = 0;
  for (size_t i = 0; i < kBlock; ++i) {
    const char c = i >= 148 && i < 156 ? ' ' : header[i];
    unsigned_sum += static_cast<unsigned char>(c);
    signed_sum += static_cast<signed char>(c);
  }
  return *stored == unsigned_sum || *stored == signed_sum;
}

bool IsZero(const char* block) {
  return std::all_of(block, block + kBlock, [](char c) { return c == '\0'; });
}

// The value of a key among the records of an extended header: "<length> <key>=<value>\n".
std::optional<std::string> PaxValue(std::string_view records, std::string_view key) {
  // A later record for the same key replaces an earlier one. In "12 path=a/b\n" the length 12
  // covers the whole record, so the 8 characters after the blank are "path=a/b".
  std::optional<std::string> found;
  while (!records.empty()) {
    const size_t blank = records.find(' ');
    if (blank == std::string_view::npos) break;
    const Result<int64_t> length = ParseInt(records.substr(0, blank));
    if (!length.ok() || *length <= 0 || static_cast<size_t>(*length) > records.size()) break;
    const std::string_view record = records.substr(blank + 1, static_cast<size_t>(*length) - blank - 2);
    // The '=' must follow at once, so that "path" does not match a longer key.
    if (record.starts_with(key) && record.size() > key.size() && record[key.size()] == '=') {
      found = std::string(record.substr(key.size() + 1));
    }
    records.remove_prefix(static_cast<size_t>(*length));
  }
  return found;
}

// Holds the data in memory, which suits the small records that describe other entries, and leaves
// the stream at the next header.
Result<std::string> ReadData(GzipReader& gzip, int64_t size) {
  std::string data(static_cast<size_t>(size), '\0');
  if (TRY(ReadFull(gzip, data.data(), data.size())) < data.size()) return Error("unexpected EOF");
  TRY(SkipPadding(gzip, size));
  return data;
}

// Links, devices, directories and FIFOs: no data blocks follow them, even if the header states a
// size.
bool HasNoData(char type) { return std::string_view("123456").find(type) != std::string_view::npos; }

// The name that the header gives, with the prefix of the POSIX form.
std::string HeaderName(const char* header) {
  std::string name = Field(header, 0, 100);
  // The NUL is part of the test: GNU headers have a blank there and use the prefix area for other
  // things. Prefix "src" and name "main.js" give "src/main.js".
  if (std::memcmp(header + 257, "ustar\0", 6) == 0) {
    const std::string prefix = Field(header, 345, 155);
    if (!prefix.empty()) name = prefix + "/" + name;
  }
  return name;
}

// Walks the archive once, carrying what a descriptive record says over to the entry that follows
// it.
class TarWalk {
 public:
  explicit TarWalk(GzipReader& gzip) : gzip_(gzip) {}

  Result<std::vector<bundleFile>> Run() {
    std::vector<bundleFile> files;
    std::array<char, kBlock> header;
    while (true) {
      const size_t got = TRY(ReadFull(gzip_, header.data(), kBlock));
      // An archive that stops at a block boundary without closing zero blocks is accepted.
      if (got == 0) return files;
      if (got < kBlock) return Error("unexpected EOF");
      // Must come before the checksum test, which a zero block fails: it stores 0, but its blanked
      // field alone sums to 256.
      if (IsZero(header.data())) return End(files);
      if (!ChecksumMatches(header.data())) return Error("invalid tar header");
      if (auto file = TRY(Entry(header.data()))) files.push_back(*std::move(file));
    }
  }

 private:
  // A second zero block, or the end, closes the archive.
  Result<std::vector<bundleFile>> End(std::vector<bundleFile>& files) {
    std::array<char, kBlock> next;
    const size_t got = TRY(ReadFull(gzip_, next.data(), kBlock));
    if (got == 0 || (got == kBlock && IsZero(next.data()))) return std::move(files);
    return Error("invalid tar header");
  }

  // Nothing for a record that only names the next entry.
  Result<std::optional<bundleFile>> Entry(const char* header) {
    const char type = header[156];
    int64_t size = TRY(Number(header, 124, 12));
    // 'K' holds a long link target. It is read only to move past it, as targets do not count in
    // the fingerprint.
    if (type == 'L' || type == 'K') {
      const std::string name = TRY(ReadData(gzip_, size));
      if (type == 'L') long_name_ = std::string(name.c_str());
      return std::nullopt;
    }
    if (type == 'x') {
      const std::string records = TRY(ReadData(gzip_, size));
      if (auto path = PaxValue(records, "path")) long_name_ = *path;
      if (auto bytes = PaxValue(records, "size")) pax_size_ = TRY(ParseInt(*bytes));
      return std::nullopt;
    }
    // Leaves a pending name or size untouched for the next ordinary entry.
    if (type == 'g') {
      TRY(ReadData(gzip_, size));
      return bundleFile{HeaderName(header), Digest().Sum()};
    }
    // The exchange clears the value, so it applies to one entry only. The next line must come
    // after it: a size given for a directory would otherwise swallow the headers that follow.
    if (pax_size_) size = *std::exchange(pax_size_, std::nullopt);
    if (HasNoData(type)) size = 0;
    std::string name = long_name_ ? *std::exchange(long_name_, std::nullopt) : HeaderName(header);
    Digest digest;
    TRY(Consume(gzip_, size, &digest));
    TRY(SkipPadding(gzip_, size));
    return bundleFile{std::move(name), digest.Sum()};
  }

  GzipReader& gzip_;
  std::optional<std::string> long_name_;
  std::optional<int64_t> pax_size_;
};

}  // namespace

Result<std::vector<bundleFile>> hashTarFiles(std::string_view bundle) {
  GzipReader gzip(bundle);
  TRY(gzip.Open());
  return TarWalk(gzip).Run();
}

// The order of the list changes the result, so getSHAFromBundle sorts first.
std::string calculateHash(const std::vector<bundleFile>& files) {
  Digest digest;
  for (const bundleFile& file : files) {
    digest.Add(file.Name);
    digest.Add(file.Content);
  }
  return digest.Sum();
}

void sortBundleFilesByNames(std::vector<bundleFile>& files) { std::ranges::sort(files, {}, &bundleFile::Name); }

// An archive without entries is no failure; it gives the digest of no bytes.
Result<std::string> getSHAFromBundle(std::string_view bundle) {
  std::vector<bundleFile> files = TRY(hashTarFiles(bundle));
  sortBundleFilesByNames(files);
  return Hex(calculateHash(files));
}

}  // namespace orbisk::scriptlets_provider
