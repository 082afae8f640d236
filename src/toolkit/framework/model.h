// Models: plain structs that declare each attribute once. The schema, the conversions to and from Terraform's values
// and the copying to and from a client's records all follow from that table.
//
//   struct Location {
//     Attr<std::string> Comments;
//     Attr<std::string> LocationID;
//     Set<Capacity> Capacities;
//
//     ATTRIBUTES(ATTRIBUTE(Comments, "comments").Required().Validate(tf::StringLenAtLeast(1)),
//                ATTRIBUTE(LocationID, "location_id", MapName).Computed(),
//                BLOCK(Capacities, "capacity").Required());
//   };
//
//   auto request = ToRecord<api::LocationRequest>(model);
//   Fill(model, response);
//
// A member goes with the record's field of the same name, or of the name given third; one that has no such field is
// left alone. A field of an unsuitable type does not compile. Nor does filling a model from a record that lacks a field
// named third, which is how a misspelt name shows; a request may well lack it.
#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <vector>

#include "toolkit/framework/attr.h"
#include "toolkit/framework/schema.h"

// The table is made once for the schema and once for each record that the model is copied to or from.
#define ATTRIBUTES(...)                                   \
  template <class Self, class Pairing>                    \
  static ::orbisk::framework::Block DeclareAttributes() { \
    return {{__VA_ARGS__}};                               \
  }                                                       \
  static_assert(true)

#define ATTRIBUTE(member, name, ...) ORBISK_ATTRIBUTE(member, name, __VA_OPT__(true, __VA_ARGS__, ) false, member, )
#define BLOCK(...) ATTRIBUTE(__VA_ARGS__).AsBlock()

#define ORBISK_ATTRIBUTE(member, name, renamed, field, ...)                       \
  ::orbisk::framework::detail::Declare<decltype(Self::member), Pairing, renamed>( \
      name, offsetof(Self, member), [](auto& record) -> decltype((record.field)) { return record.field; })

