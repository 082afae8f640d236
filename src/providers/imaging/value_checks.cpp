#include "providers/imaging/value_checks.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orbisk::imaging_provider {
namespace {

tf::Diagnostics Refuse(const tf::Path& path, std::string summary) {
  tf::Diagnostics diagnostics;
  diagnostics.AddError(std::move(summary), {}, path);
  return diagnostics;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
  // One sign at most: the parse below takes a "-" of its own.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Without the single underscores that may stand between two digits, as in 1_000; nothing for one elsewhere.
std::optional<std::string> WithoutSeparators(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '_') {
      plain += text[i];
      continue;
    }
    const auto digit = [&](size_t at) {
      return at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]));
    };
    if (i == 0 || !digit(i - 1) || !digit(i + 1)) return std::nullopt;
  }
  return plain;
}

std::optional<double> ParseDouble(std::string_view text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  const auto plain = WithoutSeparators(text);
  if (!plain) return std::nullopt;
  const std::string& copy = *plain;
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  if (errno == ERANGE && std::isinf(number)) return std::nullopt;
  return number;
}

tf::Diagnostics ValidateIsTypeBool(const tf::Value& value, const tf::Path& path) {
  if (value.String() == "true" || value.String() == "false") return {};
  return Refuse(path, "incorrect attribute value type: expect boolean");
}

tf::Diagnostics ValidateIsTypeInt(const tf::Value& value, const tf::Path& path) {
  if (ParseInt32(value.String())) return {};
  return Refuse(path, "incorrect attribute value type: expect int");
}

tf::Diagnostics ValidateIsTypeFloat(const tf::Value& value, const tf::Path& path) {
  if (ParseDouble(value.String())) return {};
  return Refuse(path, "incorrect attribute value type: expect float64");
}

tf::Validator StringAsIntBetween(std::optional<int32_t> min, std::optional<int32_t> max) {
  return [min, max](const tf::Value& value, const tf::Path& path) {
    const auto number = ParseInt32(value.String());
    if (!number) return Refuse(path, "incorrect attribute value type: expect int");
    if (min && *number < *min) return Refuse(path, fmt::format("provided value {} must be at least {}", *number, *min));
    if (max && *number > *max) return Refuse(path, fmt::format("provided value {} must be at most {}", *number, *max));
    return tf::Diagnostics();
  };
}

}  // namespace orbisk::imaging_provider
