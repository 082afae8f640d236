// The client's filters of a list answer: the entries that a request names, in the order received. No match is no
// error. A list that is written as null when absent stays absent when nothing matches.
#pragma once

#include <optional>
#include <vector>

namespace orbisk::appsec {

template <class Entry, class Keep>
std::vector<Entry> Filtered(std::vector<Entry> entries, Keep keep) {
  std::erase_if(entries, [&](const Entry& entry) { return !keep(entry); });
  return entries;
}

template <class Entry, class Keep>
std::optional<std::vector<Entry>> Filtered(std::optional<std::vector<Entry>> entries, Keep keep) {
  if (!entries) return entries;
  std::vector<Entry> kept = Filtered(*std::move(entries), keep);
  if (kept.empty()) return std::nullopt;
  return kept;
}

}  // namespace orbisk::appsec
