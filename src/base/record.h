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
//   bool, int, int64_t, float, double, std::string
//   Time                        RFC 3339
//   another record
//   std::vector<T>              [] when empty
//   std::map<std::string, T>    keys sorted
//   std::optional<T>            null when absent; around a vector, it keeps absent, empty and filled apart
//   Json                        anything, written in canonical form
//   RawJson                     anything, kept as it came
// A type may take over either direction with `Status DecodeJson(const Json&)` or `Json EncodeJson() const`.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/pattern.h"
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

// How the codec and the validator handle values of one C++ type.
struct Type;

template <class T>
const Type& TypeOf();

// A value of any field type.
class Ref {
 public:
  template <class T>
    requires(!std::is_same_v<T, Ref>)
  Ref(const T& value) : type(&TypeOf<T>()), address(&value) {}

  const Type* type;
  const void* address;
};

template <class Argument, class R, class F>
Argument ArgumentOf(R (F::*)(const Argument&) const);

// Turns a function of one `const T&` into a function of its address.
template <class R, class F>
std::function<R(const void*)> Erase(F function) {
  using Argument = decltype(ArgumentOf(&decltype(std::function(function))::operator()));
  return [function](const void* value) -> R { return function(*static_cast<const Argument*>(value)); };
}

class Field {
 public:
  Field(std::string_view name, size_t offset, const Type& (*type)(), std::string_view key = {});

  // Not written when false, zero, empty or absent. A present optional and a nested record are always written.
  Field& OmitEmpty();

  // An empty list or map is written as null.
  Field& NullWhenEmpty();

  Field& Embedded();

  // Checks run in their order, and the first that fails gives the field's error. They look through an optional, and
  // an empty value passes all but Required, Present and Check.
  Field& Required();
  Field& Present();
  Field& Empty();
  Field& OneOf(std::initializer_list<std::string_view> values);
  Field& OneOf(std::initializer_list<int64_t> values);
  Field& Length(size_t min, size_t max);  // Bytes or entries; a max of 0 sets no limit.
  Field& Min(double bound);
  Field& Max(double bound);
  Field& Matches(const Pattern& pattern);
  Field& Date(std::string_view layout);

  // A rule of one's own: Status(const T& field), where T is the field's declared type.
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

  // The check before it applies only when bool(const Self&) holds.
  template <class F>
  Field& When(F condition) {
    return OnlyWhen(Erase<bool>(condition));
  }

  // The checks after it apply to each element of the list.
  Field& Each();

  // Once its own checks pass, a record, or each record of a list, is checked by its fields' rules. Any check implies
  // it.
  Field& Nested();

  // The name under which the field's error is filed, where that is not the member's.
  Field& ReportAs(std::string_view name);

  struct Definition;
  const Definition& definition() const { return *definition_; }

 private:
  Field& CheckField(std::function<Status(const void*)> rule);
  Field& CheckRecord(std::function<Status(const void*)> rule);
  Field& OnlyWhen(std::function<bool(const void*)> condition);

  std::shared_ptr<Definition> definition_;
};

Status Decode(std::string_view text, const Type& type, void* into);
bool Equal(const Type& type, const void* a, const void* b);

}  // namespace record

// Fields in declared order. Fails only for a number that is not finite or a RawJson that is not JSON.
Result<std::string> Encode(record::Ref value, const JsonStyle& style = {});

// Keys match exactly, or else ignoring case; unknown keys are ignored, and fields without a key keep their values.
// After a failure, `into` holds what was read before it.
template <class T>
Status DecodeInto(std::string_view text, T& into) {
  return record::Decode(text, record::TypeOf<T>(), &into);
}

template <class T>
Result<T> Decode(std::string_view text) {
  T value{};
  TRY(DecodeInto(text, value));
  return value;
}

// Field by field, at every depth.
template <class T>
bool DeepEqual(const T& a, const T& b) {
  return record::Equal(record::TypeOf<T>(), &a, &b);
}

}  // namespace orbisk
