#include "apiclient/appsec/operation.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"

namespace orbisk::appsec {
namespace {

// Pieces of names that keep their own spelling.
constexpr std::pair<std::string_view, std::string_view> kKept[] = {
    {"API", "API"}, {"Api", "API"}, {"IPGeo", "IPGeo"}, {"WAF", "WAF"}, {"Vantel", "VANTEL"}};

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)); }

// The length of the word at the start of the text: a capital and small letters, or a run of capitals.
size_t WordLength(std::string_view text) {
  size_t end = 1;
  if (text.size() > 1 && IsUpper(text[1])) {
    while (end < text.size() && IsUpper(text[end]) && !(end + 1 < text.size() && !IsUpper(text[end + 1]))) ++end;
    return end;
  }
  while (end < text.size() && !IsUpper(text[end])) ++end;
  return end;
}

}  // namespace

std::string OperationWords(std::string_view name) {
  std::string words;
  while (!name.empty()) {
    if (!words.empty()) words += ' ';
    const auto kept = std::ranges::find_if(kKept, [&](const auto& piece) { return name.starts_with(piece.first); });
    if (kept != std::end(kKept)) {
      words += kept->second;
      name.remove_prefix(kept->first.size());
      continue;
    }
    const size_t length = WordLength(name);
    const std::string_view word = name.substr(0, length);
    words += length > 1 && IsUpper(word[1]) ? std::string(word) : ToLower(word);
    name.remove_prefix(length);
  }
  return words;
}

}  // namespace orbisk::appsec
