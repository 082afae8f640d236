// The checks that a field table can declare. base/validation.cpp runs them.
#include <algorithm>
#include <ranges>
#include <span>
#include <utility>

#include "base/json_number.h"
#include "base/record_layout.h"
#include "base/text.h"

namespace orbisk::record {
namespace {

using Definition = Field::Definition;

// Peels nested optionals one element() at a time and stops at the first other kind, so an optional
// text yields the text's type, while a list is returned as the list and not as its elements.
const Type& InsideOptionals(const Type& type) {
  return type.kind == Kind::kOptional ? InsideOptionals(type.element()) : type;
}

// Looks at checked_type, which Each moves on to the element type, so a check declared after Each
// is held against the elements and not against the list.
void ExpectKind(const Definition& field, std::string_view check, std::initializer_list<Kind> kinds) {
  if (std::ranges::count(kinds, InsideOptionals(*field.checked_type).kind) == 0) {
    field.Misused(fmt::format("{} does not apply to its type", check));
  }
}

Rule& LastRule(Definition& field) {
  // back() is undefined on an empty list, so Misused must not return here.
  if (field.rules.empty()) field.Misused("Message, ListChoices and When must follow a check");
  return field.rules.back();
}

// What the checks take for empty: what IsBlank does, and also a free-form value that holds an empty text, object or
// list, a zero or false, as the same value read into a field of that type would be.
bool IsEmptyValue(Ref value) {
  const auto inner = Unwrap(value);
  // An absent value has nothing to look into and counts as empty. An optional that holds 0 is
  // unwrapped first, so it is judged just like a plain 0.
  if (!inner || inner->type->kind != Kind::kJson) return !inner || IsZero(*inner);
  const Json& json = inner->As<Json>();
  switch (json.kind()) {
    case Json::Kind::kBool:
      return !json.Bool();
    case Json::Kind::kNumber:
      return json.Float() == 0;
    case Json::Kind::kString:
      return json.String().empty();
    case Json::Kind::kArray:
      return json.Elements().empty();
    case Json::Kind::kObject:
      return json.Members().empty();
    case Json::Kind::kNull:
      return true;
  }
  // Each case above returns, so only a kind outside those listed gets here.
  return true;
}

using Predicate = std::function<bool(Ref)>;

Rule& Demand(Definition& field, std::string message, Predicate holds) {
  // The message is copied into the closure here because it is moved into the rule below; swapping
  // the two steps would leave the test an empty message. The unnamed second argument is the
  // record, which only the tests made by CheckRecord need.
  const auto test = [message, holds = std::move(holds)](Ref value, const void*) {
    return holds(value) ? Status() : Error(message);
  };
  return field.rules.emplace_back(Rule{.test = test, .standard = std::move(message)});
}

// The predicate sees the value inside any optional.
Rule& DemandUnlessBlank(Definition& field, std::string message, Predicate holds) {
  // The order of the two operands matters: an absent value counts as empty, so Unwrap is
  // dereferenced only when there is something inside. A blank value therefore passes, and a field
  // that must refuse it needs Required as well.
  return Demand(field, std::move(message),
                [holds = std::move(holds)](Ref value) { return IsEmptyValue(value) || holds(*Unwrap(value)); });
}

// Negative, zero or positive, as the number is below, at or above the bound; NaN for NaN.
// A float meets the bound in its own precision, so that 0.1f is not above 0.1.
long double Excess(Ref number, double bound) {
  // As a double, 0.1f is about 0.1000000015, so Max(0.1) would refuse it; with the bound rounded
  // to float too, the difference is exactly 0.
  if (number.type->kind == Kind::kFloat) return number.As<float>() - static_cast<float>(bound);
  if (number.type->kind == Kind::kDouble) return number.As<double>() - bound;
  // A double holds whole numbers exactly only up to 2^53. Where long double is wider,
  // 9007199254740993 against a bound of 9007199254740992 gives 1, where a double would round the
  // difference away.
  return static_cast<long double>(number.type->load(number.address)) - bound;
}

// As a message shows a bound: a float's as the value would print, an integer's with every digit.
std::string ShowBound(const Definition& field, double bound) {
  const Kind kind = InsideOptionals(*field.checked_type).kind;
  return kind == Kind::kInteger ? json_number::Format(bound) : FormatFloat(bound);
}

// What a blank value of the field is called: "zero" for a number, else "empty".
std::string_view BlankWord(const Definition& field) {
  const Kind kind = InsideOptionals(*field.checked_type).kind;
  return kind == Kind::kInteger || kind == Kind::kFloat || kind == Kind::kDouble ? "zero" : "empty";
}

// The words of a check that a blank value passes, where the value meets them only so.
Asked OrBlank(const Definition& field, std::string words, bool passes) {
  return {.words = std::move(words),
          .blank = passes ? Asked::Blank::kPasses : Asked::Blank::kOther,
          .blank_word = BlankWord(field)};
}

// A max of 0 means no upper limit and is tested first, so (2, 0) reads "no less than 2". Then (0,
// 62) reads "no more than 62", (36, 36) "exactly 36", and (2, 62) "between 2 and 62".
std::string LengthMessage(size_t min, size_t max) {
  if (max == 0) return fmt::format("the length must be no less than {}", min);
  if (min == 0) return fmt::format("the length must be no more than {}", max);
  if (min == max) return fmt::format("the length must be exactly {}", min);
  return fmt::format("the length must be between {} and {}", min, max);
}

// A check of a length, which an empty value passes unless its least length is 0.
Asked LengthAsked(size_t min, size_t max, std::string_view unit) {
  // With a least length of 0 an empty value meets the range by itself, so "empty or" would add
  // nothing. From 1 up it passes only through the exemption for blank values, and the words have
  // to say so.
  Asked asked{.blank = min == 0 ? Asked::Blank::kOther : Asked::Blank::kPasses,
              .length = Asked::Span{.min = min, .max = max, .unit = unit}};
  // The cases come in the same order as in LengthMessage, so the message of a failed check and the
  // words on a page describe one range.
  if (max == 0) {
    asked.words = fmt::format("of at least {} {}", min, unit);
  } else if (min == 0) {
    asked.words = fmt::format("of at most {} {}", max, unit);
  } else if (min == max) {
    asked.words = fmt::format("of exactly {} {}", min, unit);
  } else {
    asked.words = fmt::format("of {} to {} {}", min, max, unit);
  }
  return asked;
}

Asked LengthAsked(const Definition& field, size_t min, size_t max) {
  const Kind kind = InsideOptionals(*field.checked_type).kind;
  // Asked keeps only a view of the unit, so it must be text that outlives the rule, as these
  // literals do. Narrow also compares units to decide which lengths can join.
  return LengthAsked(min, max, kind == Kind::kList || kind == Kind::kMap ? "entries" : "bytes");
}

size_t LengthOf(Ref value) {
  // This counts bytes, not characters: "é" in UTF-8 has a length of 2.
  if (value.type->kind == Kind::kString) return value.As<std::string>().size();
  if (value.type->kind == Kind::kRawJson) return value.As<RawJson>().text.size();
  // Only lists and maps are left here, because Length admits no other kinds; both have a size
  // function in their type table, which many other kinds lack.
  return value.type->size(value.address);
}

std::string WordChoices(std::vector<std::string> choices, Choices form) {
  // The empty choice goes last, so 'a' and 'b' become "'a', 'b' or '' (empty)".
  if (form == Choices::kOrEmpty) choices.emplace_back("'' (empty)");
  if (form == Choices::kCommas || choices.size() == 1) return Join(choices, ", ");
  return Join(std::span(choices).first(choices.size() - 1), ", ") + " or " + choices.back();
}

constexpr std::string_view kNotAChoice = "must be a valid value";

// What a value that is not blank is, by the kind of the field.
std::string NotBlank(const Type& type) {
  switch (InsideOptionals(type).kind) {
    case Kind::kBool:
      return "true";
    case Kind::kInteger:
    case Kind::kFloat:
    case Kind::kDouble:
      // AllOf looks for exactly this text when a least value above zero makes it redundant, so the
      // two must change together.
      return "not zero";
    case Kind::kRecord:
      return "set";
    default:
      return "not empty";
  }
}

}  // namespace

Field& Field::Required() {
  // This uses Demand itself, as DemandUnlessBlank would let through the very values to be refused.
  // A false, a 0 or an empty text is refused even inside an optional that is set.
  Rule& rule = Demand(*definition_, "cannot be blank", std::not_fn(IsEmptyValue));
  rule.says = Asked{.words = NotBlank(*definition_->checked_type), .blank = Asked::Blank::kRefused};
  rule.checks_blank = true;
  return *this;
}

Field& Field::Present() {
  const Type& type = *definition_->checked_type;
  if (!MayBeAbsent(type) && type.kind != Kind::kJson) definition_->Misused("Present needs a type that can be absent");
  // Only absence fails here: an optional that holds 0 or an empty text passes, where Required
  // would refuse it.
  Demand(*definition_, "is required", [](Ref value) { return Unwrap(value).has_value(); }).says =
      Asked{.words = "set", .blank = Asked::Blank::kRefused};
  return *this;
}

Field& Field::Empty() {
  Demand(*definition_, "must be blank", IsEmptyValue).says = Asked{.words = "empty"};
  return *this;
}

Field& Field::OneOf(std::initializer_list<std::string_view> values) { return OneOf(std::span(values)); }

Field& Field::OneOf(std::span<const std::string_view> values) {
  ExpectKind(*definition_, "OneOf", {Kind::kString});
  // The rule outlives this call and the views may not, so the texts are copied.
  const std::vector<std::string> allowed(values.begin(), values.end());
  Rule& rule = DemandUnlessBlank(*definition_, std::string(kNotAChoice), [allowed](Ref value) {
    return std::ranges::count(allowed, value.As<std::string>()) > 0;
  });
  std::vector<std::string> shown;
  for (const std::string_view value : values) {
    // Each choice is kept in two forms: in quotes for ListChoices, and in backquotes for the
    // warning and the words on a page.
    rule.choices.push_back(fmt::format("'{}'", value));
    shown.push_back(fmt::format("`{}`", value));
  }
  // WordChoices takes its list by value, so this call copies it and only the next one may move it.
  // For TCP and UDP the warning is "must be a valid value: `TCP` or `UDP`", while the plain
  // message names no choices.
  rule.warned = fmt::format("{}: {}", kNotAChoice, WordChoices(shown, Choices::kOr));
  rule.says = OrBlank(*definition_, "one of " + WordChoices(std::move(shown), Choices::kOr), true);
  return *this;
}

Field& Field::OneOf(std::initializer_list<int64_t> values) {
  ExpectKind(*definition_, "OneOf", {Kind::kInteger});
  Rule& rule = DemandUnlessBlank(*definition_, std::string(kNotAChoice), [allowed = std::vector(values)](Ref value) {
    // load widens any integer type to int64_t, so one list serves them all. A 0 never gets this
    // far: it is blank and passes even when it is not listed, which is why the words start with
    // "zero or".
    return std::ranges::count(allowed, value.type->load(value.address)) > 0;
  });
  std::vector<std::string> shown;
  for (const int64_t value : values) {
    rule.choices.push_back(std::to_string(value));
    shown.push_back(fmt::format("`{}`", value));
  }
  rule.warned = fmt::format("{}: {}", kNotAChoice, WordChoices(shown, Choices::kOr));
  rule.says = OrBlank(*definition_, "one of " + WordChoices(std::move(shown), Choices::kOr), true);
  return *this;
}

Field& Field::Length(size_t min, size_t max) {
  ExpectKind(*definition_, "Length", {Kind::kString, Kind::kRawJson, Kind::kList, Kind::kMap});
  DemandUnlessBlank(*definition_, LengthMessage(min, max), [min, max](Ref value) {
    // Runs only for values that are not empty, so Length(2, 62) accepts "" and refuses "a".
    return LengthOf(value) >= min && (max == 0 || LengthOf(value) <= max);
  }).says = LengthAsked(*definition_, min, max);
  return *this;
}

Field& Field::Min(double bound) {
  ExpectKind(*definition_, "Min", {Kind::kInteger, Kind::kFloat, Kind::kDouble});
  const std::string message = "must be no less than " + ShowBound(*definition_, bound);
  // A NaN compares false with any number, so it meets neither this test nor the one in Max.
  Rule& rule = DemandUnlessBlank(*definition_, message, [bound](Ref value) { return Excess(value, bound) >= 0; });
  // With Min(1) a 0 passes only because it is blank, so the words become "zero or no less than 1".
  // With Min(-5) a 0 meets the bound by itself, and "no less than -5" is enough.
  rule.says = OrBlank(*definition_, "no less than " + ShowBound(*definition_, bound), bound > 0);
  if (bound > 0) {
    // Lets AllOf leave out "not zero" beside this bound.
    rule.says->floor = bound;
    rule.blank_warned = message;
  }
  return *this;
}

Field& Field::Max(double bound) {
  ExpectKind(*definition_, "Max", {Kind::kInteger, Kind::kFloat, Kind::kDouble});
  const std::string message = "must be no greater than " + ShowBound(*definition_, bound);
  Rule& rule = DemandUnlessBlank(*definition_, message, [bound](Ref value) { return Excess(value, bound) <= 0; });
  rule.says = OrBlank(*definition_, "no greater than " + ShowBound(*definition_, bound), bound < 0);
  // The mirror of Min: below a negative bound, a 0 is above the limit and passes only as a blank
  // value.
  if (bound < 0) rule.blank_warned = message;
  return *this;
}

Field& Field::Matches(const Pattern& pattern) {
  ExpectKind(*definition_, "Matches", {Kind::kString});
  // The pattern is held by reference, so it must live as long as the field's rules do; a temporary
  // would leave the test with a dangling reference.
  DemandUnlessBlank(*definition_, "must be in a valid format", [&pattern](Ref value) {
    return pattern.Matches(value.As<std::string>());
  }).says = OrBlank(*definition_, fmt::format("matching the pattern `{}`", pattern.Source()), true);
  return *this;
}

Field& Field::Date(std::string_view layout) {
  ExpectKind(*definition_, "Date", {Kind::kString});
  DemandUnlessBlank(*definition_, "must be a valid date", [layout = std::string(layout)](Ref value) {
    // Only whether the text parses counts; the time itself is dropped.
    return ParseTime(layout, value.As<std::string>()).ok();
  }).says = OrBlank(*definition_, fmt::format("a date in the layout `{}`", layout), true);
  return *this;
}

Field& Field::CheckField(Erased<Status> rule) {
  // The call receives a bare address, so nothing later would catch a wrong type. No optional is
  // peeled here: the check of an optional field must take the optional itself.
  if (*rule.argument != *definition_->checked_type->identity) definition_->Misused("Check must take the field's type");
  // Blank values are not exempt here, unlike in most built-in checks, so the function given must
  // handle them itself.
  const auto test = [call = std::move(rule.call)](Ref value, const void*) { return call(value.address); };
  definition_->rules.push_back({.test = test});
  return *this;
}

Field& Field::CheckRecord(Erased<Status> rule) {
  // The call gets the record as an untyped pointer, so the type that it expects is noted beside
  // the rules.
  definition_->record_arguments.push_back(rule.argument);
  const auto test = [call = std::move(rule.call)](Ref, const void* record) { return call(record); };
  definition_->rules.push_back({.test = test});
  return *this;
}

Field& Field::Message(std::string message) {
  Rule& rule = LastRule(*definition_);
  rule.message = std::move(message);
  rule.warned.reset();  // The message says what it says.
  return *this;
}

Field& Field::Paired() {
  LastRule(*definition_).paired = true;
  return *this;
}

Field& Field::Says(std::string words) {
  // Replaces the whole Asked, so the blank handling, length range and least value of a built-in
  // check go back to their defaults: no "empty or" is added and no range is joined.
  LastRule(*definition_).says = Asked{.words = std::move(words)};
  return *this;
}

Field& Field::Says(Asked asked) {
  LastRule(*definition_).says = std::move(asked);
  return *this;
}

Field& Field::Where(std::string condition) {
  Rule& rule = LastRule(*definition_);
  // OnlyWhen fills unconditioned from the words that the check had at that moment, so a check
  // without words has nothing to restore here. Message has to come before Where, because it clears
  // the warning that Where builds.
  if (!rule.condition || !rule.unconditioned) definition_->Misused("Where must follow When after a built-in check");
  rule.says = rule.unconditioned;
  rule.says->condition = condition;
  // A message of its own names the fields as the record does: a warning says the check's own words, and where.
  if (rule.message && !rule.standard.empty()) rule.warned = fmt::format("{} where {}", rule.standard, condition);
  return *this;
}

Field& Field::ListChoices(Choices form) {
  const auto& choices = LastRule(*definition_).choices;
  if (choices.empty()) definition_->Misused("ListChoices must follow OneOf");
  // The text is only concatenated, so the braces stay in the message as a place for the value.
  // Going through Message also clears the warning that OneOf set.
  return Message("value '{}' is invalid. Must be one of: " + WordChoices(choices, form));
}

Field& Field::OnlyWhen(Erased<bool> condition) {
  Rule& rule = LastRule(*definition_);
  if (rule.condition) definition_->Misused("a check takes only one When");
  definition_->record_arguments.push_back(condition.argument);
  rule.condition = std::move(condition.call);
  // Until Where puts them back with the condition, the rule has no words at all.
  rule.unconditioned = std::exchange(rule.says, std::nullopt);  // Its words would leave out the condition: Where.
  return *this;
}

Field& Field::Each() {
  ExpectKind(*definition_, "Each", {Kind::kList, Kind::kMap});
  // The optionals must be peeled first: element() of an optional list is the list, not its
  // elements. For a list of texts, Length before Each counts entries and Length after it counts
  // bytes.
  definition_->checked_type = &InsideOptionals(*definition_->checked_type).element();
  // This marker has no test; its place in the list separates the checks of the whole from those of
  // the elements, so the order of declaration matters.
  definition_->rules.push_back({.role = Rule::Role::kEach});
  return *this;
}

Field& Field::Nested() {
  definition_->rules.push_back({.role = Rule::Role::kNested});
  return *this;
}

namespace {

bool Refuses(const Asked& asked) { return asked.blank == Asked::Blank::kRefused; }

// The checks of a length of one unit and one condition, as the one range that they leave, where they leave one: two
// rows that carry the value into records of different bounds say "of 2 to 62 bytes", not "of 2 to 63 bytes and of 2
// to 62 bytes".
void Narrow(std::vector<Asked>& asks) {
  for (size_t first = 0; first < asks.size(); ++first) {
    if (!asks[first].length) continue;
    // Compares with asks[first] as it stands at each call, so that entry must stay untouched until
    // the last use of this lambda.
    const auto same = [&](const Asked& other) {
      return other.length && other.length->unit == asks[first].length->unit && other.condition == asks[first].condition;
    };
    // The count includes the entry itself, so fewer than two means that there is nothing to join.
    if (std::count_if(asks.begin() + static_cast<ptrdiff_t>(first), asks.end(), same) < 2) continue;
    size_t low = 0;
    size_t high = 0;
    for (const Asked& other : std::span(asks).subspan(first)) {
      if (!same(other)) continue;
      low = std::max(low, other.length->min);
      // A max of 0 means no limit and must not win as the smallest: (2, 63) with (3, 0) leaves 3
      // to 63.
      if (other.length->max != 0) high = high == 0 ? other.length->max : std::min(high, other.length->max);
    }
    // For example, at least 10 with at most 5 gives low 10 and high 5.
    if (high != 0 && low > high) continue;  // Nothing passes both: each is said.
    // Built anew, so that the words and the blank handling follow from the joined range and not
    // from either old one.
    Asked merged = LengthAsked(low, high, asks[first].length->unit);
    merged.condition = asks[first].condition;
    merged.blank_word = asks[first].blank_word;
    // Goes from the back, so that an erase shifts only entries already visited, and stops before
    // the first, which takes the joined range.
    for (size_t later = asks.size() - 1; later > first; --later) {
      if (same(asks[later])) asks.erase(asks.begin() + static_cast<ptrdiff_t>(later));
    }
    asks[first] = std::move(merged);
  }
}

// What one check says beside the others: "empty or" only where none of them refuses a blank value, and a length of
// at least one under a check that refuses a blank value says only its most.
std::string Phrase(const Asked& asked, bool blank_refused) {
  // Beside "not empty", a length of 1 to 64 bytes becomes "of at most 64 bytes", since the least
  // of 1 is already said. Without an upper limit there is no such shorter form, so the words stay
  // whole.
  if (blank_refused && asked.length && asked.length->min <= 1 && asked.length->max != 0 && !Refuses(asked)) {
    return fmt::format("of at most {} {}", asked.length->max, asked.length->unit);
  }
  if (asked.blank == Asked::Blank::kPasses && !blank_refused)
    return fmt::format("{} or {}", asked.blank_word, asked.words);
  return asked.words;
}

std::string Listed(const std::vector<std::string>& said, std::string_view last_joint) {
  if (said.size() < 2) return Join(said, "");
  return Join(std::span(said).first(said.size() - 1), ", ") + std::string(last_joint) + said.back();
}

std::string AllOf(std::vector<Asked> asks) {
  // This comes first, so a check without words neither joins a range nor counts as refusing blank
  // values for the others.
  std::erase_if(asks, [](const Asked& asked) { return asked.words.empty(); });
  Narrow(asks);
  // A refusal under a condition does not count here: where the condition fails, a blank value may
  // still pass the other checks.
  const auto unconditioned_refusal = [&](const Asked& asked) { return Refuses(asked) && asked.condition.empty(); };
  // Must be worked out before "not zero" is erased below. Required with Min(1) then says just "no
  // less than 1"; computed afterwards, the refusal would be lost and "zero or" would come back.
  const bool refused = std::ranges::any_of(asks, unconditioned_refusal);
  // "No less than 1" says what "not zero" would.
  if (std::ranges::any_of(asks, [](const Asked& asked) { return asked.floor > 0 && asked.condition.empty(); })) {
    std::erase_if(asks, [&](const Asked& asked) { return unconditioned_refusal(asked) && asked.words == "not zero"; });
  }
  std::vector<std::string> said;
  const auto add = [&](std::string words) {
    // Equal phrases are said once, at the place of the first.
    if (std::ranges::find(said, words) == said.end()) said.push_back(std::move(words));
  };
  std::vector<std::string> conditions_said;
  for (const Asked& asked : asks) {
    if (asked.condition.empty()) {
      add(Phrase(asked, refused));
      continue;
    }
    // The first check under a condition gathers all the others under it, so later ones are
    // skipped.
    if (std::ranges::find(conditions_said, asked.condition) != conditions_said.end()) continue;
    conditions_said.push_back(asked.condition);
    const auto under = [&](const Asked& other) { return other.condition == asked.condition; };
    // Under a condition, blank values are refused by a check with that same condition or by one
    // without any; a refusal under another condition has no effect.
    const bool refused_under = refused || std::ranges::any_of(asks | std::views::filter(under), Refuses);
    std::vector<std::string> heads;
    for (const Asked& other : asks | std::views::filter(under)) {
      std::string head = Phrase(other, refused_under);
      if (std::ranges::find(heads, head) == heads.end()) heads.push_back(std::move(head));
    }
    // The condition is said once for the group, as in "not empty and of at most 64 bytes where
    // `protocol` is `TCP`".
    add(Join(heads, " and ") + " where " + asked.condition);
  }
  return Listed(said, " and ");
}

}  // namespace

std::string Alone(const Asked& asked) {
  // No other check is considered, so "empty or" stays even if another check of the field refuses
  // blank values.
  std::string words = Phrase(asked, false);
  if (!asked.condition.empty()) words += " where " + asked.condition;
  return words;
}

std::string AskedOf(std::vector<RuleSaid> rules) {
  std::vector<Asked> of_whole;
  std::vector<Asked> of_each;
  // The two groups are joined apart, so a list that must not be empty does not drop the "empty or"
  // of its elements.
  for (RuleSaid& rule : rules) (rule.of_elements ? of_each : of_whole).push_back(std::move(rule.asked));
  std::vector<std::string> parts;
  // The lead-in is added only when there are words to follow it; if both groups are empty, so is
  // the result.
  if (std::string whole = AllOf(std::move(of_whole)); !whole.empty()) parts.push_back("a value that is " + whole);
  if (std::string each = AllOf(std::move(of_each)); !each.empty()) parts.push_back("elements that are " + each);
  return Join(parts, " and ");
}

std::string TakesOnly(std::string_view doer, std::string_view taken, Before before, std::string_view read_first) {
  // Only this form uses read_first; the other two ignore it.
  if (before == Before::kAfterARead) {
    return fmt::format("After it reads {}, the {} takes only {}.", read_first, doer, taken);
  }
  return fmt::format("Before {}, the {} takes only {}.",
                     before == Before::kAnyWrite ? "it writes anything" : "any request", doer, taken);
}

}  // namespace orbisk::record
