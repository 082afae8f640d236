// Pairs attributes with the fields of a record once, for both directions.
//
//   const Pairing<dns::TSIGKey>& TsigKeyBlock() {
//     using R = dns::TSIGKey;
//     static const Pairing<R> pairing{{"name", &R::Name}, {"algorithm", &R::Algorithm}};
//     return pairing;
//   }
//
//   zone.TsigKey = TsigKeyBlock().FromBlock(d.Get("tsig_key"));
//   TRY(d.Set("tsig_key", TsigKeyBlock().ToBlock(zone.TsigKey)));
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/value/value.h"

namespace orbisk::tf {

// Reads a value into a plain field: null and unknown give zero, or an absent optional.
template <class T>
T ValueAs(const Value& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.Bool();
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(value.Int());
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value.Float());
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.String();
  } else if constexpr (std::is_same_v<T, std::optional<typename T::value_type>>) {
    return value.IsNull() || value.IsUnknown() ? T() : T(ValueAs<typename T::value_type>(value));
  } else {
    T elements;
    for (const Value& element : value.Elements()) elements.push_back(ValueAs<typename T::value_type>(element));
    return elements;
  }
}

template <class Record>
class Pairing {
 public:
  struct Pair {
    // A plain field.
    template <class T>
    Pair(std::string_view name, T Record::* field)
        : name(name),
          get([field](const Record& record) { return Value(record.*field); }),
          set([field](Record& record, const Value& value) { record.*field = ValueAs<T>(value); }) {}

    // A list of records, as a list or set of blocks.
    template <class T>
    Pair(std::string_view name, std::vector<T> Record::* field, const Pairing<T>& nested)
        : name(name),
          get([field, nested](const Record& record) { return nested.ToList(record.*field); }),
          set([field, nested](Record& record, const Value& value) { record.*field = nested.FromList(value); }) {}

    // An optional record, as a list of at most one block.
    template <class T>
    Pair(std::string_view name, std::optional<T> Record::* field, const Pairing<T>& nested)
        : name(name),
          get([field, nested](const Record& record) { return nested.ToBlock(record.*field); }),
          set([field, nested](Record& record, const Value& value) { record.*field = nested.FromBlock(value); }) {}

    // An attribute that is worked out from the record, and never read back.
    Pair(std::string_view name, std::function<Value(const Record&)> derive) : name(name), get(std::move(derive)) {}

    std::string_view name;
    std::function<Value(const Record&)> get;
    std::function<void(Record&, const Value&)> set;
  };

  Pairing(std::initializer_list<Pair> pairs) : pairs_(pairs) {}

  std::vector<Value::Member> ToMembers(const Record& record) const {
    std::vector<Value::Member> members;
    members.reserve(pairs_.size());
    for (const Pair& pair : pairs_) members.emplace_back(pair.name, pair.get(record));
    return members;
  }

  Value ToObject(const Record& record) const { return Value::Object(ToMembers(record)); }

  Record FromObject(const Value& object) const {
    Record record{};
    for (const Pair& pair : pairs_) {
      if (pair.set) pair.set(record, object[pair.name]);
    }
    return record;
  }

  Value ToList(const std::vector<Record>& records) const {
    std::vector<Value> objects;
    for (const Record& record : records) objects.push_back(ToObject(record));
    return Value::List(std::move(objects));
  }

  std::vector<Record> FromList(const Value& list) const {
    std::vector<Record> records;
    for (const Value& object : list.Elements()) records.push_back(FromObject(object));
    return records;
  }

  // A list of at most one block.
  Value ToBlock(const std::optional<Record>& record) const {
    return record ? Value::List({ToObject(*record)}) : Value::List({});
  }

  std::optional<Record> FromBlock(const Value& list) const {
    if (list.Elements().empty()) return std::nullopt;
    return FromObject(list.Elements().front());
  }

 private:
  std::vector<Pair> pairs_;
};

}  // namespace orbisk::tf
