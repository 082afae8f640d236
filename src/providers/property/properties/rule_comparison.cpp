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
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/text.h"
#include "providers/property/common/product.h"
#include "providers/property/properties/rule_field_forms.h"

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

constexpr uint32_t kAbsent = UINT32_MAX;

// Whether two texts hold the same bytes. Most that the comparison meets are short, and are told apart here without a
// call, by words that lie within both.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  const size_t size = a.size();
  if (size != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  const auto word = [](const char* at) {
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  const auto half = [](const char* at) {
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  if (size > 16) return std::memcmp(x, y, size) == 0;
  if (size >= 8) return word(x) == word(y) && word(x + size - 8) == word(y + size - 8);
  if (size >= 4) return half(x) == half(y) && half(x + size - 4) == half(y + size - 4);
  return size == 0 || (x[0] == y[0] && x[size / 2] == y[size / 2] && x[size - 1] == y[size - 1]);
}

// A table of fields, with its keys found among those of their length: most keys meet one candidate, or none.
class FieldTable {
 public:
  consteval explicit FieldTable(std::span<const FieldForm> fields) : fields_(fields) {
    std::ranges::fill(first_of_length_, kNone);
    for (size_t field = fields.size(); field-- > 0;) {
      const size_t length = fields[field].key.size();
      if (length == 0 || length >= first_of_length_.size()) throw "a key that the table cannot hold";
      next_of_length_[field] = first_of_length_[length];
      first_of_length_[length] = static_cast<uint8_t>(field);
      if (fields[field].required) required_ |= uint32_t{1} << field;
    }
  }

  size_t size() const { return fields_.size(); }
  const FieldForm& operator[](size_t field) const { return fields_[field]; }
  // A bit for each field that a record must give.
  uint32_t required() const { return required_; }

  // The field of exactly that key, or size().
  size_t Find(std::string_view key) const {
    if (key.size() >= first_of_length_.size()) return size();
    for (uint8_t field = first_of_length_[key.size()]; field != kNone; field = next_of_length_[field]) {
      const std::string_view name = fields_[field].key;
      if (SameText(name, key)) return field;
    }
    return size();
  }

 private:
  static constexpr uint8_t kNone = UINT8_MAX;

  std::span<const FieldForm> fields_;
  std::array<uint8_t, 32> first_of_length_{};
  std::array<uint8_t, rule_fields::kMostFields> next_of_length_{};
  uint32_t required_ = 0;
};

static_assert(rule_fields::kMostFields <= 32, "a record's fields are told apart by the bits of a word");

constexpr FieldTable kUpdateTable(kUpdateFields);
constexpr FieldTable kUpdateTableButComments(kUpdateFieldsButComments);
constexpr FieldTable kRuleTable(kRuleFields);
constexpr FieldTable kBehaviorTable(kBehaviorFields);
constexpr FieldTable kVariableTable(kVariableFields);
constexpr FieldTable kRuleOptionsTable(kRuleOptionsFields);

bool Within(std::string_view part, std::string_view text) {
  const std::less<const char*> before;
  return !before(part.data(), text.data()) && !before(text.data() + text.size(), part.data() + part.size());
}

// A value read once, as a list of its tokens: what the comparison looks at again costs no second reading of the text.
// Strings are held as the reader decodes them, numbers as written.
class Tape {
 public:
  struct Token {
    const char* text;  // In the text read, or for an unescaped string, in the tape's own; a walked holder's own.
    uint32_t size;     // Of its text, or a list's elements, or an object's members.
    uint32_t end;      // The index past it and all that it holds.
    Json::Kind kind;
    uint32_t written = 0;  // The size of a walked holder's text.
  };

  // The members of an object that the reader has opened, at index 0, added by Key and Read until End.
  void Begin(std::string_view text) {
    text_ = text;
    used_ = 0;
    kept_used_ = 0;
    Push(Json::Kind::kObject);
  }
  void Key(std::string_view key) {
    PushString(key);
    ++tokens_.front().size;
  }
  void End() { tokens_.front().end = Size(); }

  // The whole object that the reader stands at, as Begin, Key, Read and End would put it, unless one of its members
  // has the key set aside: false then, or where the walk leaves the object to the reader, which has not moved.
  // A list or object that is written as the peer's member of the same key, as most of a rule's are in both trees, is
  // not walked again: its tokens are the peer's, and their texts, which are alike, stay in the peer's text.
  bool ReadMembers(JsonReader& reader, std::string_view text, std::string_view aside, const Tape* peer = nullptr) {
    text_ = text;
    used_ = 0;
    kept_used_ = 0;
    const std::string_view rest = reader.Rest();
    if (rest.empty() || rest.front() != '{') return false;
    int deepest = 0;
    const size_t size = Walk(rest, deepest, aside, peer);
    if (size == 0) return false;
    deepest_ = deepest;
    reader.SkipChecked(rest.substr(0, size), deepest);
    return true;
  }

  // The value that the reader stands at.
  void Read(JsonReader& reader) {
    const Json::Kind kind = reader.Peek();
    // Most values are strings, which are read here rather than in a call of their own.
    if (kind == Json::Kind::kString) return PushString(reader.ReadString());
    if (kind == Json::Kind::kArray || kind == Json::Kind::kObject) return ReadHolder(reader, kind);
    ReadOther(reader, kind);
  }

  const Token& operator[](uint32_t index) const { return tokens_[index]; }

  std::string_view Text(uint32_t index) const { return {tokens_[index].text, tokens_[index].size}; }

  // The value at that index written out, which decodes as the one read.
  void Write(uint32_t index, JsonWriter& out) const {
    const Token& token = tokens_[index];
    switch (token.kind) {
      case Json::Kind::kString:
        return out.String(Text(index));
      case Json::Kind::kArray:
        out.Open('[');
        for (uint32_t element = index + 1; element < token.end; element = tokens_[element].end) Write(element, out);
        return out.Close(']');
      case Json::Kind::kObject:
        out.Open('{');
        for (uint32_t key = index + 1; key < token.end; key = tokens_[key + 1].end) {
          out.Key(Text(key));
          Write(key + 1, out);
        }
        return out.Close('}');
      case Json::Kind::kNull:
        return out.Literal("null");
      default:
        return out.Literal(Text(index));
    }
  }

 private:
  uint32_t Size() const { return used_; }

  // A list or an object, which holds most of a rule's tokens, is walked in the text where it stands, and the reader
  // moved past it; one that the walk leaves to the reader is read as any other value.
  [[gnu::noinline]] void ReadHolder(JsonReader& reader, Json::Kind kind) {
    const uint32_t before = used_;
    const std::string_view rest = reader.Rest();
    int deepest = 0;
    if (const size_t size = Walk(rest, deepest); size != 0) {
      reader.SkipChecked(rest.substr(0, size), deepest);
      return;
    }
    used_ = before;
    ReadOther(reader, kind);
  }

  // The walk goes no deeper than this, which options seldom come near.
  static constexpr int kDeepestWalked = 32;

  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Past white space. Compact text, which most is, has none between tokens, so that costs a test or two.
  [[gnu::always_inline]] static const char* Space(const char* next, const char* end) {
    while (next != end && IsSpace(*next)) [[unlikely]]
      ++next;
    return next;
  }

  // Past the digits, or null for none.
  [[gnu::always_inline]] static const char* Digits(const char* next, const char* end) {
    const char* const first = next;
    while (next != end && IsDigit(*next)) ++next;
    return next == first ? nullptr : next;
  }

  // Past the number that begins there, written as the reader takes one, or null.
  static const char* Number(const char* next, const char* end) {
    if (*next == '-') ++next;
    if (next != end && *next == '0') {
      ++next;
    } else if (next = Digits(next, end); next == nullptr) {
      return nullptr;
    }
    if (next != end && *next == '.' && (next = Digits(next + 1, end)) == nullptr) return nullptr;
    if (next != end && (*next == 'e' || *next == 'E')) {
      ++next;
      if (next != end && (*next == '+' || *next == '-')) ++next;
      return Digits(next, end);
    }
    return next;
  }

  // Past the string at the quote given, which the reader gives as it stands in the text, one without an escape and in
  // UTF-8, or null for any other, which is left to the reader. Most are short and ASCII, and end within the first
  // sixteen bytes: they cost no call, and one test of each byte, which also stops at those beyond ASCII.
  [[gnu::always_inline]] static const char* PlainString(const char* next, const char* end, std::string_view& content) {
    const char* const first = next + 1;
#if defined(__SSE2__)
    for (const char* at = first; end - at >= 16; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      // Bytes below a space, as signed bytes, are control characters or beyond ASCII.
      const __m128i stops = _mm_or_si128(
          _mm_cmpgt_epi8(_mm_set1_epi8(' '), bytes),
          _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
      if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops)); mask != 0) {
        const char* const stop = at + std::countr_zero(mask);
        if (*stop != '"') break;
        content = {first, static_cast<size_t>(stop - first)};
        return stop + 1;
      }
    }
#endif
    return AnyString(first, end, content);
  }

  // The same for a string of any length, from its first byte.
  static const char* AnyString(const char* first, const char* end, std::string_view& content) {
    const char* next = first;
    bool high = false;
    for (; next != end; ++next) {
      const auto c = static_cast<unsigned char>(*next);
      if (c == '"' || c == '\\' || c < ' ') break;
      high |= c >= 0x80;
    }
    if (next == end || *next != '"') return nullptr;
    content = {first, static_cast<size_t>(next - first)};
    if (high && !IsValidUtf8(content)) return nullptr;
    return next + 1;
  }

  // Puts the list or object that the text begins with on the tape, token for token as the reader would give it, and
  // tells the size of its text and how many levels it nests ("[]" is one). Zero where only the reader can tell: for a
  // text that it refuses, a string that it would unescape or mend, or one nested deeper than the walk goes; and for an
  // object with a member of the key set aside, in any letter case. All that is asked for each token is held in locals,
  // and the tape's own fields are set once at the end.
  size_t Walk(std::string_view text, int& deepest, std::string_view aside = {}, const Tape* peer = nullptr) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* next = begin;
    std::array<uint32_t, kDeepestWalked> open;  // The holders that are open, innermost last.
    int depth = 0;
    int most = 0;
    Token* tokens = tokens_.data();
    uint32_t used = used_;
    uint32_t room = room_;
    const auto push = [&](Json::Kind kind, const char* at, size_t size) __attribute__((always_inline)) {
      if (used == room) [[unlikely]] {
        used_ = used;
        Grow();
        tokens = tokens_.data();
        room = room_;
      }
      const uint32_t index = used++;
      tokens[index] = {.text = at, .size = static_cast<uint32_t>(size), .end = index + 1, .kind = kind};
      return index;
    };
    std::string_view content;
    for (;;) {
      // A value comes next.
      next = Space(next, end);
      if (next == end) return 0;
      const char c = *next;
      if (c == '"') {
        if (next = PlainString(next, end, content); next == nullptr) return 0;
        push(Json::Kind::kString, content.data(), content.size());
      } else if (c == '{' || c == '[') {
        if (depth == kDeepestWalked) return 0;
        const bool object = c == '{';
        const uint32_t holder = push(object ? Json::Kind::kObject : Json::Kind::kArray, next, 0);
        most = std::max(most, depth + 1);
        next = Space(next + 1, end);
        if (next != end && *next == (object ? '}' : ']')) {
          ++next;
          tokens[holder].written = static_cast<uint32_t>(next - tokens[holder].text);
        } else {
          open[depth++] = holder;
          tokens[holder].size = 1;
          if (object) goto key;
          continue;
        }
      } else if (c == 't' || c == 'f' || c == 'n') {
        const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
        if (static_cast<size_t>(end - next) < word.size() || std::memcmp(next, word.data(), word.size()) != 0) return 0;
        next += word.size();
        if (c == 'n') {
          push(Json::Kind::kNull, nullptr, 0);
        } else {
          push(Json::Kind::kBool, word.data(), word.size());
        }
      } else {
        const char* const first = next;
        if (next = Number(next, end); next == nullptr) return 0;
        push(Json::Kind::kNumber, first, static_cast<size_t>(next - first));
      }
      // A value has ended.
    ended:
      for (;;) {
        if (depth == 0) {
          used_ = used;
          deepest = most;
          return static_cast<size_t>(next - begin);
        }
        next = Space(next, end);
        if (next == end) return 0;
        Token& holder = tokens[open[depth - 1]];
        const bool object = holder.kind == Json::Kind::kObject;
        if (*next == ',') {
          ++next;
          ++holder.size;
          if (object) goto key;
          break;
        }
        if (*next != (object ? '}' : ']')) return 0;
        ++next;
        holder.end = used;
        holder.written = static_cast<uint32_t>(next - holder.text);
        --depth;
      }
      continue;
    key:
      next = Space(next, end);
      if (next == end || *next != '"') return 0;
      if (next = PlainString(next, end, content); next == nullptr) return 0;
      // A member set aside is the reader's to read, and the object with it.
      if (depth == 1 && content.size() == aside.size() && !aside.empty() && EqualFold(content, aside)) return 0;
      push(Json::Kind::kString, content.data(), content.size());
      if (next == end || *next != ':') {
        next = Space(next, end);
        if (next == end || *next != ':') return 0;
      }
      ++next;
      if (peer != nullptr && depth == 1) {
        next = Space(next, end);
        if (const uint32_t from = peer->HolderWritten(content, next, end); from != kAbsent) {
          const Token* const copied = &(*peer)[from];
          const uint32_t count = copied->end - from;
          while (room - used < count) {
            used_ = used;
            Grow();
            tokens = tokens_.data();
            room = room_;
          }
          const uint32_t shift = used - from;
          for (uint32_t i = 0; i < count; ++i) {
            tokens[used + i] = copied[i];
            tokens[used + i].end += shift;
          }
          used += count;
          next += copied->written;
          // The peer's member nests no deeper than its whole rule.
          most = std::max(most, peer->deepest_);
          goto ended;
        }
      }
    }
  }

  // The index of the value of this tape's first member of that key if it is a list or object that was walked and whose
  // text the text from there begins with, or kAbsent.
  uint32_t HolderWritten(std::string_view key, const char* from, const char* end) const {
    for (uint32_t member = 1; member < tokens_[0].end; member = tokens_[member + 1].end) {
      if (!SameText(Text(member), key)) continue;
      const Token& value = tokens_[member + 1];
      const bool holder = value.kind == Json::Kind::kArray || value.kind == Json::Kind::kObject;
      if (!holder || value.written == 0 || static_cast<size_t>(end - from) < value.written ||
          std::memcmp(from, value.text, value.written) != 0) {
        return kAbsent;
      }
      return member + 1;
    }
    return kAbsent;
  }

  [[gnu::noinline]] void ReadOther(JsonReader& reader, Json::Kind kind) {
    switch (kind) {
      case Json::Kind::kNull:
        reader.Skip();
        Push(Json::Kind::kNull);
        break;
      case Json::Kind::kBool:
        Push(Json::Kind::kBool, reader.ReadBool() ? "true" : "false");
        break;
      case Json::Kind::kNumber:
        Push(Json::Kind::kNumber, reader.ReadNumber());
        break;
      case Json::Kind::kString:
        PushString(reader.ReadString());
        break;
      case Json::Kind::kArray: {
        const uint32_t list = Push(Json::Kind::kArray);
        uint32_t elements = 0;
        for (bool more = reader.FirstElement(); more; more = reader.NextElement()) {
          ++elements;
          Read(reader);
        }
        tokens_[list].size = elements;
        tokens_[list].end = Size();
        break;
      }
      case Json::Kind::kObject:
        const uint32_t object = Push(Json::Kind::kObject);
        uint32_t members = 0;
        for (auto key = reader.FirstKey(); key; key = reader.NextKey()) {
          ++members;
          PushString(*key);
          Read(reader);
        }
        tokens_[object].size = members;
        tokens_[object].end = Size();
    }
  }

  // A number's text is in the text read, or static.
  [[gnu::always_inline]] uint32_t Push(Json::Kind kind, std::string_view text = {}) {
    if (used_ == room_) [[unlikely]]
      Grow();
    const uint32_t index = used_++;
    tokens_[index] = {.text = text.data(), .size = static_cast<uint32_t>(text.size()), .end = index + 1, .kind = kind};
    return index;
  }

  // Each object read writes over the tokens of the one before, so the list only grows.
  [[gnu::noinline]] void Grow() {
    tokens_.resize(std::max<size_t>(2 * tokens_.size(), 64));
    room_ = static_cast<uint32_t>(tokens_.size());
  }

  // One that the reader unescaped is held by it only until its next, and is kept.
  [[gnu::always_inline]] void PushString(std::string_view text) {
    Push(Json::Kind::kString, text.empty() || Within(text, text_) ? text : Keep(text));
  }

  [[gnu::noinline]] std::string_view Keep(std::string_view text) {
    if (kept_used_ == kept_.size()) kept_.emplace_back();
    return kept_[kept_used_++].assign(text);
  }

  std::string_view text_;
  int deepest_ = 0;  // How deep the object read in one walk nests.
  std::vector<Token> tokens_;
  uint32_t used_ = 0;
  uint32_t room_ = 0;             // The size of tokens_, kept here as it is asked for each token.
  std::deque<std::string> kept_;  // Reused, as the tokens are: a deque keeps each string in place while it grows.
  size_t kept_used_ = 0;
};

