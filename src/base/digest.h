// Digests, their encodings, and random identifiers. Digests are raw bytes: Hex(Sha1(text)).
#pragma once

#include <string>
#include <string_view>

namespace orbisk {

std::string Md5(std::string_view data);
std::string Sha1(std::string_view data);
std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);

// Lower case.
std::string Hex(std::string_view bytes);

// The standard alphabet, with padding.
std::string Base64(std::string_view bytes);

// A random (version 4) UUID in lower case.
std::string NewUuid();

}  // namespace orbisk
