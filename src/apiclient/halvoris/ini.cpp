/*
 * Turns INI text into a map of sections in one pass over its lines. Each trimmed line is skipped,
 * opens a section, or adds a key to the section opened last, whose name is carried from line to
 * line. That name starts out empty, so keys above the first header are stored under "". The first
 * bad line ends the parse with no partial result.
 */
#include "apiclient/halvoris/ini.h"

#include "base/text.h"

namespace orbisk::halvoris {
namespace {

// A comment needs a blank before it, so that a secret may hold "#" and ";".
std::string_view WithoutComment(std::string_view value) {
  for (const std::string_view mark : {" #", " ;", "\t#", "\t;"}) value = value.substr(0, value.find(mark));
  return TrimSpace(value);
}

std::string_view ValueOf(std::string_view text) {
  const std::string_view trimmed = TrimSpace(text);
  if (trimmed.starts_with('"') || trimmed.starts_with('\'')) {
    const size_t close = trimmed.find(trimmed.front(), 1);
    // Quotes go only if nothing but a comment follows the closing one: "a # b" ; note gives a # b,
    // while "a"b keeps its quotes.
    if (close != trimmed.npos && WithoutComment(trimmed.substr(close + 1)).empty()) return trimmed.substr(1, close - 1);
  }
  // Takes the untrimmed text, since a comment mark needs its blank: "key = # note" gives an empty
  // value.
  return WithoutComment(text);
}

Status ParseLine(std::string_view line, IniFile& file, std::string& section) {
  if (line.empty() || line.starts_with('#') || line.starts_with(';')) return {};
  if (line.starts_with('[')) {
    if (!line.contains(']')) return Error("unclosed section");
    section = TrimSpace(line.substr(1, line.find(']') - 1));
    // Records a section without keys too, and keeps the earlier keys of one that is opened again.
    file.try_emplace(section);
    return {};
  }
  const size_t delimiter = line.find_first_of("=:");
  if (delimiter == line.npos) return Error("key-value delimiter not found");
  file[section][std::string(TrimSpace(line.substr(0, delimiter)))] = ValueOf(line.substr(delimiter + 1));
  return {};
}

}  // namespace

Result<IniFile> ParseIni(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\uFEFF";
  // As some editors save a text by default. Its every other byte would be zero.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return Error("written in UTF-16; it must be UTF-8");
  IniFile file;
  std::string section;
  int number = 0;
  for (const std::string& line : Split(TrimPrefix(text, kByteOrderMark), "\n")) {
    TRY(ParseLine(TrimSpace(line), file, section).Wrap("line {}", ++number));
  }
  return file;
}

}  // namespace orbisk::halvoris
