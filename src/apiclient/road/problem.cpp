#include "apiclient/road/problem.h"

#include <gumbo.h>

#include "base/pattern.h"

namespace orbisk::api {
namespace {

constinit const Pattern kReference{R"(&#?[0-9A-Za-z]+;?)"};

// So many digits would overflow in the parser.
constinit const Pattern kBeyondUnicode{R"((?i)^&#(?:0*[1-9][0-9]{7,}|x0*[1-9a-f][0-9a-f]{6,});?)"};

// The parser sees one reference at a time, so that it leaves the page's markup, line ends and stray bytes alone.
std::string Resolve(std::string_view reference) {
  if (kBeyondUnicode.Find(reference)) return kBeyondUnicode.ReplaceAll(reference, "\uFFFD");
  const std::string html = fmt::format("<title>{}</title>", reference);
  GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  const GumboNode* node = parsed->root;
  while (node->type == GUMBO_NODE_ELEMENT && node->v.element.children.length > 0) {
    node = static_cast<const GumboNode*>(node->v.element.children.data[0]);
  }
  std::string text(node->type == GUMBO_NODE_ELEMENT ? reference : node->v.text.text);
  gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  return text;
}

}  // namespace

std::string JsonForm(record::Ref problem) {
  const Result<std::string> json = Encode(problem, {.indent = "\t"});
  return json.ok() ? "API error: \n" + *json : "error marshaling API error: " + json.error().Text();
}

std::string UnescapeContent(std::string_view text) {
  std::string plain;
  const char* rest = text.begin();
  for (const Pattern::Match& match : kReference.FindAll(text)) {
    plain.append(rest, match[0].begin()).append(Resolve(match[0]));
    rest = match[0].end();
  }
  return plain.append(rest, text.end());
}

}  // namespace orbisk::api
