// Records: plain structs that declare each field once, with its JSON key, its omission rule and its checks.
// One codec (here) and one validator (base/validation.h) walk that table.
//
//   struct TSIGKey {
//     std::string Name;
//     std::string Algorithm;
//
//     FIELDS(FIELD(Name, "name").Required(),
//            FIELD(Algorithm, "algorithm").OmitEmpty().OneOf({"hmac-sha1", "hmac-sha256"}));
//   };
//
// A field is one of:
//   bool, an integer that fits into int64_t, float, double, std::string
//   Time                        RFC 3339; Time() is a time never set, which travels as the first instant of year 1
//   another record
//   std::vector<T>              [] when empty
//   std::map<std::string, T>    keys sorted
//   std::optional<T>            null when absent; around a vector, it keeps absent, empty and filled apart
//   std::shared_ptr<const T>    an optional through which a record can hold itself
//   std::variant<T...>          written and checked as what it holds; std::monostate is absent; read only by a hook
//   Json                        anything, written in canonical form
//   RawJson                     anything, kept as it came
//
// A record, a struct derived from a string, vector, map or variant, or any other struct may have these hooks:
//   Status DecodeJson(const Json&)    reads it; sees null too, unless an optional around it does
//   Json EncodeJson() const           writes it, members in the order given; may return Result<Json>
//   Status CheckValue() const         checks it as a whole, before the rules of its fields
//
// Secrets. A field that holds a value which the schema marks sensitive, or which the platform keeps secret, is declared
// Secret() in its record's table, and nowhere else. A record's text, what logs and diagnostics show of it, is its
// Text() where it has one, and otherwise TextOf it: its JSON with "[masked]" for each secret that is not empty, at
// every depth. Loggers show records so, and so nobody blanks a copy of a record before logging it. A Text() of one's
// own masks the secrets itself; a hook's form is shown as the hook writes it.
//
// A table is built on first use, and one that misuses a check panics then. All of this is thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/pattern.h"
#include "base/record_type.h"
#include "base/result.h"
#include "base/time.h"

// The table is a template only so that a file pays for the records it encodes, not for all that it includes.
// Inside it, `Self` names the record.
#define FIELDS(...)                                             \
  template <class Self>                                         \
  static std::vector<::orbisk::record::Field> DeclareFields() { \
    return {__VA_ARGS__};                                       \
  }                                                             \
  static_assert(true)

// FIELD(Member, "key") travels under that key. FIELD(Member) never travels; it is listed for its checks.
#define FIELD(member, ...)                                 \
  ::orbisk::record::Field(#member, offsetof(Self, member), \
                          &::orbisk::record::TypeOf<decltype(Self::member)> __VA_OPT__(, ) __VA_ARGS__)

// A record whose fields count as this one's own, unless this one has a field of the same key.
#define EMBED(member) FIELD(member).Embedded()

namespace orbisk {
namespace record {

template <class Argument, class R, class F>
Argument ArgumentOf(R (F::*)(const Argument&) const);

// A function of one `const T&`, as a function of its address.
template <class R>
struct Erased {
  const std::type_info* argument = nullptr;
  std::function<R(const void*)> call;
};

template <class R, class F>
Erased<R> Erase(F function) {
  using Argument = decltype(ArgumentOf(&decltype(std::function(function))::operator()));
  return {&typeid(Argument),
          [function](const void* value) -> R { return function(*static_cast<const Argument*>(value)); }};
}

// How ListChoices ends its list.
enum class Choices {
  kCommas,   // 'a', 'b', 'c'
  kOr,       // 'a', 'b' or 'c'
  kOrEmpty,  // 'a', 'b', 'c' or '' (empty)
};

class Field {
 public:
  Field(std::string_view name, size_t offset, const Type& (*type)(), std::string_view key = {});

  // Not written when false, zero, empty or absent. A present optional, a nested record and a time are always written.
  Field& OmitEmpty();

  // The same, but looking through an optional: for a list that keeps absent and empty apart and writes neither.
  Field& OmitBlank();

  // An empty list or map is written as null.
  Field& NullWhenEmpty();

  // Masked in the record's text, and in a message that quotes it. It travels as any other field does.
  Field& Secret();

  // The findings of an embedded record count as this one's own too, unless it is given checks or Nested.
  Field& Embedded();

  // Checks run in their order, and the first that fails gives the field's error. They look through an optional, and
  // an empty value passes all but Required, Present and Check.
  Field& Required();
  Field& Present();
  Field& Empty();
  Field& OneOf(std::initializer_list<std::string_view> values);
  Field& OneOf(std::span<const std::string_view> values);
  Field& OneOf(std::initializer_list<int64_t> values);
  Field& Length(size_t min, size_t max);  // Bytes or entries; a max of 0 sets no limit.
  Field& Min(double bound);
  Field& Max(double bound);
  Field& Matches(const Pattern& pattern);  // The table keeps a reference: a pattern of static storage.
  Field& Matches(const Pattern&& pattern) = delete;
  Field& Date(std::string_view layout);

