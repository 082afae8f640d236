/*
 * Reads and prints times by a layout, a sample text in which pieces such as "2006" or "15" stand
 * for parts of a time. FirstElement cuts the next piece off the layout, and both directions walk
 * the layout with it. ParseTime lets a Scanner take each element off the text into a Civil, which
 * FromCivil checks and turns into a Time. FormatTime goes the other way, from ToCivil through
 * Format, and prints in UTC.
 */
#include "base/time.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk {
namespace {

namespace chrono = std::chrono;

// A point in time as a calendar and a clock show it.
struct Civil {
  // The defaults stand for whatever a layout leaves out, so a layout of hours and minutes alone
  // gives a time on 1 January of year 0. Month, weekday and half count from 1, as Format and Name
  // rely on.
  int year = 0, month = 1, day = 1, weekday = 1;
  int hour = 0, minute = 0, second = 0, microsecond = 0;
  int half = 0;  // 1 before noon, 2 after, 0 when not stated.
  // Minutes east of UTC: +05:30 is 330.
  int zone_minutes = 0;
};

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::string_view kHalves[] = {"AM", "PM"};

// Format and Scanner::Take each switch over all kinds and end in std::unreachable, so a new kind
// needs a case in both.
enum class Kind { kLiteral, kNumber, kShortYear, kHour12, kName, kShortName, kFraction, kOffset, kZoneName };

// One piece of a layout. A number is padded to the width of its text.
struct Element {
  // For literals and fractions this points into the layout, which must outlive the element.
  std::string_view text;
  Kind kind = Kind::kLiteral;
  int Civil::* field = nullptr;
  // Indexed by the field's value less 1.
  std::span<const std::string_view> names;
};

// Where one text begins another, the longer comes first.
constexpr Element kElements[] = {
    {"January", Kind::kName, &Civil::month, kMonths},
    {"Jan", Kind::kShortName, &Civil::month, kMonths},
    {"Monday", Kind::kName, &Civil::weekday, kWeekdays},
    {"Mon", Kind::kShortName, &Civil::weekday, kWeekdays},
    {"PM", Kind::kName, &Civil::half, kHalves},
    {"MST", Kind::kZoneName},
    {"Z07:00", Kind::kOffset},
    {"Z0700", Kind::kOffset},
    {"-07:00", Kind::kOffset},
    {"-0700", Kind::kOffset},
    {"2006", Kind::kNumber, &Civil::year},
    {"06", Kind::kShortYear, &Civil::year},
    {"15", Kind::kNumber, &Civil::hour},
    {"01", Kind::kNumber, &Civil::month},
    {"1", Kind::kNumber, &Civil::month},
    {"02", Kind::kNumber, &Civil::day},
    {"2", Kind::kNumber, &Civil::day},
    {"03", Kind::kHour12, &Civil::hour},
    {"3", Kind::kHour12, &Civil::hour},
    {"04", Kind::kNumber, &Civil::minute},
    {"4", Kind::kNumber, &Civil::minute},
    {"05", Kind::kNumber, &Civil::second},
    {"5", Kind::kNumber, &Civil::second},
};

size_t LeadingDigits(std::string_view text) { return std::min(text.find_first_not_of("0123456789"), text.size()); }

// ".000" always has that many digits; ".999" drops trailing zeros.
Element FirstElement(std::string_view layout) {
  // A run of equal digits is a fraction, but ".05" is not: its point becomes a literal and the
  // "05" after it the seconds.
  if (layout.starts_with(".0") || layout.starts_with(".9")) {
    const std::string_view digits = layout.substr(1, LeadingDigits(layout.substr(1)));
    if (digits.find_first_not_of(digits.front()) == digits.npos) {
      return {layout.substr(0, digits.size() + 1), Kind::kFraction};
    }
  }
  for (const Element& element : kElements) {
    if (layout.starts_with(element.text)) return element;
  }
  // Anything else is a literal of one byte. An element's text is thus never empty, and the loops
  // over a layout always move on.
  return {layout.substr(0, 1)};
}

Civil ToCivil(Time time) {
  // Rounds down, not towards zero, so that a time before 1970 still has a clock reading from 0 up.
  const auto midnight = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss clock(time - midnight);
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .weekday = static_cast<int>(chrono::weekday(midnight).iso_encoding()),
          .hour = static_cast<int>(clock.hours().count()),
          .minute = static_cast<int>(clock.minutes().count()),
          .second = static_cast<int>(clock.seconds().count()),
          .microsecond = static_cast<int>(clock.subseconds().count()),
          .half = clock.hours() < 12h ? 1 : 2};
}

