// The INI text of a credentials file: "[section]", "key = value" or "key: value", and comments after "#" or ";".
// Read here because the stock reader cuts lines at 200 bytes, joins an indented key to the value above it, keeps
// quotes and does not report empty sections.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orbisk::halvoris {

using IniSection = std::map<std::string, std::string, std::less<>>;
using IniFile = std::map<std::string, IniSection, std::less<>>;

// Of a key given twice the last counts. An error gives the number of its line, never the text, which may be a secret.
Result<IniFile> ParseIni(std::string_view text);

}  // namespace orbisk::halvoris
