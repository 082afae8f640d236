#include "toolkit/value/path.h"

#include <algorithm>

namespace orbisk::tf {

using Kind = Path::Step::Kind;

Path Path::Then(Step step) const {
  Path longer;
  longer.steps_.reserve(steps_.size() + 1);
  longer.steps_.assign(steps_.begin(), steps_.end());
  longer.steps_.push_back(std::move(step));
  return longer;
}

Path Path::Attribute(std::string_view name) const { return Then({Kind::kAttribute, std::string(name)}); }
Path Path::Key(std::string_view key) const { return Then({Kind::kKey, std::string(key)}); }
Path Path::Index(int64_t index) const { return Then({.kind = Kind::kIndex, .index = index}); }
Path Path::SetElement(int64_t position) const { return Then({.kind = Kind::kSetElement, .index = position}); }

std::string_view Path::AttributeName() const {
  const auto last = std::ranges::find(steps_.rbegin(), steps_.rend(), Kind::kAttribute, &Step::kind);
  return last == steps_.rend() ? std::string_view() : last->name;
}

std::string Path::Text() const {
  std::string text;
  for (const Step& step : steps_) {
    if (&step != &steps_.front()) text += '.';
    text += step.kind == Kind::kAttribute || step.kind == Kind::kKey ? step.name : std::to_string(step.index);
  }
  return text;
}

}  // namespace orbisk::tf
