// Lists of texts that the platform returns in an order of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/meta.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::loadsteer_provider {

// The platform's elements in the order that the state already gives them, then those new to the state in the
// platform's order. Each platform element comes once; what the platform no longer has is dropped. Both lists and the
// result are logged at debug level.
std::vector<std::string> ReconcileLists(const Meta& meta, const std::vector<std::string>& state,
                                        const std::vector<std::string>& read);

}  // namespace orbisk::loadsteer_provider

namespace orbisk::loadsteer_provider {

// Where each platform object goes in the state's list of blocks: for each state key in turn, the first platform
// object of that key not yet taken, then the objects that no state entry names, in the platform's order. State entries
// that the platform no longer has are dropped, so that their deletion is planned back.
std::vector<size_t> PairByKey(const std::vector<std::string>& state_keys, const std::vector<std::string>& read_keys);

// What a merge logs, in the list's own words: a state entry whose key the platform no longer has (a warning with the
// key), and the platform's objects that no entry names (at debug level, once, or with each one's key where the line
// has a place for it).
struct MergeLines {
  std::string_view not_found;
  std::string_view left;
};

void LogMerge(const Logger& log, const MergeLines& lines, const std::vector<std::string>& state_keys,
              const std::vector<std::string>& read_keys);

// The platform's objects in the order of the state's list of blocks, keyed there by the attribute `key` and here by
// `key_of`, which gives a value of the same kind.
template <class T, class Key>
std::vector<T> InStateOrder(const Logger& log, const MergeLines& lines, const tf::Value& state, std::string_view key,
                            std::vector<T> read, Key key_of) {
  std::vector<std::string> state_keys, read_keys;
  for (const tf::Value& entry : state.Elements()) state_keys.push_back(entry[key].Text());
  for (const T& object : read) read_keys.push_back(key_of(object).Text());
  LogMerge(log, lines, state_keys, read_keys);
  std::vector<T> ordered;
  ordered.reserve(read.size());
  for (const size_t i : PairByKey(state_keys, read_keys)) ordered.push_back(std::move(read[i]));
  return ordered;
}

}  // namespace orbisk::loadsteer_provider

namespace orbisk::loadsteer_provider {

// Hides a change to a list of blocks that only reorders them by `key`, or reorders the texts of `unordered` within a
// block; `ignored` plays no part. Any other difference shows the whole list's change.
plugin::Suppressor SameInAnyOrder(std::string list, std::string key, std::string unordered, std::string ignored = {});

}  // namespace orbisk::loadsteer_provider