  // A rule of one's own: Status(const T& field), where T is the field's declared type (after Each, its element's).
  template <class F>
  Field& Check(F rule) {
    return CheckField(Erase<Status>(rule));
  }

  // The same for a rule that needs the field's neighbours: Status(const Self& record).
  template <class F>
  Field& CheckWith(F rule) {
    return CheckRecord(Erase<Status>(rule));
  }

  // Replaces the message of the check before it. "{}" stands for the value.
  Field& Message(std::string message);

  // What a value must be to pass the check before it, as a page says it after "a value that is": "no greater than
  // 65535", "set where `protocol` is TCP". The built-in checks say it themselves; Check and CheckWith need it said,
  // and a built-in check under When its condition (Where), or all of it said (RulesOf). Empty words leave it off the
  // page, for a check that a value which a configuration gives never meets.
  Field& Says(std::string words);
  // The same as data, for words that join with the others' as a built-in check's do (AskedOf): a "not empty" that
  // refuses a blank value, under a condition that a family's row decides for every record of the table.
  Field& Says(Asked asked);

  // The condition of the When before it, as a page says it after "where" ("`protocol` is `TCP`"), for the built-in
  // check before that to say its own words under it: .Required().When(OverTCP).Where("`protocol` is `TCP`"). Where
  // a Message replaced the check's message, a warning of its finding says the check's own one under the condition
  // ("cannot be blank where `protocol` is `TCP`").
  Field& Where(std::string condition);

  // The check before it refuses the field only together with another field that the checks refuse too, such as a
  // format that a delimiter does not go with: its message goes to the client's findings, and a warning of the values
  // is given at the other field alone.
  Field& Paired();

  // Words the OneOf before it as "value 'x' is invalid. Must be one of: 'a', 'b'". Numbers are listed without quotes.
  Field& ListChoices(Choices form = Choices::kCommas);

  // The check before it applies only when bool(const Self&) holds.
  template <class F>
  Field& When(F condition) {
    return OnlyWhen(Erase<bool>(condition));
  }

  // The checks after it apply to each element of the list or map.
  Field& Each();

  // Once its own checks pass, a record, or each record of a list, is checked by its fields' rules. Any check implies
  // it; Nested().When(...) limits it.
  Field& Nested();

  // The name under which the field's error is filed, where that is not the member's.
  Field& ReportAs(std::string_view name);

  struct Definition;
  const Definition& definition() const { return *definition_; }

 private:
  Field& CheckField(Erased<Status> rule);
  Field& CheckRecord(Erased<Status> rule);
  Field& OnlyWhen(Erased<bool> condition);

  std::shared_ptr<Definition> definition_;
};

Status Decode(std::string_view text, const Type& type, void* into);
Status DecodeFresh(std::string_view text, const Type& type, void* into);  // Into a value that a failure discards.
Status DecodeStrictly(std::string_view text, const Type& type, void* into);
Status DecodeFields(const Json& json, const Type& type, void* into);
bool Equal(const Type& type, const void* a, const void* b);

}  // namespace record

using record::Choices;

// Fields in declared order. Fails only for a number that is not finite or a RawJson that is not JSON.
Result<std::string> Encode(record::Ref value, const JsonStyle& style = {});

// What a text shows in place of a secret.
inline constexpr std::string_view kMasked = "[masked]";

// The text of a record, or of a list or map of them, that has no Text() of its own: Encode with the secrets masked,
// or why it cannot be written. Loggers call it; so does code that puts a record into a line of its own making.
std::string TextOf(record::Ref value, const JsonStyle& style = {});

// Keys match exactly, or else ignoring case; unknown keys are ignored, and fields without a key keep their values.
// Null empties an optional, list or map and leaves a plain value alone. A list is replaced, a map is added to.
// After a value of the wrong type, `into` holds what was read before it; a text that is not JSON changes nothing.
template <class T>
Status DecodeInto(std::string_view text, T& into) {
  return record::Decode(text, record::TypeOf<T>(), &into);
}

template <class T>
Result<T> Decode(std::string_view text) {
  T value{};
  TRY(record::DecodeFresh(text, record::TypeOf<T>(), &value));
  return value;
}

// For files that people write: an unknown key of a record fails, and so does a repeated key of a map.
template <class T>
Result<T> DecodeStrictly(std::string_view text) {
  T value{};
  TRY(record::DecodeStrictly(text, record::TypeOf<T>(), &value));
  return value;
}

// Encode and DecodeInto for a Json in place of a text.
Result<Json> ToJson(record::Ref value);

template <class T>
Status FromJson(const Json& json, T& into) {
  return DecodeInto(json.Dump({.escape_html = false}), into);
}

// The same without the value's own hook, for a hook that only adds to the usual form.
Result<Json> FieldsToJson(record::Ref value);

template <class T>
Status FieldsFromJson(const Json& json, T& into) {
  return record::DecodeFields(json, record::TypeOf<T>(), &into);
}

// Field by field, at every depth. Members that the table does not list do not count.
template <class T>
bool DeepEqual(const T& a, const T& b) {
  return record::Equal(record::TypeOf<T>(), &a, &b);
}

}  // namespace orbisk
