#include "providers/property/properties/rule_comparison.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/text.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {
namespace {

using propctl::Rules;
using propctl::RulesUpdate;

// Enters objects, but not lists.
void removeNils(auto& members) {
  std::erase_if(members, [](const auto& member) { return member.second.IsNull(); });
  for (auto& [name, value] : members) {
    if (value.IsObject()) removeNils(value.MutableMembers());
  }
}

void RemoveNullOptions(Rules& rule) {
  for (propctl::RuleBehavior& behavior : rule.Behaviors) {
    if (behavior.Options) removeNils(*behavior.Options);
  }
}

void orderVariables(Rules& rule) { std::ranges::stable_sort(rule.Variables, {}, &propctl::RuleVariable::Name); }

bool SameShape(const Rules& a, const Rules& b) {
  return a.Behaviors.size() == b.Behaviors.size() && a.Criteria.size() == b.Criteria.size() &&
         a.Variables.size() == b.Variables.size() && a.Children.size() == b.Children.size();
}

// The children step aside, or each would be compared again for every rule above it.
bool EqualButForChildren(Rules& a, Rules& b) {
  auto children_of_a = std::exchange(a.Children, {});
  auto children_of_b = std::exchange(b.Children, {});
  const bool equal = DeepEqual(a, b);
  a.Children = std::move(children_of_a);
  b.Children = std::move(children_of_b);
  return equal;
}

// What the record decoder makes of a member's text, as far as the comparison of texts relies on it. A member that is
// absent has an empty text.
enum class Form {
  kString,            // absent and null are ""
  kOptionalString,    // absent and null are none, which "" is not
  kUncomparedString,  // as kString, but either may hold any
  kBool,              // absent and null are false
  kBehaviors,         // a list; absent, null and [] are empty
  kCriteria,
  kVariables,
  kRuleOptions,  // a record; absent, null and {} are its zero
  kOptions,      // a map of JSON values; absent and null are none, which {} is not
  kUnjudged,     // equal only where absent or null on both sides
  kWalkedAside,  // compared a rule at a time while the texts are read
};

struct FieldForm {
  std::string_view key;
  Form form;
  bool required = false;  // Then a text without it, or with null, is left to the decoded comparison.
};

// In the order of the records' fields. Every field of a record is listed, so that a key that is not is unknown.
constexpr FieldForm kUpdateFields[] = {{"comments", Form::kString}, {"rules", Form::kWalkedAside}};
constexpr FieldForm kUpdateFieldsButComments[] = {{"comments", Form::kUncomparedString}, {"rules", Form::kWalkedAside}};
constexpr FieldForm kRuleFields[] = {
    {"advancedOverride", Form::kString}, {"behaviors", Form::kBehaviors},
    {"children", Form::kWalkedAside},    {"comments", Form::kString},
    {"criteria", Form::kCriteria},       {"criteriaLocked", Form::kBool},
    {"customOverride", Form::kUnjudged}, {"name", Form::kString, true},
    {"options", Form::kRuleOptions},     {"uuid", Form::kString},
    {"templateUuid", Form::kString},     {"templateLink", Form::kString},
    {"variables", Form::kVariables},     {"criteriaMustSatisfy", Form::kString},
};
constexpr FieldForm kBehaviorFields[] = {{"locked", Form::kBool},
                                         {"name", Form::kString},
                                         {"options", Form::kOptions},
                                         {"uuid", Form::kString},
                                         {"templateUuid", Form::kString}};
constexpr FieldForm kVariableFields[] = {{"description", Form::kOptionalString},
                                         {"hidden", Form::kBool},
                                         {"name", Form::kString, true},
                                         {"sensitive", Form::kBool},
                                         {"value", Form::kOptionalString}};
constexpr FieldForm kRuleOptionsFields[] = {{"is_secure", Form::kBool}};

// The texts of a record's members, a field at a time.
using FieldTexts = std::array<std::string_view, std::size(kRuleFields)>;

size_t FieldOf(std::span<const FieldForm> fields, std::string_view key) {
  return std::ranges::find(fields, key, &FieldForm::key) - fields.begin();
}

bool IsAbsent(std::string_view text) { return text.empty() || text == "null"; }

bool Within(std::string_view part, std::string_view text) {
  const std::less<const char*> before;
  return !before(part.data(), text.data()) && !before(text.data() + text.size(), part.data() + part.size());
}

// Whether two string texts hold the same string, read as the record decoder reads it.
bool SameStrings(std::string_view a, std::string_view b) {
  if (!a.starts_with('"') || !b.starts_with('"')) return false;
  if (a == b) return true;
  JsonReader first(a), second(b);
  first.Peek();
  second.Peek();
  return first.ReadString() == second.ReadString();
}

struct Member {
  std::string_view key;
  std::string_view value;
};

// Tells, from the texts alone, whether two values surely decode into equal values that would survive comparison as
// rulesEqual makes it. False also means that only their decoding can tell: a number written in two ways, a key given
// twice or in another letter case, a value that does not fit its field.
class TextComparison {
 public:
  bool SameFields(std::span<const FieldForm> fields, const FieldTexts& a, const FieldTexts& b, bool without_nulls) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].required && (IsAbsent(a[i]) || IsAbsent(b[i]))) return false;
      if (!SameValues(fields[i].form, a[i], b[i], without_nulls)) return false;
    }
    return true;
  }

 private:
  bool SameValues(Form form, std::string_view a, std::string_view b, bool without_nulls) {
    const auto or_else = [](std::string_view text, std::string_view zero) { return IsAbsent(text) ? zero : text; };
    switch (form) {
      case Form::kString:
        return SameStrings(or_else(a, R"("")"), or_else(b, R"("")"));
      case Form::kOptionalString:
        return IsAbsent(a) || IsAbsent(b) ? IsAbsent(a) && IsAbsent(b) : SameStrings(a, b);
      case Form::kUncomparedString:
        return or_else(a, R"("")").starts_with('"') && or_else(b, R"("")").starts_with('"');
      case Form::kBool:
        a = or_else(a, "false");
        b = or_else(b, "false");
        return a == b && (a == "true" || a == "false");
      case Form::kBehaviors:
        return SameLists(kBehaviorFields, or_else(a, "[]"), or_else(b, "[]"), /*without_nulls=*/true);
      case Form::kCriteria:
        return SameLists(kBehaviorFields, or_else(a, "[]"), or_else(b, "[]"), /*without_nulls=*/false);
      case Form::kVariables:
        // Variables in the same order sort alike; in another, the decoded comparison sorts them.
        return SameLists(kVariableFields, or_else(a, "[]"), or_else(b, "[]"), /*without_nulls=*/false);
      case Form::kRuleOptions: {
        JsonReader first(or_else(a, "{}")), second(or_else(b, "{}"));
        return SameRecords(kRuleOptionsFields, first, second, without_nulls);
      }
      case Form::kOptions:
        if (IsAbsent(a) || IsAbsent(b)) return IsAbsent(a) && IsAbsent(b);
        return a.starts_with('{') && b.starts_with('{') && SameJson(a, b, without_nulls);
      case Form::kUnjudged:
        return IsAbsent(a) && IsAbsent(b);
      case Form::kWalkedAside:
        return true;
    }
    return false;
  }

  // Lists of records, element by element.
  bool SameLists(std::span<const FieldForm> fields, std::string_view a, std::string_view b, bool without_nulls) {
    JsonReader first(a), second(b);
    if (first.Peek() != Json::Kind::kArray || second.Peek() != Json::Kind::kArray) return false;
    for (bool more = first.FirstElement(), also = second.FirstElement();;
         more = first.NextElement(), also = second.NextElement()) {
      if (more != also) return false;
      if (!more) return true;
      if (!SameRecords(fields, first, second, without_nulls)) return false;
    }
  }

  // The records that the readers stand at.
  bool SameRecords(std::span<const FieldForm> fields, JsonReader& first, JsonReader& second, bool without_nulls) {
    FieldTexts a{}, b{};
    return Gather(fields, first, a) && Gather(fields, second, b) && SameFields(fields, a, b, without_nulls);
  }

  // False for a key that is not a field's exactly, or one given twice.
  static bool Gather(std::span<const FieldForm> fields, JsonReader& reader, FieldTexts& texts) {
    if (reader.Peek() != Json::Kind::kObject) return false;
    for (auto key = reader.FirstKey(); key; key = reader.NextKey()) {
      const size_t field = FieldOf(fields, *key);
      if (field == fields.size() || !texts[field].empty()) return false;
      texts[field] = reader.Skip();
    }
    return true;
  }

  // Values of any kind. Null members of objects count as absent without_nulls, which holds inside objects, not lists.
  bool SameJson(std::string_view a, std::string_view b, bool without_nulls) {
    if (a == b) return !a.empty();  // The decoded comparison treats the same text alike.
    if (a.empty() || b.empty() || a.front() != b.front()) return false;
    if (a.front() == '"') return SameStrings(a, b);
    if (a.front() == '{') return SameObjects(a, b, without_nulls);
    if (a.front() != '[') return false;  // A number in other words, or another literal.
    JsonReader first(a), second(b);
    first.Peek();
    second.Peek();
    for (bool more = first.FirstElement(), also = second.FirstElement();;
         more = first.NextElement(), also = second.NextElement()) {
      if (more != also) return false;
      if (!more) return true;
      if (!SameJson(first.Skip(), second.Skip(), /*without_nulls=*/false)) return false;
    }
  }

  bool SameObjects(std::string_view a, std::string_view b, bool without_nulls) {
    const size_t depth = held_;
    while (scratch_.size() < depth + 2) scratch_.emplace_back();
    held_ += 2;
    std::vector<Member>& first = scratch_[depth];
    std::vector<Member>& second = scratch_[depth + 1];
    const bool same = SortedMembers(a, first, without_nulls) && SortedMembers(b, second, without_nulls) &&
                      std::ranges::equal(first, second, [&](const Member& x, const Member& y) {
                        return x.key == y.key && SameJson(x.value, y.value, without_nulls);
                      });
    held_ = depth;
    return same;
  }

  // False for a key that is escaped or given twice.
  static bool SortedMembers(std::string_view text, std::vector<Member>& members, bool without_nulls) {
    members.clear();
    JsonReader reader(text);
    reader.Peek();
    for (auto key = reader.FirstKey(); key; key = reader.NextKey()) {
      if (!Within(*key, text)) return false;
      members.push_back({*key, reader.Skip()});
    }
    if (!std::ranges::is_sorted(members, {}, &Member::key)) std::ranges::sort(members, {}, &Member::key);
    if (std::ranges::adjacent_find(members, {}, &Member::key) != members.end()) return false;
    if (without_nulls) std::erase_if(members, [](const Member& member) { return member.value == "null"; });
    return true;
  }

  // Of the objects being compared, two at each depth: a deque keeps them in place while it grows.
  std::deque<std::vector<Member>> scratch_;
  size_t held_ = 0;
};