// A value on a tape, or nothing.
struct At {
  const Tape* tape;
  uint32_t index = kAbsent;

  bool absent() const { return index == kAbsent || kind() == Json::Kind::kNull; }
  Json::Kind kind() const { return (*tape)[index].kind; }
  std::string_view text() const { return tape->Text(index); }
  uint32_t end() const { return (*tape)[index].end; }
  At at(uint32_t other) const { return {tape, other}; }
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
    Gathered first, second;
    if (!Gather(fields, a, first) || !Gather(fields, b, second)) return false;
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
  // False for what is not an object, or has a key that is not a field's exactly, or a key given twice.
  static bool Gather(const FieldTable& fields, At record, Gathered& gathered) {
    gathered.given = 0;
    if (record.absent()) return true;
    if (record.kind() != Json::Kind::kObject) return false;
    for (uint32_t key = record.index + 1; key < record.end(); key = record.at(key + 1).end()) {
      const size_t field = fields.Find(record.at(key).text());
      const uint32_t bit = uint32_t{1} << field;
      if (field == fields.size() || (gathered.given & bit) != 0) return false;
      gathered.given |= bit;
      gathered.values[field] = key + 1;
    }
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
        return SameRecords(kRuleOptionsTable, a, b, without_nulls);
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
      return (*list.tape)[list.index].size;
    };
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
      const Tape::Token& x = (*a.tape)[a.index + i];
      const Tape::Token& y = (*b.tape)[b.index + i];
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
    const Tape::Token& x = (*a.tape)[a.index];
    const Tape::Token& y = (*b.tape)[b.index];
    return x.written != 0 && x.written == y.written && x.text == y.text;
  }

  // Lists, or objects.
  [[gnu::noinline]] bool SameHolders(At a, At b, bool without_nulls) {
    if (Alike(a, b)) return true;
    if (a.kind() == Json::Kind::kObject) return SameObjects(a, b, without_nulls);
    if ((*a.tape)[a.index].size != (*b.tape)[b.index].size) return false;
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
    const bool few = (*a.tape)[a.index].size <= kFewMembers && (*b.tape)[b.index].size <= kFewMembers;
    return few ? SameMatched(a, b, without_nulls) : SameSorted(a, b, without_nulls);
  }

  // Members that match one by one decode alike, whatever keys they repeat: as most writers sort keys, most do.
  bool SameInOrder(At a, At b, bool without_nulls) {
    if ((*a.tape)[a.index].size != (*b.tape)[b.index].size) return false;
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
    return {&tape_, 0};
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
