// The tables that tell the codec and the validator how to handle each C++ type. Part of base/record.h.
// The templates here only fill in constant tables; all that walks them is compiled once.
#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "base/json.h"
#include "base/result.h"
#include "base/time.h"

namespace orbisk::record {

class Field;
struct Layout;
struct Type;

template <class T>
const Type& TypeOf();

// A value of any field type.
class Ref {
 public:
  template <class T>
    requires(!std::is_same_v<T, Ref>)
  Ref(const T& value) : type(&TypeOf<T>()), address(&value) {}
  Ref(const Type& of, const void* at) : type(&of), address(at) {}

  // T must be the value's type.
  template <class T>
  const T& As() const {
    return *static_cast<const T*>(address);
  }

  const Type* type;
  const void* address;
};

enum class Kind {
  kBool,
  kInteger,
  kFloat,
  kDouble,
  kString,
  kTime,
  kJson,
  kRawJson,
  kOptional,
  kVariant,
  kList,
  kMap,
  kRecord,
  kOpaque,  // Known only through its hooks.
};

// What an optional, variant, list or map holds. Only a map's items have keys.
struct Item {
  std::string_view key;
  Ref value;
};

struct Type {
  Kind kind = Kind::kOpaque;
  const std::type_info* identity = nullptr;

  // Integers. Storing fails for a number out of range.
  int64_t (*load)(const void* self) = nullptr;
  bool (*store)(void* self, int64_t number) = nullptr;

  // Optionals, lists and maps; a variant has only `size` and `item`, and a map has `items` in place of `item`.
  // Other types are reached through functions, so that a record can hold itself.
  const Type& (*element)() = nullptr;
  size_t (*size)(const void* self) = nullptr;
  Ref (*item)(const void* self, size_t index) = nullptr;
  void (*items)(const void* self, std::vector<Item>& out) = nullptr;
  void (*clear)(void* self) = nullptr;
  void* (*add)(void* self, std::string_view key) = nullptr;  // The place of the next item.

  const Layout& (*layout)() = nullptr;

  // The hooks that the type has.
  Status (*decode)(void* self, const Json& json) = nullptr;
  Result<Json> (*encode)(const void* self) = nullptr;
  Status (*check)(const void* self) = nullptr;

