/*
 * Normalises prefixed IDs, splits and parses joined ones, and hashes texts into IDs. Refusals that
 * concern an ID's form name the expected form, through MalformedID or the wording passed to
 * splitID.
 */
#include "core/identifiers.h"

#include "base/digest.h"
#include "base/text.h"

namespace orbisk {
namespace {

// One byte below 128; otherwise the negated count of the big-endian bytes that follow.
std::string EncodeLength(size_t length) {
  if (length < 128) return {static_cast<char>(length)};
  // A length of 300 gives the bytes 01 2C, two of them, and so FE 01 2C.
  std::string bytes;
  for (; length > 0; length >>= 8) bytes.insert(bytes.begin(), static_cast<char>(length & 0xFF));
  return static_cast<char>(256 - bytes.size()) + bytes;
}

}  // namespace

std::string AddPrefix(std::string_view id, std::string_view prefix) {
  if (id == prefix) return "";
  if (id.empty() || id.starts_with(prefix)) return std::string(id);
  return fmt::format("{}{}", prefix, id);
}

Result<int64_t> GetIntID(std::string_view id, std::string_view prefix) { return ParseInt(TrimPrefix(id, prefix)); }

Error MalformedID(const Error& refusal, std::string_view form) {
  return Failure(refusal.Text(), fmt::format("The ID should be of the form '{}'.", form));
}

Result<std::vector<std::string>> splitID(std::string_view id, size_t count, std::string_view form, IDRefusal refusal) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t colon = id.find(':', start);
    // For the last part `colon` is npos, and substr cuts the oversized count at the end of the
    // text. "a::b" gives "a", "" and "b"; an empty ID gives one empty part.
    parts.emplace_back(id.substr(start, colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() != count) return Error(fmt::vformat(refusal, fmt::make_format_args(id, form)));
  return parts;
}

Result<int> ParseNumber(std::string_view text, std::string_view form) {
  // Parsed in 64 bits first, so that 2147483648 gets the range refusal below.
  const int64_t number = TRY(InForm(ParseInt(text), form));
  if (number < INT32_MIN || number > INT32_MAX) {
    return MalformedID(Errorf("parsing {}: value out of range", Quote(text)), form);
  }
  return static_cast<int>(number);
}

std::string GetSHAString(std::string_view text) { return Hex(Sha1(text)); }

std::string GetMd5Sum(std::string_view text) {
  // The explicit size keeps the zero byte, at which a plain literal would end.
  constexpr std::string_view kSingleText("\x0C\x00", 2);
  // For "abc" the body is 0C 00 03 61 62 63, and the hashed bytes are 06 followed by that body.
  const std::string body = fmt::format("{}{}{}", kSingleText, EncodeLength(text.size()), text);
  return Hex(Md5(EncodeLength(body.size()) + body));
}

}  // namespace orbisk
