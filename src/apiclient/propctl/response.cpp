/*
 * Gets the ID of a newly created item out of the link in the answer. The link is matched as a URL,
 * its path is unescaped, and the last segment is the ID; any failure becomes the operation's
 * invalid-link error.
 */
#include "apiclient/propctl/response.h"

#include <charconv>

#include "base/pattern.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

// An optional scheme and host, the path, and an optional query or fragment.
constinit const Pattern kLink{R"(^(?:[A-Za-z][A-Za-z0-9+.-]*:)?(?://[^/?#]*)?([^?#]*)(?:[?#].*)?$)"};
// kLink alone would take ":x" for a path, so a leading colon is ruled out here.
constinit const Pattern kMalformed{R"(^:|[[:cntrl:]])"};

std::optional<std::string> Unescape(std::string_view path) {
  std::string plain;
  for (size_t at; (at = path.find('%')) != path.npos; path.remove_prefix(at + 3)) {
    const std::string_view digits = path.substr(at + 1, 2);
    unsigned char byte = 0;
    // Both characters must be hex digits, so "%4" and "%zz" fail. Decoded text is not scanned
    // again: "%2541" gives "%41".
    if (digits.size() < 2 || std::from_chars(digits.begin(), digits.end(), byte, 16).ptr != digits.end()) return {};
    plain.append(path.substr(0, at)).push_back(static_cast<char>(byte));
  }
  return plain.append(path);
}

}  // namespace

Result<std::string> ResponseLinkParse(std::string_view link) {
  const auto parts = kMalformed.Matches(link) ? std::nullopt : kLink.Find(link);
  const auto path = parts ? Unescape((*parts)[1]) : std::nullopt;
  if (!path) return Errorf("{} is not a URL", Quote(link));
  // The split follows the unescaping, so "%2F" separates segments too.
  std::string id = Split(*path, "/").back();
  if (id.empty()) return Errorf("{} does not end in an ID", Quote(link));
  return id;
}

Result<std::string> CreatedID(const Sentinel& operation, std::string_view link) {
  Result<std::string> id = ResponseLinkParse(link);
  if (!id.ok()) return InvalidLink(operation, id.error().Text());
  return id;
}

Error InvalidLink(const Sentinel& operation, std::string_view why) {
  return Errorf("{}: {}: {}", operation.Text(), ErrInvalidResponseLink, why);
}

}  // namespace orbisk::propctl
