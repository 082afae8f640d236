#include "providers/property/properties/rule_tree_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/json_number.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/text.h"
#include "providers/property/properties/rule_compact_form.h"

namespace orbisk::property_provider {
namespace {

using propctl::Rules;
using propctl::RulesUpdate;
using namespace std::string_view_literals;

bool PlainKey(std::string_view key) {
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < ' ' || c == '"' || c == '\\') return false;
  }
  return true;
}

void AppendQuoted(std::string& out, std::string_view key) {
  if (PlainKey(key)) {
    out.append("\""sv).append(key).append("\""sv);
    return;
  }
  JsonWriter writer({.escape_html = false});
  writer.String(key);
  out += std::move(writer).Finish();
}

// Whether the writer writes a string as it stands between its quotes: with no byte that it escapes (a control
// character, a quote, a backslash, an HTML character where the style escapes them, U+2028 or U+2029), and valid
// UTF-8, which it leaves alone.
bool WrittenAsItStands(std::string_view text, bool escape_html) {
  static constexpr auto kStops = [] {
    std::array<std::array<bool, 256>, 2> stops{};
    for (auto& table : stops) {
      for (int c = 0; c < ' '; ++c) table[c] = true;
      table['"'] = table['\\'] = true;
    }
    stops[1]['<'] = stops[1]['>'] = stops[1]['&'] = true;
    return stops;
  }();
  const auto& stops = kStops[escape_html];
  bool ascii = true;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (stops[byte]) return false;
    ascii &= byte < 0x80;
  }
  return ascii || (IsValidUtf8(text) && text.find("\u2028") == std::string_view::npos &&
                   text.find("\u2029") == std::string_view::npos);
}

