#include "providers/dns/txt_target.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text.h"

namespace orbisk::dns_provider {
namespace {

using Strings = std::vector<std::string>;

constexpr size_t kLongestString = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsPrintable(unsigned char byte) { return byte >= 32 && byte <= 126; }
std::string DecimalEscape(unsigned char byte) { return fmt::format("\\{:03}", byte); }

// A character up to U+00FF is one byte; any other keeps its UTF-8 bytes.
std::string BytesOf(std::string_view target) {
  const std::string text = ToValidUtf8(target);
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    const char lead = text[i];
    bytes += lead == '\xC2' || lead == '\xC3' ? static_cast<char>((lead & 3) << 6 | (text[++i] & 63)) : lead;
  }
  return bytes;
}

// After this, tabs and line feeds are data and separate nothing.
std::string EscapeUnprintable(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) text += IsPrintable(byte) ? std::string(1, byte) : DecimalEscape(byte);
  return text;
}

// The position of the first of these characters that no backslash escapes, or the size of the text.
size_t FindUnescaped(std::string_view text, std::string_view characters) {
  size_t i = 0;
  while (i < text.size() && !characters.contains(text[i])) i += text[i] == '\\' ? 2 : 1;
  return std::min(i, text.size());
}

bool HasUnescaped(std::string_view text, std::string_view characters) {
  return FindUnescaped(text, characters) < text.size();
}

// Takes what follows a backslash off the text: three decimal digits, or a character that stands for itself.
std::optional<char> TakeEscape(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const std::string_view escape = text.substr(0, IsDigit(text.front()) ? 3 : 1);
  text.remove_prefix(escape.size());
  if (!IsDigit(escape.front())) return escape.front();
  const int64_t byte = ParseInt(escape).ValueOr(-1);
  if (escape.size() < 3 || byte < 0 || byte > 255) return std::nullopt;
  return static_cast<char>(byte);
}

std::optional<std::string> byteArrayFromString(std::string_view token) {
  std::string bytes;
  while (!token.empty()) {
    const char next = token.front();
    token.remove_prefix(1);
    const std::optional<char> byte = next == '\\' ? TakeEscape(token) : next;
    if (!byte) return std::nullopt;
    bytes += *byte;
  }
  if (bytes.size() > kLongestString) return std::nullopt;
  return bytes;
}

// Takes a word or a quoted string off the text, and decodes it.
std::optional<std::string> TakeString(std::string_view& text) {
  const size_t quotes = text.starts_with('"') ? 1 : 0;
  text.remove_prefix(quotes);
  const std::string_view token = text.substr(0, FindUnescaped(text, quotes ? "\"" : " ;()\""));
  if (token.size() + quotes > text.size()) return std::nullopt;
  text.remove_prefix(token.size() + quotes);
  return byteArrayFromString(token);
}

// Zone-file syntax: parentheses only group, and a semicolon after quoted strings begins a comment. After a bare word it
// is data, as in v=DMARC1; p=reject; rua="mailto:...", whose policy would otherwise be cut off unseen: the pass fails,
// and the text is taken literally.
std::optional<Strings> rdataFromString(std::string_view text) {
  Strings strings;
  int open_parentheses = 0;
  bool bare_word = false;
  while (!text.empty() && text.front() != ';') {
    if (std::string_view(" ()").contains(text.front())) {
      open_parentheses += (text.front() == '(') - (text.front() == ')');
      if (open_parentheses < 0) return std::nullopt;
      text.remove_prefix(1);
    } else {
      bare_word |= !text.starts_with('"');
      std::optional<std::string> bytes = TakeString(text);
      if (!bytes) return std::nullopt;
      strings.push_back(*std::move(bytes));
    }
  }
  if (!text.empty() && (open_parentheses > 0 || bare_word)) return std::nullopt;
  return strings;
}

std::string byteArrayToString(std::string_view bytes) {
  return '"' + EscapeUnprintable(ReplaceAll(ReplaceAll(bytes, "\\", "\\\\"), "\"", "\\\"")) + '"';
}

std::string rrToString(Strings strings) {
  if (strings.empty()) strings.emplace_back();
  for (std::string& each : strings) each = byteArrayToString(each);
  return Join(strings, " ");
}

}  // namespace

Result<std::string> NormalizeTarget(std::string_view target) {
  const std::string bytes = BytesOf(target);
  std::string text = EscapeUnprintable(bytes);
  // Who writes v=DMARC1; p=reject without quotes does not mean a comment.
  if (HasUnescaped(text, ";") && !HasUnescaped(text, "\"")) text = '"' + text + '"';
  if (auto strings = rdataFromString(text)) return rrToString(*std::move(strings));
  if (bytes.size() <= kLongestString) return byteArrayToString(bytes);
  return Errorf("normalizing txt record targed '{}' failed", target);
}

}  // namespace orbisk::dns_provider