// Tests only upper bounds for the clock, because the Scanner reads numbers as bare digits and they
// cannot be negative. The weekday plays no part in the result.
Result<Time> FromCivil(const Civil& civil) {
  const auto date = chrono::year(civil.year) / civil.month / civil.day;
  // Asked first, since date.ok() is false for a bad month too and would blame the day.
  if (!date.month().ok()) return Error("month out of range");
  if (!date.ok()) return Error("day out of range");
  if (civil.hour > (civil.half ? 12 : 23)) return Error("hour out of range");
  if (civil.minute > 59) return Error("minute out of range");
  if (civil.second > 59) return Error("second out of range");
  // The remainder makes 12 the start of its half: 12 AM is 0, 12 PM is 0 + 12 = 12, and 3 PM is 3
  // + 12 = 15.
  const int hour = civil.half ? civil.hour % 12 + (civil.half - 1) * 12 : civil.hour;
  // The offset is subtracted to reach UTC: 10:00 at +02:00 is 0 - 120 minutes from 10:00, hence
  // 08:00. The minutes may go below zero and carry the result into another day.
  return chrono::sys_days(date) + hour * 1h + (civil.minute - civil.zone_minutes) * 1min + civil.second * 1s +
         civil.microsecond * 1us;
}

std::string FormatFraction(std::string_view form, int microsecond) {
  std::string text = fmt::format(".{:06}", microsecond);
  // Cuts without rounding or fills up with zeros: 123456 under ".000" gives ".123".
  text.resize(form.size(), '0');
  // The point is in the set so that it goes as well when only zeros follow it: ".500" becomes
  // ".5", and ".000" becomes nothing.
  if (form.ends_with('9')) text.erase(text.find_last_not_of(".0") + 1);
  return text;
}

std::string Format(const Element& element, const Civil& civil) {
  const int value = element.field ? civil.*element.field : 0;
  // The width is a minimum, so "1" prints December as 12 and "01" prints January as 01.
  const auto padded = [&](int number) { return fmt::format("{:0{}}", number, element.text.size()); };
  switch (element.kind) {
    case Kind::kLiteral:
      return std::string(element.text);
    case Kind::kNumber:
      return padded(value);
    case Kind::kShortYear:
      return padded(value % 100);
    case Kind::kHour12:
      // Maps 0 to 11 % 12 + 1 = 12 and 13 to 24 % 12 + 1 = 1.
      return padded((value + 11) % 12 + 1);
    case Kind::kName:
      return std::string(element.names[value - 1]);
    case Kind::kShortName:
      return std::string(element.names[value - 1].substr(0, 3));
    case Kind::kFraction:
      return FormatFraction(element.text, civil.microsecond);
    case Kind::kOffset:
      // The time is in UTC, so the offset is fixed: "-07:00" prints as +00:00.
      return element.text.starts_with('Z') ? "Z" : ReplaceAll(element.text, "-07", "+00");
    case Kind::kZoneName:
      return "UTC";
  }
  std::unreachable();
}

