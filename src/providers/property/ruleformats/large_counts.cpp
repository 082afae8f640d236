#include "providers/property/ruleformats/large_counts.h"

#include <algorithm>
#include <cstdint>

#include "base/pattern.h"
#include "base/text.h"

namespace orbisk::ruleformats {
namespace {

constexpr int64_t kLimit = 1000;

// An escape, a class, or one character.
constinit const Pattern kAtom{R"((?s)^(?:\\[xpP]\{[^}]*\}|\\x..|\\[pP]?.|\[\^?\]?(?:\[:\^?\w+:\]|\\.|[^\]])*\]|.))"};

// Whether a repetition is lazy has no bearing on what matches.
constinit const Pattern kCount{R"(^\{(\d{1,5})(,?)(\d{0,5})\}\??)"};

struct Expression {
  std::string text;
  int64_t weight = 1;  // The greatest product of nested counts within it.
};

struct Count {
  int64_t min;
  int64_t max;  // The minimum again when it is open.
  bool open;
};

Count CountOf(const Pattern::Match& match) {
  const int64_t min = MUST(ParseInt(match[1]));
  return {min, ParseInt(match[3]).ValueOr(min), !match[2].empty() && match[3].empty()};
}

Expression Repeat(const Expression& item, Count count, std::string_view written) {
  const int64_t step = kLimit / item.weight;
  if (count.min > count.max) return {item.text + std::string(written)};
  if (count.max <= step) return {item.text + std::string(written), item.weight * std::max<int64_t>(count.max, 1)};
  Expression run{.weight = item.weight * step};
  for (; count.max > 0; count.min -= step, count.max -= step) {
    run.text +=
        fmt::format("{}{{{},{}}}", item.text, std::clamp<int64_t>(count.min, 0, step), std::min(count.max, step));
  }
  if (count.open) run.text += item.text + "*";
  return run;
}

class Rewriter {
 public:
  explicit Rewriter(std::string_view pattern) : rest_(pattern) {}

  // Up to the end of the pattern or, within a group, past its closing parenthesis.
  Expression Sequence(bool in_group) {
    Expression all;
    while (!rest_.empty() && !(in_group && rest_.starts_with(')'))) {
      const Expression next = Counted(Item());
      all.text += next.text;
      all.weight = std::max(all.weight, next.weight);
    }
    all.text += Take(1);
    return all;
  }

 private:
  Expression Item() {
    const auto atom = kAtom.Find(rest_);
    const std::string text(Take(atom ? atom->front().size() : 1));
    if (text != "(") return {text};
    const Expression group = Sequence(/*in_group=*/true);
    return {text + group.text, group.weight};
  }

  Expression Counted(Expression item) {
    const auto count = kCount.Find(rest_);
    return count ? Repeat(item, CountOf(*count), Take(count->front().size())) : std::move(item);
  }

  std::string_view Take(size_t size) {
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::string_view rest_;
};

}  // namespace

std::string SplitLargeCounts(std::string_view pattern) { return Rewriter(pattern).Sequence(/*in_group=*/false).text; }

}  // namespace orbisk::ruleformats
