// How a schema row names the record field that it pairs with, so that one table gives the schema, the record from the
// plan or the state, and the state from the record:
//
//   {"comment", String().Optional().Default("Managed by Terraform").Field(&ZoneCreate::Comment)},
//   {"tsig_key", ListOf(tsig_key).Optional().MaxItems(1).Field(&ZoneCreate::TsigKey)},
//
//   dns::ZoneCreate zone = d.Record<dns::ZoneCreate>();
//   TRY(d.SetRecord(zone));
//
// Values read from a plan or a state follow the toolkit's null-is-zero rules: null and unknown give zero, and an
// optional field holds that zero ("", 0), not nothing; an optional record is absent where the list has no block. A
// field can be a bool, an integer, a float, a text, an optional of one, a vector of them, an optional vector of texts
// (a list that is null when absent), a map of texts to them, JSON that a text attribute holds (RawJson, carried as the
// text stands, and only by itself), and, for a list or set of blocks, a record, an optional record (at most one block)
// or a vector of records, whose block has rows of its own. A row can also name a function that works its value out from
// the record, for the state only. One row can name fields of several records, one each: a row serves only the record
// that it names. Included by schema.h.
//
// A field's rules say what the row does beyond carrying it, so that a callback need not name the attribute again:
//
//   {"zone", String().Required().Field(&ZoneCreate::Zone, {.way = Only::kToRecord, .present = true})},
//   {"comment", String().Optional().Field(&ZoneCreate::Comment, {.keep = Keep::kUnplanned})},
//   {"group_id", String().Required().Field(&Placement::GroupID, {.prefix = "grp_"})},
//   {"version", Int().Computed().Field(&Answer::Version, {.way = Only::kToState, .skip_absent = true})},
//
//   const ZoneCreate zone = TRY(GetRecord<ZoneCreate>(d));   // core/getters.h: fails while `zone` is absent.
//   const ZoneCreate sent = d.Record(current);               // An update over what the platform holds.
#pragma once

#include <bit>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/json.h"
#include "base/record_type.h"
#include "toolkit/value/value.h"

namespace orbisk {
struct FieldErrors;
enum class CheckedBy : uint8_t;
}  // namespace orbisk

namespace orbisk::plugin {

class Block;

// Which way a row carries its field. Most carry both.
enum class Only : uint8_t {
  kBoth,
  kToRecord,  // From the plan or state into the record; the state is written by hand, or not at all.
  kToState,   // From the record into the state; the record is filled by hand, or the value is computed.
};

// Where a record is laid over the current one (`d.Record(current)`), which fields keep the current value.
enum class Keep : uint8_t {
  kNever,
  kUnplanned,  // While the plan leaves the field zero and does not change the attribute.
  kZero,       // While the plan leaves the field zero.
};

struct FieldRules {
  Only way = Only::kBoth;
  // A record cannot be read without it: GetRecord (core/getters.h) fails, as the getters do, while its value is
  // absent, which is zero but never false. Checked in the order of their names, before the record is read.
  bool present = false;
  Keep keep = Keep::kNever;
  // What the platform's IDs of this kind begin with, such as "grp_", for a text: the record and the state both hold
  // the value with it, and one given without it gets it. An empty value stays empty, and so does the prefix alone,
  // which names nothing.
  std::string_view prefix;
  // For an optional value (not a block) that the record may leave absent: SetRecord then leaves the attribute as the
  // state holds it, where it would otherwise write null. Only at the top of the schema; a block is written whole.
  bool skip_absent = false;
  // For the page, of a value that the record's checks read, or that is read present: what the callback reads before it
  // builds the record, as a page names it after "After it reads" ("the configuration's latest version"). The checks
  // then run before it writes anything, not before any request.
  std::string_view read_first;
  // A zero or an empty value is "not given": the callback then sends no record that holds it blank (it sends another,
  // or fills the value itself), so that a check which refuses a blank value never meets one.
  bool blank_is_unset = false;
  // For the page, of a value that the record's checks read: only the create sends the record, and an update sends the
  // value as it stands, so that the page says what "the create takes only".
  bool checked_by_create = false;
  // For the page, of a record that the callback makes only under a condition, as a form that another value chooses:
  // the condition as a page says it after "where" ("`type` is `object`"), under which the field's checks then hold.
  std::string_view made_where;
};

// One row's field, with its record's type erased.
class FieldBinding {
 public:
  FieldBinding(const std::type_info& record, FieldRules rules) : record_(&record), rules_(rules) {}
  virtual ~FieldBinding() = default;