// Whether the encoder writes a number's text as it stands: a whole number other than zero that fits 64 bits, or 0.
bool CanonicalAlready(std::string_view number) {
  const std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
  if (digits == "0") return digits.size() == number.size();
  return !digits.empty() && digits.size() <= 18 && digits.front() != '0' &&
         std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a rule's member may be one that the rule is written from as it is read, by its kind: a string, a flag, or
// options, which must have nothing set. Any other, a null or a value of another kind is left to the record.
bool Fits(RuleField field, Json::Kind kind) {
  switch (field) {
    case RuleField::kCriteriaLocked:
      return kind == Json::Kind::kBool;
    case RuleField::kOptions:
      return kind == Json::Kind::kObject;
    case RuleField::kOther:
      return false;
    default:
      return kind == Json::Kind::kString;
  }
}

// The fields of a behaviour or a criterion, in the order of the record.
enum BehaviorField { kLocked, kName, kOptions, kUUID, kTemplateUuid };
constexpr std::string_view kBehaviorKeys[] = {"locked", "name", "options", "uuid", "templateUuid"};

// The index of a key among keys, by an exact match and else ignoring case, or the size of the list for none.
template <const auto& keys>
size_t Find(std::string_view key) {
  constexpr size_t kSize = std::size(keys), kLongest = 32;
  static_assert(kSize <= 32);
  // The keys of each size, as bits of their indices: most keys are found among one or two.
  static constexpr auto kBySize = [] {
    std::array<uint32_t, kLongest> by_size{};
    for (size_t i = 0; i < kSize; ++i) by_size[keys[i].size()] |= uint32_t{1} << i;
    return by_size;
  }();
  if (key.size() < kLongest) {
    for (uint32_t those = kBySize[key.size()]; those != 0; those &= those - 1) {
      if (const auto i = static_cast<size_t>(std::countr_zero(those)); keys[i] == key) return i;
    }
  }
  for (size_t i = 0; i < kSize; ++i) {
    if (EqualFold(keys[i], key)) return i;
  }
  return kSize;
}

// Writes the rules of a tree in the order of the record's fields, into the one output text. The behaviours and
// criteria of a rule, most of its text, are written as they are read, as the encoder writes the records that they
// decode to, with options in its canonical form; so are its strings and flags. A rule with any other member, such as
// options with something set, is decoded as a record of its own, but for its lists, and written by the encoder. The
// children are written where they come in the text, and the members that the record writes before them are put in front
// once the rule has been read. The members of the answer but its tree are decoded last. An answer that this cannot do
// so, such as one with two trees, with children that are not a list of objects or with members that do not decode, is
// left to the decoder.
class Transcoder {
 public:
  Transcoder(std::string_view answer, const JsonStyle& style, std::string& out)
      : answer_(answer),
        answer_reader_(answer),
        style_(style),
        indented_(!style.indent.empty()),
        plain_(StringsWrittenAsTheyStand(answer, style.escape_html)),
        out_(out) {
    for (size_t i = 0; i < std::size(kRuleKeys); ++i) {
      rule_keys_[i] = fmt::format("\"{}{}", kRuleKeys[i], colon_);
      next_rule_keys_[i] = "," + rule_keys_[i];
    }
    for (size_t i = 0; i < std::size(kBehaviorKeys); ++i) {
      behavior_keys_[i] = fmt::format("\"{}{}", kBehaviorKeys[i], colon_);
    }
  }

  bool WriteAnswer(const TreeAnswer& into) {
    if (reader_->Peek() != Json::Kind::kObject) return false;
    std::string members = "{";
    bool tree_read = false;
    for (auto key = reader_->FirstKey(); key; key = reader_->NextKey()) {
      if (*key != "rules" && !EqualFold(*key, "rules")) {
        AddMember(members, *key);
        continue;
      }
      if (tree_read || reader_->Peek() != Json::Kind::kObject || !WriteRule(1)) return false;
      tree_read = true;
    }
    members += '}';
    return tree_read && reader_->Finish().ok() && record::DecodeFresh(members, into.type, into.answer).ok() &&
           Frame(into.comments);
  }

 private:
  // What a rule being read keeps, reused by the next at its level.
  struct RuleTexts {
    std::string members;  // Of the members that are neither lists nor children, for the record's decoding.
    // Each list as it is written: its text as it stands in the answer, or as it was rewritten in its room.
    std::string_view behaviors, criteria;
    std::string behaviors_room, criteria_room;
    std::string before;
    std::string between;
    // The text of each string, flag or options as it stands in the answer, for the rule that has no other member.
    std::string_view values[std::size(kRuleKeys)];
  };

  static constexpr size_t kFewMembers = 16;

  // A member of an object of options: offsets of its key and its canonical value in the text of its level.
  struct Entry {
    size_t key_at, key_size, value_at, value_size;
  };

  // A level is that of a rule's braces: its members stand one deeper.
  bool WriteRule(int level) {
    if (!indented_ && plain_ && WriteLeaf()) return true;
    const size_t start = out_.size();
    out_ += '{';
    RuleTexts& texts = TextsAt(level);
    texts.behaviors = texts.criteria = {};
    std::ranges::fill(texts.values, std::string_view());
    bool own = true;  // No member but strings, flags, options with nothing set and lists.
    bool children_read = false;
    bool children_written = false;
    for (auto key = reader_->FirstKey(); key; key = reader_->NextKey()) {
      const auto field = static_cast<RuleField>(Find<kRuleKeys>(*key));
      if (field == RuleField::kBehaviors) {
        if (!WriteBehaviors(level + 1, texts.behaviors_room, texts.behaviors)) return false;
      } else if (field == RuleField::kCriteria) {
        if (!WriteBehaviors(level + 1, texts.criteria_room, texts.criteria)) return false;
      } else if (field == RuleField::kChildren) {
        if (children_read || !WriteChildren(level + 1, children_written)) return false;
        children_read = true;
      } else if (!own) {
        AddMember(texts.members, *key);
      } else if (!Fits(field, reader_->Peek())) {
        own = false;
        StartMembers(texts);
        AddMember(texts.members, *key);
      } else {
        const std::string_view value = reader_->Skip();
        texts.values[static_cast<size_t>(field)] = value;
        if (field == RuleField::kOptions && value != "{}") {
          own = false;
          StartMembers(texts);
        }
      }
    }
    if (own && !children_written) {
      AddString(level, RuleField::kAdvancedOverride, texts.values, out_);
      AddList(level, RuleField::kBehaviors, texts.behaviors, out_);
      AddString(level, RuleField::kComments, texts.values, out_);
      AddList(level, RuleField::kCriteria, texts.criteria, out_);
      WriteRest(level, texts.values);
      return true;
    }
    // The members that the record writes before the children, which are already written, are put in front of them.
    texts.before.clear();
    texts.between.clear();
    std::string_view rest;
    if (own) {
      AddString(level, RuleField::kAdvancedOverride, texts.values, texts.before);
      AddString(level, RuleField::kComments, texts.values, texts.between);
    } else {
      texts.members += '}';
      Result<Rules> rule = Decode<Rules>(texts.members);
      if (!rule.ok()) return false;
      if ((!rule->AdvancedOverride.empty() &&
           !AddField(level, Rules{.AdvancedOverride = std::move(rule->AdvancedOverride)}, texts.before)) ||
          (!rule->Comments.empty() && !AddField(level, Rules{.Comments = std::move(rule->Comments)}, texts.between))) {
        return false;
      }
      texts.members = MUST(Encode(*rule, Style(level)));
      rest = std::string_view(texts.members).substr(1);
    }
    AddList(level, RuleField::kBehaviors, texts.behaviors, texts.before);
    AddList(level, RuleField::kCriteria, texts.criteria, texts.between);
    if (children_written) {
      out_.insert(start + 1, texts.before);
      out_ += ',';
    } else {
      out_ += texts.before;
    }
    out_ += texts.between;
    if (own) {
      WriteRest(level, texts.values);
    } else {
      out_ += rest;
    }
    return true;
  }

  // A compact rule without children whose members are all written as they stand, as a platform's leaves mostly are:
  // checked where it stands in the answer, written, and the reader moved past it, in one walk. The encoder writes each
  // member that it writes as the answer gives it, with its key, in the order of the record's fields.
  bool WriteLeaf() {
    const std::string_view rest = reader_->Rest();
    compact_form::Span members[std::size(kRuleKeys)];
    uint32_t written = 0;
    const size_t size = compact_form::LeafRule(rest, members, written);
    if (size == 0) return false;
    reader_->SkipChecked(std::string_view(rest.data(), size), compact_form::kRuleDepth);
    constexpr auto kName = static_cast<size_t>(RuleField::kName), kOptions = static_cast<size_t>(RuleField::kOptions);
    constexpr std::string_view kNoName = R"("name":"")", kNoOptions = R"("options":{})";
    if ((written & uint32_t{1} << kName) == 0) members[kName] = {kNoName.data(), kNoName.size()};
    members[kOptions] = {kNoOptions.data(), kNoOptions.size()};
    written |= uint32_t{1} << kName | uint32_t{1} << kOptions;
    // What is written is never longer than the rule, but for a name and options that it lacks and their commas.
    const size_t room = size + 24;
    out_.resize_and_overwrite(out_.size() + room, [&](char* text, size_t end) {
      char* at = text + end - room;
      *at++ = '{';
      // The fields' order is the record's.
      for (uint32_t left = written; left != 0; left &= left - 1) {
        const compact_form::Span member = members[std::countr_zero(left)];
        std::memcpy(at, member.at, member.size);
        at += member.size;
        *at++ = ',';
      }
      at[-1] = '}';
      return static_cast<size_t>(at - text);
    });
    return true;
  }

  // Begins the text of the rule's members for the record with those read so far, which are strings, flags and
  // options: of a key given twice, the last, as the record keeps it.
  void StartMembers(RuleTexts& texts) {
    texts.members.assign("{"sv);
    for (size_t field = 0; field < std::size(kRuleKeys); ++field) {
      if (texts.values[field].empty()) continue;
      if (texts.members.size() > 1) texts.members += ',';
      texts.members.append("\""sv).append(kRuleKeys[field]).append("\":"sv).append(texts.values[field]);
    }
  }

  // The members that a rule of strings and flags writes after its criteria, and its closing brace.
  void WriteRest(int level, const std::string_view (&values)[std::size(kRuleKeys)]) {
    const auto at = [&](RuleField field) { return values[static_cast<size_t>(field)]; };
    if (at(RuleField::kCriteriaLocked) == "true") {
      Member(out_, level, rule_keys_[static_cast<size_t>(RuleField::kCriteriaLocked)]);
      out_ += "true,"sv;
    }
    Member(out_, level, rule_keys_[static_cast<size_t>(RuleField::kName)]);
    AppendToken(out_, at(RuleField::kName));
    if (indented_) {
      out_ += ',';
      Member(out_, level, rule_keys_[static_cast<size_t>(RuleField::kOptions)]);
      out_ += "{}"sv;
    } else {
      out_ += R"(,"options":{})"sv;
    }
    for (const RuleField field :
         {RuleField::kUUID, RuleField::kTemplateUuid, RuleField::kTemplateLink, RuleField::kCriteriaMustSatisfy}) {
      if (at(field).size() <= 2) continue;  // Empty, or absent.
      if (indented_) {
        out_ += ',';
        Member(out_, level, rule_keys_[static_cast<size_t>(field)]);
      } else {
        out_ += next_rule_keys_[static_cast<size_t>(field)];
      }
      AppendToken(out_, at(field));
    }
    Close(out_, level, '}');
  }

  // A string member of a rule of strings and flags, with the comma after it, unless it is empty.
  void AddString(int level, RuleField field, const std::string_view (&values)[std::size(kRuleKeys)],
                 std::string& members) {
    const std::string_view value = values[static_cast<size_t>(field)];
    if (value.size() <= 2) return;
    Member(members, level, rule_keys_[static_cast<size_t>(field)]);
    AppendToken(members, value);
    members += ',';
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

  void AddList(int level, RuleField field, std::string_view list, std::string& members) {
    if (list.empty()) return;
    Member(members, level, rule_keys_[static_cast<size_t>(field)]);
    members += list;
    members += ',';
  }

  // A list of behaviours or criteria as the encoder writes the records that it decodes to, or the empty text for an
  // empty list. A compact list of the answer that is already in that form, as a platform's mostly is, is taken as it
  // stands; any other is read again, member by member, and rewritten in its room.
  bool WriteBehaviors(int level, std::string& room, std::string_view& list) {
    list = {};
    const Json::Kind kind = reader_->Peek();
    if (kind == Json::Kind::kNull) {
      reader_->Skip();
      return true;
    }
    if (kind != Json::Kind::kArray) return false;
    if (indented_ || !plain_) {
      if (!RewriteBehaviors(level, room)) return false;
      list = room;
      return true;
    }
    // The list is checked where it stands in the answer, and the reader moved past it, in one walk.
    const std::string_view rest = reader_->Rest();
    if (const size_t size = compact_form::BehaviorList(rest); size != 0) {
      list = reader_->SkipChecked(rest.substr(0, size), compact_form::kListDepth);
      return true;
    }
    const std::string_view text = reader_->Skip();
    if (text == "[]") return true;
    JsonReader again(text);
    reader_ = &again;
    const bool rewritten = again.Peek() == Json::Kind::kArray && RewriteBehaviors(level, room) && again.Finish().ok();
    reader_ = &answer_reader_;
    list = room;
    return rewritten;
  }

  // The list that comes next, which is one, rewritten.
  bool RewriteBehaviors(int level, std::string& text) {
    text.assign("["sv);
    for (bool more = reader_->FirstElement(); more; more = reader_->NextElement()) {
      if (reader_->Peek() != Json::Kind::kObject) return false;
      if (text.size() > 1) text += ',';
      NewLine(text, level + 1);
      if (!WriteBehavior(level + 1, text)) return false;
    }
    if (text.size() == 1) {
      text.clear();
      return true;
    }
    Close(text, level, ']');
    return true;
  }

  bool WriteBehavior(int level, std::string& out) {
    bool locked = false;
    std::string_view texts[std::size(kBehaviorKeys)];
    bool has_options = false;
    const int options_level = level + 1;
    std::string& options = Pool(options_level);
    options.clear();
    entries_.clear();
    for (auto key = reader_->FirstKey(); key; key = reader_->NextKey()) {
      const size_t field = Find<kBehaviorKeys>(*key);
      const Json::Kind kind = reader_->Peek();
      if (field == std::size(kBehaviorKeys) || kind == Json::Kind::kNull) {
        reader_->Skip();
        if (field == kOptions) {
          has_options = false;
          options.clear();
          entries_.clear();
        }
      } else if (field == kLocked) {
        if (kind != Json::Kind::kBool) return false;
        locked = reader_->ReadBool();
      } else if (field == kOptions) {
        if (kind != Json::Kind::kObject) return false;
        has_options = true;
        ReadMembers(options_level);
      } else {
        if (kind != Json::Kind::kString) return false;
        texts[field] = reader_->Skip();
      }
    }
    out += '{';
    if (locked) {
      Member(out, level, behavior_keys_[kLocked]);
      out += "true,"sv;
    }
    Member(out, level, behavior_keys_[kName]);
    AppendToken(out, texts[kName]);
    out += ',';
    Member(out, level, behavior_keys_[kOptions]);
    if (has_options) {
      WriteEntries(0, options_level, out);
    } else {
      out += "null"sv;
    }
    for (const BehaviorField field : {kUUID, kTemplateUuid}) {
      if (texts[field].size() <= 2) continue;
      out += ',';
      Member(out, level, behavior_keys_[field]);
      AppendToken(out, texts[field]);
    }
    Close(out, level, '}');
    return true;
  }

  // The next value in the encoder's canonical form, standing at a level.
  void WriteCanonical(int level, std::string& out) {
    switch (reader_->Peek()) {
      case Json::Kind::kNull:
        reader_->Skip();
        out += "null"sv;
        return;
      case Json::Kind::kBool:
        out += reader_->ReadBool() ? "true"sv : "false"sv;
        return;
      case Json::Kind::kNumber:
        if (const std::string_view number = reader_->ReadNumber(); CanonicalAlready(number)) {
          out += number;
        } else {
          out += json_number::Canonical(number);
        }
        return;
      case Json::Kind::kString:
        return AppendString(out, reader_->ReadString());
      case Json::Kind::kArray: {
        const size_t start = out.size();
        out += '[';
        for (bool more = reader_->FirstElement(); more; more = reader_->NextElement()) {
          if (out.size() > start + 1) out += ',';
          NewLine(out, level + 1);
          WriteCanonical(level + 1, out);
        }
        if (out.size() > start + 1) NewLine(out, level);
        out += ']';
        return;
      }
      case Json::Kind::kObject: {
        const size_t mark = entries_.size();
        std::string& members = Pool(level);
        const size_t base = members.size();
        ReadMembers(level);
        WriteEntries(mark, level, out);
        entries_.resize(mark);
        members.resize(base);
        return;
      }
    }
  }

  // Adds the members of the next object, whose braces stand at a level, to the entries, with their keys and their
  // values in canonical form in the text of that level.
  void ReadMembers(int level) {
    std::string& members = Pool(level);
    for (auto key = reader_->FirstKey(); key; key = reader_->NextKey()) {
      // Each member as it is written where its key needs no escape.
      members += '"';
      Entry entry{.key_at = members.size(), .key_size = key->size()};
      members += *key;
      members += colon_;
      entry.value_at = members.size();
      WriteCanonical(level + 1, members);
      entry.value_size = members.size() - entry.value_at;
      entries_.push_back(entry);
    }
  }

  // The entries from a mark on, as an object at a level: in the order of their keys, and of a key given twice, the
  // last.
  void WriteEntries(size_t mark, int level, std::string& out) {
    const std::string_view members = Pool(level);
    const auto key = [&](const Entry& entry) { return members.substr(entry.key_at, entry.key_size); };
    const auto entries = std::span(entries_).subspan(mark);
    // Options have a few members, which most writers sort: an insertion costs no more than a check of their order.
    if (entries.size() > kFewMembers) {
      std::ranges::stable_sort(entries, {}, key);
    } else {
      for (size_t i = 1; i < entries.size(); ++i) {
        const Entry entry = entries[i];
        size_t at = i;
        for (; at > 0 && key(entry) < key(entries[at - 1]); --at) entries[at] = entries[at - 1];
        entries[at] = entry;
      }
    }
    out += '{';
    bool written = false;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i + 1 < entries.size() && key(entries[i]) == key(entries[i + 1])) continue;
      if (written) out += ',';
      NewLine(out, level + 1);
      const Entry& entry = entries[i];
      if (plain_ || WrittenAsItStands(key(entry), style_.escape_html)) {
        out += members.substr(entry.key_at - 1, entry.value_at + entry.value_size - (entry.key_at - 1));
      } else {
        AppendString(out, key(entry));
        out += colon_.substr(1);
        out += members.substr(entry.value_at, entry.value_size);
      }
      written = true;
    }
    if (written) NewLine(out, level);
    out += '}';
  }

  // A string as the writer writes it.
  void AppendString(std::string& out, std::string_view text) {
    if (plain_ && InAnswer(text)) {
      out.append(text.data() - 1, text.size() + 2);  // With its quotes.
      return;
    }
    if (plain_ || WrittenAsItStands(text, style_.escape_html)) {
      out.append("\""sv).append(text).append("\""sv);
      return;
    }
    JsonWriter writer({.escape_html = style_.escape_html});
    writer.String(text);
    out += std::move(writer).Finish();
  }

  // Whether a string that the reader gives stands in the answer, between its quotes, rather than unescaped.
  bool InAnswer(std::string_view text) const {
    const auto at = reinterpret_cast<uintptr_t>(text.data());
    const auto answer = reinterpret_cast<uintptr_t>(answer_.data());
    return at > answer && at + text.size() < answer + answer_.size();
  }

  // A string token of the answer as the writer writes what it reads as.
  void AppendToken(std::string& out, std::string_view token) {
    if (token.empty()) {
      out += "\"\""sv;
    } else if (plain_ || WrittenAsItStands(token.substr(1, token.size() - 2), style_.escape_html)) {
      out += token;
    } else {
      JsonReader reader(token);
      reader.Peek();
      AppendString(out, reader.ReadString());
    }
  }

  // The children's list after its key, unless it is empty.
  bool WriteChildren(int level, bool& written) {
    if (reader_->Peek() != Json::Kind::kArray) return false;
    const size_t start = out_.size();
    Member(out_, level - 1, rule_keys_[static_cast<size_t>(RuleField::kChildren)]);
    out_ += '[';
    written = false;
    for (bool more = reader_->FirstElement(); more; more = reader_->NextElement()) {
      if (reader_->Peek() != Json::Kind::kObject) return false;
      if (written) out_ += ',';
      NewLine(out_, level + 1);
      if (!WriteRule(level + 1)) return false;
      written = true;
    }
    if (!written) {
      out_.resize(start);
      return true;
    }
    Close(out_, level, ']');
    return true;
  }

  // The key and the value that follows it, as a member of an object's text; gives the value's text.
  std::string_view AddMember(std::string& members, std::string_view key) {
    if (members.size() > 1) members += ',';
    AppendQuoted(members, key);
    members += ':';
    const std::string_view value = reader_->Skip();
    members += value;
    return value;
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
    if (static_cast<size_t>(level) >= breaks_.size()) Grow(level);
    return breaks_[level];
  }

  void NewLine(std::string& out, int level) {
    if (indented_) out += Break(level);
  }

  // Begins a member of an object whose braces stand at a level, with its key as the keys' tables hold it.
  void Member(std::string& out, int level, std::string_view key) {
    NewLine(out, level + 1);
    out += key;
  }

  // Ends an object or a list that has members.
  void Close(std::string& out, int level, char bracket) {
    NewLine(out, level);
    out += bracket;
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

  RuleTexts& TextsAt(int level) {
    if (static_cast<size_t>(level) >= rule_texts_.size()) Grow(level);
    return rule_texts_[level];
  }

  // The text that the members of an object standing at a level are gathered in.
  std::string& Pool(int level) {
    if (static_cast<size_t>(level) >= pool_.size()) Grow(level);
    return pool_[level];
  }

  void Grow(int level) {
    while (static_cast<int>(prefixes_.size()) <= level) {
      std::string prefix(style_.prefix);
      for (size_t n = 0; n < prefixes_.size(); ++n) prefix += style_.indent;
      breaks_.push_back(style_.indent.empty() ? "" : "\n" + prefix);
      prefixes_.push_back(std::move(prefix));
      empty_rules_.emplace_back();
      rule_texts_.emplace_back();
      pool_.emplace_back();
    }
  }

  const std::string_view answer_;
  JsonReader answer_reader_;
  JsonReader* reader_ = &answer_reader_;  // Of the answer, or of a list of it that is read again.
  const JsonStyle& style_;
  const bool indented_;
  const std::string_view colon_ = indented_ ? "\": " : "\":";  // After a key's text, with its closing quote.
  const bool plain_;  // Whether each string of the answer is written as it stands.
  std::array<std::string, std::size(kRuleKeys)> rule_keys_;       // Each quoted, with the colon after it.
  std::array<std::string, std::size(kRuleKeys)> next_rule_keys_;  // The same after a comma, for a compact text.
  std::array<std::string, std::size(kBehaviorKeys)> behavior_keys_;
  std::string& out_;
  std::vector<Entry> entries_;  // Of the objects of options being read, innermost last.
  // Writers keep the styles that they are given, and so views of these texts: they never move. Nor do the texts of
  // each level, which a rule's reading holds while its children are read.
  std::deque<std::string> prefixes_;
  std::deque<std::string> breaks_;
  std::deque<std::string> empty_rules_;
  std::deque<RuleTexts> rule_texts_;
  std::deque<std::string> pool_;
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