  // Opaque types that have ==.
  bool (*equal)(const void* a, const void* b) = nullptr;
  bool (*is_zero)(const void* self) = nullptr;
};

namespace internal {

// Panics if the table contradicts itself or the record.
std::shared_ptr<const Layout> MakeLayout(const std::type_info& record, std::vector<Field> (*declare)());

template <class T>
const T& As(const void* self) {
  return *static_cast<const T*>(self);
}

template <class T>
T& As(void* self) {
  return *static_cast<T*>(self);
}

template <class T>
const Layout& LayoutOf() {
  static const auto layout = MakeLayout(typeid(T), &T::template DeclareFields<T>);
  return *layout;
}

template <class T>
constexpr Type DescribeInteger() {
  static_assert(std::numeric_limits<T>::digits < 64, "integers must fit into int64_t");
  return {.kind = Kind::kInteger,
          .load = [](const void* self) -> int64_t { return As<T>(self); },
          .store =
              [](void* self, int64_t number) {
                if (std::in_range<T>(number)) As<T>(self) = static_cast<T>(number);
                return std::in_range<T>(number);
              }};
}

// The overloads are chosen by a pointer, so that a struct derived from one of these is handled as its base.
template <class T, class Element>
constexpr Type DescribeHolder(const std::optional<Element>*) {
  return {.kind = Kind::kOptional,
          .element = &TypeOf<Element>,
          .size = [](const void* self) -> size_t { return As<T>(self).has_value(); },
          .item = [](const void* self, size_t) { return Ref(*As<T>(self)); },
          .clear = [](void* self) { As<T>(self).reset(); },
          .add = [](void* self, std::string_view) -> void* {
            return As<T>(self) ? &*As<T>(self) : &As<T>(self).emplace();
          }};
}

template <class T, class Pointee>
constexpr Type DescribeHolder(const std::shared_ptr<Pointee>*) {
  using Element = std::remove_const_t<Pointee>;
  return {.kind = Kind::kOptional,
          .element = &TypeOf<Element>,
          .size = [](const void* self) -> size_t { return As<T>(self) != nullptr; },
          .item = [](const void* self, size_t) { return Ref(*As<T>(self)); },
          .clear = [](void* self) { As<T>(self).reset(); },
          .add = [](void* self, std::string_view) -> void* {
            std::shared_ptr<Pointee>& pointer = As<T>(self);
            const auto own = std::make_shared<Element>(pointer ? *pointer : Element());  // Others may share the old.
            pointer = own;
            return own.get();
          }};
}

template <class T, class... Alternatives>
constexpr Type DescribeHolder(const std::variant<Alternatives...>*) {
  return {.kind = Kind::kVariant,
          .size = [](const void* self) -> size_t {
            constexpr bool kAbsent[] = {std::is_same_v<Alternatives, std::monostate>...};
            return !kAbsent[As<T>(self).index()];
          },
          .item =
              [](const void* self, size_t) {
                const std::variant<Alternatives...>& variant = As<T>(self);
                return std::visit([](const auto& held) { return Ref(held); }, variant);
              }};
}

template <class T, class Element>
constexpr Type DescribeHolder(const std::vector<Element>*) {
  static_assert(!std::is_same_v<Element, bool>, "the elements of std::vector<bool> have no addresses");
  return {.kind = Kind::kList,
          .element = &TypeOf<Element>,
          .size = [](const void* self) { return As<T>(self).size(); },
          .item = [](const void* self, size_t index) { return Ref(As<T>(self)[index]); },
          .clear = [](void* self) { As<T>(self).clear(); },
          .add = [](void* self, std::string_view) -> void* { return &As<T>(self).emplace_back(); }};
}

template <class T, class Element, class Less>
constexpr Type DescribeHolder(const std::map<std::string, Element, Less>*) {
  return {.kind = Kind::kMap,
          .element = &TypeOf<Element>,
          .size = [](const void* self) { return As<T>(self).size(); },
          .items =
              [](const void* self, std::vector<Item>& out) {
                for (const auto& [key, value] : As<T>(self)) out.push_back({key, value});
              },
          .clear = [](void* self) { As<T>(self).clear(); },
          .add = [](void* self, std::string_view key) -> void* {
            const auto [entry, added] = As<T>(self).try_emplace(std::string(key));
            if (!added) entry->second = Element();
            return &entry->second;
          }};
}

template <class T>
concept HasDecodeHook = requires { &T::DecodeJson; };

template <class T>
concept HasEncodeHook = requires { &T::EncodeJson; };

template <class T>
constexpr Type DescribeOpaque() {
  static_assert(HasDecodeHook<T> || HasEncodeHook<T> || std::is_same_v<T, std::monostate>,
                "this type cannot be a field: give it FIELDS, or DecodeJson and EncodeJson");
  if constexpr (std::regular<T>) {
    return {.equal = [](const void* a, const void* b) { return As<T>(a) == As<T>(b); },
            .is_zero = [](const void* self) { return As<T>(self) == T(); }};
  }
  return {};
}

template <class T>
constexpr Type DescribeKind() {
  if constexpr (requires { &T::template DeclareFields<T>; }) {
    return {.kind = Kind::kRecord, .layout = &LayoutOf<T>};
  } else if constexpr (requires(const T* pointer) { DescribeHolder<T>(pointer); }) {
    return DescribeHolder<T>(static_cast<const T*>(nullptr));
  } else if constexpr (std::is_base_of_v<std::string, T>) {
    static_assert(sizeof(T) == sizeof(std::string), "a text type may add hooks, but no members");
    return {.kind = Kind::kString};
  } else if constexpr (std::is_same_v<T, bool>) {
    return {.kind = Kind::kBool};
  } else if constexpr (std::is_integral_v<T>) {
    return DescribeInteger<T>();
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return {.kind = std::is_same_v<T, float> ? Kind::kFloat : Kind::kDouble};
  } else if constexpr (std::is_same_v<T, Time>) {
    return {.kind = Kind::kTime};
  } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, RawJson>) {
    return {.kind = std::is_same_v<T, Json> ? Kind::kJson : Kind::kRawJson};
  } else {
    return DescribeOpaque<T>();
  }
}

// Hooks are found by name alone, so that one of the wrong signature is a compile error and not ignored.
template <class T>
constexpr Type Describe() {
  Type type = DescribeKind<T>();
  type.identity = &typeid(T);
  if constexpr (HasDecodeHook<T>) {
    type.decode = [](void* self, const Json& json) -> Status { return As<T>(self).DecodeJson(json); };
  }
  if constexpr (HasEncodeHook<T>) {
    type.encode = [](const void* self) -> Result<Json> { return As<T>(self).EncodeJson(); };
  }
  if constexpr (requires { &T::CheckValue; }) {
    type.check = [](const void* self) -> Status { return As<T>(self).CheckValue(); };
  }
  return type;
}

}  // namespace internal

template <class T>
const Type& TypeOf() {
  static constexpr Type kType = internal::Describe<T>();
  return kType;
}

// The offset of a member in its record: a data member pointer holds it, in the ABI that this is built for.
template <class Record, class T>
size_t OffsetOf(T Record::* member) {
  static_assert(sizeof(member) == sizeof(std::ptrdiff_t));
  return static_cast<size_t>(std::bit_cast<std::ptrdiff_t>(member));
}

// Whether the record's text (TextOf, base/record.h) shows the field at that offset as it is: a field of its table that
// travels and is not Secret(). For a check that a value marked secret elsewhere, as in a schema, is masked here too.
bool ShownInText(const Type& record, size_t offset);

// Whether Validate can find anything wrong with a value of the type: it has a check of its own, or it is a record
// with a field that has checks (an embedded record's count), or it holds such values.
bool HasChecks(const Type& type);

