#include "providers/property/properties/rule_comparison.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/text.h"
#include "providers/property/common/product.h"
#include "providers/property/properties/rule_field_forms.h"
#include "providers/property/properties/rule_tape.h"

namespace orbisk::property_provider {
namespace {

using propctl::Rules;
using propctl::RulesUpdate;
using rule_fields::FieldForm;
using rule_fields::Form;
using rule_fields::kBehaviorFields;
using rule_fields::kRuleFields;
using rule_fields::kRuleOptionsFields;
using rule_fields::kUpdateFields;
using rule_fields::kUpdateFieldsButComments;
using rule_fields::kVariableFields;
using rule_tape::kAbsent;
using rule_tape::SameText;
using rule_tape::Tape;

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

// The words that tell apart keys of one length, of four to thirty-one bytes: the first and the last four or eight
// bytes, and for a key of more than sixteen, the eight after the first and before the last eight.
struct Probe {
  uint64_t head = 0;
  uint64_t tail = 0;
  uint64_t second = 0;
  uint64_t before_tail = 0;

  bool operator==(const Probe&) const = default;

  static constexpr Probe Of(const char* at, size_t size) {
    if (size > 16) return {Word<8>(at), Word<8>(at + size - 8), Word<8>(at + 8), Word<8>(at + size - 16)};
    if (size >= 8) return {Word<8>(at), Word<8>(at + size - 8)};
    return {Word<4>(at), Word<4>(at + size - 4)};
  }

 private:
  template <size_t N>
  static constexpr uint64_t Word(const char* at) {
    using Unsigned = std::conditional_t<N == 8, uint64_t, uint32_t>;
    if (std::is_constant_evaluated()) {
      std::array<char, N> bytes{};
      for (size_t i = 0; i < N; ++i) bytes[i] = at[i];
      return std::bit_cast<Unsigned>(bytes);
    }
    Unsigned value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
};

// A table of fields, with its keys found among those of their length by the words that tell them apart, with no call:
// most keys meet one candidate, or none.
class FieldTable {
 public:
  consteval explicit FieldTable(std::span<const FieldForm> fields) : fields_(fields) {
    std::ranges::fill(first_of_length_, kNone);
    for (size_t field = fields.size(); field-- > 0;) {
      const std::string_view key = fields[field].key;
      if (key.size() < kShortest || key.size() >= first_of_length_.size()) throw "a key that the table cannot hold";
      next_of_length_[field] = first_of_length_[key.size()];
      first_of_length_[key.size()] = static_cast<uint8_t>(field);
      probes_[field] = Probe::Of(key.data(), key.size());
      if (fields[field].required) required_ |= uint32_t{1} << field;
    }
  }

  size_t size() const { return fields_.size(); }
  const FieldForm& operator[](size_t field) const { return fields_[field]; }
  // A bit for each field that a record must give.
  constexpr uint32_t required() const { return required_; }

  // The field of exactly that key, or size().
  [[gnu::always_inline]] size_t Find(const char* key, uint32_t size) const {
    if (size >= first_of_length_.size()) return fields_.size();
    uint8_t field = first_of_length_[size];
    if (field == kNone) return fields_.size();
    const Probe probe = Probe::Of(key, size);
    for (; field != kNone; field = next_of_length_[field]) {
      if (probes_[field] == probe) return field;
    }
    return fields_.size();
  }

 private:
  static constexpr uint8_t kNone = UINT8_MAX;
  static constexpr size_t kShortest = 4;

  std::span<const FieldForm> fields_;
  std::array<uint8_t, 32> first_of_length_{};
  std::array<uint8_t, rule_fields::kMostFields> next_of_length_{};
  std::array<Probe, rule_fields::kMostFields> probes_{};
  uint32_t required_ = 0;
};

static_assert(rule_fields::kMostFields <= 32, "a record's fields are told apart by the bits of a word");

constexpr FieldTable kUpdateTable(kUpdateFields);
constexpr FieldTable kUpdateTableButComments(kUpdateFieldsButComments);
constexpr FieldTable kRuleTable(kRuleFields);
constexpr FieldTable kBehaviorTable(kBehaviorFields);
constexpr FieldTable kVariableTable(kVariableFields);
constexpr FieldTable kRuleOptionsTable(kRuleOptionsFields);

// A value on a tape, or nothing. The tape's tokens, which stay in place while it is compared, are reached at once.
struct At {
  const Tape::Token* tokens;
  uint32_t index = kAbsent;

