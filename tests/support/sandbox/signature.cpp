/*
 * Computes the Authorization header that a request should carry and finds whose credentials
 * produced the one it has. Signatory takes the timestamp and nonce out of the given header, has
 * Authorization build the whole header anew for each known set of credentials, and compares the
 * texts. Authorization in turn joins the request's parts, the chosen headers and a hash of the
 * body into one tab-separated text and signs that.
 */
#include "tests/support/sandbox/signature.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <re2/re2.h>

#include <algorithm>
#include <array>

namespace orbisk::test {
namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Base64(const Digest& digest) {
  // The 32 bytes of a digest become 44 characters and a closing NUL, which fit in these 64; the
  // returned length leaves the NUL out.
  unsigned char text[2 * sizeof digest];
  return {text, text + EVP_EncodeBlock(text, digest.data(), digest.size())};
}

std::string Hmac(std::string_view key, std::string_view message) {
  Digest digest;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(message), message.size(), digest.data(), nullptr);
  return Base64(digest);
}

std::string RandomText() {
  Digest bytes;
  if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random bytes");
  std::string text;
  for (const unsigned char byte : bytes) text += static_cast<char>('a' + byte % 26);
  return text;
}

// Only a POST body counts; for other methods the field stays empty. With a max_body of 131072, a
// body of 200000 bytes is hashed over its first 131072.
std::string ContentHash(const Request& request, size_t max_body) {
  if (request.Method != "POST" || request.Body.empty()) return "";
  Digest digest;
  SHA256(Bytes(request.Body), std::min(request.Body.size(), max_body), digest.data());
  return Base64(digest);
}

// Only a name that is listed in this form is signed.
bool IsCanonical(const std::string& name) {
  // Each part between hyphens starts with something other than a small letter and has no capitals
  // after that: X-Test-One fits, x-test and X-TEST do not.
  static const RE2 kForm("[^a-z][^A-Z-]*(-[^a-z][^A-Z-]*)*");
  return RE2::FullMatch(name, kForm);
}

std::string SignedHeaders(const Request& request, std::vector<std::string> names) {
  static const RE2 kBlanks(R"(\s{2,})");
  std::ranges::sort(names);
  std::string lines;
  for (const std::string& name : names) {
    if (!IsCanonical(name) || !request.Headers.contains(Lower(name))) continue;
    std::string value = request.Header(name);
    RE2::GlobalReplace(&value, kBlanks, " ");
    // Lowers the value along with the name: X-Test with the value "A  B" gives "x-test:a b". Tabs
    // stand only between entries, so none trails.
    lines += (lines.empty() ? "" : "\t") + Lower(name + ":" + value);
  }
  return lines;
}

}  // namespace

Credentials Credentials::Random() {
  return {.ClientToken = "client-" + RandomText(),
          .ClientSecret = "secret-" + RandomText(),
          .AccessToken = "access-" + RandomText()};
}

std::string Authorization(const Request& request, const Credentials& credentials, const std::string& timestamp,
                          const std::string& nonce) {
  const std::string header = "HV1-HMAC-SHA256 client_token=" + credentials.ClientToken +
                             ";access_token=" + credentials.AccessToken + ";timestamp=" + timestamp +
                             ";nonce=" + nonce + ";";
  // The header without its signature is the last field, so the tokens, timestamp and nonce are
  // signed too. Empty fields keep their tabs.
  const std::string data = request.Method + "\thttps\t" + request.Header("Host") + "\t" + request.Target + "\t" +
                           SignedHeaders(request, credentials.HeadersToSign) + "\t" +
                           ContentHash(request, credentials.MaxBody) + "\t" + header;
  // The signing key is the Base64 text of the inner HMAC, not its raw bytes.
  return header + "signature=" + Hmac(Hmac(credentials.ClientSecret, timestamp), data);
}

std::string Signatory(const Request& request, const std::vector<Credentials>& known) {
  static const RE2 kStamp(R"(;timestamp=(\d{8}T\d\d:\d\d:\d\d\+0000))"
                          R"(;nonce=([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12});)");
  const std::string given = request.Header("Authorization");
  std::string timestamp, nonce;
  if (!RE2::PartialMatch(given, kStamp, &timestamp, &nonce)) {
    Complain("the Authorization header is missing or malformed");
  }
  for (const Credentials& credentials : known) {
    if (given == Authorization(request, credentials, timestamp, nonce)) return credentials.ClientToken;
  }
  Complain("the signature does not match");
}

}  // namespace orbisk::test
