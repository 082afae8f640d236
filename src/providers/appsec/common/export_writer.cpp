/*
 * Appends Terraform text to a string that the caller owns. A BlockWriter opens its block when
 * constructed, adds one attribute per chained call, and closes the block when destroyed, so the
 * string must outlive the writer and the next block must wait until then.
 */
#include "providers/appsec/common/export_writer.h"

#include <cstdio>

namespace orbisk::appsec_provider {
namespace {

// "${" and "%{" start a template sequence in both quoted values and heredocs; doubled, they stand for themselves.
void Literal(std::string& out, std::string_view value, size_t& i) {
  // "${a}" becomes "$${a}", while a "$" at the end or before another character stays single. The
  // length test keeps the look-ahead inside the text.
  if ((value[i] == '$' || value[i] == '%') && i + 1 < value.size() && value[i + 1] == '{') out += value[i];
  out += value[i];
}

}  // namespace

std::string QuoteHcl(std::string_view value) {
  std::string out = "\"";
  for (size_t i = 0; i < value.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // below; unsigned, UTF-8 text goes through unchanged.
    const auto c = static_cast<unsigned char>(value[i]);
    if (c == '"' || c == '\\') {
      out.append("\\").push_back(value[i]);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      Literal(out, value, i);
    }
  }
  return out + "\"";
}

BlockWriter::BlockWriter(std::string& out, std::string_view type, std::string_view name, std::string_view import_id,
                         std::string_view config_id, std::string_view policy_id)
    : out_(out) {
  out_.append("\n// terraform import ").append(type).append(".").append(name).append(" ").append(import_id);
  out_.append("\nresource \"").append(type).append("\" \"").append(name).append("\" {\n");
  Bare("config_id", config_id);
  if (!policy_id.empty()) Quoted("security_policy_id", policy_id);
}

BlockWriter::~BlockWriter() { out_ += "}\n"; }

// Writes the value without escaping, so it must already be a valid expression. Quoted and List
// build theirs first and end here.
BlockWriter& BlockWriter::Bare(std::string_view attribute, std::string_view value) {
  out_.append("  ").append(attribute).append(" = ").append(value).append("\n");
  return *this;
}

BlockWriter& BlockWriter::Quoted(std::string_view attribute, std::string_view value) {
  return Bare(attribute, QuoteHcl(value));
}

BlockWriter& BlockWriter::List(std::string_view attribute, const std::vector<std::string>& values) {
  std::string list = "[";
  // No comma goes before the first element: a and b give ["a","b"], an empty vector gives [].
  for (size_t i = 0; i < values.size(); ++i) list += (i ? "," : "") + QuoteHcl(values[i]);
  return Bare(attribute, list + "]");
}

BlockWriter& BlockWriter::Heredoc(std::string_view attribute, std::string_view json) {
  out_.append("  ").append(attribute).append(" = <<-EOF\n");
  for (size_t i = 0; i < json.size(); ++i) Literal(out_, json, i);
  // The line break puts the closing marker on a line of its own, without which the heredoc would
  // not end.
  out_ += "\nEOF\n";
  return *this;
}

}  // namespace orbisk::appsec_provider