  bool absent() const { return index == kAbsent || kind() == Json::Kind::kNull; }
  const Tape::Token& token() const { return tokens[index]; }
  Json::Kind kind() const { return token().kind; }
  std::string_view text() const { return {token().text, token().size}; }
  uint32_t end() const { return token().end; }
  At at(uint32_t other) const { return {tokens, other}; }
};

// Which fields a record gives, a bit each, and where their values are on its tape.
struct Gathered {
  uint32_t given = 0;
  std::array<uint32_t, rule_fields::kMostFields> values;

  At Of(At record, size_t field) const { return record.at(given & (uint32_t{1} << field) ? values[field] : kAbsent); }
};

// Tells, from two tapes, whether two values surely decode into equal values that would survive comparison as
// rulesEqual makes it. False also means that only their decoding can tell: a number written in two ways, a key given
// twice or in another letter case, a value that does not fit its field.
class TapeComparison {
 public:
  // The records at both, or where absent, their zero.
  bool SameRecords(const FieldTable& fields, At a, At b, bool without_nulls) {
    Gathered first, others;
    // A record compared with itself, as one in holders alike is, is gathered once.
    const bool itself = a.tokens == b.tokens && a.index == b.index;
    if (!Gather(fields, a, first) || (!itself && !Gather(fields, b, others))) return false;
    const Gathered& second = itself ? first : others;
    for (uint32_t required = fields.required(); required != 0; required &= required - 1) {
      const size_t field = std::countr_zero(required);
      if (first.Of(a, field).absent() || second.Of(b, field).absent()) return false;
    }
    // Only the fields that either gives: most are given by neither.
    for (uint32_t given = first.given | second.given; given != 0; given &= given - 1) {
      const size_t field = std::countr_zero(given);
      if (!SameValues(fields[field].form, first.Of(a, field), second.Of(b, field), without_nulls)) return false;
    }
    return true;
  }

 private:
  // An absent record, or one with no members, which decodes as one with no fields.
  static bool GivesNothing(At record) {
    return record.absent() || (record.kind() == Json::Kind::kObject && record.token().size == 0);
  }

  // False for what is not an object, or has a key that is not a field's exactly, or a key given twice.
  static bool Gather(const FieldTable& fields, At record, Gathered& gathered) {
    gathered.given = 0;
    if (record.absent()) return true;
    const Tape::Token* const tokens = record.tokens;
    if (tokens[record.index].kind != Json::Kind::kObject) return false;
    uint32_t given = 0;
    for (uint32_t key = record.index + 1, end = tokens[record.index].end; key < end; key = tokens[key + 1].end) {
      const size_t field = fields.Find(tokens[key].text, tokens[key].size);
      const uint32_t bit = uint32_t{1} << field;
      if (field == fields.size() || (given & bit) != 0) return false;
      given |= bit;
      gathered.values[field] = key + 1;
    }
    gathered.given = given;
    return true;
  }

  static std::optional<std::string_view> StringOr(At value, std::string_view zero) {
    if (value.absent()) return zero;
    if (value.kind() != Json::Kind::kString) return std::nullopt;
    return value.text();
  }

  bool SameValues(Form form, At a, At b, bool without_nulls) {
    switch (form) {
      case Form::kString: {
        const auto first = StringOr(a, ""), second = StringOr(b, "");
        return first && second && SameText(*first, *second);
      }
      case Form::kOptionalString:
        if (a.absent() || b.absent()) return a.absent() && b.absent();
        return a.kind() == Json::Kind::kString && b.kind() == Json::Kind::kString && SameText(a.text(), b.text());
      case Form::kUncomparedString:
        return StringOr(a, "") && StringOr(b, "");
      case Form::kBool: {
        const auto flag = [](At value) -> std::optional<std::string_view> {
          if (value.absent()) return "false";
          if (value.kind() != Json::Kind::kBool) return std::nullopt;
          return value.text();
        };
        const auto first = flag(a), second = flag(b);
        return first && second && SameText(*first, *second);
      }
      case Form::kBehaviors:
        return SameLists(kBehaviorTable, a, b, /*without_nulls=*/true);
      case Form::kCriteria:
        return SameLists(kBehaviorTable, a, b, /*without_nulls=*/false);
      case Form::kVariables:
        // Variables in the same order sort alike; in another, the decoded comparison sorts them.
        return SameLists(kVariableTable, a, b, /*without_nulls=*/false);
      case Form::kRuleOptions:
        // Most rules give no options, or none but {}, which need no gathering.
        static_assert(kRuleOptionsTable.required() == 0);
        return (GivesNothing(a) && GivesNothing(b)) || SameRecords(kRuleOptionsTable, a, b, without_nulls);
      case Form::kOptions:
        if (a.absent() || b.absent()) return a.absent() && b.absent();
        return a.kind() == Json::Kind::kObject && (SameTokens(a, b) || SameJson(a, b, without_nulls));
      case Form::kUnjudged:
        return a.absent() && b.absent();
      case Form::kWalkedAside:
        return true;
    }
    return false;
  }