// The members of an object that a reader has opened, but one, which the comparison reads in its turn.
class Members {
 public:
  Members(JsonReader& reader, std::string_view text, std::vector<Member>& members, std::deque<std::string>& copies)
      : reader_(reader), text_(text), members_(members), copies_(copies), key_(reader.FirstKey()) {
    members_.clear();
  }

  // Up to the member of that key, in any letter case, whose value is then the reader's next; false at the end.
  bool GatherUntil(std::string_view aside) {
    for (; key_; key_ = reader_.NextKey()) {
      if (EqualFold(*key_, aside)) return true;
      // An escaped key is held by the reader only until its next string.
      const std::string_view key = Within(*key_, text_) ? *key_ : copies_.emplace_back(*key_);
      members_.push_back({key, reader_.Skip()});
    }
    return false;
  }

  // Past the value of the member set aside.
  void Next() { key_ = reader_.NextKey(); }

  // The texts of the fields, or nothing for a key that is no field's exactly or is given twice.
  std::optional<FieldTexts> Fields(std::span<const FieldForm> fields) const {
    FieldTexts texts{};
    for (const auto& [key, value] : members_) {
      const size_t field = FieldOf(fields, key);
      if (field == fields.size() || !texts[field].empty()) return std::nullopt;
      texts[field] = value;
    }
    return texts;
  }

