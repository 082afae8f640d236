/*
 * Turns a log call into lines on standard error, each led by its level. Entries below the level
 * that TF_LOG sets are dropped before their text is formatted. The environment is read anew for
 * each entry, so nothing is cached here. Loggers share their fields as one immutable string, which
 * a child copies and extends.
 */
#include "base/log.h"

#include "base/os.h"
#include "base/record.h"
#include "base/text.h"
#include "base/time.h"

namespace orbisk {
namespace {

// Indexed by the value of LogLevel, so both must keep the same order.
constexpr std::string_view kLevelNames[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR"};

// Terraform itself takes a setting that it does not know for its most detailed level.
LogLevel Threshold() {
  const std::string setting = os::GetEnv("TF_LOG");
  if (setting.empty()) return LogLevel::kInfo;
  for (const LogLevel level : {LogLevel::kDebug, LogLevel::kInfo, LogLevel::kWarn, LogLevel::kError}) {
    if (EqualFold(setting, kLevelNames[std::to_underlying(level)])) return level;
  }
  // TRACE itself also ends here, as the loop leaves it out.
  return LogLevel::kTrace;
}

std::string TimeStamp() {
  // Unset gives the layout with slashes; set but empty gives the ISO one below.
  const std::string layout = os::LookupEnv("ORBISK_TS_FORMAT").value_or("2006/01/02 03:04:05");
  return FormatTime(layout.empty() ? "2006-01-02T15:04:05.000Z0700" : layout, WallTime());
}

}  // namespace

std::string detail::RecordForLog(const record::Type& type, const void* value) {
  return TextOf(record::Ref(type, value));
}

Logger::Logger(const Logger& other) = default;
Logger::Logger(Logger&& other) noexcept = default;
Logger& Logger::operator=(const Logger& other) = default;
Logger& Logger::operator=(Logger&& other) noexcept = default;
Logger::~Logger() = default;

bool Logger::Enabled(LogLevel level) { return level >= Threshold(); }

void Logger::WarnOfInvalidLevel() const {
  const std::string setting = os::GetEnv("TF_LOG");
  if (Threshold() != LogLevel::kTrace || EqualFold(setting, "TRACE")) return;
  Warn("TF_LOG is {}, which is none of TRACE, DEBUG, INFO, WARN and ERROR; taking it for TRACE", Quote(setting));
}

Logger Logger::WithText(std::string_view key, std::string_view value) const {
  // Quoting keeps a value with a space or an equals sign from reading as several fields.
  const bool plain = !value.empty() && value.find_first_of(" \t\r\n\"=") == value.npos;
  Logger child;
  child.fields_ = std::make_shared<const std::string>(
      fmt::format("{} {}={}", fields_ ? *fields_ : ":", key, plain ? std::string(value) : Quote(value)));
  return child;
}

void Logger::Write(LogLevel level, fmt::string_view format, fmt::format_args args) const {
  if (!Enabled(level)) return;
  const std::string_view name = kLevelNames[std::to_underlying(level)];
  std::string lead = TimeStamp();
  std::string_view fields = fields_ ? std::string_view(*fields_) : "";
  std::string entry;
  // With fields ": k=v", the message "a\nb" gives "a: k=v" after the time, then "b" after a bar.
  for (const std::string& line : Split(TrimSuffix(fmt::vformat(format, args), "\n"), "\n")) {
    entry += fmt::format("[{}] {} {}{}\n", name, std::exchange(lead, " |"), TrimSuffix(line, "\r"),
                         std::exchange(fields, ""));
  }
  os::WriteStandardError(entry);
}

}  // namespace orbisk
