#include "providers/networklist/elements.h"

#include <algorithm>
#include <unordered_set>

#include "base/text.h"

namespace orbisk::networklist_provider {
namespace {

Elements Lowered(const Elements& elements) {
  Elements lowered;
  lowered.reserve(elements.size());
  for (const std::string& element : elements) lowered.push_back(ToLower(element));
  return lowered;
}

std::unordered_set<std::string> LoweredSet(const Elements& elements) {
  std::unordered_set<std::string> set;
  for (const std::string& element : elements) set.insert(ToLower(element));
  return set;
}

// Each platform element that a configured item names, once for each item that names it, lower-cased.
Elements Named(const Elements& configured, const Elements& current) {
  std::unordered_multiset<std::string> items;
  for (const std::string& item : configured) items.insert(ToLower(item));
  Elements named;
  for (const std::string& element : current) {
    const std::string lowered = ToLower(element);
    for (size_t n = items.count(lowered); n > 0; --n) named.push_back(lowered);
  }
  return named;
}

// The last item decides; no items give upper case.
bool InLowerCase(const Elements& configured) {
  return !configured.empty() && configured.back() == ToLower(configured.back());
}

}  // namespace

Elements ElementsToSend(std::string_view mode, const Elements& configured, const Elements& current) {
  if (mode == "APPEND") {
    Elements merged = Lowered(current);
    std::unordered_set<std::string> seen(merged.begin(), merged.end());
    for (const std::string& item : Lowered(configured)) {
      if (seen.insert(item).second) merged.push_back(item);
    }
    return merged;
  }
  if (mode == "REMOVE") {
    const auto removed = LoweredSet(configured);
    Elements kept;
    for (const std::string& element : current) {
      if (!removed.contains(ToLower(element))) kept.push_back(element);
    }
    return kept;
  }
  return Lowered(configured);
}

Elements ElementsToKeep(std::string_view mode, const Elements& configured, const Elements& current) {
  Elements kept;
  if (mode == "APPEND") {
    kept = Named(configured, current);
  } else if (mode == "REMOVE") {
    // The items that are back on the platform, so that the plan takes them out again; while none is, the
    // configuration itself. When all are back, nothing: else the state would equal the configuration after all.
    kept = Named(configured, current);
    const auto back = LoweredSet(kept);
    if (kept.empty()) {
      kept = Lowered(configured);
    } else if (std::ranges::all_of(configured, [&](const std::string& item) { return back.contains(ToLower(item)); })) {
      kept.clear();
    }
  } else {
    kept = Lowered(current);
  }
  std::ranges::sort(kept);
  const bool lower = InLowerCase(configured);
  for (std::string& element : kept) element = lower ? ToLower(element) : ToUpper(element);
  return kept;
}

}  // namespace orbisk::networklist_provider
