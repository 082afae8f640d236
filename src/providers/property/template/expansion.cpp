#include "providers/property/template/expansion.h"

#include <map>

#include "base/pattern.h"
#include "base/text.h"
#include "providers/property/template/limits.h"
#include "providers/property/template/template.h"

namespace orbisk::property_provider {
namespace {

constinit const Pattern kQuotedReference{R"re("\$\{env\.([^$}]+?)}")re"};
constinit const Pattern kReference{R"(\$\{env\.([^$}]+?)})"};
constinit const Pattern kInclude{R"re("#include:(.+?)")re"};

// A depth-first search that visits each variable once.
class CycleSearch {
 public:
  explicit CycleSearch(const TemplateVariables& variables) : variables_(variables) {}

  Status Visit(std::string_view name) {
    const auto variable = variables_.find(name);
    if (variable == variables_.end()) return {};
    const auto [visit, is_first] = on_path_.try_emplace(name, true);
    if (!is_first) return visit->second ? Errorf("hit cyclic dependency ending at {}", Quote(name)) : Status();
    for (const Pattern::Match& reference : kReference.FindAll(variable->second)) TRY(Visit(reference[1]));
    visit->second = false;
    return {};
  }

 private:
  const TemplateVariables& variables_;
  std::map<std::string_view, bool> on_path_;
};

// A reference that is a whole JSON string takes the value's own type; any other takes its bare text.
std::string Replacement(std::string_view name, bool is_quoted, const TemplateVariables& variables) {
  const auto variable = variables.find(name);
  if (variable == variables.end()) return LookupAction(name);
  return is_quoted ? variable->second : std::string(TrimSuffix(TrimPrefix(variable->second, "\""), "\""));
}

Result<std::string> ReplaceWithinLimit(std::string_view text, std::string_view from, std::string_view to) {
  std::string replaced;
  replaced.reserve(text.size());
  for (size_t at; (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
    if (replaced.size() + text.size() - from.size() + to.size() > kMaxTemplateBytes) {
      return Errorf("variables expand to more than {} MB", kMaxTemplateMegabytes);
    }
    replaced.append(text.substr(0, at)).append(to);
  }
  replaced.append(text);
  return replaced;
}

// One reference in each pass, since replacing it can complete another or make it a whole string.
Result<std::string> evaluateVariables(const Context& ctx, std::string text, const TemplateVariables& variables) {
  for (int pass = 0;; ++pass) {
    const std::optional<Pattern::Match> quoted = kQuotedReference.Find(text);
    const std::optional<Pattern::Match> match = quoted ? quoted : kReference.Find(text);
    if (!match) return text;
    const std::string_view reference = match->front();
    if (pass == kMaxTemplatePasses) return Errorf("variables still expand after {} passes, at {}", pass, reference);
    TRY(ctx.Err());
    text = TRY(ReplaceWithinLimit(text, reference, Replacement(match->back(), quoted.has_value(), variables)));
  }
}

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

Status checkCircularDependency(const TemplateVariables& variables) {
  CycleSearch search(variables);
  for (const auto& [name, value] : variables) TRY(search.Visit(name));
  return {};
}

Result<std::string> stringToTemplate(const Context& ctx, std::string text, const TemplateVariables& variables,
                                     std::string_view source) {
  text = WithIncludeActions(TRY(evaluateVariables(ctx, std::move(text), variables).Wrap("template: {}", source)));
  if (!text.ends_with('\n')) text += '\n';
  return text;
}

}  // namespace orbisk::property_provider