namespace orbisk::framework {

// Copies the record's fields into the model. All become known, except that an absent optional gives null.
template <class Model, class Record>
void Fill(Model& model, const Record& record);

// A record with the model's values. Null and unknown give zero, or an absent optional.
template <class Record, class Model>
Record ToRecord(const Model& model);

namespace detail {

// How a type that may stand in a model appears to Terraform. This is the case of a model itself.
template <class T>
struct Codec;

struct NoRecord;

tf::Value ModelToValue(const Block& block, const void* model);
void ModelFromValue(const Block& block, const tf::Value& value, void* model);
void CopyMembers(const Block& block, const void* model, const void* record);

template <class T>
concept IsModel = requires { T::template DeclareAttributes<T, NoRecord>(); };

template <class T>
struct Codec {
  static const ShapePtr& Describe() {
    static const ShapePtr shape = Shape::Of(T::template DeclareAttributes<T, NoRecord>());
    return shape;
  }
  static tf::Value Write(const T& model) { return ModelToValue(Describe()->block, &model); }
  static void Read(const tf::Value& value, T& model) { ModelFromValue(Describe()->block, value, &model); }
};

template <class T, Shape::Kind kKind, auto kRead>
struct PrimitiveCodec {
  static ShapePtr Describe() { return Shape::Of(kKind); }
  static tf::Value Write(const T& primitive) { return primitive; }
  static void Read(const tf::Value& value, T& primitive) { primitive = (value.*kRead)(); }
};

template <>
struct Codec<std::string> : PrimitiveCodec<std::string, Shape::Kind::kString, &tf::Value::String> {};
template <>
struct Codec<int64_t> : PrimitiveCodec<int64_t, Shape::Kind::kInt, &tf::Value::Int> {};
template <>
struct Codec<double> : PrimitiveCodec<double, Shape::Kind::kFloat, &tf::Value::Float> {};
template <>
struct Codec<bool> : PrimitiveCodec<bool, Shape::Kind::kBool, &tf::Value::Bool> {};

// A resource whose schema is made at run time has the bare value for its model.
template <>
struct Codec<tf::Value> {
  static tf::Value Write(const tf::Value& value) { return value; }
  static void Read(const tf::Value& value, tf::Value& model) { model = value; }
};

// Adds null and unknown to the codec of what a Holder holds.
template <class Holder, class Held>
struct HolderCodec {
  static ShapePtr Describe() { return Held::Describe(); }
  static tf::Value Write(const Holder& holder) {
    if (holder.IsKnown()) return Held::Write(*holder);
    return holder.IsNull() ? tf::Value() : tf::Value::Unknown();
  }
  static void Read(const tf::Value& value, Holder& holder) {
    holder = value.IsUnknown() ? Holder::Unknown() : Holder();
    if (!value.IsNull() && !value.IsUnknown()) Held::Read(value, holder.Mutable());
  }
};

template <class T>
struct Codec<Attr<T>> : HolderCodec<Attr<T>, Codec<T>> {};

template <class T, bool kIsSet>
struct ElementsCodec {
  static ShapePtr Describe() {
    return Shape::Of(kIsSet ? Shape::Kind::kSet : Shape::Kind::kList, Codec<T>::Describe());
  }
  static tf::Value Write(const std::vector<T>& elements) {
    std::vector<tf::Value> values;
    for (const T& element : elements) values.push_back(Codec<T>::Write(element));
    return kIsSet ? tf::Value::Set(std::move(values)) : tf::Value::List(std::move(values));
  }
  static void Read(const tf::Value& value, std::vector<T>& elements) {
    for (const tf::Value& element : value.Elements()) Codec<T>::Read(element, elements.emplace_back());
  }
};

template <class T, bool kIsSet>
struct Codec<Sequence<T, kIsSet>> : HolderCodec<Sequence<T, kIsSet>, ElementsCodec<Attr<T>, kIsSet>> {};

template <class T>
struct Codec<std::map<std::string, T>> {
  static ShapePtr Describe() { return Shape::Of(Shape::Kind::kMap, Codec<T>::Describe()); }
  static tf::Value Write(const std::map<std::string, T>& map) {
    std::vector<tf::Value::Member> members;
    for (const auto& [key, element] : map) members.emplace_back(key, Codec<T>::Write(element));
    return tf::Value::Object(std::move(members));
  }
  static void Read(const tf::Value& value, std::map<std::string, T>& map) {
    for (const auto& [key, element] : value.Members()) Codec<T>::Read(element, map[key]);
  }
};

template <class T>
concept IsOptional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept IsVector = std::same_as<T, std::vector<typename T::value_type>>;
template <class T>
concept IsMap = requires { typename T::mapped_type; };

template <class Member, class Field>
void CopyIn(Member& member, const Field& field) {
  member = Member();
  if constexpr (IsOptional<Field>) {
    if (field) CopyIn(member, *field);
  } else if constexpr (auto& known = member.Mutable(); IsVector<Field>) {
    for (const auto& element : field) CopyIn(known.emplace_back(), element);
  } else if constexpr (IsMap<Field>) {
    for (const auto& [key, element] : field) CopyIn(known[key], element);
  } else if constexpr (IsModel<std::remove_cvref_t<decltype(known)>>) {
    Fill(known, field);
  } else {
    known = {field};  // The braces refuse a narrowing.
  }
}

template <class Member, class Field>
void CopyOut(const Member& member, Field& field) {
  if constexpr (IsOptional<Field>) {
    if (member.IsKnown()) CopyOut(member, field.emplace());
  } else if constexpr (IsVector<Field>) {
    for (const auto& element : *member) CopyOut(element, field.emplace_back());
  } else if constexpr (IsMap<Field>) {
    for (const auto& [key, element] : *member) CopyOut(element, field[key]);
  } else if constexpr (IsModel<std::remove_cvref_t<decltype(*member)>>) {
    field = ToRecord<Field>(*member);
  } else {
    field = Field{*member};
  }
}

template <class Member>
tf::Value WriteMember(const void* member) {
  return Codec<Member>::Write(*static_cast<const Member*>(member));
}

template <class Member>
void ReadMember(const tf::Value& value, void* member) {
  Codec<Member>::Read(value, *static_cast<Member*>(member));
}

template <class Member>
ShapePtr DescribeMember() {
  return Codec<Member>::Describe();
}

// The members that most models hold are compiled once, in model.cpp.
#define ORBISK_MODEL_MEMBER(prefix, ...)                                 \
  prefix template tf::Value WriteMember<__VA_ARGS__>(const void*);       \
  prefix template void ReadMember<__VA_ARGS__>(const tf::Value&, void*); \
  prefix template ShapePtr DescribeMember<__VA_ARGS__>()
#define ORBISK_MODEL_MEMBERS(prefix)                         \
  ORBISK_MODEL_MEMBER(prefix, Attr<std::string>);            \
  ORBISK_MODEL_MEMBER(prefix, Attr<int64_t>);                \
  ORBISK_MODEL_MEMBER(prefix, Attr<double>);                 \
  ORBISK_MODEL_MEMBER(prefix, Attr<bool>);                   \
  ORBISK_MODEL_MEMBER(prefix, Sequence<std::string, false>); \
  ORBISK_MODEL_MEMBER(prefix, Sequence<std::string, true>);  \
  ORBISK_MODEL_MEMBER(prefix, Sequence<int64_t, false>);     \
  ORBISK_MODEL_MEMBER(prefix, Sequence<int64_t, true>);      \
  ORBISK_MODEL_MEMBER(prefix, Attr<std::map<std::string, Attr<std::string>>>)
ORBISK_MODEL_MEMBERS(extern);

// The attribute of that name, with the shape that `describe` gives, bound so.
Attribute DeclareMember(std::string_view name, ShapePtr (*describe)(), const Binding& binding);

template <class Member>
Binding Bind(size_t offset) {
  return {.offset = offset, .to_value = &WriteMember<Member>, .from_value = &ReadMember<Member>};
}

// A const Record is copied from, any other to.
template <class Member, class Record, bool kRenamed, class FieldOf>
Attribute Declare(std::string_view name, size_t offset, FieldOf /*field_of*/) {
  Binding binding = Bind<Member>(offset);
  if constexpr (std::is_invocable_v<FieldOf, Record&>) {
    binding.copy = [](void* member, void* record) {
      auto& field = FieldOf()(*static_cast<Record*>(record));
      if constexpr (std::is_const_v<Record>) {
        CopyIn(*static_cast<Member*>(member), field);
      } else {
        CopyOut(*static_cast<const Member*>(member), field);
      }
    };
  } else {
    static_assert(!kRenamed || !std::is_const_v<Record>, "the record has no field of the name that ATTRIBUTE gives");
  }
  return DeclareMember(name, &DescribeMember<Member>, binding);
}

struct NoRecord {};

template <class Model, class Record>
void Copy(const Model& model, Record& record) {
  static const Block pairing = Model::template DeclareAttributes<Model, Record>();
  CopyMembers(pairing, &model, &record);
}

}  // namespace detail

template <class Model, class Record>
void Fill(Model& model, const Record& record) {
  detail::Copy<Model, const Record>(model, record);
}

template <class Record, class Model>
Record ToRecord(const Model& model) {
  Record record{};
  detail::Copy<Model, Record>(model, record);
  return record;
}

// Adds an element for each record.
template <class T, bool kIsSet, class Record>
void Append(Sequence<T, kIsSet>& elements, const std::vector<Record>& records) {
  for (const Record& record : records) detail::CopyIn(elements.Mutable().emplace_back(), record);
}

// These take a model, or any member of one.

template <class T>
tf::Value ToValue(const T& model) {
  return detail::Codec<T>::Write(model);
}

template <class T>
T FromValue(const tf::Value& value) {
  T model{};
  detail::Codec<T>::Read(value, model);
  return model;
}

// The block of a model as Terraform sees it, which tells an element of a set of them apart (tf::ElementOfSet).
template <class T>
const tf::BlockSchema& PublishedBlock() {
  return *detail::Codec<T>::Describe()->published.object;
}

// At any depth.
template <class T>
bool HasUnknown(const T& model) {
  return !ToValue(model).IsWhollyKnown();
}

// Sets compare in any order.
template <class T>
bool Equal(const T& a, const T& b) {
  return ToValue(a) == ToValue(b);
}

}  // namespace orbisk::framework
