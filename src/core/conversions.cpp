/*
 * Wraps date parsing in the sentinel ErrParseDate, and turns JSON values into plain text.
 */
#include "core/conversions.h"

#include <vector>

#include "base/text.h"

namespace orbisk {

Result<Time> ParseDate(std::string_view layout, std::string_view text) {
  return ParseTime(layout, text).Wrap("{}", ErrParseDate);
}

std::string ConvertToString(const Json& value) {
  if (value.IsString()) return value.String();
  if (!value.IsArray()) return value.Dump({.escape_html = false});
  std::vector<std::string> items;
  // Recursive, so inner lists get brackets of their own: ["a", ["b", "c"]] becomes "[a [b c]]",
  // without quotes.
  for (const Json& element : value.Elements()) items.push_back(ConvertToString(element));
  return FormatList(items);
}

}  // namespace orbisk
