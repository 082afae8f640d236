// The content fingerprint of a script bundle, a gzip-compressed tar archive: it depends on the names and contents of
// the entries alone, not on their order, their times, owners or modes, or the compression.
//
// Only the first gzip member is read; bytes after it do not count. The entries are those of a standard tar reader: a
// long-name record or a per-file extended header is no entry of its own but names the entry after it, while a global
// extended header is an entry, with no data. Names count exactly as stored, so "./a" is not "a".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk::scriptlets_provider {

struct bundleFile {
  std::string Name;
  std::string Content;  // The 32-byte SHA-256 digest of the entry's data.
};

// The entries in archive order, from the bytes of a whole bundle. Data is digested as it is decompressed.
Result<std::vector<bundleFile>> hashTarFiles(std::string_view bundle);

// One SHA-256 over each entry's name and then its digest, with nothing between them.
std::string calculateHash(const std::vector<bundleFile>& files);

// Byte by byte, so that a prefix comes first.
void sortBundleFilesByNames(std::vector<bundleFile>& files);

// 64 lower-case hexadecimal digits; the failure of the decompressor or the tar reader as it is.
Result<std::string> getSHAFromBundle(std::string_view bundle);

}  // namespace orbisk::scriptlets_provider