  // Lists of records, element by element; absent and null are empty.
  bool SameLists(const FieldTable& fields, At a, At b, bool without_nulls) {
    const auto size = [](At list) -> std::optional<uint32_t> {
      if (list.absent()) return 0;
      if (list.kind() != Json::Kind::kArray) return std::nullopt;
      return list.token().size;
    };
    // Lists alike hold the same tokens, which are compared only with themselves.
    if (!a.absent() && !b.absent() && Alike(a, b)) b = a;
    const auto first_size = size(a), second_size = size(b);
    if (!first_size || !second_size || *first_size != *second_size) return false;
    if (*first_size == 0) return true;
    for (uint32_t x = a.index + 1, y = b.index + 1; x < a.end(); x = a.at(x).end(), y = b.at(y).end()) {
      // A null element is a record of zero values, which only the decoded comparison judges.
      if (a.at(x).absent() || b.at(y).absent()) return false;
      if (!SameRecords(fields, a.at(x), b.at(y), without_nulls)) return false;
    }
    return true;
  }

  // Values written token for token alike, which decode alike whatever they hold: as a tree's options mostly are.
  static bool SameTokens(At a, At b) {
    if (Alike(a, b)) return true;
    const uint32_t count = a.end() - a.index;
    if (b.end() - b.index != count) return false;
    for (uint32_t i = 0; i < count; ++i) {
      const Tape::Token& x = a.tokens[a.index + i];
      const Tape::Token& y = b.tokens[b.index + i];
      if (x.kind != y.kind || x.size != y.size) return false;
      // A list's or an object's size counts what it holds, which the tokens after it compare.
      if (x.kind != Json::Kind::kArray && x.kind != Json::Kind::kObject &&
          !SameText({x.text, x.size}, {y.text, y.size}))
        return false;
    }
    return true;
  }

  // Values of any kind. Null members of objects count as absent without_nulls, which holds inside objects, not lists.
  // Most are strings, told apart here rather than in a call.
  [[gnu::always_inline]] bool SameJson(At a, At b, bool without_nulls) {
    const Json::Kind kind = a.kind();
    if (kind != b.kind()) return false;
    if (kind == Json::Kind::kArray || kind == Json::Kind::kObject) return SameHolders(a, b, without_nulls);
    return SameText(a.text(), b.text());  // Null has none. A number in other words is left to the decoded comparison.
  }

  // Holders walked from one text, as one taken from the other tree's rule is: they hold the same tokens.
  static bool Alike(At a, At b) {
    const Tape::Token& x = a.token();
    const Tape::Token& y = b.token();
    return x.written != 0 && x.written == y.written && x.text == y.text;
  }

  // Lists, or objects.
  [[gnu::noinline]] bool SameHolders(At a, At b, bool without_nulls) {
    if (Alike(a, b)) return true;
    if (a.kind() == Json::Kind::kObject) return SameObjects(a, b, without_nulls);
    if (a.token().size != b.token().size) return false;
    for (uint32_t x = a.index + 1, y = b.index + 1; x < a.end(); x = a.at(x).end(), y = b.at(y).end()) {
      if (!SameJson(a.at(x), b.at(y), /*without_nulls=*/false)) return false;
    }
    return true;
  }

  struct Member {
    std::string_view key;
    uint32_t value;
  };

  // Objects of at most this many members are matched key by key, which costs less than sorting them.
  static constexpr uint32_t kFewMembers = 8;

  bool SameObjects(At a, At b, bool without_nulls) {
    if (SameInOrder(a, b, without_nulls)) return true;
    const bool few = a.token().size <= kFewMembers && b.token().size <= kFewMembers;
    return few ? SameMatched(a, b, without_nulls) : SameSorted(a, b, without_nulls);
  }

