/*
 * Swaps each element of a list for an equivalent spelling, keeping the order and length of Source;
 * an element without a match passes unchanged.
 */
#include "core/replacer.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk {
namespace {

// The result refers into the replacer or to `element` itself, so both have to outlive it; Replace
// copies it at once.
const std::string& findPreferred(const Replacer& replacer, const std::string& element) {
  const auto preferred = std::ranges::find_if(
      replacer.Replacements, [&](const std::string& candidate) { return replacer.EqualFunc(candidate, element); });
  return preferred == replacer.Replacements.end() ? element : *preferred;
}

}  // namespace

SameText EqualUpToPrefixFunc(std::string prefix) {
  return [prefix = std::move(prefix)](std::string_view a, std::string_view b) {
    return TrimPrefix(a, prefix) == TrimPrefix(b, prefix);
  };
}

std::vector<std::string> Replacer::Replace() const {
  if (!EqualFunc) return Source;
  std::vector<std::string> replaced;
  for (const std::string& element : Source) replaced.push_back(findPreferred(*this, element));
  return replaced;
}

}  // namespace orbisk
