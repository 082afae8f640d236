#include "base/digest.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "base/error.h"

namespace orbisk {
namespace {

// The cryptographic library keeps to its built-in settings from the start. It would otherwise read the host's
// configuration file on its first use, and that file is written for the host's own build of it: one that names a
// module which this build cannot load leaves no TLS connection possible, and one that puts the slower key exchanges
// first makes every handshake dearer. It is never wound down either: gRPC's threads outlive main, and may still be
// using it.
[[maybe_unused]] const bool kBuiltInSettings =
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG | OPENSSL_INIT_NO_ATEXIT, nullptr);

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* WritableBytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string Digest(const EVP_MD* algorithm, std::string_view data) {
  std::string digest(EVP_MD_get_size(algorithm), '\0');
  if (!EVP_Digest(data.data(), data.size(), WritableBytes(digest), nullptr, algorithm, nullptr)) {
    Panic(fmt::format("the {} digest is not available", EVP_MD_get0_name(algorithm)));
  }
  return digest;
}

}  // namespace

std::string Md5(std::string_view data) { return Digest(EVP_md5(), data); }
std::string Sha1(std::string_view data) { return Digest(EVP_sha1(), data); }
std::string Sha256(std::string_view data) { return Digest(EVP_sha256(), data); }

std::string HmacSha256(std::string_view key, std::string_view data) {
  std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
  const char* key_bytes = key.empty() ? "" : key.data();  // OpenSSL takes null for "no key set".
  if (!HMAC(EVP_sha256(), key_bytes, static_cast<int>(key.size()), Bytes(data), data.size(), WritableBytes(digest),
            nullptr)) {
    Panic("HMAC-SHA256 is not available");
  }
  return digest;
}

std::string Hex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(Bytes(bytes), Bytes(bytes) + bytes.size(), ""));
}

std::string Base64(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
  return text;
}

std::string NewUuid() {
  std::string bytes(16, '\0');
  if (RAND_bytes(WritableBytes(bytes), static_cast<int>(bytes.size())) != 1) Panic("the random source failed");
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // The version.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // The variant.
  std::string uuid = Hex(bytes);
  for (const size_t at : {8, 13, 18, 23}) uuid.insert(at, "-");
  return uuid;
}

}  // namespace orbisk
