/*
 * Converts published names to configuration keys and back, by looking at ASCII letters, digits and
 * underscores alone. The way back loses the capitals of acronyms, so callers need a table for
 * names that do not survive it.
 */
#include "providers/property/ruleformats/names.h"

#include <algorithm>

namespace orbisk::ruleformats {
namespace {

constexpr char kToLower = 'a' - 'A';

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// For the capital at that position, which is not the first.
bool BeginsWord(std::string_view name, size_t at) {
  const char before = name[at - 1];
  // After a small letter or a digit, a capital starts a word. Within a run of capitals it does so
  // only if a small letter follows, as the D of HTTPSDowngrade.
  if (!IsUpper(before)) return IsLower(before) || IsDigit(before);
  const std::string_view after = name.substr(at + 1);
  // In subjectRDNs the N is followed by a final s, so it stays in its word and the key ends in
  // rdns, not rd_ns.
  const bool plural = after.starts_with('s') && (after.size() == 1 || IsUpper(after[1]));
  return !after.empty() && IsLower(after.front()) && !plural;
}

}  // namespace

std::string ToSnakeCase(std::string_view name) {
  std::string key;
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsUpper(name[i]) && i > 0 && BeginsWord(name, i)) key += '_';
    key += IsUpper(name[i]) ? static_cast<char>(name[i] + kToLower) : name[i];
  }
  return key;
}

std::string ToLowerCamel(std::string_view key) {
  std::string name;
  bool capitalise = false;
  for (const char c : key) {
    if (c != '_') name += capitalise && IsLower(c) ? static_cast<char>(c - kToLower) : c;
    // A digit also capitalises the next letter, as an underscore does.
    capitalise = !IsLower(c);
  }
  return name;
}

bool IsKey(std::string_view text) {
  if (text.empty() || !IsLower(text.front()) || text.ends_with('_') || text.contains("__")) return false;
  return std::ranges::all_of(text, [](char c) { return IsLower(c) || IsDigit(c) || c == '_'; });
}

}  // namespace orbisk::ruleformats
