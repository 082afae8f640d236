// The members of a model: values that are null, unknown or known, at every depth.
//
//   Attr<T>                     T is std::string, int64_t, double, bool or another model
//   List<T>, Set<T>, Map<T>     of Attr<T>
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace orbisk::framework {

template <class T>
class Attr {
 public:
  // Null.
  Attr() = default;

  template <class U = T>
    requires std::is_convertible_v<U, T>
  Attr(U&& value) : state_(State::kKnown), value_(std::forward<U>(value)) {}

  // Null when absent.
  Attr(const std::optional<T>& maybe) : Attr(maybe ? Attr(*maybe) : Attr()) {}

  static Attr Unknown() {
    Attr unknown;
    unknown.state_ = State::kUnknown;
    return unknown;
  }

  bool IsNull() const { return state_ == State::kNull; }
  bool IsUnknown() const { return state_ == State::kUnknown; }
  bool IsKnown() const { return state_ == State::kKnown; }

  // Null and unknown read as zero.
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

  // Makes the value known, as zero if it was not.
  T& Mutable() {
    state_ = State::kKnown;
    return value_;
  }

  // For texts, numbers and flags. Models and collections are compared by Equal (model.h).
  bool operator==(const Attr&) const = default;

 private:
  enum class State : uint8_t { kNull, kUnknown, kKnown };

  State state_ = State::kNull;
  T value_{};
};

template <class T, bool kIsSet>
class Sequence : public Attr<std::vector<Attr<T>>> {
 public:
  using Base = Attr<std::vector<Attr<T>>>;

  // Null.
  Sequence() = default;
  Sequence(const std::vector<T>& elements) : Base(std::vector<Attr<T>>(elements.begin(), elements.end())) {}

  static Sequence Unknown() {
    Sequence unknown;
    static_cast<Base&>(unknown) = Base::Unknown();
    return unknown;
  }

  // None when null or unknown; an element that is either reads as zero.
  std::vector<T> Values() const {
    std::vector<T> values;
    for (const Attr<T>& element : **this) values.push_back(*element);
    return values;
  }

  bool operator==(const Sequence&) const = delete;
};

template <class T>
using List = Sequence<T, false>;

// Keeps the order in which its elements arrived. Repeats are dropped when it is stored.
template <class T>
using Set = Sequence<T, true>;

template <class T>
using Map = Attr<std::map<std::string, Attr<T>>>;

}  // namespace orbisk::framework
