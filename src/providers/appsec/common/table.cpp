/*
 * Lays out separated text as a bordered table. RenderTable splits the titles and rows into cells;
 * the Table built from them cleans the cells, pads short rows and fixes the column widths before a
 * line is written. The title box takes its width from that table, so a long title wraps and never
 * widens the columns.
 */
#include "providers/appsec/common/table.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace orbisk::appsec_provider {
namespace {

using Cells = std::vector<std::string>;

// Gives one piece more than there are separators: "a,,b" has three pieces, the middle one empty,
// and an empty text has one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// Widths count characters, not bytes.
size_t Width(std::string_view text) {
  // In UTF-8 the bytes after a character's first have the top bits 10, so skipping them counts
  // "é", two bytes, as one.
  return std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The first `count` characters of a text.
size_t BytesOf(std::string_view text, size_t count) {
  size_t at = 0;
  for (; at < text.size() && count > 0; --count) {
    // Takes a first byte with its continuation bytes, so a cut never falls inside a character.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// A tab or a carriage return would count as one character but move the cursor otherwise, and the
// borders would no longer line up.
std::string Clean(std::string_view cell) {
  std::string out;
  for (char c : cell) {
    if (c == '\t') {
      out += "    ";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimEnd(text);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

void Fill(std::string& out, std::string_view text, size_t width) {
  out += text;
  // The min keeps the unsigned subtraction from wrapping when the text is wider than the column.
  out.append(width - std::min(width, Width(text)), ' ');
}

class Table {
 public:
  Table(std::vector<Cells> lines) : lines_(std::move(lines)) {
    size_t columns = 0;
    for (const Cells& line : lines_) columns = std::max(columns, line.size());
    widths_.assign(columns, 0);
    for (Cells& line : lines_) {
      // Row reads a cell for each column, so short lines get empty cells here.
      line.resize(columns);
      for (size_t i = 0; i < columns; ++i) {
        line[i] = Clean(line[i]);
        for (const std::string& part : Split(line[i], '\n')) widths_[i] = std::max(widths_[i], Width(part));
      }
    }
  }

  size_t TotalWidth() const {
    // The outer borders, a border between columns, then each column with a space on both sides:
    // widths 2 and 4 give 3 + 4 + 6 = 13, the length that Rule draws.
    size_t total = 2 + (widths_.empty() ? 0 : widths_.size() - 1);
    for (size_t width : widths_) total += width + 2;
    return total;
  }

  void Rule(std::string& out) const {
    out += '+';
    for (size_t width : widths_) out.append(width + 2, '-').append("+");
    out += '\n';
  }

  void Row(std::string& out, size_t index) const {
    std::vector<std::vector<std::string>> parts;
    // The cell with the most lines sets the height; the others are filled with blanks below their
    // text.
    size_t height = 1;
    for (const std::string& cell : lines_[index]) {
      parts.push_back(Split(cell, '\n'));
      height = std::max(height, parts.back().size());
    }
    for (size_t line = 0; line < height; ++line) {
      out += '|';
      for (size_t i = 0; i < widths_.size(); ++i) {
        out += ' ';
        Fill(out, line < parts[i].size() ? TrimEnd(parts[i][line]) : "", widths_[i]);
        out += " |";
      }
      out += '\n';
    }
  }

  size_t size() const { return lines_.size(); }

 private:
  std::vector<Cells> lines_;  // The header first.
  std::vector<size_t> widths_;
};

void Title(std::string& out, std::string_view title, size_t width) {
  for (std::string_view line : Split(title, '\n')) {
    // The body runs once even for an empty line, so an empty title still gets its row.
    do {
      const size_t cut = BytesOf(line, width);
      out += "| ";
      Fill(out, Trim(line.substr(0, cut)), width);
      out += " |\n";
      line.remove_prefix(cut);
    } while (!line.empty());
  }
}

}  // namespace

std::string RenderTable(std::string_view title, std::string_view titles, std::string_view key, std::string_view rows) {
  Cells header = Split(titles, '|');
  // For "customDenyList" over "ID|Name", 14 against 7, the excess is 7: the first title gets four
  // spaces and the second three. The spaces count towards the column width, though Row trims them
  // before it pads.
  size_t joined = header.size() - 1;
  for (const std::string& cell : header) joined += cell.size();
  if (key.size() > joined) {
    const size_t excess = key.size() - joined;
    for (size_t i = 0; i < header.size(); ++i)
      header[i].append(excess / header.size() + (i < excess % header.size()), ' ');
  }
  for (std::string& cell : header) {
    for (char& c : cell) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  std::vector<Cells> lines{std::move(header)};
  for (const std::string& row : Split(rows, ',')) lines.push_back(Split(row, '|'));
  const Table table(std::move(lines));
  const size_t width = table.TotalWidth();
  std::string out = "+" + std::string(width - 2, '-') + "+\n";
  Title(out, title, width - 4);
  table.Rule(out);
  table.Row(out, 0);
  table.Rule(out);
  for (size_t i = 1; i < table.size(); ++i) table.Row(out, i);
  table.Rule(out);
  return out;
}

}  // namespace orbisk::appsec_provider
