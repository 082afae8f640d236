/*
 * Decides whether an attribute's text stands for a boolean, a 32-bit integer or a floating-point
 * number. The validators hand the text to a parser and turn an empty result into one error at the
 * attribute's path; empty diagnostics mean that the value is accepted. ParseDouble first walks the
 * text with NumberText, which checks the form and gathers a copy without underscores, and only
 * then lets strtod convert that copy.
 */
#include "providers/imaging/value_checks.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/text.h"

namespace orbisk::imaging_provider {
namespace {

tf::Diagnostics Refuse(const tf::Path& path, std::string summary) {
  tf::Diagnostics diagnostics;
  diagnostics.AddError(std::move(summary), {}, path);
  return diagnostics;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
  // One sign at most: the digits' own parse takes a minus after the plus.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  // from_chars takes a minus but no plus, hence the step above: `+5` gives 5, while `+-5` keeps
  // its plus and is refused.
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops quietly at the first foreign character, so `12a` is caught only by comparing
  // the end. 2147483648 sets the error, being one above the largest value.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

namespace {

// The cast is needed because isdigit is undefined for a negative char, which a byte of non-ASCII
// text can be.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)); }

// A number's text as it is read, without the underscores that may stand between two of its digits.
class NumberText {
 public:
  // Keeps only a view, so the text must outlive the reader.
  explicit NumberText(std::string_view text) : text_(text) {}

  bool Take(char c) { return TakeAny({&c, 1}); }
  bool TakeAny(std::string_view chars) {
    // The end is tested first, as the next character may be read only when there is one.
    if (done() || chars.find(text_[at_]) == std::string_view::npos) return false;
    plain_ += text_[at_++];
    return true;
  }
  bool TakeSign() { return TakeAny("+-"); }

  // How many digits it took.
  size_t TakeDigits(bool (*is_digit)(char)) {
    const size_t start = plain_.size();
    while (!done()) {
      // An underscore counts only after a digit of this same run and before another: `1_000` is
      // gathered as `1000` and returns 4, while `_1`, `1__0` and `1._5` stop at the underscore.
      const bool separator =
          text_[at_] == '_' && plain_.size() > start && at_ + 1 < text_.size() && is_digit(text_[at_ + 1]);
      if (separator) ++at_;
      if (!is_digit(text_[at_])) break;
      plain_ += text_[at_++];
    }
    return plain_.size() - start;
  }

  // Digits with an optional point between them, and some digit on either side of it.
  bool TakeMantissa(bool (*is_digit)(char)) {
    const size_t whole = TakeDigits(is_digit);
    // `5.` and `.5` pass with one digit each; a lone point has none and fails.
    return (Take('.') ? whole + TakeDigits(is_digit) : whole) > 0;
  }
  bool TakeExponent(std::string_view marks) {
    // A failure after the mark does not step back, so the caller must give up on the number.
    if (!TakeAny(marks)) return false;
    TakeSign();
    return TakeDigits(IsDigit) > 0;
  }

  bool done() const { return at_ == text_.size(); }
  std::string_view rest() const { return text_.substr(at_); }
  const std::string& plain() const { return plain_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  std::string plain_;
};

// Decimal with an optional exponent, or hexadecimal with the exponent that it needs.
bool IsWellFormedNumber(NumberText& number) {
  // `0x1p4` passes and means 16, while `0x10` fails for want of an exponent.
  if (number.rest().starts_with("0x") || number.rest().starts_with("0X")) {
    number.Take('0');
    number.TakeAny("xX");
    return number.TakeMantissa(IsHexDigit) && number.TakeExponent("pP") && number.done();
  }
  if (!number.TakeMantissa(IsDigit)) return false;
  return number.done() || (number.TakeExponent("eE") && number.done());
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
  NumberText number(text);
  // The sign is gathered with the digits, so strtod sees it later.
  const bool has_sign = number.TakeSign();
  const std::string word = ToLower(number.rest());
  if (word == "inf" || word == "infinity") return text.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
  if (word == "nan") return has_sign ? std::nullopt : std::optional(std::nan(""));
  if (!IsWellFormedNumber(number)) return std::nullopt;
  // strtod sets errno on a range error but never clears it, so an older value would mislead the
  // test below.
  errno = 0;
  const double parsed = std::strtod(number.plain().c_str(), nullptr);
  // `1e400` overflows to infinity and is refused. A result too small for a double may also set
  // ERANGE, but it is finite and is kept.
  if (errno == ERANGE && std::isinf(parsed)) return std::nullopt;
  return parsed;
}

// Only these two lower-case spellings pass; `True` and `1` are refused.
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

// Both bounds are inclusive, and an absent one leaves its side open. With 1 and 100, 100 passes
// and 0 is refused as below 1. The bounds are captured by copy, so the validator can outlive this
// call.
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
