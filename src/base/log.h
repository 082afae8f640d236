// The log, on standard error, where Terraform collects it: "[INFO] 2024/01/02 03:04:05 message: key=value". Terraform
// reads the level line by line, so each further line of a message repeats it. TF_LOG sets the lowest level written and
// ORBISK_TS_FORMAT the layout of the time.
// Loggers are immutable, cheap to copy and safe to share between threads.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>

namespace orbisk {

enum class LogLevel { kDebug, kInfo, kWarn, kError };

class Logger {
 public:
  // A logger that adds key=value to every entry.
  template <class T>
  [[nodiscard]] Logger With(std::string_view key, const T& value) const {
    return WithText(key, fmt::format("{}", value));
  }

  // For entries whose arguments are costly to make.
  static bool Enabled(LogLevel level);

  // Writes a warning if TF_LOG is set and names no level.
  void WarnOfInvalidLevel() const;

  template <class... Args>
  void Debug(fmt::format_string<const Args&...> format, const Args&... args) const {
    Write(LogLevel::kDebug, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  void Info(fmt::format_string<const Args&...> format, const Args&... args) const {
    Write(LogLevel::kInfo, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  void Warn(fmt::format_string<const Args&...> format, const Args&... args) const {
    Write(LogLevel::kWarn, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  void Error(fmt::format_string<const Args&...> format, const Args&... args) const {
    Write(LogLevel::kError, format, fmt::make_format_args(args...));
  }

 private:
  Logger WithText(std::string_view key, std::string_view value) const;
  void Write(LogLevel level, fmt::string_view format, fmt::format_args args) const;

  std::shared_ptr<const std::string> fields_;
};

}  // namespace orbisk
