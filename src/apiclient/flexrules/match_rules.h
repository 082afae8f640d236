// The match rules that a version of a legacy policy carries. What a rule holds depends on the policy's kind: a rule
// record for each of the eight kinds, and one shape of condition whose checks are the kind's own. A mixed list reads
// each rule by its "type"; a condition reads its object match value by the value's own "type".
//
// Nothing here is changed after it is built, so any number of threads may read, write and check rules at once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/record.h"
#include "base/validation.h"

namespace orbisk::flexrules {

inline constexpr Sentinel ErrUnmarshallingMatchRules{"unmarshalling MatchRules"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaQM{"unmarshalling MatchCriteriaQM"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaTW{"unmarshalling MatchCriteriaTW"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaOD{"unmarshalling MatchCriteriaOD"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaYF{"unmarshalling MatchCriteriaYF"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaBX{"unmarshalling MatchCriteriaBX"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaZV{"unmarshalling MatchCriteriaZV"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaWK{"unmarshalling MatchCriteriaWK"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaJVN{"unmarshalling MatchCriteriaJVN"};

// The API's version, whose failures carry sentinels of their own. A record of one version is not one of the other:
// each record below is made for each version.
struct V2 {
  static constexpr const Sentinel& kRules = ErrUnmarshallingMatchRules;
};

// The forms of an object match value. The type names the form, and the one that a configuration names is the form
// that it fills, so a page has nothing to say of its check.
template <class Version>
struct BasicObjectMatchValueSimple {
  std::string Type;
  std::vector<std::string> Value;

  FIELDS(FIELD(Type, "type").OneOf({"simple"}).Message("value '{}' is invalid. Must be: 'simple'").Says(""),
         FIELD(Value, "value").OmitEmpty());
};

template <class Version>
struct BasicObjectMatchValueRange {
  std::string Type;
  std::vector<int64_t> Value;

  FIELDS(FIELD(Type, "type").OneOf({"range"}).Message("value '{}' is invalid. Must be: 'range'").Says(""),
         FIELD(Value, "value").OmitEmpty());
};

template <class Version>
struct BasicOptions {
  std::vector<std::string> Value;
  bool ValueHasWildcard = false;
  bool ValueCaseSensitive = false;
  bool ValueEscaped = false;

  FIELDS(FIELD(Value, "value").OmitEmpty(), FIELD(ValueHasWildcard, "valueHasWildcard").OmitEmpty(),
         FIELD(ValueCaseSensitive, "valueCaseSensitive").OmitEmpty(), FIELD(ValueEscaped, "valueEscaped").OmitEmpty());
};

template <class Version>
struct BasicObjectMatchValueObject {
  std::string Name;
  std::string Type;
  bool NameCaseSensitive = false;
  bool NameHasWildcard = false;
  std::optional<BasicOptions<Version>> Options;

  FIELDS(FIELD(Name, "name").Required().Length(0, 8192),
         FIELD(Type, "type").Required().OneOf({"object"}).Message("value '{}' is invalid. Must be: 'object'").Says(""),
         FIELD(NameCaseSensitive, "nameCaseSensitive"), FIELD(NameHasWildcard, "nameHasWildcard"),
         FIELD(Options, "options").OmitEmpty());
};

// Absent, or what a condition compares with where it has no plain MatchValue.
template <class Version>
using BasicObjectMatchValue = std::variant<std::monostate, BasicObjectMatchValueSimple<Version>,
                                           BasicObjectMatchValueRange<Version>, BasicObjectMatchValueObject<Version>>;

using ObjectMatchValueSimple = BasicObjectMatchValueSimple<V2>;
using ObjectMatchValueRange = BasicObjectMatchValueRange<V2>;
using ObjectMatchValueObject = BasicObjectMatchValueObject<V2>;
using Options = BasicOptions<V2>;
using ObjectMatchValue = BasicObjectMatchValue<V2>;

// What sets the conditions of one kind apart: their sentinel, their match types, and the object match values that
// they accept. One row for each kind (match_rules.cpp).
struct CriteriaKind {
  const Sentinel& sentinel;
  std::span<const std::string_view> match_types;
  std::string_view match_type_message;
  bool match_type_required;
  bool accepts_range;
};

// The kind's match types; empty passes.
Status CheckMatchType(const CriteriaKind& kind, const std::string& type);
std::string MatchTypeWords(const CriteriaKind& kind);  // What CheckMatchType takes, as a page says it.
// Exactly one of the two, a value that the kind accepts, and that value's own rules.
template <class Version>
Status CheckObjectMatchValue(const CriteriaKind& kind, const std::string& match_value,
                             const BasicObjectMatchValue<Version>& value);
// The fields of a condition, and then its object match value as the kind accepts it.
template <class Version>
Status ReadCriteria(const CriteriaKind& kind, const Json& json, Status (*read_fields)(const Json&, void*), void* into,
                    BasicObjectMatchValue<Version>& value);

// The condition of one kind.
template <class Kind>
struct MatchCriteria {
  std::string MatchType;
  std::string MatchValue;
  std::string MatchOperator;
  bool CaseSensitive = false;
  bool Negate = false;
  std::string CheckIPs;
  BasicObjectMatchValue<typename Kind::API> ObjectMatchValue;

  FIELDS(FIELD(MatchType, "matchType")
             .OmitEmpty()
             .Required()
             .When([](const Self&) { return Kind::Row().match_type_required; })
             .Says(Kind::Row().match_type_required
                       ? record::Asked{.words = "not empty", .blank = record::Asked::Blank::kRefused}
                       : record::Asked())
             .Check([](const std::string& type) { return CheckMatchType(Kind::Row(), type); })
             .Says(MatchTypeWords(Kind::Row())),
         FIELD(MatchValue, "matchValue")
             .OmitEmpty()
             .Length(1, 8192)
             .Required()
             .When([](const Self& c) { return c.ObjectMatchValue.index() == 0; })
             .Message("cannot be blank when ObjectMatchValue is blank")
             .Where("`object_match_value` is not set")
             .Empty()
             .When([](const Self& c) { return c.ObjectMatchValue.index() != 0; })
             .Message("must be blank when ObjectMatchValue is set")
             .Where("`object_match_value` is set"),
         FIELD(MatchOperator, "matchOperator")
             .OmitEmpty()
             .OneOf({"contains", "exists", "equals"})
             .ListChoices(Choices::kOrEmpty),
         FIELD(CaseSensitive, "caseSensitive"), FIELD(Negate, "negate"),
         FIELD(CheckIPs, "checkIPs")
             .OmitEmpty()
             .OneOf({"CONNECTING_IP", "XFF_HEADERS", "CONNECTING_IP XFF_HEADERS"})
             .ListChoices(Choices::kOrEmpty),
         FIELD(ObjectMatchValue, "objectMatchValue").OmitEmpty().CheckWith([](const Self& c) {
           return CheckObjectMatchValue<typename Kind::API>(Kind::Row(), c.MatchValue, c.ObjectMatchValue);
         }));

  Status DecodeJson(const Json& json) {
    return ReadCriteria<typename Kind::API>(Kind::Row(), json, ReadFields, this, ObjectMatchValue);
  }

 private:
  static Status ReadFields(const Json& json, void* into) {
    return FieldsFromJson(json, *static_cast<MatchCriteria*>(into));
  }
};

// A kind of policy in one version: its rules' discriminator, and its conditions' row (match_rules.cpp).
#define ORBISK_FLEXRULES_KIND(code, discriminator)                                                          \
  template <class Version>                                                                                  \
  struct Kind##code {                                                                                       \
    using API = Version;                                                                                    \
    static constexpr std::string_view kType = discriminator;                                                \
    static constexpr std::string_view kTypeMessage = "value '{}' is invalid. Must be: '" discriminator "'"; \
    static const CriteriaKind& Row();                                                                       \
  };                                                                                                        \
  using MatchCriteria##code = MatchCriteria<Kind##code<V2>>

ORBISK_FLEXRULES_KIND(QM, "qmMatchRule");
ORBISK_FLEXRULES_KIND(TW, "twMatchRule");
ORBISK_FLEXRULES_KIND(OD, "odMatchRule");
ORBISK_FLEXRULES_KIND(YF, "ksMatchRule");
ORBISK_FLEXRULES_KIND(BX, "bxMatchRule");
ORBISK_FLEXRULES_KIND(ZV, "zvMatchRule");
ORBISK_FLEXRULES_KIND(WK, "hgMatchRule");
ORBISK_FLEXRULES_KIND(JVN, "jvnMatchRule");
#undef ORBISK_FLEXRULES_KIND

// `only one of [ "Matches", "MatchesAlways" ] can be specified`, for the kinds that have MatchesAlways.
Status CheckMatchesAlways(bool matches_always, size_t conditions);
// From -1 to 100; absent fails.
Status CheckPassThroughPercent(const std::optional<double>& percent);

// The six members with which every rule begins, and their fields.
#define ORBISK_FLEXRULES_RULE_MEMBERS(Kind) \
  std::string Name;                         \
  std::string Type;                         \
  int64_t Start = 0;                        \
  int64_t End = 0;                          \
  int64_t ID = 0;                           \
  std::vector<MatchCriteria<Kind>> Matches; \
  using RuleKind = Kind

#define ORBISK_FLEXRULES_RULE_HEAD                                                                                 \
  FIELD(Name, "name").OmitEmpty().Length(0, 8192),                                                                 \
      FIELD(Type, "type")                                                                                          \
          .OmitEmpty()                                                                                             \
          .Required()                                                                                              \
          .OneOf({Self::RuleKind::kType})                                                                          \
          .Message(std::string(Self::RuleKind::kTypeMessage)),                                                     \
      FIELD(Start, "start").OmitEmpty().Min(0), FIELD(End, "end").OmitEmpty().Min(0), FIELD(ID, "id").OmitEmpty(), \
      FIELD(Matches, "matches").OmitEmpty().Nested()

#define ORBISK_FLEXRULES_MATCHES_ALWAYS                                                               \
  FIELD(MatchesAlways, "matchesAlways")                                                               \
      .OmitEmpty()                                                                                    \
      .CheckWith([](const Self& r) { return CheckMatchesAlways(r.MatchesAlways, r.Matches.size()); }) \
      .Says("false where `matches` holds a condition")                                                \
      .ReportAs("Matches/MatchesAlways")

template <class Version>
struct BasicMatchRuleQM {
  ORBISK_FLEXRULES_RULE_MEMBERS(KindQM<Version>);
  bool MatchesAlways = false;
  std::string UseRelativeURL;
  int StatusCode = 0;
  std::string RedirectURL;
  std::string MatchURL;
  bool UseIncomingQueryString = false;
  bool UseIncomingSchemeAndHost = false;
  bool Disabled = false;

  FIELDS(ORBISK_FLEXRULES_RULE_HEAD, ORBISK_FLEXRULES_MATCHES_ALWAYS,
         FIELD(UseRelativeURL, "useRelativeUrl")
             .OmitEmpty()
             .OneOf({"none", "copy_scheme_hostname", "relative_url"})
             .ListChoices(Choices::kOrEmpty),
         FIELD(StatusCode, "statusCode").Required().OneOf({301, 302, 303, 307, 308}).ListChoices(Choices::kOr),
         FIELD(RedirectURL, "redirectURL").Required().Length(1, 8192),
         FIELD(MatchURL, "matchURL").OmitEmpty().Length(0, 8192),
         FIELD(UseIncomingQueryString, "useIncomingQueryString"),
         FIELD(UseIncomingSchemeAndHost, "useIncomingSchemeAndHost"), FIELD(Disabled, "disabled").OmitEmpty());
};

// TW and BX: a share of the requests passes through.
template <class Kind>
struct PassThroughRule {
  ORBISK_FLEXRULES_RULE_MEMBERS(Kind);
  std::string MatchURL;
  std::optional<double> PassThroughPercent;
  bool Disabled = false;

  FIELDS(ORBISK_FLEXRULES_RULE_HEAD, FIELD(MatchURL, "matchURL").OmitEmpty().Length(0, 8192),
         FIELD(PassThroughPercent, "passThroughPercent")
             .Check(CheckPassThroughPercent)
             .Says("set, no less than -1 and no greater than 100"),
         FIELD(Disabled, "disabled").OmitEmpty());
};

// OD and ZV: forward to an origin with a rewritten path and query. Findings are filed as the rule's own.
template <class Version>
struct BasicForwardSettingsPath {
  std::string PathAndQS;
  bool UseIncomingQueryString = false;
  std::string OriginID;

  FIELDS(FIELD(PathAndQS, "pathAndQS").OmitEmpty().Length(1, 8192).ReportAs("ForwardSettings.PathAndQS"),
         FIELD(UseIncomingQueryString, "useIncomingQueryString").OmitEmpty(),
         FIELD(OriginID, "originId").OmitEmpty().Length(0, 8192).ReportAs("ForwardSettings.OriginID"));
};

using ForwardSettingsPath = BasicForwardSettingsPath<V2>;
using ForwardSettingsOD = ForwardSettingsPath;
using ForwardSettingsZV = ForwardSettingsPath;

template <class Kind>
struct ForwardRule {
  ORBISK_FLEXRULES_RULE_MEMBERS(Kind);
  std::string MatchURL;
  BasicForwardSettingsPath<typename Kind::API> ForwardSettings;
  bool Disabled = false;

  FIELDS(ORBISK_FLEXRULES_RULE_HEAD, FIELD(MatchURL, "matchURL").OmitEmpty().Length(0, 8192),
         FIELD(ForwardSettings, "forwardSettings").Nested(), FIELD(Disabled, "disabled").OmitEmpty());
};

template <class Version>
struct BasicMatchRuleYF {
  ORBISK_FLEXRULES_RULE_MEMBERS(KindYF<Version>);
  bool MatchesAlways = false;
  std::string AllowDeny;
  bool Disabled = false;

  FIELDS(ORBISK_FLEXRULES_RULE_HEAD, ORBISK_FLEXRULES_MATCHES_ALWAYS,
         FIELD(AllowDeny, "allowDeny")
             .Required()
             .OneOf({"allow", "deny", "denybranded"})
             .Message("value '{}' is invalid. Must be one of: 'allow', 'deny' or 'denybranded'"),
         FIELD(Disabled, "disabled").OmitEmpty());
};

template <class Version>
struct BasicForwardSettingsWK {
  std::string OriginID;
  int Percent = 0;

  FIELDS(FIELD(OriginID, "originId").Required().Length(0, 8192).ReportAs("ForwardSettings.OriginID"),
         FIELD(Percent, "percent").Required().Min(1).Max(100).ReportAs("ForwardSettings.Percent"));
};

using ForwardSettingsWK = BasicForwardSettingsWK<V2>;

template <class Version>
struct BasicMatchRuleWK {
  ORBISK_FLEXRULES_RULE_MEMBERS(KindWK<Version>);
  std::string MatchURL;
  BasicForwardSettingsWK<Version> ForwardSettings;
  bool Disabled = false;
  bool MatchesAlways = false;

  FIELDS(ORBISK_FLEXRULES_RULE_HEAD, FIELD(MatchURL, "matchURL").OmitEmpty().Length(0, 8192),
         FIELD(ForwardSettings, "forwardSettings").Nested(), FIELD(Disabled, "disabled").OmitEmpty(),
         ORBISK_FLEXRULES_MATCHES_ALWAYS);
};

struct ForwardSettingsJVN {
  std::string OriginID;

  FIELDS(FIELD(OriginID, "originId").Required().Length(0, 8192).ReportAs("ForwardSettings.OriginID"));
};

// INTENDED: MatchesAlways is always written here, and is not checked against the conditions.
template <class Version>
struct BasicMatchRuleJVN {
  ORBISK_FLEXRULES_RULE_MEMBERS(KindJVN<Version>);
  std::string MatchURL;
  bool MatchesAlways = false;
  ForwardSettingsJVN ForwardSettings;
  bool Disabled = false;

  FIELDS(ORBISK_FLEXRULES_RULE_HEAD, FIELD(MatchURL, "matchURL").OmitEmpty().Length(0, 8192),
         FIELD(MatchesAlways, "matchesAlways"), FIELD(ForwardSettings, "forwardSettings").Nested(),
         FIELD(Disabled, "disabled").OmitEmpty());
};

#undef ORBISK_FLEXRULES_RULE_MEMBERS
#undef ORBISK_FLEXRULES_RULE_HEAD
#undef ORBISK_FLEXRULES_MATCHES_ALWAYS

// In order. Reads each rule as the kind that its "type" names; null reads as no change. Rule is a variant of the
// version's rule records (match_rules.cpp instantiates it for each).
template <class Rule>
struct BasicMatchRules : std::vector<Rule> {
  using std::vector<Rule>::vector;

  // The rules read before a failure stay.
  Status DecodeJson(const Json& json);

  // The same from JSON text, where text that is no JSON fails as the list does too.
  Status UnmarshalJSON(std::string_view text);

  // Nothing, or one error that lists every failing rule under "MatchRules".
  Status Validate() const;
};

using MatchRuleQM = BasicMatchRuleQM<V2>;
using MatchRuleTW = PassThroughRule<KindTW<V2>>;
using MatchRuleOD = ForwardRule<KindOD<V2>>;
using MatchRuleYF = BasicMatchRuleYF<V2>;
using MatchRuleBX = PassThroughRule<KindBX<V2>>;
using MatchRuleZV = ForwardRule<KindZV<V2>>;
using MatchRuleWK = BasicMatchRuleWK<V2>;
using MatchRuleJVN = BasicMatchRuleJVN<V2>;

// Each kind's rule, in the order of the kinds above.
using MatchRule = std::variant<MatchRuleQM, MatchRuleTW, MatchRuleOD, MatchRuleYF, MatchRuleBX, MatchRuleZV,
                               MatchRuleWK, MatchRuleJVN>;
using MatchRules = BasicMatchRules<MatchRule>;

// Version 3 knows six kinds of the eight. Its shapes are those of version 2, and its records its own.
namespace v3 {

inline constexpr Sentinel ErrUnmarshallingMatchRules{"unmarshalling MatchRules"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaQM{"unmarshalling MatchCriteriaQM"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaOD{"unmarshalling MatchCriteriaOD"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaYF{"unmarshalling MatchCriteriaYF"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaBX{"unmarshalling MatchCriteriaBX"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaZV{"unmarshalling MatchCriteriaZV"};
inline constexpr Sentinel ErrUnmarshallingMatchCriteriaWK{"unmarshalling MatchCriteriaWK"};

struct V3 {
  static constexpr const Sentinel& kRules = ErrUnmarshallingMatchRules;
};

using ObjectMatchValueSimple = BasicObjectMatchValueSimple<V3>;
using ObjectMatchValueRange = BasicObjectMatchValueRange<V3>;
using ObjectMatchValueObject = BasicObjectMatchValueObject<V3>;
using Options = BasicOptions<V3>;
using ObjectMatchValue = BasicObjectMatchValue<V3>;
using ForwardSettingsOD = BasicForwardSettingsPath<V3>;
using ForwardSettingsZV = BasicForwardSettingsPath<V3>;
using ForwardSettingsWK = BasicForwardSettingsWK<V3>;

using MatchCriteriaQM = MatchCriteria<KindQM<V3>>;
using MatchCriteriaOD = MatchCriteria<KindOD<V3>>;
using MatchCriteriaYF = MatchCriteria<KindYF<V3>>;
using MatchCriteriaBX = MatchCriteria<KindBX<V3>>;
using MatchCriteriaZV = MatchCriteria<KindZV<V3>>;
using MatchCriteriaWK = MatchCriteria<KindWK<V3>>;

using MatchRuleQM = BasicMatchRuleQM<V3>;
using MatchRuleOD = ForwardRule<KindOD<V3>>;
using MatchRuleYF = BasicMatchRuleYF<V3>;
using MatchRuleBX = PassThroughRule<KindBX<V3>>;
using MatchRuleZV = ForwardRule<KindZV<V3>>;
using MatchRuleWK = BasicMatchRuleWK<V3>;

using MatchRule = std::variant<MatchRuleQM, MatchRuleOD, MatchRuleYF, MatchRuleBX, MatchRuleZV, MatchRuleWK>;
using MatchRules = BasicMatchRules<MatchRule>;

}  // namespace v3
}  // namespace orbisk::flexrules
