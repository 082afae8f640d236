#include "toolkit/value/path.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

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

namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

std::optional<int64_t> IndexOf(std::string_view digits) {
  int64_t index = 0;
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return index;
}

// A quoted text's contents, from its opening quote, with `\"` and `\\` read as the characters they escape, and
// where it ends; nullopt where no closing quote ends it.
std::optional<std::pair<std::string, size_t>> Quoted(std::string_view text, size_t at) {
  std::string contents;
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '"') return std::pair(std::move(contents), i + 1);
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    contents += text[i];
  }
  return std::nullopt;
}

// Where the bracket opened at `at` closes, passing over the brackets of quoted texts inside it.
size_t Closing(std::string_view text, size_t at) {
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == ']') return i;
    if (text[i] == '"') {
      const auto quoted = Quoted(text, i);
      if (!quoted) return std::string_view::npos;
      i = quoted->second - 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

Path Path::Configured(std::string_view text) {
  Path path;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '[') {
      const size_t end = Closing(text, at);
      if (end == std::string_view::npos) break;
      const std::string_view inside = text.substr(at + 1, end - at - 1);
      if (const auto index = IndexOf(inside)) {
        path = path.Index(*index);
      } else if (const auto key = inside.starts_with('"') ? Quoted(inside, 0) : std::nullopt;
                 key && key->second == inside.size()) {
        path = path.Key(key->first);
      } else {
        path = path.SetElement(0);
      }
      at = end + 1;
      continue;
    }
    if (text[at] == '.' && !path.steps_.empty()) ++at;
    size_t end = at;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (end == at) break;
    const std::string_view name = text.substr(at, end - at);
    const auto index = path.steps_.empty() ? std::nullopt : IndexOf(name);
    path = index ? path.Index(*index) : path.Attribute(name);
    at = end;
  }
  return path;
}

Path Path::On(const BlockSchema& block, const Value* config) const {
  Path settled;
  const Value* value = config;          // The configuration's value reached, or null.
  const BlockSchema* members = &block;  // Where an attribute step is looked up; null inside a value of no object.
  const Type* type = nullptr;           // That of the value reached, once a step has reached one.
  bool single = false;                  // The value reached is a block that a configuration writes at most once.
  for (size_t i = 0; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    if (type && (type->kind == Type::Kind::kList || type->kind == Type::Kind::kSet)) {
      const bool is_set = type->kind == Type::Kind::kSet;
      const std::span<const Value> elements = value ? value->Elements() : std::span<const Value>();
      // Terraform finds the block of a set that holds one without a step for it.
      const bool one = single || (value && value->IsWhollyKnown() && elements.size() == 1);
      const int64_t position = step.kind == Kind::kIndex ? step.index : 0;
      const bool within = position >= 0 && static_cast<size_t>(position) < elements.size();
      value = (is_set ? one : within) && within ? &elements[position] : nullptr;
      type = type->element.get();
      members = type && type->kind == Type::Kind::kObject ? type->object.get() : nullptr;
      if (step.kind == Kind::kAttribute && members) {
        // A block that the configuration writes once, named without its position. Terraform finds the one block of a
        // set without a step for its element.
        if (!is_set)
          settled = settled.Index(0);
        else if (!one)
          settled = settled.SetElement(0);
      } else {
        if (step.kind != Kind::kIndex && step.kind != Kind::kSetElement) return settled;
        if (!is_set)
          settled = settled.Index(step.index);
        else if (!one)
          settled = settled.SetElement(step.index);
        continue;
      }
    } else if (type && type->kind == Type::Kind::kMap) {
      settled = settled.Key(step.kind == Kind::kIndex ? std::to_string(step.index) : step.name);
      value = nullptr;
      type = type->element.get();
      members = type && type->kind == Type::Kind::kObject ? type->object.get() : nullptr;
      continue;
    }
    const MemberSchema* member = nullptr;
    if (step.kind == Kind::kAttribute && members) {
      const auto found = std::ranges::find(members->members, step.name, &MemberSchema::name);
      if (found != members->members.end()) member = &*found;
    }
    if (!member) return settled;
    settled = settled.Attribute(step.name);
    single = member->is_block && member->max_items == 1;
    value = value && value->kind() == Value::Kind::kObject ? &(*value)[step.name] : nullptr;
    type = &member->type;
    members = type->kind == Type::Kind::kObject ? type->object.get() : nullptr;
  }
  return settled;
}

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
