/*
 * Parses a template into pieces, plain text in turn with actions, and executes it by writing them
 * in order to one output string. The functions that spell actions and the patterns that recognise
 * them are two halves of one syntax and must change together. Names are looked up only on
 * execution, so a template can be parsed before the snippets it includes. A value or snippet goes
 * into the output without being parsed again.
 */
#include "providers/property/template/template.h"

#include <algorithm>

#include "base/json.h"
#include "base/pattern.h"
#include "base/text.h"
#include "providers/property/template/limits.h"

namespace orbisk::property_provider {
namespace {

constexpr std::string_view kOpen = "@+#";
constexpr std::string_view kClose = "#+@";

// The name runs to the end of the action and can hold dots: ".a.b" looks up "a.b".
constinit const Pattern kLookupAction{R"(^\.([^\s|]+)$)"};
// The capture keeps its quotes, so that it can be read as a JSON string.
constinit const Pattern kIncludeAction{R"(^template\s+(".*")\s+\.$)"};

}  // namespace

std::string LookupAction(std::string_view variable) { return fmt::format("{}.{}{}", kOpen, variable, kClose); }

std::string IncludeAction(std::string_view snippet) {
  return fmt::format("{}template \"{}\" .{}", kOpen, snippet, kClose);
}

Result<Template> Template::Parse(std::string name, std::string_view text) {
  Template parsed;
  parsed.name_ = std::move(name);
  // Each round takes one plain text and one action. The plain text is kept even if empty, so
  // "@+#.a#+@" gives three pieces: empty, lookup, empty.
  for (size_t line = 1;;) {
    const std::string_view plain = text.substr(0, text.find(kOpen));
    parsed.pieces_.push_back({.text = std::string(plain), .line = line});
    // Equal sizes mean that no opening delimiter was found, as substr then took all that was left.
    if (plain.size() == text.size()) return parsed;
    line += std::ranges::count(plain, '\n');
    text.remove_prefix(plain.size() + kOpen.size());

    const std::string_view action = text.substr(0, text.find(kClose));
    // An action as long as the remaining text has no closing delimiter.
    Result<Piece> piece = action.size() < text.size() ? ParseAction(TrimSpace(action), line) : Error("unclosed action");
    if (!piece.ok()) return parsed.ErrorAt(line, piece.error().Text());
    parsed.pieces_.push_back(*std::move(piece));
    line += std::ranges::count(action, '\n');
    text.remove_prefix(action.size() + kClose.size());
  }
}

Result<Template::Piece> Template::ParseAction(std::string_view action, size_t line) {
  if (const auto lookup = kLookupAction.Find(action)) {
    return Piece{Piece::Kind::kLookup, std::string(lookup->back()), line};
  }
  if (const auto include = kIncludeAction.Find(action)) {
    // Decoding undoes JSON escapes, so "a\/b.json" names a/b.json. Quotes that do not form one
    // string, as in template "a" "b" ., fall through to the error below.
    const Result<Json> name = Json::Parse(include->back());
    if (name.ok()) return Piece{Piece::Kind::kInclude, name->String(), line};
  }
  constexpr size_t kLongestQuote = 60;
  return Errorf("unsupported action {}: only .name and template \"name\" . can stand between {} and {}",
                Quote(action.substr(0, kLongestQuote)), kOpen, kClose);
}

Result<std::string> Template::Execute(const TemplateVariables& variables, const Snippets& snippets) const {
  std::string out;
  TRY(Write(variables, snippets, /*depth=*/0, out));
  return out;
}

Status Template::Write(const TemplateVariables& variables, const Snippets& snippets, int depth,
                       std::string& out) const {
  for (const auto& [kind, text, line] : pieces_) {
    if (kind == Piece::Kind::kText) {
      out += text;
    } else if (kind == Piece::Kind::kLookup) {
      const auto variable = variables.find(text);
      if (variable == variables.end()) return ErrorAt(line, "there is no variable " + Quote(text));
      out += variable->second;
    } else {
      const auto snippet = snippets.find(text);
      if (snippet == snippets.end()) {
        return ErrorAt(line, fmt::format("there is no snippet {}, or it is empty or outside the folder", Quote(text)));
      }
      // The root is at depth 0, so a snippet at depth 100 is still written, and an include inside
      // it fails. This also stops a snippet that includes itself.
      if (depth == kMaxIncludeDepth) return ErrorAt(line, fmt::format("includes are nested more than {} deep", depth));
      TRY(snippet->second.Write(variables, snippets, depth + 1, out));
    }
    // Nested calls share the output, so this measures the whole of it and not one snippet's part.
    // Exactly 64 MB still passes.
    if (out.size() > kMaxTemplateBytes) {
      return ErrorAt(line, fmt::format("the output is larger than {} MB", kMaxTemplateMegabytes));
    }
  }
  return {};
}

Error Template::ErrorAt(size_t line, std::string_view problem) const {
  return Errorf("template: {}:{}: {}", name_, line, problem);
}

}  // namespace orbisk::property_provider