// Takes the elements of a layout off the front of a text. Each function tells whether the text had what it takes.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  std::string_view Rest() const { return rest_; }
  const Civil& Scanned() const { return civil_; }

  // May take part of the text even when it fails, as with an offset that has good hours but bad
  // minutes; the scanner is of no use after that.
  bool Take(const Element& element) {
    switch (element.kind) {
      case Kind::kLiteral:
        return Literal(element.text);
      case Kind::kNumber:
      case Kind::kHour12:
        // The one-digit forms take one or two digits, "01" takes exactly two and "2006" exactly
        // four, so digits that follow without a gap go to the next element.
        return Number(civil_.*element.field, element.text.size(), std::max<size_t>(element.text.size(), 2));
      case Kind::kShortYear:
        return ShortYear();
      case Kind::kName:
      case Kind::kShortName:
        return Name(element);
      case Kind::kFraction:
        // The length counts the point, as the element's text does. Nines accept any number of
        // digits, or no fraction at all.
        return Fraction() == element.text.size() || element.text.ends_with('9');
      case Kind::kOffset:
        return (element.text.starts_with('Z') && Literal("Z")) || Offset(element.text.contains(':'));
      case Kind::kZoneName:
        // Both names mean a zero offset, so nothing is stored.
        return Literal("UTC") || Literal("GMT");
    }
    std::unreachable();
  }

  // Takes a fraction of a second if there is one, and gives its length.
  size_t Fraction() {
    const size_t digits = rest_.starts_with('.') ? LeadingDigits(rest_.substr(1)) : 0;
    if (digits == 0) return 0;
    // Cuts or fills the digits to exactly six, so ".5" is 500000 and ".1234567" is 123456. Six
    // digits always parse, which is what MUST relies on.
    civil_.microsecond = static_cast<int>(MUST(ParseInt(fmt::format("{:0<6.6}", rest_.substr(1, digits)))));
    rest_.remove_prefix(digits + 1);
    return digits + 1;
  }

 private:
  bool Literal(std::string_view text) {
    const bool found = rest_.starts_with(text);
    rest_ = TrimPrefix(rest_, text);
    return found;
  }

  bool Number(int& number, size_t fewest_digits, size_t most_digits) {
    const size_t digits = std::min(LeadingDigits(rest_), most_digits);
    if (digits < fewest_digits) return false;
    // Cannot fail: callers ask for at least one digit and at most four.
    number = static_cast<int>(MUST(ParseInt(rest_.substr(0, digits))));
    rest_.remove_prefix(digits);
    return true;
  }

  bool ShortYear() {
    if (!Number(civil_.year, 2, 2)) return false;
    // 69 to 99 are 1969 to 1999, and 00 to 68 are 2000 to 2068.
    civil_.year += civil_.year >= 69 ? 1900 : 2000;
    return true;
  }

  bool Name(const Element& element) {
    const size_t length = element.kind == Kind::kShortName ? 3 : rest_.npos;
    // Literal takes the name off the text as it matches, and find_if stops there, so one name at
    // most is taken.
    const auto name = std::ranges::find_if(element.names, [&](auto name) { return Literal(name.substr(0, length)); });
    // With no match this is one past the last name, but the false result makes ParseTime stop
    // before it is used.
    civil_.*element.field = static_cast<int>(name - element.names.begin()) + 1;
    return name != element.names.end();
  }

  bool Offset(bool with_colon) {
    const int sign = Literal("+") ? 1 : Literal("-") ? -1 : 0;
    int hours = 0;
    int minutes = 0;
    // The parts are taken from left to right, and the first one missing ends the attempt.
    if (sign == 0 || !Number(hours, 2, 2) || (with_colon && !Literal(":")) || !Number(minutes, 2, 2)) return false;
    civil_.zone_minutes = sign * (hours * 60 + minutes);
    return hours < 24 && minutes < 60;
  }

  std::string_view rest_;
  Civil civil_;
};

}  // namespace

Result<Time> ParseTime(std::string_view layout, std::string_view text) {
  Scanner scanner(text);
  for (std::string_view rest = layout; !rest.empty();) {
    const Element element = FirstElement(rest);
    rest.remove_prefix(element.text.size());
    // The rest is saved before Take, which may shorten it, so that the message shows where the
    // element should have begun.
    if (const std::string_view found = scanner.Rest(); !scanner.Take(element)) {
      return Errorf("parsing time {} as {}: cannot parse {} as {}", Quote(text), Quote(layout), Quote(found),
                    Quote(element.text));
    }
    // A fraction after the seconds is accepted even if the layout has none. Where the layout goes
    // on with a point, its own elements must take it instead, or they would find it gone.
    if (element.field == &Civil::second && !rest.starts_with('.')) scanner.Fraction();
  }
  if (!scanner.Rest().empty()) return Errorf("parsing time {}: extra text: {}", Quote(text), Quote(scanner.Rest()));
  return FromCivil(scanner.Scanned()).Wrap("parsing time {}", Quote(text));
}

std::string FormatTime(std::string_view layout, Time time) {
  const Civil civil = ToCivil(time);
  std::string text;
  while (!layout.empty()) {
    const Element element = FirstElement(layout);
    layout.remove_prefix(element.text.size());
    text += Format(element, civil);
  }
  return text;
}

}  // namespace orbisk