  // The members gathered, as the text of an object of their own.
  template <class T>
  std::optional<T> Decoded(std::string& text) const {
    text = "{";
    for (const auto& [key, value] : members_) {
      if (text.size() > 1) text += ',';
      JsonWriter quoted({});
      quoted.String(key);
      text.append(std::move(quoted).Finish()).append(":").append(value);
    }
    text += '}';
    Result<T> decoded = Decode<T>(text);
    if (!decoded.ok()) return std::nullopt;
    return *std::move(decoded);
  }

 private:
  JsonReader& reader_;
  std::string_view text_;
  std::vector<Member>& members_;
  std::deque<std::string>& copies_;
  std::optional<std::string_view> key_;
};

// Reads two trees side by side, a rule of each at a time, and holds no more of them than the members of the rules
// above the one read: a tree decoded whole takes several times its text. A rule's own members are compared from the
// texts; where that cannot tell, the rule alone, without its children, is decoded. An answer of false may also mean
// that the texts hold something that only their decoding can judge, such as a fault, a list of children given twice,
// or a tree deeper than any written by hand.
class Lockstep {
 public:
  Lockstep(std::string_view old_text, std::string_view new_text, bool decode_when_unsure)
      : old_text_(old_text), new_text_(new_text), old_(old_text), new_(new_text), decode_(decode_when_unsure) {}

