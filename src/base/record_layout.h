// A record's field table as the codec and the validator see it, and what both ask of a value. Only for base/.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"

namespace orbisk::record {

struct Rule {
  enum class Role { kTest, kEach, kNested };

  Role role = Role::kTest;
  std::function<Status(Ref value, const void* record)> test;
  std::function<bool(const void* record)> condition;
  std::optional<std::string> message;
  std::vector<std::string> choices;  // Of OneOf, as a message lists them.
  // What a value must be to pass, for a page: nothing where nobody has said, and empty words for a check that a value
  // which a configuration gives never meets.
  std::optional<Asked> says;
  std::optional<Asked> unconditioned;  // A built-in check's own words, kept by When for Where to give the condition.
  std::string standard;                // A built-in check's own message, which a Message replaces.
  // What a warning of its failure says where the message says less (FieldErrors::warned).
  std::optional<std::string> warned;
  // Of a bound that a blank value is outside: what a warning of an earlier check of blankness says in its place.
  std::optional<std::string> blank_warned;
  bool checks_blank = false;
  bool paired = false;  // FieldErrors::paired.
};

struct Field::Definition {
  std::string name;    // Under which the validator files its findings (ReportAs).
  std::string member;  // As the source names it.
  size_t offset = 0;
  const Type* type = nullptr;
  std::string key;  // Empty for a field that never travels.
  bool (*omit)(Ref value) = nullptr;
  bool null_when_empty = false;
  bool secret = false;
  bool embedded = false;
  std::vector<Rule> rules;
  const Type* checked_type = nullptr;                   // Of what the next rule will be given.
  std::vector<const std::type_info*> record_arguments;  // What the rules take the record for.

  Ref In(const void* record) const { return {*type, static_cast<const char*>(record) + offset}; }
  [[noreturn]] void Misused(std::string_view how) const;
};

struct Layout {
  // A field that travels: the record's own, or one of an embedded record.
  struct Member {
    const Field::Definition* field;
    size_t offset;  // From the start of this record.
    int depth;      // Of embedding.
  };

  std::vector<Field> fields;
  std::vector<Member> members;

  // The positions of the members, each in the first free slot from that of its key on, in a table of at least twice
  // their number, a power of two.
  std::vector<uint16_t> by_key;
  static constexpr uint16_t kFree = UINT16_MAX;

  // Keys of one record mostly differ in their length or at their ends.
  size_t SlotOf(std::string_view key) const {
    if (key.empty()) return 0;
    const auto byte = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(key[at])); };
    return (key.size() * 37 + byte(0) * 11 + byte(key.size() / 2) * 3 + byte(key.size() - 1)) & (by_key.size() - 1);
  }

  // The member whose key is exactly that one, or nullptr.
  const Member* WithKey(std::string_view key) const {
    for (size_t slot = SlotOf(key); by_key[slot] != kFree; slot = (slot + 1) & (by_key.size() - 1)) {
      if (members[by_key[slot]].field->key == key) return &members[by_key[slot]];
    }
    return nullptr;
  }
};

inline bool MayBeAbsent(const Type& type) { return type.kind == Kind::kOptional || type.kind == Kind::kVariant; }

// The value inside any optionals and variants; nothing when it is absent or a null Json.
std::optional<Ref> Unwrap(Ref value);

// Of an optional, variant, list or map.
std::vector<Item> ItemsOf(Ref holder);

// False, zero, empty or absent. A record never is, nor is a present optional.
bool IsZero(Ref value);

// The same for the value inside any optionals.
bool IsBlank(Ref value);

// Whether a text shows the field's value as kMasked.
inline bool IsMasked(const Field::Definition& field, Ref value) { return field.secret && !IsBlank(value); }

}  // namespace orbisk::record