  // Members that match one by one decode alike, whatever keys they repeat: as most writers sort keys, most do.
  bool SameInOrder(At a, At b, bool without_nulls) {
    if (a.token().size != b.token().size) return false;
    for (uint32_t x = a.index + 1, y = b.index + 1; x < a.end(); x = a.at(x + 1).end(), y = b.at(y + 1).end()) {
      if (!SameText(a.at(x).text(), b.at(y).text()) || !SameJson(a.at(x + 1), b.at(y + 1), without_nulls)) return false;
    }
    return true;
  }

  bool SameSorted(At a, At b, bool without_nulls) {
    const size_t depth = held_;
    while (scratch_.size() < depth + 2) scratch_.emplace_back();
    held_ += 2;
    std::vector<Member>& first = scratch_[depth];
    std::vector<Member>& second = scratch_[depth + 1];
    const bool same = SortedMembers(a, first, without_nulls) && SortedMembers(b, second, without_nulls) &&
                      std::ranges::equal(first, second, [&](const Member& x, const Member& y) {
                        return SameText(x.key, y.key) && SameJson(a.at(x.value), b.at(y.value), without_nulls);
                      });
    held_ = depth;
    return same;
  }

  // As SameSorted, told without sorting: each member of one has its key in the other with a value alike, and the other
  // has no more.
  bool SameMatched(At a, At b, bool without_nulls) {
    if (GivesAKeyTwice(a) || GivesAKeyTwice(b)) return false;
    uint32_t matched = 0;
    for (uint32_t x = a.index + 1; x < a.end(); x = a.at(x + 1).end()) {
      if (without_nulls && a.at(x + 1).absent()) continue;
      const uint32_t y = KeyFrom(b, b.index + 1, a.at(x).text());
      if (y == kAbsent || (without_nulls && b.at(y + 1).absent())) return false;
      if (!SameJson(a.at(x + 1), b.at(y + 1), without_nulls)) return false;
      ++matched;
    }
    uint32_t members = 0;
    for (uint32_t y = b.index + 1; y < b.end(); y = b.at(y + 1).end())
      members += !(without_nulls && b.at(y + 1).absent());
    return members == matched;
  }

  static bool GivesAKeyTwice(At object) {
    for (uint32_t key = object.index + 1; key < object.end(); key = object.at(key + 1).end()) {
      if (KeyFrom(object, object.at(key + 1).end(), object.at(key).text()) != kAbsent) return true;
    }
    return false;
  }

  // The index of the first member of the object from that index on that has the key, or kAbsent.
  static uint32_t KeyFrom(At object, uint32_t from, std::string_view key) {
    for (uint32_t other = from; other < object.end(); other = object.at(other + 1).end()) {
      if (SameText(object.at(other).text(), key)) return other;
    }
    return kAbsent;
  }

  // False for a key given twice.
  static bool SortedMembers(At object, std::vector<Member>& members, bool without_nulls) {
    members.clear();
    for (uint32_t key = object.index + 1; key < object.end(); key = object.at(key + 1).end()) {
      members.push_back({object.at(key).text(), key + 1});
    }
    if (!std::ranges::is_sorted(members, {}, &Member::key)) std::ranges::sort(members, {}, &Member::key);
    if (std::ranges::adjacent_find(members, {}, &Member::key) != members.end()) return false;
    if (without_nulls) std::erase_if(members, [&](const Member& member) { return object.at(member.value).absent(); });
    return true;
  }

  // Of the objects being compared, two at each depth: a deque keeps them in place while it grows.
  std::deque<std::vector<Member>> scratch_;
  size_t held_ = 0;
};

// The members of an object that a reader has opened, but one, which the comparison reads in its turn, on a tape as
// the members of an object of their own.
class Members {
 public:
  // A rule without the member set aside, as most are, is read in one walk.
  // The peer is the tape of the other tree's rule, read in one walk.
  Members(JsonReader& reader, std::string_view text, Tape& tape, std::string_view aside = {},
          const Tape* peer = nullptr)
      : reader_(reader), tape_(tape) {
    if (!aside.empty() && tape_.ReadMembers(reader, text, aside, peer)) {
      whole_ = true;
      return;
    }
    tape_.Begin(text);
    key_ = reader.FirstKey();
  }

