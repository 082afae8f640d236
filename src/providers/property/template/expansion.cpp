#include "providers/property/template/expansion.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <vector>

#include "base/pattern.h"
#include "base/text.h"
#include "providers/property/template/limits.h"
#include "providers/property/template/template.h"

namespace orbisk::property_provider {
namespace {

constinit const Pattern kReference{R"(\$\{env\.([^$}]+?)})"};
constinit const Pattern kInclude{R"re("#include:(.+?)")re"};

// The reference that the text's last character completes.
std::optional<Pattern::Match> ReferenceAtEnd(std::string_view text) {
  if (!text.ends_with('}')) return std::nullopt;
  const size_t start = text.substr(0, text.size() - 1).find_last_of("$}");
  if (start == text.npos || text[start] != '$') return std::nullopt;
  return kReference.Find(text.substr(start));
}

// Replaces references from left to right. A value is put back in front of what is still unread, since it can hold
// references, complete one, or make the next a whole string. Nothing else is read twice, so the time is linear in the
// text and the values put in, and the limit on their size bounds it.
class Expansion {
 public:
  Expansion(std::string_view text, const TemplateVariables& variables) : variables_(variables), size_(text.size()) {
    PutBack({text});
  }

  Result<std::string> Run(const Context& ctx) && {
    while (!unread_.empty()) {
      const Stretch next = unread_.back();
      out_ += Take(std::min(next.text.find('}'), next.text.size() - 1) + 1);
      const std::optional<Pattern::Match> match = ReferenceAtEnd(out_);
      if (!match) continue;
      TRY(ctx.Err());
      TRY(Replace(match->front(), match->back(), next.passes));
    }
    return std::move(out_);
  }

 private:
  struct Stretch {
    std::string_view text;
    int passes = 0;  // The replacements, one within the other, that led to it.
  };

  Status Replace(std::string_view reference, std::string_view name, int passes) {
    if (passes == kMaxTemplatePasses) return Errorf("variables still expand after {} passes, at {}", passes, reference);
    const auto variable = variables_.find(name);
    const std::string lookup = LookupAction(name);  // Now, while the name is still in the output.
    out_.resize(out_.size() - reference.size());
    const bool is_whole = DropQuotes();
    if (variable == variables_.end()) {
      out_ += lookup;
      return Count(lookup);
    }
    // A reference that is a whole JSON string takes the value's own type; any other takes its bare text.
    const std::string_view typed = variable->second;
    const std::string_view value = is_whole ? typed : TrimSuffix(TrimPrefix(typed, "\""), "\"");
    PutBack({value, passes + 1});
    return Count(value);
  }

  Status Count(std::string_view inserted) {
    size_ += inserted.size();
    return size_ > kMaxTemplateBytes ? Errorf("variables expand to more than {} MB", kMaxTemplateMegabytes) : Status();
  }

  // Those on both sides of the place reached, if both are there.
  bool DropQuotes() {
    if (!out_.ends_with('"') || unread_.empty() || !unread_.back().text.starts_with('"')) return false;
    out_.pop_back();
    Take(1);
    return true;
  }

  std::string_view Take(size_t size) {
    const Stretch next = unread_.back();
    unread_.pop_back();
    PutBack({next.text.substr(size), next.passes});
    return next.text.substr(0, size);
  }

  void PutBack(Stretch stretch) {
    if (!stretch.text.empty()) unread_.push_back(stretch);
  }

  const TemplateVariables& variables_;
  std::vector<Stretch> unread_;  // The last is read first. None is empty.
  std::string out_;
  size_t size_;
};

std::string WithIncludeActions(std::string_view text) {
  std::string converted;
  while (const std::optional<Pattern::Match> include = kInclude.Find(text)) {
    converted.append(text.begin(), include->front().begin()).append(IncludeAction(include->back()));
    text = {include->front().end(), text.end()};
  }
  converted.append(text);
  return converted;
}

}  // namespace

// A depth-first search that visits each variable once, with a stack of its own because a chain can be of any length.
Status checkCircularDependency(const TemplateVariables& variables) {
  struct Step {
    std::string_view name;
    bool leaves = false;
  };
  std::vector<Step> steps;
  for (const auto& [name, value] : variables | std::views::reverse) steps.push_back({name});
  std::map<std::string_view, bool> on_path;
  while (!steps.empty()) {
    const auto [name, leaves] = steps.back();
    steps.pop_back();
    const auto variable = variables.find(name);
    if (variable == variables.end()) continue;
    const auto [visit, is_first] = on_path.try_emplace(name, true);
    if (leaves) {
      visit->second = false;
    } else if (is_first) {
      steps.push_back({.name = name, .leaves = true});
      const std::vector<Pattern::Match> references = kReference.FindAll(variable->second);
      for (const Pattern::Match& reference : references | std::views::reverse) steps.push_back({reference.back()});
    } else if (visit->second) {
      return Errorf("hit cyclic dependency ending at {}", Quote(name));
    }
  }
  return {};
}

Result<std::string> stringToTemplate(const Context& ctx, std::string_view text, const TemplateVariables& variables,
                                     std::string_view source) {
  std::string converted = WithIncludeActions(TRY(Expansion(text, variables).Run(ctx).Wrap("template: {}", source)));
  if (!converted.ends_with('\n')) converted += '\n';
  return converted;
}

}  // namespace orbisk::property_provider