  bool Serves(const std::type_info& record) const { return *record_ == record; }
  const std::type_info& Record() const { return *record_; }
  bool ToRecord() const { return rules_.way != Only::kToState; }
  bool ToState() const { return rules_.way != Only::kToRecord; }
  bool Present() const { return ToRecord() && rules_.present; }
  Keep Keeps() const { return ToRecord() ? rules_.keep : Keep::kNever; }
  std::string_view Prefix() const { return rules_.prefix; }
  bool SkipsAbsent() const { return ToState() && rules_.skip_absent; }
  bool CheckedAfterRead() const { return !rules_.read_first.empty(); }
  std::string_view ReadFirst() const { return rules_.read_first; }
  bool BlankIsUnset() const { return rules_.blank_is_unset; }
  bool CheckedByCreate() const { return rules_.checked_by_create; }
  std::string_view MadeWhere() const { return rules_.made_where; }

  // `block` is the row's nested block, for a field that holds records; otherwise null.
  virtual tf::Value Get(const void* record, const Block* block) const = 0;
  virtual void Put(void* record, const tf::Value& value, const Block* block) const = 0;

  // Whether the record's text, which logs show, shows the field as it is (base/record_type.h).
  virtual bool ShownInText() const { return false; }

  // What the record's checks ask of the field's value (record::RulesOf), and the field as the validator names it
  // with its type: nothing for a record without a table, and for a value worked out from the record.
  virtual bool HasTable() const { return false; }
  virtual std::vector<record::RuleSaid> Rules() const { return {}; }
  virtual std::optional<record::FieldAt> Checked() const { return std::nullopt; }
  // Whether the record's checks go into the records that the field holds (record::ChecksGoInto).
  virtual bool ChecksInside() const { return false; }

