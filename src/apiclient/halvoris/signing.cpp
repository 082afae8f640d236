/*
 * Signs a request in place: it completes the host and the query, joins method, host, target,
 * chosen headers, body hash and the unsigned part of the Authorization header with tabs, and signs
 * that text with a key derived from the timestamp. What is signed must be what is sent, so host,
 * query, signed headers and body must not change afterwards.
 */
#include "apiclient/halvoris/signing.h"

#include <algorithm>

#include "base/pattern.h"
#include "base/text.h"

namespace orbisk::halvoris {
namespace {

constinit const Pattern kRunOfSpace{R"(\s{2,})"};

// Works on pairs that are encoded already, so only the new one is encoded. "b=2&a=1" with key K
// gives "a=1&accountSwitchKey=K&b=2"; pairs of one name keep their order. An empty query starts
// from no pairs, which rules out a leading "&".
void AddAccountSwitchKey(const std::string& key, std::string& query) {
  std::vector<std::string> pairs = query.empty() ? std::vector<std::string>() : Split(query, "&");
  pairs.push_back(EncodeQuery({{"accountSwitchKey", key}}));
  std::ranges::stable_sort(pairs, {}, [](std::string_view pair) { return pair.substr(0, pair.find('=')); });
  query = Join(pairs, "&");
}

// The lines follow the order of the headers, not that of to_sign. The value is put in lower case
// along with the name, and runs of blanks in it shrink to one.
std::string CanonicalizeHeaders(const Headers& headers, const std::vector<std::string>& to_sign) {
  std::vector<std::string> lines;
  for (const auto& [name, value] : headers) {
    for (const std::string& wanted : to_sign) {
      if (wanted == name) lines.push_back(ToLower(name + ":" + kRunOfSpace.ReplaceAll(TrimSpace(value), " ")));
    }
  }
  return Join(lines, "\t");
}

// The platform expects no hash of a PUT's or a PATCH's body.
std::string CreateContentHash(const Request& request, int64_t max_body) {
  if (request.method != "POST" || request.body.empty()) return "";
  return Base64(Sha256(std::string_view(request.body).substr(0, max_body)));
}

std::string CreateSignature(std::string_view message, std::string_view secret) {
  return Base64(HmacSha256(secret, message));
}

}  // namespace

std::string Timestamp(Time time) { return FormatTime("20060102T15:04:05-0700", time); }

void SignRequest(const Config& config, Request& request, Time time, std::string_view nonce) {
  // Host and query come first because the signed text contains both. Each call adds the account
  // key to the query again, so sign a request once.
  if (request.host.empty()) request.host = config.Host;
  if (!config.AccountKey.empty()) AddAccountSwitchKey(config.AccountKey, request.query);

  const std::string timestamp = Timestamp(time);
  const std::string header = fmt::format("HV1-HMAC-SHA256 client_token={};access_token={};timestamp={};nonce={};",
                                         config.ClientToken, config.AccessToken, timestamp, nonce);
  const std::string data = fmt::format("{}\thttps\t{}\t{}\t{}\t{}\t{}", request.method, request.host, request.Target(),
                                       CanonicalizeHeaders(request.headers, config.HeaderToSign),
                                       CreateContentHash(request, config.MaxBody), header);
  // The timestamp must be the very text that the header carries. The key is used in its Base64
  // form, not as raw bytes.
  const std::string key = CreateSignature(timestamp, config.ClientSecret);
  request.headers.Set("Authorization", header + "signature=" + CreateSignature(data, key));
}

}  // namespace orbisk::halvoris
