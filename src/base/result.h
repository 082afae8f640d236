// Result<T> is a T or an Error, and Status is success or an Error. TRY unwraps either or returns the error, and MUST
// unwraps what cannot fail.
#pragma once

#include <expected>
#include <string>
#include <type_traits>
#include <utility>

#include "base/error.h"

namespace orbisk {

namespace detail {
[[noreturn]] void ReadValue(const Error& failure);
[[noreturn]] void ReadError();
[[noreturn]] void MustFailed(const char* expression, const Error& failure);
}  // namespace detail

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

  // Only after a failure; after success, panics.
  const Error& error() const {
    if (ok()) detail::ReadError();
    return outcome_.error();
  }

  // Only after success; after a failure, panics with its text. What cannot fail says so with MUST.
  decltype(auto) operator*() & { return *Checked(); }
  decltype(auto) operator*() const& { return *Checked(); }
  T operator*() && { return *std::move(Checked()); }
  auto* operator->() { return &*Checked(); }
  const auto* operator->() const { return &*Checked(); }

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
    if (!ok()) return Prefixed(Errorf(format, args...), error());
    return std::move(*this);
  }

 private:
  std::expected<T, Error>& Checked() {
    if (!ok()) detail::ReadValue(outcome_.error());
    return outcome_;
  }
  const std::expected<T, Error>& Checked() const {
    if (!ok()) detail::ReadValue(outcome_.error());
    return outcome_;
  }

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

// The value of a Result that cannot fail. Should it fail all the same, panics with the expression and the error's text.
#define MUST(...)                                                                           \
  ({                                                                                        \
    auto must_result = (__VA_ARGS__);                                                       \
    if (!must_result.ok()) ::orbisk::detail::MustFailed(#__VA_ARGS__, must_result.error()); \
    *std::move(must_result);                                                                \
  })
