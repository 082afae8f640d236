// The text table that output templates print: a boxed title, a header row in upper case and the data rows.
#pragma once

#include <string>
#include <string_view>

namespace orbisk::appsec_provider {

// `rows` holds the rows separated by "," and the cells of a row by "|"; nothing is trimmed, so an empty text is one row
// of one empty cell. `titles` are the column titles separated by "|". When `key` is longer than the titles joined by
// one separator each, the difference widens the header cells, spread evenly from the first column on. The text ends
// with a newline.
std::string RenderTable(std::string_view title, std::string_view titles, std::string_view key, std::string_view rows);

}  // namespace orbisk::appsec_provider