  // Whether the object was read in one walk.
  bool whole() const { return whole_; }

  // Up to the member of that key, in any letter case, whose value is then the reader's next; false at the end.
  bool GatherUntil(std::string_view aside) {
    for (; key_; key_ = reader_.NextKey()) {
      if (key_->size() == aside.size() && EqualFold(*key_, aside)) return true;
      tape_.Key(*key_);
      tape_.Read(reader_);
    }
    return false;
  }

  // Past the value of the member set aside.
  void Next() { key_ = reader_.NextKey(); }

  // After the last member.
  At Gathered() {
    tape_.End();
    return {&tape_[0], 0};
  }

  // Nothing for a value that does not fit.
  template <class T>
  std::optional<T> Decoded() const {
    JsonWriter text({.escape_html = false});
    tape_.Write(0, text);
    Result<T> decoded = Decode<T>(std::move(text).Finish());
    if (!decoded.ok()) return std::nullopt;
    return *std::move(decoded);
  }

 private:
  JsonReader& reader_;
  Tape& tape_;
  std::optional<std::string_view> key_;
  bool whole_ = false;
};

// Reads two trees side by side, a rule of each at a time, and holds no more of them than the members of the rules
// above the one read: a tree decoded whole takes several times its text. A rule's own members are read once onto a tape
// and compared there; where that cannot tell, the rule alone, without its children, is decoded. An answer of false may
// also mean that the texts hold something that only their decoding can judge, such as a fault, a list of children given
// twice, or a tree deeper than any written by hand.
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
    const FieldTable& fields = with_comments ? kUpdateTable : kUpdateTableButComments;
    if (!tapes_.SameRecords(fields, old_members.Gathered(), new_members.Gathered(), /*without_nulls=*/false) &&
        !DecodedUpdatesEqual(old_members, new_members, with_comments)) {
      return false;
    }
    return old_.Finish().ok() && new_.Finish().ok();
  }

 private:
  static constexpr int kDeepest = 64;

  bool AtObjects() { return old_.Peek() == Json::Kind::kObject && new_.Peek() == Json::Kind::kObject; }

  // Those of the update at level 0, and of a rule at its depth + 1.
  std::pair<Members, Members> MembersAt(size_t level, std::string_view aside = {}) {
    while (tapes_at_.size() < 2 * level + 2) tapes_at_.push_back(std::make_unique<Tape>());
    Members old_members(old_, old_text_, *tapes_at_[2 * level], aside);
    const Tape* const peer = old_members.whole() ? tapes_at_[2 * level].get() : nullptr;
    return {old_members, Members(new_, new_text_, *tapes_at_[2 * level + 1], aside, peer)};
  }

  bool EqualRules(int depth) {
    if (depth > kDeepest || !AtObjects()) return false;
    auto [old_members, new_members] = MembersAt(depth + 1, "children");
    const bool old_children = old_members.GatherUntil("children");
    const bool new_children = new_members.GatherUntil("children");
    if (!EqualChildren(old_children, new_children, depth)) return false;
    if (old_children) old_members.Next();
    if (new_children) new_members.Next();
    if (old_members.GatherUntil("children") || new_members.GatherUntil("children")) return false;
    return tapes_.SameRecords(kRuleTable, old_members.Gathered(), new_members.Gathered(), /*without_nulls=*/false) ||
           DecodedRulesEqual(old_members, new_members);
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

  bool DecodedRulesEqual(const Members& old_members, const Members& new_members) {
    if (!decode_) return false;
    auto old_rule = old_members.Decoded<Rules>();
    auto new_rule = new_members.Decoded<Rules>();
    return old_rule && new_rule && rulesEqual(*old_rule, *new_rule);
  }

  bool DecodedUpdatesEqual(const Members& old_members, const Members& new_members, bool with_comments) {
    if (!decode_) return false;
    const auto old_update = old_members.Decoded<RulesUpdate>();
    const auto new_update = new_members.Decoded<RulesUpdate>();
    return old_update && new_update && (!with_comments || old_update->Comments == new_update->Comments);
  }

  std::string_view old_text_;
  std::string_view new_text_;
  JsonReader old_;
  JsonReader new_;
  bool decode_;
  TapeComparison tapes_;
  std::vector<std::unique_ptr<Tape>> tapes_at_;  // Two at each level, each kept in place while the list grows.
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