  bool Equal(bool with_comments) {
    if (!AtObjects()) return false;
    auto [old_members, new_members] = MembersAt(0);
    if (!old_members.GatherUntil("rules") || !new_members.GatherUntil("rules") || !EqualRules(0)) return false;
    old_members.Next();
    new_members.Next();
    if (old_members.GatherUntil("rules") || new_members.GatherUntil("rules")) return false;
    const auto fields = with_comments ? std::span<const FieldForm>(kUpdateFields) : kUpdateFieldsButComments;
    if (!SameOwnMembers(fields, old_members, new_members) &&
        !DecodedUpdatesEqual(old_members, new_members, with_comments)) {
      return false;
    }
    return old_.Finish().ok() && new_.Finish().ok();
  }

 private:
  static constexpr int kDeepest = 64;

  bool AtObjects() { return old_.Peek() == Json::Kind::kObject && new_.Peek() == Json::Kind::kObject; }

  // Those of the update at level 0, and of a rule at its depth + 1.
  std::pair<Members, Members> MembersAt(size_t level) {
    while (members_.size() < 2 * level + 2) members_.emplace_back();
    return {Members(old_, old_text_, members_[2 * level], copies_),
            Members(new_, new_text_, members_[2 * level + 1], copies_)};
  }

  bool EqualRules(int depth) {
    if (depth > kDeepest || !AtObjects()) return false;
    auto [old_members, new_members] = MembersAt(depth + 1);
    const bool old_children = old_members.GatherUntil("children");
    const bool new_children = new_members.GatherUntil("children");
    if (!EqualChildren(old_children, new_children, depth)) return false;
    if (old_children) old_members.Next();
    if (new_children) new_members.Next();
    if (old_members.GatherUntil("children") || new_members.GatherUntil("children")) return false;
    return SameOwnMembers(kRuleFields, old_members, new_members) || DecodedRulesEqual(old_members, new_members);
  }

  // Each reader at its rule's children, if it has them.
  bool EqualChildren(bool old_given, bool new_given, int depth) {
    std::optional<bool> old_more = old_given ? FirstChild(old_) : false;
    std::optional<bool> new_more = new_given ? FirstChild(new_) : false;
    for (; old_more && new_more && *old_more && *new_more;
         old_more = old_.NextElement(), new_more = new_.NextElement()) {
      if (!EqualRules(depth + 1)) return false;
    }
    return old_more && new_more && *old_more == *new_more;
  }

