// Result<T> is a T or an Error, Status is success or an Error, and TRY unwraps either or returns the error.
#pragma once

#include <expected>
#include <string>
#include <type_traits>
#include <utility>

#include "base/error.h"

namespace orbisk {

template <class T>
class [[nodiscard]] Result {
 public:
  // Success without a value: `return {};`.
  Result()
    requires std::is_void_v<T>
  = default;

  template <class U = T>
    requires std::is_convertible_v<U, T> && (!std::is_convertible_v<U, Error>) &&
             (!std::is_same_v<std::remove_cvref_t<U>, Result>)
  Result(U&& value) : outcome_(std::in_place, std::forward<U>(value)) {}

  Result(Error error) : outcome_(std::unexpect, std::move(error)) {}
  Result(const Sentinel& sentinel) : Result(Error(sentinel)) {}

  bool ok() const { return outcome_.has_value(); }

  // Only after a failure.
  const Error& error() const { return outcome_.error(); }

  // Only after success.
  decltype(auto) operator*() & { return *outcome_; }
  decltype(auto) operator*() const& { return *outcome_; }
  T operator*() && { return *std::move(outcome_); }
  auto* operator->() { return &*outcome_; }
  const auto* operator->() const { return &*outcome_; }

  template <class U = T>
  T ValueOr(U&& fallback) const {
    return outcome_.value_or(std::forward<U>(fallback));
  }

  // The outcome without its value.
  Result<void> status() const { return ok() ? Result<void>() : Result<void>(error()); }

  // Whether this is a failure that is, or wraps, the target.
  bool Is(const Error& target) const { return !ok() && error().Is(target); }

  // The failure's record of that type, or null.
  template <class Record>
  const Record* As() const {
    return ok() ? nullptr : error().template As<Record>();
  }

  // Puts a failure under a headline: TRY(client.GetZone(ctx, name).Titled("Zone read failure")).
  Result Titled(std::string_view title) && {
    if (!ok()) return error().Titled(std::string(title));
    return std::move(*this);
  }

  // Puts the formatted text and ": " before a failure: TRY(ReadFile(path).Wrap("reading {}", path)).
  template <class... Args>
  Result Wrap(fmt::format_string<const Args&...> format, const Args&... args) && {
    if (!ok()) return Errorf("{}: {}", Errorf(format, args...), error());
    return std::move(*this);
  }

 private:
  std::expected<T, Error> outcome_;
};

using Status = Result<void>;

}  // namespace orbisk

// The value of a Result; on failure, returns its error from the enclosing function.
// Keep it out of braced initialisers: GCC 12 does not destroy the members already built when it returns from one.
#define TRY(...)                                     \
  ({                                                 \
    auto try_result = (__VA_ARGS__);                 \
    if (!try_result.ok()) return try_result.error(); \
    *std::move(try_result);                          \
  })
