#include "providers/property/properties/rule_tree_text.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/json_number.h"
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

// The fields of a behaviour or a criterion, in the order of the record.
enum BehaviorField { kLocked, kName, kOptions, kUUID, kTemplateUuid };
constexpr std::string_view kBehaviorKeys[] = {"locked", "name", "options", "uuid", "templateUuid"};

// As the decoder finds a field: by its key exactly, or else ignoring case.
std::optional<BehaviorField> FieldOfBehavior(std::string_view key) {
  for (size_t i = 0; i < std::size(kBehaviorKeys); ++i) {
    if (kBehaviorKeys[i] == key) return BehaviorField(i);
  }
  for (size_t i = 0; i < std::size(kBehaviorKeys); ++i) {
    if (EqualFold(kBehaviorKeys[i], key)) return BehaviorField(i);
  }
  return std::nullopt;
}

// The members of an object, each with the text of its value, in the order of their keys; of a key given twice, the
// last counts.
using Members = std::vector<std::pair<std::string, std::string>>;

void Sort(Members& members) {
  const auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
  // As most writers sort the keys.
  if (std::ranges::adjacent_find(members, std::not_fn(before)) == members.end()) return;
  std::ranges::stable_sort(members, {}, &Members::value_type::first);
  const auto repeated = [&](size_t i) { return i + 1 < members.size() && members[i].first == members[i + 1].first; };
  size_t kept = 0;
  for (size_t i = 0; i < members.size(); ++i) {
    if (repeated(i)) continue;
    if (kept != i) members[kept] = std::move(members[i]);
    ++kept;
  }
  members.resize(kept);
}

