/*
 * Renders a named template over JSON and, for a tabular one, cuts the output into rows and cells
 * and draws them as a bordered table. RenderTemplates leads the way: GetTemplate, ExecuteTemplate,
 * then DrawTable. DrawTable measures every cell before it draws, since the borders depend on the
 * widest one.
 */
#include "core/text_output.h"

#include <algorithm>

#include "base/text.h"
#include "core/text_template.h"

namespace orbisk {
namespace {

// Characters, not bytes, so that a name in any script keeps the table straight.
size_t Width(std::string_view text) {
  // In UTF-8 each byte of the form 10xxxxxx continues a character, so the others are counted: "é"
  // is two bytes and has width 1.
  return static_cast<size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(std::string_view text, size_t width) {
  // The min keeps the unsigned subtraction from wrapping round when the text is wider than
  // `width`; such a text gets no padding.
  return std::string(text) + std::string(width - std::min(width, Width(text)), ' ');
}

// The first `width` characters of the text, and what is left.
std::pair<std::string, std::string> Cut(std::string_view text, size_t width) {
  // `at` counts bytes and `characters` counts characters. The inner loop steps over a first byte
  // and its continuation bytes together, so a cut never splits a character.
  size_t at = 0;
  for (size_t characters = 0; at < text.size() && characters < width; ++characters) {
    do ++at;
    while (at < text.size() && (text[at] & 0xC0) == 0x80);
  }
  return {std::string(text.substr(0, at)), std::string(text.substr(at))};
}

}  // namespace

Result<OutputTemplate> GetTemplate(const OutputTemplates& templates, std::string_view key) {
  const auto found = templates.find(key);
  if (found == templates.end() || found->second.TemplateString.empty()) {
    return Errorf("error: template '{}' not found", key);
  }
  return found->second;
}

Result<std::string> RenderTemplates(const OutputTemplates& templates, std::string_view key, const Json& data,
                                    const TableCuts& cuts) {
  const OutputTemplate chosen = TRY(GetTemplate(templates, key));
  const std::string output = TRY(ExecuteTemplate(chosen.TemplateString, data));
  if (chosen.TemplateType != "TABULAR") return "\n" + output;
  std::vector<std::vector<std::string>> rows;
  for (const std::string& row : Split(output, cuts.rows)) rows.push_back(Split(row, cuts.cells));
  return "\n" + DrawTable(key, Split(chosen.TableTitle, "|"), rows) + (cuts.line_break_after ? "\n" : "");
}

std::string DrawTable(std::string_view title, const std::vector<std::string>& headings,
                      const std::vector<std::vector<std::string>>& rows) {
  // A row may have more cells than there are headings, so the widest row counts too; `measure`
  // relies on this when it indexes `widths`.
  size_t columns = headings.size();
  for (const auto& row : rows) columns = std::max(columns, row.size());
  std::vector<size_t> widths(columns, 0);
  const auto measure = [&](const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], Width(cells[i]));
  };
  std::vector<std::string> upper;
  for (const std::string& heading : headings) upper.push_back(ToUpper(heading));
  measure(upper);
  for (const auto& row : rows) measure(row);

  std::string rule = "+";
  for (const size_t width : widths) rule += std::string(width + 2, '-') + "+";
  // The title's line spends four characters on "| " and " |". Widths 4, 9 and 5 make a rule of 28
  // characters, which leaves 24 for the title.
  const size_t inner = rule.size() - 4;
  const auto line = [&](const std::vector<std::string>& cells) {
    std::string text = "|";
    for (size_t i = 0; i < columns; ++i) text += " " + Padded(i < cells.size() ? cells[i] : "", widths[i]) + " |";
    return text + "\n";
  };

  std::string table = "+" + std::string(rule.size() - 2, '-') + "+\n";
  std::string rest(title);
  // A title longer than `inner` goes on over further lines: 30 characters in 24 give lines of 24
  // and 6. The body runs once even for an empty title, which gets a blank line.
  do {
    auto [shown, left] = Cut(rest, inner);
    table += "| " + Padded(shown, inner) + " |\n";
    rest = std::move(left);
  } while (!rest.empty());
  table += rule + "\n" + line(upper) + rule + "\n";
  for (const auto& row : rows) table += line(row);
  return table + rule;
}

}  // namespace orbisk
