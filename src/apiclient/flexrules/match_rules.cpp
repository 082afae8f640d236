/*
 * Reads match rules from JSON and checks them, for both API versions. A list's DecodeJson hands
 * its elements to ReadRule, which picks the variant alternative by "type" and reads the element's
 * fields into it. The conditions come back here through ReadCriteria, which takes the object match
 * value out of the plain fields and builds it by its own "type". Checking starts from Validate on
 * the list, and the field declarations of the records call the Check functions below. What differs
 * between kinds of condition sits in constant rows, one for each kind and version, which reading
 * and checking both consult.
 */
#include "apiclient/flexrules/match_rules.h"

#include <fmt/format.h>

#include <utility>

#include "base/text.h"

namespace orbisk::flexrules {
namespace {

using namespace std::string_view_literals;

// The tables differ in two entries: this one has 'range', kCommonTypes neither 'range' nor
// 'regex', kZuvessaTypes both, and kRedirectTypes 'regex'. Their order shows, since MatchTypeWords
// lists the entries as they stand.
constexpr std::string_view kJovarinTypes[] = {
    "clientip",  "continent", "cookie",   "countrycode", "deviceCharacteristics",
    "extension", "header",    "hostname", "method",      "path",
    "protocol",  "proxy",     "query",    "regioncode",  "range"};
constexpr std::string_view kCommonTypes[] = {
    "header",   "hostname",  "path",        "extension",  "query",    "cookie", "deviceCharacteristics",
    "clientip", "continent", "countrycode", "regioncode", "protocol", "method", "proxy"};
constexpr std::string_view kZuvessaTypes[] = {"header",     "hostname",  "path",
                                              "extension",  "query",     "range",
                                              "regex",      "cookie",    "deviceCharacteristics",
                                              "clientip",   "continent", "countrycode",
                                              "regioncode", "protocol",  "method",
                                              "proxy"};
constexpr std::string_view kRedirectTypes[] = {
    "header",   "hostname",  "path",        "extension",  "query",    "regex",  "cookie", "deviceCharacteristics",
    "clientip", "continent", "countrycode", "regioncode", "protocol", "method", "proxy"};

// These texts are format strings read at run time, so the compiler does not check them: keep the
// one '{}' and add no other brace. The choices are written out by hand, so a type added to a table
// must be added to its message too.
constexpr std::string_view kJovarinMessage =
    "value '{}' is invalid. Must be one of: 'clientip', 'continent', 'cookie', 'countrycode', "
    "'deviceCharacteristics', 'extension', 'header', 'hostname', 'method', 'path', 'protocol', 'proxy', 'query', "
    "'regioncode', 'range' or '' (empty)";
constexpr std::string_view kCommonMessage =
    "value '{}' is invalid. Must be one of: 'header', 'hostname', 'path', 'extension', 'query', 'cookie', "
    "'deviceCharacteristics', 'clientip', 'continent', 'countrycode', 'regioncode', 'protocol', 'method', 'proxy'";
constexpr std::string_view kZuvessaMessage =
    "value '{}' is invalid. Must be one of: 'header', 'hostname', 'path', 'extension', 'query', 'range', 'regex', "
    "'cookie', 'deviceCharacteristics', 'clientip', 'continent', 'countrycode', 'regioncode', 'protocol', 'method', "
    "'proxy'";
// Goes with kRedirectTypes as well, but for a kind whose match type is required, so it offers no
// empty choice.
constexpr std::string_view kOriginMessage =
    "value '{}' is invalid. Must be one of: 'header', 'hostname', 'path', 'extension', 'query', 'regex', 'cookie', "
    "'deviceCharacteristics', 'clientip', 'continent', 'countrycode', 'regioncode', 'protocol', 'method', 'proxy'";
// INTENDED: the redirect kind alone lists the empty value among its choices.
constexpr std::string_view kRedirectMessage =
    "value '{}' is invalid. Must be one of: 'header', 'hostname', 'path', 'extension', 'query', 'regex', 'cookie', "
    "'deviceCharacteristics', 'clientip', 'continent', 'countrycode', 'regioncode', 'protocol', 'method', 'proxy' "
    "or '' (empty)";

// Names a value that was found where an object was expected. The caller has ruled objects out
// already; an object passed here would come out as "null".
std::string_view KindName(const Json& value) {
  switch (value.kind()) {
    case Json::Kind::kArray:
      return "array";
    case Json::Kind::kString:
      return "string";
    case Json::Kind::kNumber:
      return "number";
    case Json::Kind::kBool:
      return "bool";
    default:
      return "null";
  }
}

Result<std::string> ObjectMatchValueType(const Json& value) {
  if (!value.IsObject()) {
    return Error(fmt::format("structure of objectMatchValue should be 'map', but was '{}'", KindName(value)));
  }
  const Json* type = value.Find("type");
  // A missing type and a type of the wrong kind have separate messages, and both differ from that
  // of an unknown type, which ConvertObjectMatchValue gives.
  if (!type) return Error("objectMatchValue should contain 'type' field");
  if (!type->IsString()) return Error("'type' should be a string");
  return type->String();
}

// The member that a condition's object match value is read from: its key as it stands, or else in another letter
// case, as for the condition's other fields.
std::string ObjectMatchValueKey(const Json& condition) {
  constexpr std::string_view kKey = "objectMatchValue";
  // The exact spelling wins even when another letter case comes earlier in the object. A condition
  // that is no object gets the plain key as well, and its failure is left to the field reader.
  if (!condition.IsObject() || condition.Find(kKey)) return std::string(kKey);
  for (const auto& [key, value] : condition.Members()) {
    // Returns the key as the document spells it, because the caller erases and looks up the member
    // by that very text.
    if (EqualFold(key, kKey)) return key;
  }
  return std::string(kKey);
}

// Switches the variant to T first and then reads into it in place, so after a failed read the
// variant holds a T that may be partly filled, not the absent state.
template <class T, class Version>
Status Convert(const Json& json, BasicObjectMatchValue<Version>& into) {
  const Status read = FromJson(json, into.template emplace<T>());
  if (!read.ok()) return Error(read.error().Text());  // Only its words: the reader's failure is not for testing.
  return {};
}

template <class Version>
Status ConvertObjectMatchValue(const CriteriaKind& kind, const Json& json, BasicObjectMatchValue<Version>& into) {
  const std::string type = TRY(ObjectMatchValueType(json));
  if (type == "simple") return Convert<BasicObjectMatchValueSimple<Version>>(json, into);
  if (type == "object") return Convert<BasicObjectMatchValueObject<Version>>(json, into);
  // A range for a kind that does not accept it falls through to the error below. For TW,
  // {"type":"range","value":[1,5]} gives "objectMatchValue has unexpected type: 'range'", the same
  // as for a made-up type.
  if (type == "range" && kind.accepts_range) return Convert<BasicObjectMatchValueRange<Version>>(json, into);
  return Errorf("objectMatchValue has unexpected type: '{}'", type);
}

// The version's sentinel for a failure of the list.
template <class Rule>
const Sentinel& RulesSentinel() {
  // The first alternative can speak for the whole variant, because the rules in one variant all
  // belong to one version.
  return std::variant_alternative_t<0, Rule>::RuleKind::API::kRules;
}

// A rule of the variant's alternative I, read into a new entry when its discriminator is the element's type.
template <class Rule, size_t I>
Status ReadRuleAs(std::string_view type, const Json& element, BasicMatchRules<Rule>& into, bool& known) {
  using Kind = std::variant_alternative_t<I, Rule>;
  if (known || type != Kind::RuleKind::kType) return {};
  // Set before the read, so that a rule of a known type with bad fields reports its own failure
  // and not an unsupported type.
  known = true;
  // The rule is built apart and moved into the list only after a good read, so a failing element
  // leaves no half-filled entry.
  Kind rule;
  const Status read = FromJson(element, rule);
  if (!read.ok()) return Errorf("{}: {}", RulesSentinel<Rule>(), read.error());
  into.emplace_back(std::move(rule));
  return {};
}

template <class Rule>
Status ReadRule(const Json& element, BasicMatchRules<Rule>& into) {
  const Sentinel& sentinel = RulesSentinel<Rule>();
  // A null element gets past the shape check in DecodeJson and ends here, with the message about
  // the missing 'type' field.
  const Json* type = element.IsObject() ? element.Find("type") : nullptr;
  if (!type) return Errorf("{}: match rule entry should contain 'type' field", sentinel);
  if (!type->IsString()) return Errorf("{}: 'type' field on match rule entry should be a string", sentinel);
  bool known = false;
  const Status read = [&]<size_t... I>(std::index_sequence<I...>) {
    // The fold tries the alternatives from left to right and skips the rest once one has failed.
    // The ", 0" gives both arms of the conditional the type int.
    Status status;
    ((status.ok() ? (status = ReadRuleAs<Rule, I>(type->String(), element, into, known), 0) : 0), ...);
    return status;
  }(std::make_index_sequence<std::variant_size_v<Rule>>());
  TRY(read);
  if (!known) return Errorf("{}: unsupported match rule type: {}", sentinel, type->String());
  return {};
}

constexpr size_t kMaxRules = 5000;

}  // namespace

// Defines Row for one kind in one version. The row is a function-local static, built on first use
// and safely so among threads. It only refers to its sentinel, table and message, which must
// therefore have static storage. The code is pasted into both the Kind name and the sentinel name,
// so the two have to match.
#define ORBISK_FLEXRULES_ROW(version, ns, code, types, message, required, range)                             \
  template <>                                                                                                \
  const CriteriaKind& Kind##code<version>::Row() {                                                           \
    static const CriteriaKind row{ns::ErrUnmarshallingMatchCriteria##code, types, message, required, range}; \
    return row;                                                                                              \
  }

// The last two arguments are whether the match type is required and whether a range is accepted.
// OD and YF require the type; ZV and JVN accept ranges. Version 3 has no rows for TW and JVN, just
// as its variant has no rules of theirs.
ORBISK_FLEXRULES_ROW(V2, flexrules, QM, kRedirectTypes, kRedirectMessage, false, false)
ORBISK_FLEXRULES_ROW(V2, flexrules, TW, kCommonTypes, kCommonMessage, false, false)
ORBISK_FLEXRULES_ROW(V2, flexrules, OD, kRedirectTypes, kOriginMessage, true, false)
ORBISK_FLEXRULES_ROW(V2, flexrules, YF, kCommonTypes, kCommonMessage, true, false)
ORBISK_FLEXRULES_ROW(V2, flexrules, BX, kCommonTypes, kCommonMessage, false, false)
ORBISK_FLEXRULES_ROW(V2, flexrules, ZV, kZuvessaTypes, kZuvessaMessage, false, true)
ORBISK_FLEXRULES_ROW(V2, flexrules, WK, kCommonTypes, kCommonMessage, false, false)
ORBISK_FLEXRULES_ROW(V2, flexrules, JVN, kJovarinTypes, kJovarinMessage, false, true)
ORBISK_FLEXRULES_ROW(v3::V3, v3, QM, kRedirectTypes, kRedirectMessage, false, false)
ORBISK_FLEXRULES_ROW(v3::V3, v3, OD, kRedirectTypes, kOriginMessage, true, false)
ORBISK_FLEXRULES_ROW(v3::V3, v3, YF, kCommonTypes, kCommonMessage, true, false)
ORBISK_FLEXRULES_ROW(v3::V3, v3, BX, kCommonTypes, kCommonMessage, false, false)
ORBISK_FLEXRULES_ROW(v3::V3, v3, ZV, kZuvessaTypes, kZuvessaMessage, false, true)
ORBISK_FLEXRULES_ROW(v3::V3, v3, WK, kCommonTypes, kCommonMessage, false, false)
#undef ORBISK_FLEXRULES_ROW

Status CheckMatchType(const CriteriaKind& kind, const std::string& type) {
  // Whether empty is allowed depends on the kind, and the field's Required rule decides that, so
  // an empty type gets no second finding here.
  if (type.empty()) return {};
  for (const std::string_view known : kind.match_types) {
    if (known == type) return {};
  }
  // The comparison is exact: 'Header' fails where 'header' passes. For TW, 'regex' gives "value
  // 'regex' is invalid. Must be one of: 'header', ...".
  return Error(fmt::format(fmt::runtime(kind.match_type_message), type));
}

std::string MatchTypeWords(const CriteriaKind& kind) {
  std::vector<std::string> types;
  for (const std::string_view type : kind.match_types) types.push_back(fmt::format("`{}`", type));
  // Keeps short tables away from the line below, where an empty list would make size() - 1 wrap
  // around and leave back() without an element.
  if (types.size() < 2) return "empty or " + Join(types, "");
  // Commas join all but the last entry: a, b and c become "empty or one of `a`, `b` or `c`".
  return fmt::format("empty or one of {} or {}", Join(std::span(types).first(types.size() - 1), ", "), types.back());
}

template <class Version>
Status CheckObjectMatchValue(const CriteriaKind& kind, const std::string& match_value,
                             const BasicObjectMatchValue<Version>& value) {
  // Index 0 is std::monostate, the absent value. The next two checks enforce that exactly one of
  // the plain and the object value is set.
  const bool held = value.index() != 0;
  if (match_value.empty() && !held) return Error("cannot be blank when MatchValue is blank");
  if (!match_value.empty() && held) return Error("must be blank when MatchValue is set");
  if (!held) return {};
  // Reading refuses such a range already; this covers a record that was filled in code.
  if (std::holds_alternative<BasicObjectMatchValueRange<Version>>(value) && !kind.accepts_range) {
    return Error("type ObjectMatchValueRange is invalid. Must be one of: 'simple' or 'object'");
  }
  return std::visit(
      []<class T>(const T& held_value) -> Status {
        // The visitor must compile for std::monostate too, although the return above keeps an
        // absent value from getting here.
        if constexpr (std::is_same_v<T, std::monostate>) {
          return {};
        } else {
          return JoinValidationErrors(Validate(held_value));
        }
      },
      value);
}

// Takes the record as a void pointer and its reader as a function pointer, so one instantiation
// serves all kinds of a version. The pointer must be to the record type that read_fields casts
// back to, and value is that record's own object match value.
template <class Version>
Status ReadCriteria(const CriteriaKind& kind, const Json& json, Status (*read_fields)(const Json&, void*), void* into,
                    BasicObjectMatchValue<Version>& value) {
  const std::string key = ObjectMatchValueKey(json);
  Json fields = json;
  // The plain field reader must not meet this member, since its form depends on its "type" and on
  // the kind.
  if (fields.IsObject()) fields.Erase(key);
  const Status read = read_fields(fields, into);
  if (!read.ok()) return Errorf("{}: {}", kind.sentinel, read.error().Text());
  const Json& member = json[key];
  // Clears what a reused record held before, so that a null member leaves the value absent.
  value = std::monostate();
  if (member.IsNull()) return {};
  const Status converted = ConvertObjectMatchValue(kind, member, value);
  if (!converted.ok()) return Errorf("{}: {}", kind.sentinel, converted.error().Text());
  return {};
}

// The header only declares these two templates but calls them from MatchCriteria, so another
// version would need its own lines here.
template Status CheckObjectMatchValue(const CriteriaKind&, const std::string&, const ObjectMatchValue&);
template Status CheckObjectMatchValue(const CriteriaKind&, const std::string&, const v3::ObjectMatchValue&);
template Status ReadCriteria(const CriteriaKind&, const Json&, Status (*)(const Json&, void*), void*,
                             ObjectMatchValue&);
template Status ReadCriteria(const CriteriaKind&, const Json&, Status (*)(const Json&, void*), void*,
                             v3::ObjectMatchValue&);

Status CheckMatchesAlways(bool matches_always, size_t conditions) {
  // Having neither passes as well: a rule without conditions need not set MatchesAlways.
  if (!matches_always || conditions == 0) return {};
  return Error(R"(only one of [ "Matches", "MatchesAlways" ] can be specified)");
}

Status CheckPassThroughPercent(const std::optional<double>& percent) {
  // The optional keeps an absent share apart from 0, which is valid. Both bounds are inclusive.
  if (!percent) return Error("cannot be blank");
  if (*percent < -1) return Error("must be no less than -1");
  if (*percent > 100) return Error("must be no greater than 100");
  return {};
}

template <class Rule>
Status BasicMatchRules<Rule>::DecodeJson(const Json& json) {
  const Sentinel& sentinel = RulesSentinel<Rule>();
  if (json.IsNull()) return {};
  if (!json.IsArray()) return Errorf("{}: expected an array of match rules", sentinel);
  // The shape of the whole list is checked before a rule is added: a good rule followed by 7 adds
  // nothing, while a good rule followed by one of unknown type stays in the list.
  for (const Json& element : json.Elements()) {
    if (!element.IsNull() && !element.IsObject()) return Errorf("{}: expected a match rule object", sentinel);
  }
  // Rules are appended to what the list already holds, and reading stops at the first failure.
  for (const Json& element : json.Elements()) TRY(ReadRule(element, *this));
  return {};
}

template <class Rule>
Status BasicMatchRules<Rule>::UnmarshalJSON(std::string_view text) {
  const Result<Json> json = Json::Parse(text);
  // Text that does not parse fails under the same sentinel as a bad list, so callers see one kind
  // of failure for both.
  if (!json.ok()) return Errorf("{}: {}", RulesSentinel<Rule>(), json.error());
  return DecodeJson(*json);
}

// Rule by rule, in place: a list may hold thousands.
template <class Rule>
Status BasicMatchRules<Rule>::Validate() const {
  FieldErrors errors;
  FieldErrors& list = errors.nested["MatchRules"];
  // 5000 rules pass and 5001 do not. A list that is too long gets this one finding, and its rules
  // are not checked.
  if (this->size() > kMaxRules) {
    list.message = fmt::format("the length must be no more than {}", kMaxRules);
  } else {
    for (size_t i = 0; i < this->size(); ++i) {
      // The qualified name is needed, because a plain Validate would find this member function and
      // not the free one.
      FieldErrors rule = std::visit([](const auto& held) { return orbisk::Validate(held); }, (*this)[i]);
      // Filed under the zero-based position, so the third rule's findings are at "2". Rules
      // without findings leave no entry.
      if (!rule.empty()) list.nested[std::to_string(i)] = std::move(rule);
    }
  }
  return ParseValidationErrors(errors);
}

// The member functions are defined in this file alone, so a list over another variant needs a line
// here to link.
template struct BasicMatchRules<MatchRule>;
template struct BasicMatchRules<v3::MatchRule>;

}  // namespace orbisk::flexrules