// Writes the rules of a tree in the order of the record's fields. The behaviours and criteria of a rule, most of its
// text, are written as they are read, as the encoder writes the records that they decode to, with options in its
// canonical form. The rule's other members but its children are decoded as a record of their own and written by the
// encoder. The children are written where they come in the text, and the members that the record writes before them
// are put in front once the rule has been read. The members of the answer but its tree are decoded last.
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
    std::string behaviors;
    std::string criteria;
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      if (EqualFold(*key, "behaviors")) {
        if (!WriteBehaviors(level + 1, behaviors)) return false;
      } else if (EqualFold(*key, "criteria")) {
        if (!WriteBehaviors(level + 1, criteria)) return false;
      } else if (!EqualFold(*key, "children")) {
        AddMember(members, *key);
      } else if (children_read || !WriteChildren(level + 1, children_written)) {
        return false;
      } else {
        children_read = true;
      }
    }
    members += '}';
    Result<Rules> rule = Decode<Rules>(members);
    if (!rule.ok()) return false;
    // Each member with the comma after it: those before the children, and those between them and the rest.
    std::string before;
    std::string between;
    if ((!rule->AdvancedOverride.empty() &&
         !AddField(level, Rules{.AdvancedOverride = std::move(rule->AdvancedOverride)}, before)) ||
        (!rule->Comments.empty() && !AddField(level, Rules{.Comments = std::move(rule->Comments)}, between))) {
      return false;
    }
    AddList(level, "behaviors", behaviors, before);
    AddList(level, "criteria", criteria, between);
    if (children_written) {
      out_.insert(start + 1, before);
      out_ += ',';
    } else {
      out_ += before;
    }
    out_ += between;
    out_ += std::string_view(MUST(Encode(*rule, Style(level)))).substr(1);
    return true;
  }

  // The member that a rule with one field set writes, but for the members of a rule with none.
  bool AddField(int level, const Rules& rule, std::string& members) {
    const std::string& empty = EmptyRule(level);
    const std::string text = MUST(Encode(rule, Style(level)));
    if (text == empty) return true;
    if (!text.ends_with(std::string_view(empty).substr(1))) return false;
    members += std::string_view(text).substr(1, text.size() - empty.size());
    return true;
  }

  void AddList(int level, std::string_view key, std::string_view list, std::string& members) {
    if (list.empty()) return;
    members += Break(level + 1);
    members.append("\"").append(key).append(style_.indent.empty() ? "\":" : "\": ");
    members += list;
    members += ',';
  }

  // A list of behaviours or criteria as the encoder writes the records that it decodes to, or the empty text for an
  // empty list.
  bool WriteBehaviors(int level, std::string& text) {
    text.clear();
    const Json::Kind kind = reader_.Peek();
    if (kind == Json::Kind::kNull) {
      reader_.Skip();
      return true;
    }
    if (kind != Json::Kind::kArray) return false;
    JsonWriter list(Style(level));
    list.Open('[');
    bool written = false;
    for (bool more = reader_.FirstElement(); more; more = reader_.NextElement()) {
      if (reader_.Peek() != Json::Kind::kObject || !WriteBehavior(level + 1, list)) return false;
      written = true;
    }
    list.Close(']');
    if (written) text = std::move(list).Finish();
    return true;
  }

  bool WriteBehavior(int level, JsonWriter& out) {
    bool locked = false;
    std::string texts[std::size(kBehaviorKeys)];
    bool has_options = false;
    options_.clear();
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      const std::optional<BehaviorField> field = FieldOfBehavior(*key);
      const Json::Kind kind = reader_.Peek();
      if (!field || kind == Json::Kind::kNull) {
        reader_.Skip();
        if (field == kOptions) {
          has_options = false;
          options_.clear();
        }
      } else if (*field == kLocked) {
        if (kind != Json::Kind::kBool) return false;
        locked = reader_.ReadBool();
      } else if (*field == kOptions) {
        if (kind != Json::Kind::kObject) return false;
        has_options = true;
        for (auto option = reader_.FirstKey(); option; option = reader_.NextKey()) {
          std::string name(*option);
          options_.emplace_back(std::move(name), Canonical(level + 2));
        }
      } else {
        if (kind != Json::Kind::kString) return false;
        texts[*field] = reader_.ReadString();
      }
    }
    out.Open('{');
    if (locked) {
      out.Key("locked");
      out.Literal("true");
    }
    out.Key("name");
    out.String(texts[kName]);
    out.Key("options");
    if (has_options) {
      WriteSorted(options_, out);
    } else {
      out.Literal("null");
    }
    for (const BehaviorField field : {kUUID, kTemplateUuid}) {
      if (texts[field].empty()) continue;
      out.Key(kBehaviorKeys[field]);
      out.String(texts[field]);
    }
    out.Close('}');
    return true;
  }

  // The next value in the encoder's canonical form, standing at a level.
  std::string Canonical(int level) {
    JsonWriter writer(Style(level));
    WriteCanonical(level, writer);
    return std::move(writer).Finish();
  }

  void WriteCanonical(int level, JsonWriter& out) {
    switch (reader_.Peek()) {
      case Json::Kind::kNull:
        reader_.Skip();
        return out.Literal("null");
      case Json::Kind::kBool:
        return out.Literal(reader_.ReadBool() ? "true" : "false");
      case Json::Kind::kNumber:
        return out.Literal(json_number::Canonical(reader_.ReadNumber()));
      case Json::Kind::kString:
        return out.String(reader_.ReadString());
      case Json::Kind::kArray:
        out.Open('[');
        for (bool more = reader_.FirstElement(); more; more = reader_.NextElement()) WriteCanonical(level + 1, out);
        return out.Close(']');
      case Json::Kind::kObject: {
        Members members;
        for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
          std::string name(*key);
          members.emplace_back(std::move(name), Canonical(level + 1));
        }
        return WriteSorted(members, out);
      }
    }
  }

  static void WriteSorted(Members& members, JsonWriter& out) {
    Sort(members);
    out.Open('{');
    for (const auto& [key, text] : members) {
      out.Key(key);
      out.Literal(text);
    }
    out.Close('}');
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
  Members options_;  // Of the behaviour being read.
  // Writers keep the styles that they are given, and so views of these texts: they never move.
  std::deque<std::string> prefixes_;
  std::deque<std::string> breaks_;
  std::deque<std::string> empty_rules_;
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
