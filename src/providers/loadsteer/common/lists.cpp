/*
 * Keeps the state's order for what the platform returns in another. `ReconcileLists` merges plain
 * texts, while `PairByKey` gives indexes that place whole blocks, and `LogMerge` repeats its
 * pairing to report what found no partner. `SameInAnyOrder` serves the plan: it brings the old and
 * new lists to one form through `Comparable` and compares those.
 */
#include "providers/loadsteer/common/lists.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "providers/loadsteer/common/product.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::loadsteer_provider {

std::vector<std::string> ReconcileLists(const Meta& meta, const std::vector<std::string>& state,
                                        const std::vector<std::string>& read) {
  // INTENDED: the platform's texts need no conversion here, but the line that told of it is kept.
  meta.Log(kLogTagV1, "convertStringToInterfaceList").Debug("String List: {}", read);
  const Logger log = meta.Log(kLogTagV1, "reconcileTerraformLists");
  log.Debug("Existing Terra List: {}", state);
  log.Debug("Read List: {}", read);
  // A text leaves this set once placed, so one erase tests both presence and repeats. State [b, x,
  // a] and read [a, c, b, a] give [b, a, c].
  std::unordered_set<std::string> left(read.begin(), read.end());
  std::vector<std::string> merged;
  merged.reserve(left.size());
  for (const std::string& kept : state) {
    if (left.erase(kept) > 0) merged.push_back(kept);
  }
  for (const std::string& added : read) {
    if (left.erase(added) > 0) merged.push_back(added);
  }
  log.Debug("Updated Terra List: {}", merged);
  return merged;
}

}  // namespace orbisk::loadsteer_provider

namespace orbisk::loadsteer_provider {

void LogMerge(const Logger& log, const MergeLines& lines, const std::vector<std::string>& state_keys,
              const std::vector<std::string>& read_keys) {
  // Marked by position, not by key, so repeats count: state keys [7, 7] against read [7] report
  // the second 7 as not found.
  std::vector<bool> taken(read_keys.size(), false);
  for (const std::string& key : state_keys) {
    size_t i = 0;
    while (i < read_keys.size() && (taken[i] || read_keys[i] != key)) ++i;
    if (i < read_keys.size()) {
      taken[i] = true;
    } else if (!lines.not_found.empty()) {
      log.Warn("{}", fmt::format(fmt::runtime(lines.not_found), key));
    }
  }
  const bool each = lines.left.find("{}") != std::string_view::npos;
  for (size_t i = 0; i < read_keys.size(); ++i) {
    if (taken[i] || lines.left.empty()) continue;
    log.Debug("{}", fmt::format(fmt::runtime(lines.left), read_keys[i]));
    if (!each) break;
  }
}

std::vector<size_t> PairByKey(const std::vector<std::string>& state_keys, const std::vector<std::string>& read_keys) {
  std::vector<bool> taken(read_keys.size(), false);
  // State [5, 3, 5] and read [3, 5, 9] give [1, 0, 2]. Each index comes exactly once, which
  // `InStateOrder` needs because it moves the objects out.
  std::vector<size_t> order;
  order.reserve(read_keys.size());
  for (const std::string& key : state_keys) {
    for (size_t i = 0; i < read_keys.size(); ++i) {
      if (taken[i] || read_keys[i] != key) continue;
      taken[i] = true;
      order.push_back(i);
      break;
    }
  }
  for (size_t i = 0; i < read_keys.size(); ++i) {
    if (!taken[i]) order.push_back(i);
  }
  return order;
}

}  // namespace orbisk::loadsteer_provider

namespace orbisk::loadsteer_provider {
namespace {

std::vector<tf::Value> Comparable(const tf::Value& list, const std::string& key, const std::string& unordered,
                                  const std::string& ignored) {
  std::vector<tf::Value> entries;
  for (const tf::Value& entry : list.Elements()) {
    std::vector<tf::Value::Member> members;
    for (const auto& [name, value] : entry.Members()) {
      if (name == ignored) continue;
      if (name != unordered) {
        members.emplace_back(name, value);
        continue;
      }
      // Sorts a copy; repeated texts still count.
      std::vector<std::string> texts = value.Strings();
      std::sort(texts.begin(), texts.end());
      members.emplace_back(name, tf::Value(texts));
    }
    entries.push_back(tf::Value::Object(std::move(members)));
  }
  // Stable, so blocks that share a key keep their given order, and swapping two different ones
  // still shows as a change.
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const tf::Value& a, const tf::Value& b) { return a[key].Int() < b[key].Int(); });
  return entries;
}

}  // namespace

plugin::Suppressor SameInAnyOrder(std::string list, std::string key, std::string unordered, std::string ignored) {
  // Captures copies, as the suppressor outlives this call.
  return [=](const plugin::Difference& difference) {
    const plugin::ValueChange change = difference.data.GetChange(list);
    // A value not yet known cannot be compared, so the change stays visible.
    if (!change.old_value.IsWhollyKnown() || !change.new_value.IsWhollyKnown()) return false;
    if (change.old_value.Elements().size() != change.new_value.Elements().size()) return false;
    return Comparable(change.old_value, key, unordered, ignored) ==
           Comparable(change.new_value, key, unordered, ignored);
  };
}

}  // namespace orbisk::loadsteer_provider
