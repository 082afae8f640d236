#include "providers/property/properties/rule_tree_text.h"

#include <vector>

#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/text.h"

namespace orbisk::property_provider {
namespace {

using propctl::Rules;
using propctl::RulesUpdate;

bool PlainKey(std::string_view key) {
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < ' ' || c == '"' || c == '\\') return false;
  }
  return true;
}

void AppendQuoted(std::string& out, std::string_view key) {
  if (PlainKey(key)) {
    out.append("\"").append(key).append("\"");
    return;
  }
  JsonWriter writer({.escape_html = false});
  writer.String(key);
  out += std::move(writer).Finish();
}

// Writes the rules of a tree in the order of the record's fields, which is the order of the text for all fields but
// the children. The members of a rule but its children are decoded as a record of their own and written as the
// encoder writes them; the children are written where they come in the text, and the members that the record writes
// before them are put in front once the rule has been read. The members of the answer but its tree are decoded last.
// An answer that this cannot do so, such as one with two trees, with children that are not a list of objects or with
// members that do not decode, is left to the decoder.
class Transcoder {
 public:
  Transcoder(std::string_view answer, const JsonStyle& style, std::string& out)
      : reader_(answer), style_(style), out_(out) {}

  bool WriteAnswer(const TreeAnswer& into) {
    if (reader_.Peek() != Json::Kind::kObject) return false;
    std::string members = "{";
    bool tree_read = false;
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      if (!EqualFold(*key, "rules")) {
        AddMember(members, *key);
        continue;
      }
      if (tree_read || reader_.Peek() != Json::Kind::kObject || !WriteRule(1)) return false;
      tree_read = true;
    }
    members += '}';
    return tree_read && reader_.Finish().ok() && record::DecodeFresh(members, into.type, into.answer).ok() &&
           Frame(into.comments);
  }

 private:
  // A level is that of a rule's braces: its members stand one deeper.
  bool WriteRule(int level) {
    const size_t start = out_.size();
    out_ += '{';
    std::string members = "{";
    bool children_read = false;
    bool children_written = false;
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      if (!EqualFold(*key, "children")) {
        AddMember(members, *key);
        continue;
      }
      if (children_read || !WriteChildren(level + 1, children_written)) return false;
      children_read = true;
    }
    members += '}';
    Result<Rules> rule = Decode<Rules>(members);
    if (!rule.ok()) return false;
    if (children_written) {
      Rules head{.AdvancedOverride = std::move(rule->AdvancedOverride), .Behaviors = std::move(rule->Behaviors)};
      const std::string& empty = EmptyRule(level);
      // "{", the members and a comma, then the members of the empty rule and the closing brace.
      if (const std::string text = MUST(Encode(head, Style(level))); text != empty) {
        if (!text.ends_with(std::string_view(empty).substr(1))) return false;
        out_.insert(start + 1, std::string_view(text).substr(1, text.size() - empty.size()));
      }
      out_ += ',';
    }
    out_ += std::string_view(MUST(Encode(*rule, Style(level)))).substr(1);
    return true;
  }

  // The children's list after its key, unless it is empty.
  bool WriteChildren(int level, bool& written) {
    if (reader_.Peek() != Json::Kind::kArray) return false;
    const size_t start = out_.size();
    out_ += Break(level);
    out_ += "\"children\":";
    if (!style_.indent.empty()) out_ += ' ';
    out_ += '[';
    written = false;
    for (bool more = reader_.FirstElement(); more; more = reader_.NextElement()) {
      if (reader_.Peek() != Json::Kind::kObject) return false;
      if (written) out_ += ',';
      out_ += Break(level + 1);
      if (!WriteRule(level + 1)) return false;
      written = true;
    }
    if (!written) {
      out_.resize(start);
      return true;
    }
    out_ += Break(level);
    out_ += ']';
    return true;
  }

  // The key and the value that follows it, as a member of an object's text.
  void AddMember(std::string& members, std::string_view key) {
    if (members.size() > 1) members += ',';
    AppendQuoted(members, key);
    members += ':';
    members += reader_.Skip();
  }

  // Puts what the update writes before its rule in front of the tree, and its closing brace after it.
  bool Frame(const std::string& comments) {
    const std::string frame = MUST(Encode(RulesUpdate{comments, {}}, style_));
    const std::string closing = Break(0) + "}";
    const std::string ending = EmptyRule(1) + closing;
    if (!frame.ends_with(ending)) return false;
    out_.insert(0, std::string_view(frame).substr(0, frame.size() - ending.size()));
    out_ += closing;
    return true;
  }

  // What comes before a line's content at a level.
  const std::string& Break(int level) {
    Grow(level);
    return breaks_[level];
  }

  // The style of a value that stands at a level.
  JsonStyle Style(int level) {
    Grow(level);
    return {.indent = style_.indent, .prefix = prefixes_[level], .escape_html = style_.escape_html};
  }

  // The text of a rule with nothing set, at a level.
  const std::string& EmptyRule(int level) {
    Grow(level);
    if (empty_rules_[level].empty()) empty_rules_[level] = MUST(Encode(Rules{}, Style(level)));
    return empty_rules_[level];
  }

  void Grow(int level) {
    while (static_cast<int>(prefixes_.size()) <= level) {
      std::string prefix(style_.prefix);
      for (size_t n = 0; n < prefixes_.size(); ++n) prefix += style_.indent;
      breaks_.push_back(style_.indent.empty() ? "" : "\n" + prefix);
      prefixes_.push_back(std::move(prefix));
      empty_rules_.emplace_back();
    }
  }

  JsonReader reader_;
  const JsonStyle& style_;
  std::string& out_;
  std::vector<std::string> prefixes_;
  std::vector<std::string> breaks_;
  std::vector<std::string> empty_rules_;
};

}  // namespace

Result<std::string> ReadTreeAnswer(std::string_view text, const TreeAnswer& into, const JsonStyle& style) {
  std::string out;
  out.reserve(text.size() + text.size() / 8 * (style.indent.empty() ? 1 : 8) + into.comments.size() + 64);
  if (Transcoder(text, style, out).WriteAnswer(into)) return out;
  // The way of an answer that the transcoder leaves alone: decoded whole, and its tree written.
  out = {};
  TRY(record::DecodeFresh(text, into.type, into.answer));
  out = MUST(Encode(RulesUpdate{into.comments, std::move(into.rules)}, style));
  into.rules = {};
  return out;
}

}  // namespace orbisk::property_provider
