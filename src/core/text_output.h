// The text output of the list data sources: a template, and for a tabular one a table drawn from its output.
//
//   +--------------------------+
//   | networkListsDS           |
//   +------+-----------+-------+
//   | NAME | ID        | TYPE  |
//   +------+-----------+-------+
//   | edge | 1024_EDGE | IP    |
//   +------+-----------+-------+
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/result.h"

namespace orbisk {

struct OutputTemplate {
  std::string TemplateName;
  std::string TemplateType;  // "TABULAR" draws a table; any other gives the template's output as it is.
  std::string TableTitle;    // The headings, separated by "|".
  std::string TemplateString;
};

using OutputTemplates = std::map<std::string, OutputTemplate, std::less<>>;

// How a tabular template's output is cut into rows and cells.
struct TableCuts {
  std::string_view rows;
  std::string_view cells;
  bool line_break_after = false;  // After the table.
};

// Fails with "error: template '<key>' not found" for a key that the map lacks or holds empty.
Result<OutputTemplate> GetTemplate(const OutputTemplates& templates, std::string_view key);

// A line break, then the output or the table titled by the key.
Result<std::string> RenderTemplates(const OutputTemplates& templates, std::string_view key, const Json& data,
                                    const TableCuts& cuts);

// Headings in capitals; a row with fewer cells than there are columns is filled with empty ones.
std::string DrawTable(std::string_view title, const std::vector<std::string>& headings,
                      const std::vector<std::vector<std::string>>& rows);

}  // namespace orbisk
