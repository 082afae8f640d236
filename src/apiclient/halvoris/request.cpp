/*
 * Brings header names, text and query parameters into one fixed form, so that equal requests yield
 * equal bytes to sign.
 */
#include "apiclient/halvoris/request.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk::halvoris {
namespace {

// "content-TYPE" becomes "Content-Type". Set and Get both go through here, which is what makes the
// lookup ignore letter case.
std::string CanonicalName(std::string_view name) {
  std::vector<std::string> words = Split(ToLower(name), "-");
  for (std::string& word : words) word.replace(0, 1, ToUpper(word.substr(0, 1)));
  return Join(words, "-");
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~").contains(c);
}

// Blanks are kept at first and then become "+". A "+" in the text is already "%2B" by then, so the
// two stay apart: "a +b" gives "a+%2Bb".
std::string EncodeForQuery(std::string_view text) { return ReplaceAll(PercentEncode(text, " "), " ", "+"); }

}  // namespace

void Headers::Set(std::string_view name, std::string value) { values_[CanonicalName(name)] = std::move(value); }

std::string Headers::Get(std::string_view name) const {
  const auto found = values_.find(CanonicalName(name));
  return found == values_.end() ? "" : found->second;
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
  std::string encoded;
  for (const char c : text) {
    if (IsUnreserved(c) || keep.contains(c)) {
      encoded += c;
    } else {
      // Without the cast, a byte above 0x7F would be negative where char is signed, and would not
      // print as two digits such as "%E9".
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

std::string EncodeQuery(std::vector<std::pair<std::string, std::string>> parameters) {
  std::ranges::stable_sort(parameters, {}, &std::pair<std::string, std::string>::first);
  std::vector<std::string> pairs;
  for (const auto& [name, value] : parameters) pairs.push_back(EncodeForQuery(name) + "=" + EncodeForQuery(value));
  return Join(pairs, "&");
}

}  // namespace orbisk::halvoris