  // Whether a list has a first element, which the reader then stands at; a null list has none.
  static std::optional<bool> FirstChild(JsonReader& reader) {
    const Json::Kind kind = reader.Peek();
    if (kind == Json::Kind::kArray) return reader.FirstElement();
    if (kind != Json::Kind::kNull) return std::nullopt;
    reader.Skip();
    return false;
  }

  bool SameOwnMembers(std::span<const FieldForm> fields, const Members& old_members, const Members& new_members) {
    const auto old_fields = old_members.Fields(fields);
    const auto new_fields = new_members.Fields(fields);
    return old_fields && new_fields && texts_.SameFields(fields, *old_fields, *new_fields, /*without_nulls=*/false);
  }

  bool DecodedRulesEqual(const Members& old_members, const Members& new_members) {
    if (!decode_) return false;
    auto old_rule = old_members.Decoded<Rules>(decoded_text_);
    auto new_rule = new_members.Decoded<Rules>(decoded_text_);
    return old_rule && new_rule && rulesEqual(*old_rule, *new_rule);
  }

  bool DecodedUpdatesEqual(const Members& old_members, const Members& new_members, bool with_comments) {
    if (!decode_) return false;
    const auto old_update = old_members.Decoded<RulesUpdate>(decoded_text_);
    const auto new_update = new_members.Decoded<RulesUpdate>(decoded_text_);
    return old_update && new_update && (!with_comments || old_update->Comments == new_update->Comments);
  }

  std::string_view old_text_;
  std::string_view new_text_;
  JsonReader old_;
  JsonReader new_;
  bool decode_;
  TextComparison texts_;
  std::deque<std::vector<Member>> members_;  // Two at each level, kept in place while it grows.
  std::deque<std::string> copies_;
  std::string decoded_text_;
};

}  // namespace

bool RuleTextsSurelyEqual(std::string_view old_text, std::string_view new_text, bool with_comments) {
  return Lockstep(old_text, new_text, /*decode_when_unsure=*/true).Equal(with_comments);
}

bool RuleTextsPlainlyEqual(std::string_view old_text, std::string_view new_text, bool with_comments) {
  return Lockstep(old_text, new_text, /*decode_when_unsure=*/false).Equal(with_comments);
}

bool diffSuppressPropertyRules(const plugin::Difference& difference) {
  const Result<bool> equal = rulesJSONEqual(difference.old_text, difference.new_text);
  if (!equal.ok()) Logger().With(kLogTag, "diffSuppressRules").Error("{}", equal.error());
  return equal.ValueOr(false);
}

Result<bool> rulesJSONEqual(std::string_view old_text, std::string_view new_text) {
  if (old_text == new_text) return true;
  if (old_text.empty() || new_text.empty()) return false;
  if (RuleTextsSurelyEqual(old_text, new_text, /*with_comments=*/true)) return true;
  RulesUpdate old_tree = TRY(Decode<RulesUpdate>(old_text).Wrap("'old' rules, unmarshal"));
  RulesUpdate new_tree = TRY(Decode<RulesUpdate>(new_text).Wrap("'new' rules, unmarshal"));
  return old_tree.Comments == new_tree.Comments && rulesEqual(old_tree.Rules, new_tree.Rules);
}

bool rulesEqual(Rules& old_rule, Rules& new_rule) {
  if (!SameShape(old_rule, new_rule)) return false;
  for (size_t i = 0; i < old_rule.Children.size(); ++i) {
    if (!rulesEqual(old_rule.Children[i], new_rule.Children[i])) return false;
  }
  for (Rules* rule : {&old_rule, &new_rule}) {
    orderVariables(*rule);
    RemoveNullOptions(*rule);
  }
  return EqualButForChildren(old_rule, new_rule);
}

Result<std::string> unifyRulesDiff(RulesUpdate update) {
  RemoveNullOptions(update.Rules);
  return Encode(update);
}

std::string compactJSON(std::string_view text) {
  Result<std::string> compact = Encode(RawJson{std::string(text)}, {.escape_html = false});
  if (!compact.ok()) Panic(compact.error().Text());
  return *std::move(compact);
}

}  // namespace orbisk::property_provider