 private:
  const std::type_info* record_;
  FieldRules rules_;
};

// The walks over a block's rows, by the type of the record.
void PutFields(const Block& block, const tf::Value& object, const std::type_info& type, void* record);
std::vector<tf::Value::Member> GetFields(const Block& block, const std::type_info& type, const void* record);

// The records that the block's rows, at any depth, carry values into from the plan or the state, each once: those whose
// checks the page and the plan can say at an attribute.
std::vector<const std::type_info*> BoundRecords(const Block& block);

// The fields of those records that the rows carry values into, each once, as the source names them
// ("orbisk::dns::ZoneCreate.Comment"), for logs and tests: those of a record that declares its fields.
std::vector<std::string> BoundFields(const Block& block);

// The attributes whose rows mark their field of the record present, in the order of their names.
std::vector<std::string_view> PresentFields(const Block& block, const std::type_info& type);

// A finding of a record's checks (base/validation.h) at the attribute whose row carries the field, the attribute
// named as a configuration writes it: "liveness_settings.port", "data_centers[1].percent", "" for the record itself.
// An element of a set of blocks is named by a member that tells it apart (`data_centers[origin_id = "dc_b"]`), a map's
// key as `headers["Host"]`.
struct Finding {
  std::string attribute;
  std::string message;  // In a warning's words (FieldErrors::warned).
  bool paired = false;  // FieldErrors::paired.
};

// The findings of the record that the block's rows make, each at its attribute, but those of a block whose
// configuration holds a value not yet known, which a check may read. A finding of a field that no row carries from
// the configuration is left out: the callback fills that field.
std::vector<Finding> FindingsAt(const Block& block, const std::type_info& type, const FieldErrors& errors,
                                const tf::Value& config);

// The error of a create or an update that carries the findings of a record's checks (RefusedFields): its summary as
// it was, and a detail that names each value that they refuse as FindingsAt finds it among the values that the
// callback read, at the first of them (Error::At). As it was where it carries none that a row binds, or names an
// attribute already. A refused request that wraps the record which the rows bind (a field of it holds that record,
// optional or in a list, or embeds it) has the findings of that record named at those rows, as if it were refused
// itself. FindingsAt does not look into what a record holds: a record that the rows make at plan leaves that to the
// callback, and would show it empty. `checked_by` says what checked them: a create's or an update's apply, or a data
// source's read.
Error NamingRefusedValues(const Block& block, const Error& error, const tf::Value& values, CheckedBy checked_by);

// The object that a record gives, with zero for the members of rows that serve another record or none.
tf::Value ObjectFromFields(const Block& block, const std::type_info& type, const void* record);

template <class Record>
Record RecordFrom(const Block& block, const tf::Value& object) {
  Record record{};
  PutFields(block, object, typeid(Record), &record);
  return record;
}

// A list of blocks, one for each record.
template <class Record>
tf::Value BlocksFrom(const Block& block, const std::vector<Record>& records) {
  std::vector<tf::Value> objects;
  objects.reserve(records.size());
  for (const Record& record : records) objects.push_back(ObjectFromFields(block, typeid(Record), &record));
  return tf::Value::List(std::move(objects));
}

template <class Record>
std::vector<Record> RecordsFrom(const Block& block, const tf::Value& list) {
  std::vector<Record> records;
  for (const tf::Value& object : list.Elements()) records.push_back(RecordFrom<Record>(block, object));
  return records;
}

namespace field {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class T>
struct IsMap<std::map<std::string, T>> : std::true_type {};

template <class T>
constexpr bool kIsScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

// A record is what the toolkit walks by a nested block's rows.
template <class T>
constexpr bool kIsRecord = std::is_class_v<T> && !kIsScalar<T> && !std::is_same_v<T, RawJson> &&
                           !IsOptional<T>::value && !IsVector<T>::value && !IsMap<T>::value;

template <class T>
constexpr bool kIsOptionalRecord = false;
template <class T>
constexpr bool kIsOptionalRecord<std::optional<T>> = kIsRecord<T>;
template <class T>
constexpr bool kIsRecordList = false;
template <class T>
constexpr bool kIsRecordList<std::vector<T>> = kIsRecord<T>;

template <class T>
T Scalar(const tf::Value& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.Bool();
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(value.Int());
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value.Float());
  } else {
    return value.String();
  }
}

template <class T>
T From(const tf::Value& value, const Block* block) {
  if constexpr (kIsScalar<T>) {
    return Scalar<T>(value);
  } else if constexpr (std::is_same_v<T, RawJson>) {
    return T{value.String()};
  } else if constexpr (kIsRecord<T>) {
    const auto elements = value.Elements();
    return elements.empty() ? T{} : RecordFrom<T>(*block, elements.front());
  } else if constexpr (IsOptional<T>::value) {
    using E = typename T::value_type;
    if constexpr (kIsRecord<E>) {
      const auto elements = value.Elements();
      return elements.empty() ? T() : T(RecordFrom<E>(*block, elements.front()));
    } else {
      return value.IsNull() || value.IsUnknown() ? T() : T(From<E>(value, block));
    }
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    T elements;
    for (const tf::Value& element : value.Elements()) {
      if constexpr (kIsRecord<E>) {
        elements.push_back(RecordFrom<E>(*block, element));
      } else {
        elements.push_back(Scalar<E>(element));
      }
    }
    return elements;
  } else {
    T map;
    for (const auto& [key, element] : value.Members()) map.emplace(key, Scalar<typename T::mapped_type>(element));
    return map;
  }
}

