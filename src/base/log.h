// The log, on standard error, where Terraform collects it: "[INFO] 2024/01/02 03:04:05 message: key=value". Terraform
// reads the level line by line, so each further line of a message repeats it. TF_LOG sets the lowest level written and
// ORBISK_TS_FORMAT the layout of the time.
// An argument shows as fmt formats it; failing that, as its Text(), and a record or a list without one as its JSON
// with its secrets masked (TextOf, base/record.h).
// Loggers are immutable, cheap to copy and safe to share between threads.
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace orbisk {
namespace record {
struct Type;
template <class T>
const Type& TypeOf();
}  // namespace record

namespace detail {

// TextOf the value.
std::string RecordForLog(const record::Type& type, const void* value);

template <class T>
decltype(auto) Loggable(const T& value) {
  if constexpr (fmt::is_formattable<T>::value) {
    return (value);
  } else if constexpr (requires {
                         { value.Text() } -> std::convertible_to<std::string_view>;
                       }) {
    return std::string(value.Text());
  } else if constexpr (requires { &T::template DeclareFields<T>; } || requires { value.begin() != value.end(); }) {
    return RecordForLog(record::TypeOf<T>(), &value);
  } else {
    return (value);
  }
}

// What an argument of type T is formatted as.
template <class T>
using Logged = std::remove_cvref_t<decltype(Loggable(std::declval<const T&>()))>;

}  // namespace detail

// TRACE is the most detailed, for what only a test or a close look needs; DEBUG the everyday detail.
enum class LogLevel { kTrace, kDebug, kInfo, kWarn, kError };

class Logger {
 public:
  Logger() = default;

  // Out of line, so that a file that logs does not compile the release of the shared fields.
  Logger(const Logger& other);
  Logger(Logger&& other) noexcept;
  Logger& operator=(const Logger& other);
  Logger& operator=(Logger&& other) noexcept;
  ~Logger();

  // A logger that adds key=value to every entry.
  template <class T>
  [[nodiscard]] Logger With(std::string_view key, const T& value) const {
    return WithText(key, fmt::format("{}", detail::Loggable(value)));
  }

  // For entries whose arguments are costly to make.
  static bool Enabled(LogLevel level);

  // Writes a warning if TF_LOG is set and names no level.
  void WarnOfInvalidLevel() const;

  template <class... Args>
  void Trace(fmt::format_string<const detail::Logged<Args>&...> format, const Args&... args) const {
    Emit(LogLevel::kTrace, format, args...);
  }
  template <class... Args>
  void Debug(fmt::format_string<const detail::Logged<Args>&...> format, const Args&... args) const {
    Emit(LogLevel::kDebug, format, args...);
  }
  template <class... Args>
  void Info(fmt::format_string<const detail::Logged<Args>&...> format, const Args&... args) const {
    Emit(LogLevel::kInfo, format, args...);
  }
  template <class... Args>
  void Warn(fmt::format_string<const detail::Logged<Args>&...> format, const Args&... args) const {
    Emit(LogLevel::kWarn, format, args...);
  }
  template <class... Args>
  void Error(fmt::format_string<const detail::Logged<Args>&...> format, const Args&... args) const {
    Emit(LogLevel::kError, format, args...);
  }

 private:
  template <class... Args>
  void Emit(LogLevel level, fmt::string_view format, const Args&... args) const {
    // A record is encoded only for an entry that is written.
    if constexpr ((!std::is_same_v<detail::Logged<Args>, Args> || ...)) {
      if (!Enabled(level)) return;
    }
    Format(level, format, detail::Loggable(args)...);
  }

  template <class... Args>
  void Format(LogLevel level, fmt::string_view format, const Args&... args) const {
    Write(level, format, fmt::make_format_args(args...));
  }

  Logger WithText(std::string_view key, std::string_view value) const;
  void Write(LogLevel level, fmt::string_view format, fmt::format_args args) const;

  std::shared_ptr<const std::string> fields_;
};

}  // namespace orbisk
