/*
 * Implements an immutable tree of configuration values whose copies share their contents. Null,
 * unknown, bools, int64 numbers and the empty text live in the kind and whole_ alone; all else
 * sits behind contents_. The factories bring their input to one form (small numbers inline, set
 * repeats dropped, members sorted by name) and work out the hash from the children, and lookup,
 * equality and hashing all rely on that form. Readers asked for the wrong kind give an empty or
 * zero result instead of failing.
 */
#include "toolkit/value/value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <variant>

#include "toolkit/value/decimal.h"

namespace orbisk::tf {

// The hash and the flag are worked out once, from those of the children, so that asking for them never walks the tree.
struct Value::Contents {
  // Lists and sets both hold a vector of Values, so only the kind tells them apart. A Decimal is
  // held only for a number that does not fit an int64.
  std::variant<std::string, Decimal, std::vector<Value>, std::vector<Member>> held;
  size_t hash = 0;
  bool wholly_known = true;
};

namespace {

// SplitMix64's finaliser. Sets add up their elements' hashes, so every bit of them must count.
size_t Mix(uint64_t seed, uint64_t next) {
  // The + 1 keeps a seed and a next of 0 from giving 0, which the steps below would leave at 0 and
  // which would add nothing to a set's sum.
  uint64_t bits = (seed + 1) * 0x9e3779b97f4a7c15 + next;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

// A long text, such as a rule tree, hashes by its size and by pieces spread over it: hashing it whole would cost as
// much as reading it, every time a value is made of it. Texts that differ only between the pieces hash alike, and
// still compare unequal.
size_t HashText(std::string_view text) {
  constexpr size_t kWhole = 64 * 1024;
  constexpr size_t kPiece = 256;
  constexpr size_t kPieces = 64;
  if (text.size() <= kWhole) return std::hash<std::string_view>()(text);
  // Spreads the pieces so that the last one stays inside the text. For 65537 bytes the stride is
  // 65281 / 63 = 1036, and the last piece covers 65268 to 65524, 13 bytes short of the end.
  const size_t stride = (text.size() - kPiece) / (kPieces - 1);
  size_t hash = text.size();
  for (size_t piece = 0; piece < kPieces; ++piece) {
    hash = Mix(hash, std::hash<std::string_view>()(text.substr(piece * stride, kPiece)));
  }
  return hash;
}

// FNV-1a, for the short names of members: an object of many members hashes each name each time it is made.
size_t HashName(std::string_view name) {
  uint64_t bits = 0xcbf29ce484222325;
  for (const char c : name) bits = (bits ^ static_cast<uint8_t>(c)) * 0x100000001b3;
  return bits;
}

// Must follow SameDecimal: numbers that compare equal there need the same hash here, or operator==
// would reject them before comparing.
size_t HashDecimal(const Decimal& number) {
  return number.has_fraction ? std::hash<double>()(number.nearest) : HashText(number.text);
}

// Fractions are equal when they round to the same double, so 0.1 equals 0.10000000000000000000001.
// Large whole numbers go by their digits: 18446744073709551616 and 18446744073709551617 share a
// double but differ.
bool SameDecimal(const Decimal& a, const Decimal& b) {
  return a.has_fraction && b.has_fraction ? a.nearest == b.nearest : a.text == b.text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T number{};
  const auto [end, failure] = std::from_chars(text.begin(), text.end(), number);
  // The whole text must be used up, so "12a", "1.5", an empty text and a number out of range for T
  // all give nullopt.
  if (failure != std::errc() || end != text.end()) return std::nullopt;
  return number;
}

// A child of an unknown value is itself unknown; of anything else it is null. The static keeps the
// returned reference valid.
const Value& Missing(const Value& parent) {
  static const Value null;
  return parent.IsUnknown() ? parent : null;
}

// As std::less, for the short names of members, whose comparisons a lookup makes several of.
bool NameBefore(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Bytes compare unsigned, as std::string compares them. With a signed char, names beyond ASCII
    // would sort differently here than in SortKeepingLast and With, and the binary search would
    // miss them.
    if (a[i] != b[i]) return static_cast<uint8_t>(a[i]) < static_cast<uint8_t>(b[i]);
  }
  return a.size() < b.size();
}

// Needs members sorted by name without repeats, as Object leaves them.
const Value* FindMember(std::span<const Value::Member> members, std::string_view name) {
  const auto found = std::lower_bound(members.begin(), members.end(), name, [](const Value::Member& member, auto key) {
    return NameBefore(member.first, key);
  });
  return found != members.end() && found->first == name ? &found->second : nullptr;
}

// Keeps the first of equal elements and the order of the rest. Elements not wholly known all stay,
// since two that look alike now may turn out to differ.
void DropRepeats(std::vector<Value>& elements) {
  if (elements.size() < 2) return;
  std::unordered_set<Value> seen(elements.size());
  std::erase_if(elements,
                [&](const Value& element) { return element.IsWhollyKnown() && !seen.insert(element).second; });
}

void SortKeepingLast(std::vector<Value::Member>& members) {
  constexpr auto kName = &Value::Member::first;
  const auto out_of_order = [](const Value::Member& a, const Value::Member& b) {
    return !NameBefore(a.first, b.first);
  };
  // Equal neighbours count as out of order too, so only input already sorted and free of repeats
  // returns early.
  if (std::ranges::adjacent_find(members, out_of_order) == members.end()) return;
  // Reversing first makes the last given of each name lead its run, the stable sort keeps it
  // there, and unique keeps the leader: a=1, b=2, a=3 becomes a=3, b=2, a=1, then a=3, a=1, b=2,
  // then a=3, b=2.
  std::ranges::reverse(members);
  std::ranges::stable_sort(members, {}, kName);
  members.erase(std::ranges::unique(members, {}, kName).begin(), members.end());
}

std::vector<const Value*> ByHash(std::span<const Value> elements) {
  std::vector<const Value*> sorted;
  for (const Value& element : elements) sorted.push_back(&element);
  std::ranges::sort(sorted, {}, &Value::Hash);
  return sorted;
}

// Compares each element once, with its like: a second comparison would double the cost at every level of nesting.
bool SameInAnyOrder(std::span<const Value> a, std::span<const Value> b) {
  if (a.size() != b.size()) return false;
  auto others = ByHash(b);
  auto unmatched = others.begin();
  for (const Value* element : ByHash(a)) {
    const auto match = std::find_if(unmatched, others.end(), [&](const Value* other) { return *other == *element; });
    if (match == others.end()) return false;
    // Moves the match out of the range still searched, so that no element is matched twice. Hash
    // order puts the like element near the front, but the search runs to the end, so a swap that
    // disturbs the order costs only time.
    std::iter_swap(match, unmatched++);
  }
  return true;
}

}  // namespace

template <class T>
const T* Value::Held() const {
  return contents_ ? std::get_if<T>(&contents_->held) : nullptr;
}

Value::Value(Kind kind, Contents contents) : kind_(kind), contents_(std::make_shared<Contents>(std::move(contents))) {}

Value::Value(double number) {
  // Infinity has no digits to parse, so it is built by hand. Other doubles go through their
  // decimal text, which keeps 0.1 as 0.1 and not as the binary fraction nearest to it.
  if (std::isinf(number)) {
    const Decimal infinity{number > 0 ? "+Inf" : "-Inf", number};
    *this = Value(Kind::kNumber, {infinity, HashDecimal(infinity)});
  } else {
    *this = Number(fmt::to_string(number)).value_or(Value());
  }
}

Value::Value(std::string text) : kind_(Kind::kString) {
  // The empty text never gets contents: operator== treats a value with contents and one without as
  // different.
  if (text.empty()) return;
  // Hashed before the text is moved away.
  const size_t hash = HashText(text);
  contents_ = std::make_shared<Contents>(Contents{std::move(text), hash});
}

Value::Value(std::string_view text) : Value(std::string(text)) {}
Value::Value(const char* text) : Value(std::string(text)) {}

Value Value::Unknown() {
  Value unknown;
  unknown.kind_ = Kind::kUnknown;
  return unknown;
}

std::optional<Value> Value::Number(std::string_view text) {
  auto number = Decimal::Parse(text);
  if (!number) return std::nullopt;
  // A number in the int64 range is always held inline, so that equal numbers have one form:
  // 9223372036854775807 is inline, 9223372036854775808 a Decimal.
  if (const auto whole = ParseWhole<int64_t>(number->text)) return Value(*whole);
  const size_t hash = HashDecimal(*number);
  return Value(Kind::kNumber, {*std::move(number), hash});
}

Value Value::List(std::vector<Value> elements) {
  size_t hash = 0;
  // Chained, so the order of the elements changes the hash.
  for (const Value& element : elements) hash = Mix(hash, element.Hash());
  const bool known = std::ranges::all_of(elements, &Value::IsWhollyKnown);
  return Value(Kind::kList, {std::move(elements), hash, known});
}

Value Value::Set(std::vector<Value> elements) {
  DropRepeats(elements);
  size_t hash = 0;
  // Summed, so that sets equal in any order hash alike, as operator== needs. Repeats must be gone
  // by now, or they would change the sum.
  for (const Value& element : elements) hash += element.Hash();
  const bool known = std::ranges::all_of(elements, &Value::IsWhollyKnown);
  return Value(Kind::kSet, {std::move(elements), hash, known});
}

Value Value::Object(std::vector<Member> members) {
  SortKeepingLast(members);
  size_t hash = 0;
  // Runs over sorted members, so the order they were given in does not matter.
  for (const auto& [name, member] : members) hash = Mix(hash + HashName(name), member.Hash());
  const bool known = std::ranges::all_of(members, &Value::IsWhollyKnown, &Member::second);
  return Value(Kind::kObject, {std::move(members), hash, known});
}

bool Value::IsWhollyKnown() const { return contents_ ? contents_->wholly_known : !IsUnknown(); }

// True of null, false, 0, the empty text and empty collections, but also of an unknown value, so a
// caller that minds asks IsWhollyKnown too. Any held Decimal counts as not zero.
bool Value::IsZero() const { return whole_ == 0 && !Held<Decimal>() && String().empty() && Size() == 0; }

bool Value::IsWholeNumber() const { return kind_ == Kind::kNumber && !contents_; }

bool Value::Bool() const { return kind_ == Kind::kBool && whole_ != 0; }

int64_t Value::Int() const {
  if (IsWholeNumber()) return whole_;
  const double number = Float();
  // Clamps before the cast, which is undefined for a double out of range: 1e30 gives the largest
  // int64, -1e30 the smallest. A fraction is cut toward zero, 1.9 to 1.
  if (number >= 0x1p63) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(std::max(number, -0x1p63));
}

double Value::Float() const {
  if (const auto* number = Held<Decimal>()) return number->nearest;
  return IsWholeNumber() ? static_cast<double>(whole_) : 0;
}

const std::string& Value::String() const {
  static const std::string empty;
  const auto* text = Held<std::string>();
  return text ? *text : empty;
}

std::span<const Value> Value::Elements() const {
  const auto* elements = Held<std::vector<Value>>();
  return elements ? *elements : std::span<const Value>();
}

std::span<const Value::Member> Value::Members() const {
  const auto* members = Held<std::vector<Member>>();
  return members ? *members : std::span<const Member>();
}

std::vector<std::string> Value::Strings() const {
  std::vector<std::string> texts;
  // An element that is no text gives an empty one, so positions still match those of Elements().
  for (const Value& element : Elements()) texts.push_back(element.String());
  return texts;
}

std::vector<int64_t> Value::Ints() const {
  std::vector<int64_t> numbers;
  for (const Value& element : Elements()) numbers.push_back(element.Int());
  return numbers;
}

size_t Value::Size() const { return Elements().size() + Members().size(); }

const Value& Value::operator[](std::string_view name) const {
  const Value* member = FindMember(Members(), name);
  return member ? *member : Missing(*this);
}

const Value& Value::operator[](size_t index) const {
  return index < Elements().size() ? Elements()[index] : Missing(*this);
}

const Value& Value::At(std::string_view key) const {
  // The whole key is tried first, so a member whose own name holds a dot is found before the key
  // is split.
  if (const Value* member = FindMember(Members(), key)) return *member;
  const size_t dot = key.find('.');
  const std::string_view step = key.substr(0, dot);
  // A step is an index only outside an object, where "0" is a name. "rules.0.name" takes the
  // member rules, then element 0 of that list, then its member name. A missing step gives null and
  // an unknown one unknown, down to the end of the path.
  const auto index = kind_ == Kind::kObject ? std::nullopt : ParseWhole<size_t>(step);
  const Value& child = index ? (*this)[*index] : (*this)[step];
  return dot == std::string_view::npos ? child : child.At(key.substr(dot + 1));
}

// Leaves this value as it is and returns a new object. A value that is no object has no members,
// so the result then holds just the one given.
Value Value::With(std::string_view name, Value member) const {
  std::vector<Member> members(Members().begin(), Members().end());
  const auto place = std::ranges::lower_bound(members, name, std::less<>(), &Member::first);
  if (place != members.end() && place->first == name) {
    place->second = std::move(member);
  } else {
    // Inserted at its sorted place, so Object finds nothing to reorder.
    members.emplace(place, name, std::move(member));
  }
  return Object(std::move(members));
}

// Null, unknown values and collections give an empty text.
std::string Value::Text() const {
  if (kind_ == Kind::kBool) return Bool() ? "true" : "false";
  if (IsWholeNumber()) return std::to_string(whole_);
  const auto* number = Held<Decimal>();
  return number ? number->text : String();
}

bool Value::operator==(const Value& other) const {
  if (kind_ != other.kind_ || whole_ != other.whole_) return false;
  // Settles shared contents and values with none, where kind and whole_ already agree; two
  // unknowns thus compare equal.
  if (contents_ == other.contents_) return true;
  // Different hashes prove a difference without a walk of the tree. Equal ones prove nothing, as
  // HashText samples long texts, so the contents are compared below.
  if (!contents_ || !other.contents_ || contents_->hash != other.contents_->hash) return false;
  switch (kind_) {
    case Kind::kNumber:
      return SameDecimal(*Held<Decimal>(), *other.Held<Decimal>());
    case Kind::kList:
      return std::ranges::equal(Elements(), other.Elements());
    case Kind::kSet:
      return SameInAnyOrder(Elements(), other.Elements());
    case Kind::kObject:
      return std::ranges::equal(Members(), other.Members());
    default:
      return String() == other.String();
  }
}

// Mixing in the kind keeps an empty list, an empty set and an empty text from sharing a hash by
// way of their common 0.
size_t Value::Hash() const { return Mix(std::to_underlying(kind_), contents_ ? contents_->hash : whole_); }

}  // namespace orbisk::tf