template <class T>
tf::Value To(const T& field, const Block* block) {
  if constexpr (std::is_same_v<T, RawJson>) {
    return tf::Value(field.text);
  } else if constexpr (kIsRecord<T>) {
    return tf::Value::List({ObjectFromFields(*block, typeid(T), &field)});
  } else if constexpr (kIsOptionalRecord<T>) {
    if (!field) return tf::Value::List({});
    return tf::Value::List({ObjectFromFields(*block, typeid(typename T::value_type), &*field)});
  } else if constexpr (kIsRecordList<T>) {
    std::vector<tf::Value> objects;
    objects.reserve(field.size());
    for (const auto& element : field) objects.push_back(ObjectFromFields(*block, typeid(element), &element));
    return tf::Value::List(std::move(objects));
  } else {
    return tf::Value(field);
  }
}

// How a field of one type is read into a value and written from one, whatever record holds it. The types that most
// records hold are compiled once, in field.cpp.
struct Codec {
  tf::Value (*get)(const void* field, const Block* block);
  void (*put)(void* field, const tf::Value& value, const Block* block);
};

template <class T>
tf::Value GetAs(const void* field, const Block* block) {
  return To(*static_cast<const T*>(field), block);
}

template <class T>
void PutAs(void* field, const tf::Value& value, const Block* block) {
  *static_cast<T*>(field) = From<T>(value, block);
}

template <class T>
inline constexpr Codec kCodec{&GetAs<T>, &PutAs<T>};

#define ORBISK_FIELD_CODEC(prefix, ...)                                    \
  prefix template tf::Value GetAs<__VA_ARGS__>(const void*, const Block*); \
  prefix template void PutAs<__VA_ARGS__>(void*, const tf::Value&, const Block*)
#define ORBISK_FIELD_CODECS(prefix)                                    \
  ORBISK_FIELD_CODEC(prefix, bool);                                    \
  ORBISK_FIELD_CODEC(prefix, int);                                     \
  ORBISK_FIELD_CODEC(prefix, int64_t);                                 \
  ORBISK_FIELD_CODEC(prefix, double);                                  \
  ORBISK_FIELD_CODEC(prefix, std::string);                             \
  ORBISK_FIELD_CODEC(prefix, std::optional<bool>);                     \
  ORBISK_FIELD_CODEC(prefix, std::optional<int>);                      \
  ORBISK_FIELD_CODEC(prefix, std::optional<int64_t>);                  \
  ORBISK_FIELD_CODEC(prefix, std::optional<std::string>);              \
  ORBISK_FIELD_CODEC(prefix, std::vector<std::string>);                \
  ORBISK_FIELD_CODEC(prefix, std::optional<std::vector<std::string>>); \
  ORBISK_FIELD_CODEC(prefix, std::vector<int>);                        \
  ORBISK_FIELD_CODEC(prefix, std::vector<int64_t>);                    \
  ORBISK_FIELD_CODEC(prefix, std::map<std::string, std::string>)
ORBISK_FIELD_CODECS(extern);

using record::OffsetOf;

// The table of the record, which only a record that declares its fields has.
template <class Record>
const record::Type* TableOf() {
  if constexpr (requires { &Record::template DeclareFields<Record>; }) {
    return &record::TypeOf<Record>();
  } else {
    return nullptr;
  }
}

// The binding of a row to the member at that offset of the record.
std::shared_ptr<const FieldBinding> BindMember(const std::type_info& record, size_t offset, const Codec& codec,
                                               FieldRules rules, const record::Type* (*table)());

// A function that works the value out from the record, which is never read back, as a function of its address.
using Deriving = tf::Value (*)(void (*derive)(), const void* record);

template <class Record>
tf::Value Derive(void (*derive)(), const void* record) {
  return reinterpret_cast<tf::Value (*)(const Record&)>(derive)(*static_cast<const Record*>(record));
}

std::shared_ptr<const FieldBinding> BindDerived(const std::type_info& record, void (*derive)(), Deriving call);

}  // namespace field
}  // namespace orbisk::plugin