// The records whose fields Validate checks in a value of the type: the type itself where it is a record, and each
// record that the checks of its fields go into (ChecksGoInto), at any depth, each once.
std::vector<const Type*> RecordsChecked(const Type& type);

// The members, as the source names them, of the record's own fields whose checks test their value: a check of the
// field's, or one that its value has of its own (CheckValue), not only those of the records that it holds. Those of an
// embedded record are that record's.
std::vector<std::string_view> CheckedMembers(const Type& record);

// The type's name as the source writes it, "orbisk::api::dns::ZoneCreate", for logs and tests.
std::string NameOf(const std::type_info& type);
std::string NameOf(const Type& type);

// What a check asks of a value, as data, so that the checks of one value join into one phrase (AskedOf): the bounds
// stay numbers, the condition stays apart from what it limits, and a check that refuses a blank value is known as one.
struct Asked {
  // What a value that the check takes is, after "a value that is": "no greater than 65535", "not empty", "one of `a`
  // or `b`", without the "empty or" that a blank value passing adds (`blank`). Empty where nobody has said.
  std::string words;
  enum class Blank : uint8_t {
    kOther,    // The words tell the whole.
    kPasses,   // A blank value passes too: "empty or ...", "zero or ...", unless another check refuses it.
    kRefused,  // The check refuses a blank value, and so says for the others that none passes.
  };
  Blank blank = Blank::kOther;
  std::string_view blank_word = "empty";  // "empty", or "zero" for a number.
  // Of a length check, so that two bounds of one unit join into the range that they leave.
  struct Span {
    size_t min = 0;
    size_t max = 0;  // 0 for none.
    std::string_view unit;
  };
  std::optional<Span> length;
  double floor = 0;  // Of a least value above zero, which a "not zero" check then need not say.
  // Where the check applies only when a condition holds (When), the condition, as in "where `protocol` is `TCP`".
  std::string condition;
};

// What the checks of the field at that offset ask of a value, for a page: each check's words (Field::Says), those
// after Each of every element. Empty words mean that nobody has said what the check asks.
struct RuleSaid {
  std::string words;  // The check alone, as AskedOf would say it by itself.
  Asked asked;
  bool of_elements = false;
  std::vector<std::string> choices;  // Of a OneOf, as its message lists them.
};
std::vector<RuleSaid> RulesOf(const Type& record, size_t offset);

// Whether the record's checks go into the value of the field at that offset, a record or records, and check its own
// fields: an embedded record's are, another's only under a check of the field, which a Nested under When limits.
bool ChecksGoInto(const Type& record, size_t offset);

// One check's words by themselves: "empty or of 2 to 62 bytes", "not empty where `protocol` is `TCP`".
std::string Alone(const Asked& asked);

// What checks ask of a value, joined, as a page says it after "takes only": "a value that is not empty and of at most
// 64 bytes", "elements that are ...". Two lengths of one unit say the range that they leave, a check that refuses a
// blank value drops the others' "empty or", and checks under one condition share it. Checks without words are left
// out; empty where none is left.
std::string AskedOf(std::vector<RuleSaid> rules);

// The sentence of what `doer` (the apply, the read, the create) takes of a value before any request: "Before any
// request, the apply takes only <taken>." `taken` as AskedOf gives it. Where a read must come first, the checks that
// need it run after it: an apply's sentence says "Before it writes anything", and a data source's read, which writes
// nothing, says what it reads first, "After it reads <read_first>".
enum class Before : uint8_t { kAnyRequest, kAnyWrite, kAfterARead };
std::string TakesOnly(std::string_view doer, std::string_view taken, Before before = Before::kAnyRequest,
                      std::string_view read_first = {});

// What the checks of each field ask of a value, at every depth of the records that the checks go into, each at the
// path of the keys by which it travels, as a document writes it ("output.allowedFormats", "variables[].name"). A field
// whose value has a check of its own (CheckValue) is listed with `hooked` set, for the caller to say what it asks.
struct MemberRules {
  std::string path;
  std::vector<RuleSaid> rules;
  const Type* type = nullptr;  // Of the value, inside any optionals and lists.
  bool hooked = false;
};
std::vector<MemberRules> DocumentRulesOf(const Type& record);

// The name under which the validator files the findings of the field at that offset, and the type of that field; of
// that type where one is given, as an embedded record and its first field share an offset.
struct FieldAt {
  std::string_view name;
  std::string_view member;  // As the source names it.
  const Type* type = nullptr;
};
std::optional<FieldAt> FieldAtOffset(const Type& record, size_t offset, const Type* type = nullptr);

// The fields of a record whose checks file findings of a record that they hold, one (inside any optionals) or a list
// of them, by its fields' names: under the field's name, or, for an embedded record without checks of its own, as
// the holder's own findings.
struct HeldRecord {
  std::string_view name;  // Empty where the findings are filed as the holder's own.
  const Type* record = nullptr;
  bool list = false;  // The findings of each element are filed under its index.
};
std::vector<HeldRecord> HeldRecords(const Type& record);

}  // namespace orbisk::record
