#include "apiclient/session/dump.h"

#include <algorithm>

#include "base/json.h"
#include "base/pattern.h"
#include "base/text.h"

namespace orbisk::session {
namespace {

using Secrets = std::span<const SecretMember>;

constexpr std::string_view kMask = "[masked]";
constexpr std::string_view kSecretHeaders[] = {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie"};

bool HasTrueFlag(const Json& object, std::string_view flag) {
  return std::ranges::any_of(object.Members(), [&](const Json::Member& member) {
    return EqualFold(member.first, flag) && member.second.Bool();
  });
}

bool IsSecret(const Json& object, std::string_view name, Secrets secrets) {
  return std::ranges::any_of(secrets, [&](const SecretMember& secret) {
    return EqualFold(secret.name, name) && (secret.only_if.empty() || HasTrueFlag(object, secret.only_if));
  });
}

// A member's name and its colon, also where the quotation marks are escaped for JSON or for HTML.
constinit const Pattern kMemberName{R"((?:"|&quot;|&#34;)([\w.-]+)\\*(?:"|&quot;|&#34;)\s*:)"};

// For JSON that is broken, or quoted in another text. The flags do not count: the text may end before them.
bool NamesASecret(std::string_view text, Secrets secrets) {
  return std::ranges::any_of(kMemberName.FindAll(text), [&](const Pattern::Match& member) {
    return std::ranges::any_of(secrets, [&](const SecretMember& secret) { return EqualFold(secret.name, member[1]); });
  });
}

// Tells whether there was anything to mask.
bool Mask(Json& value, Secrets secrets) {
  bool masked = false;
  if (value.IsString()) {
    masked = NamesASecret(value.String(), secrets);
    if (masked) value = kMask;
  } else if (value.IsArray()) {
    for (Json& element : value.MutableElements()) masked |= Mask(element, secrets);
  } else if (value.IsObject()) {
    for (auto& [name, member] : value.MutableMembers()) {
      const bool secret = IsSecret(value, name, secrets);
      if (secret) member = kMask;
      masked |= secret || Mask(member, secrets);
    }
  }
  return masked;
}

std::string DumpBody(const std::string& body, Secrets secrets) {
  if (Result<Json> json = Json::Parse(body); json.ok()) {
    return Mask(*json, secrets) ? json->Dump({.escape_html = false}) : ToValidUtf8(body);
  }
  if (body.contains('\0') || !IsValidUtf8(body)) return fmt::format("[{} bytes of binary data]", body.size());
  if (!NamesASecret(body, secrets)) return body;
  return fmt::format("[{} bytes that are not JSON and may hold a secret]", body.size());
}

}  // namespace

std::string MaskedBody(const std::string& body, Secrets secrets) {
  if (secrets.empty()) return body;
  if (Result<Json> json = Json::Parse(body); json.ok()) {
    return Mask(*json, secrets) ? json->Dump({.escape_html = false}) : body;
  }
  if (!NamesASecret(body, secrets)) return body;
  return fmt::format("[{} bytes that are not JSON and may hold a secret]", body.size());
}

namespace {

std::string Dump(std::string text, const Headers& headers, const std::string& body, Secrets secrets) {
  for (const auto& [name, value] : headers) {
    text += fmt::format("{}: {}\n", name, std::ranges::count(kSecretHeaders, name) ? kMask : value);
  }
  return text + "\n" + DumpBody(body, secrets);
}

}  // namespace

std::string DumpRequest(const Request& request, Secrets secrets) {
  return Dump(fmt::format("{} {} HTTP/1.1\nHost: {}\n", request.method, request.Target(), request.host),
              request.headers, request.body, secrets);
}

Result<std::string> DumpResponse(const Response& response, Secrets secrets) {
  TRY(response.body.status());
  return Dump(fmt::format("HTTP/1.1 {}\n", response.status), response.headers, *response.body, secrets);
}

}  // namespace orbisk::session
