// orbisk_flexrules_<kind>_match_rule: the match rules of one kind of policy, written as blocks and given back as the
// JSON that the policy's `match_rules` takes. A family of eight data sources that make no request: each row names its
// kind's record and the rule attributes that only it has; the rest is one declaration, bound to the kind's record.
#include <fmt/format.h>

#include "base/validation.h"
#include "core/getters.h"
#include "core/validators.h"
#include "providers/flexrules/common/descriptions.h"
#include "providers/flexrules/common/product.h"
#include "providers/flexrules/matchrules/match_rule_frame.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using namespace flexrules;

// Choice lists for the string attributes below. They are applied in the schema through
// ValidateStringInSlice, apart from the checks that the records run on themselves later.
constexpr std::string_view kMatchOperators[] = {"contains", "exists", "equals", ""};
constexpr std::string_view kCheckIPs[] = {"CONNECTING_IP", "XFF_HEADERS", "CONNECTING_IP XFF_HEADERS", ""};
constexpr std::string_view kRelativeURLs[] = {"relative_url", "copy_scheme_hostname", "none", ""};
constexpr std::string_view kAllowDeny[] = {"allow", "deny", "denybranded"};

// The four lists of match types share fourteen entries and differ only in "range" and "regex":
// this one has both, kJovarinTypes only "range", kRegexTypes only "regex", and kPlainTypes
// neither. In kKinds the two lists with "range" go to the two kinds that set accepts_range, which
// governs the object match value; the two settings are independent in code, so change them
// together.
constexpr std::string_view kZuvessaTypes[] = {"header",     "hostname",  "path",
                                              "extension",  "query",     "range",
                                              "regex",      "cookie",    "deviceCharacteristics",
                                              "clientip",   "continent", "countrycode",
                                              "regioncode", "protocol",  "method",
                                              "proxy"};
constexpr std::string_view kJovarinTypes[] = {
    "header",   "hostname",  "path",        "extension",  "query",    "cookie", "deviceCharacteristics",
    "clientip", "continent", "countrycode", "regioncode", "protocol", "method", "proxy",
    "range"};
constexpr std::string_view kRegexTypes[] = {
    "header",   "hostname",  "path",        "extension",  "query",    "regex",  "cookie", "deviceCharacteristics",
    "clientip", "continent", "countrycode", "regioncode", "protocol", "method", "proxy"};
constexpr std::string_view kPlainTypes[] = {
    "header",   "hostname",  "path",        "extension",  "query",    "cookie", "deviceCharacteristics",
    "clientip", "continent", "countrycode", "regioncode", "protocol", "method", "proxy"};

// Copies the views into owned strings, because the validator is given a vector of std::string and
// not a span of views.
std::vector<std::string> Allowed(std::span<const std::string_view> values) { return {values.begin(), values.end()}; }

// An optional string of min to 8192 in length, both ends included. Text() accepts an empty string,
// while Text(1) refuses it; a caller that needs the attribute adds Required() itself.
Attribute Text(int64_t min = 0) { return String().Optional().Validate(tf::StringLenBetween(min, 8192)); }

// For texts held as views, such as those in a MatchRuleKind row: it makes the std::string that
// Description is given here.
Attribute Described(Attribute attribute, std::string_view text) { return attribute.Description(std::string(text)); }

// Criteria is a template parameter because a field binding is a pointer to a member, and each rule
// record brings its own criteria type. Every row but object_match_value is bound to a field. That
// one has no single record to bind to, since its shape depends on its `type`, so ReadMatchRules
// fills it through ReadObjectMatchValue.
template <class Criteria>
Block CriterionBlock(const MatchRuleKind& kind, const Block& value) {
  return {
      {"match_type", String()
                         .Optional()
                         .Validate(ValidateStringInSlice(Allowed(kind.match_types)))
                         .Description("The type of match used")
                         .Field(&Criteria::MatchType)},
      {"match_value", Text().Description("Depends on the matchType").Field(&Criteria::MatchValue)},
      {"match_operator", String()
                             .Optional()
                             .Validate(ValidateStringInSlice(Allowed(kMatchOperators)))
                             .Description("Valid entries for this property: contains, exists, and equals")
                             .Field(&Criteria::MatchOperator)},
      {"case_sensitive",
       Bool().Optional().Description("If true, the match is case sensitive").Field(&Criteria::CaseSensitive)},
      {"negate", Bool().Optional().Description("If true, negates the match").Field(&Criteria::Negate)},
      {"check_ips", String()
                        .Optional()
                        .Validate(ValidateStringInSlice(Allowed(kCheckIPs)))
                        .Description("For clientip, continent, countrycode, proxy, and regioncode match types, the "
                                     "part of the request that determines the IP address to use")
                        .Field(&Criteria::CheckIPs)},
      {"object_match_value", Described(SetOf(value).Optional(), kind.value_text)},
  };
}

// The rows common to all kinds, followed by the kind's own. Criteria is deduced from the element
// type of Rule::Matches, so a new record needs a Matches container whose elements have the fields
// that CriterionBlock binds.
template <class Rule>
Block RuleBlock(const MatchRuleKind& kind, const Block& value) {
  using Criteria = typename decltype(Rule::Matches)::value_type;
  // `type` is computed and has no field binding: a configuration cannot choose it, and
  // ReadMatchRules sets the record's Type from the record's kind. `start` and `end` each accept 0
  // and refuse negative numbers.
  const Block head = {
      {"name", Text().Description("The name of the rule").Field(&Rule::Name)},
      {"type", Described(String().Computed(), kind.rule_type_text)},
      {"start", Int()
                    .Optional()
                    .Validate(tf::IntAtLeast(0))
                    .Description("The start time for this match (in seconds since the epoch)")
                    .Field(&Rule::Start)},
      {"end", Int()
                  .Optional()
                  .Validate(tf::IntAtLeast(0))
                  .Description("The end time for this match (in seconds since the epoch)")
                  .Field(&Rule::End)},
      {"matches", ListOf(CriterionBlock<Criteria>(kind, value))
                      .Optional()
                      .Description("Defines a set of match objects")
                      .Field(&Rule::Matches)},
      {"disabled", Bool()
                       .Optional()
                       .Description("If set to true, disables a rule so it is not evaluated against incoming requests.")
                       .Field(&Rule::Disabled)},
  };
  // own_rows binds to a concrete record, so it must be the same record as Rule here. The compiler
  // does not check that pairing; it rests on the define and own_rows entries of one kKinds row
  // naming the same type.
  return head.With(kind.own_rows());
}

// What a kind works out beyond its rows' fields.
template <class Rule>
void Finish(Rule&, const tf::Value&) {}

// A plain function is preferred to the template above for this exact type. Such overloads must
// stand before ReadMatchRules: the records belong to another namespace, so lookup at instantiation
// would not find a later one here, and the empty template would be called without an error.
void Finish(MatchRuleQM& rule, const tf::Value&) {
  // The flag follows from the text attribute and has no row of its own. "copy_scheme_hostname"
  // gives true; "relative_url", "none" or no value gives false.
  rule.UseIncomingSchemeAndHost = rule.UseRelativeURL == "copy_scheme_hostname";
}

// Of several forward settings, the last that the set gives wins.
void Finish(MatchRuleJVN& rule, const tf::Value& entry) {
  // `origin_id` and `forward_settings` carry no field binding for this kind, so RecordsFrom leaves
  // ForwardSettings alone and this loop is what fills it. With two blocks, the second pass
  // overwrites the OriginID of the first; the order is that of the set, not necessarily that of
  // the configuration.
  for (const tf::Value& settings : entry["forward_settings"].Elements()) {
    rule.ForwardSettings.OriginID = settings["origin_id"].String();
  }
}

// The road of every kind: the records from the blocks, their object match values by hand, then the checks and the
// JSON. Nothing is written before everything has passed. A refusal of the checks names each value that they refuse as
// the configuration writes it, at the first: "match_rules[0].matches[0].match_value".
template <class Rule>
Status ReadMatchRules(const MatchRuleKind& kind, const Block& rule, const Block& value, ResourceData& d) {
  // The raw entries are kept next to the records, because the object match values, the forward
  // settings of JVN and the attribute paths of refusals are all read from them.
  const tf::Value entries = TRY(GetListValue("match_rules", d));
  // Fills only what the block binds to Rule with Field. The loops below pair records and entries
  // by index, so record i must come from entry i, and its condition j from element j of that
  // entry's `matches`.
  std::vector<Rule> records = RecordsFrom<Rule>(rule, entries);
  MatchRules rules;
  rules.reserve(records.size());
  // Pairs of attribute path and message. They only word a refusal: the decision falls with
  // rules.Validate() after the loop, and a list that passes there leaves them unused.
  std::vector<std::pair<std::string, std::string>> refused;
  for (size_t i = 0; i < records.size(); ++i) {
    Rule& record = records[i];
    // Comes from the record's type at compile time and must be set before Validate(record), which
    // sees the record as it will be written.
    record.Type = Rule::RuleKind::kType;
    const tf::Value& entry = entries.Elements()[i];
    const auto conditions = entry["matches"].Elements();
    for (size_t j = 0; j < record.Matches.size(); ++j) {
      // `value` must be the block that was nested in `rule`, since its bindings tell which
      // attribute fills which field of the object or simple record.
      auto read = ReadObjectMatchValue(kind, value, conditions[j]);
      // An unreadable value ends the whole read at once, unlike the findings below, which are
      // gathered over all rules. A range entry "a5" gives "'match_rules' - cannot parse a5 value
      // as an integer: ...".
      if (!read.ok()) return Errorf("'match_rules' - {}", read.error());
      record.Matches[j].ObjectMatchValue = std::move(*read);
    }
    // Must run before the validation on the next line, so that the checks see the derived fields,
    // such as the origin that JVN reads by hand.
    Finish(record, entry);
    // The findings speak of record fields; FindingsAt uses the block's bindings and the entry to
    // give them the attribute names that the user wrote.
    for (const Finding& finding : FindingsAt(rule, typeid(Rule), Validate(record), entry)) {
      if (finding.attribute.empty()) continue;  // Of the rule as a whole.
      // For the third rule, i is 2, and a finding at "matches[0].match_value" becomes
      // "match_rules[2].matches[0].match_value".
      refused.emplace_back(fmt::format("match_rules[{}].{}", i, finding.attribute), finding.message);
    }
    // The record is moved from here on, so everything that reads it has to come earlier in the
    // loop.
    rules.emplace_back(std::move(record));
  }
  // The check of the finished list decides whether the read goes on. It also covers findings of a
  // rule as a whole, which were left out of `refused` for want of an attribute to name.
  if (const Status valid = rules.Validate(); !valid.ok()) {
    return RefusalNaming(valid.error(), refused, CheckedBy::kRead);
  }
  return WriteMatchRules(rules, d);
}

// One instantiation per record type. The function's address is what a kKinds row stores in define,
// which lets a table of plain rows lead to code that is bound to different records.
template <class Rule>
DataSource DefineMatchRules(const MatchRuleKind& kind) {
  // Built once and used twice: nested in `rule` for the schema, and captured by itself for reading
  // object match values. Both uses thus share the same bindings.
  const Block value = ObjectMatchValueBlock(kind);
  const Block rule = RuleBlock<Rule>(kind, value);
  // The read function holds copies of both blocks but only a reference to the kind. The kind must
  // therefore outlive the data source, which holds for the elements of kKinds, as they have static
  // storage.
  return {
      .schema = {{"match_rules", Described(ListOf(rule).Optional(), kind.rules_text)},
                 {"json", String().Computed().Description("A match_rules JSON structure generated from the schema")}},
      .read = [&kind, rule, value](const Context&, ResourceData& d,
                                   const Meta&) { return ReadMatchRules<Rule>(kind, rule, value, d); },
      .description = fmt::format("Writes match rules, given as blocks, as the JSON for the `match_rules` of an "
                                 "`orbisk_flexrules_policy` of kind {}: {}.",
                                 kind.code, kind.effect),
      .log = {kLogTag, kind.log_name}};
}

// The parameter is `auto` so that each kind can pass a pointer to the member of its own record,
// while the length limit and the text stay in one place.
Attribute MatchURL(auto field) { return Described(Text(), about::kMatchURL).Field(field); }
Attribute MatchesAlways(auto field) { return Described(Bool().Optional(), about::kMatchesAlways).Field(field); }

// ZV and OD forward to an origin with a rewritten path; ZV wants a path of at least one byte when one is given.
Block ForwardPathBlock(int64_t shortest_path) {
  // `origin_id` is optional here, unlike in the blocks of JVN and WK, so a rule may rewrite the
  // path without naming an origin.
  return {
      {"origin_id", Described(Text(), about::kForwardOriginID).Field(&ForwardSettingsPath::OriginID)},
      {"use_incoming_query_string", Bool()
                                        .Optional()
                                        .Description(std::string(about::kIncomingQueryString) + ".")
                                        .Field(&ForwardSettingsPath::UseIncomingQueryString)},
      {"path_and_qs", Text(shortest_path)
                          .Description("If a value is provided and match conditions are met, this property defines "
                                       "the path/resource/query string to rewrite URL for the incoming request.")
                          .Field(&ForwardSettingsPath::PathAndQS)},
  };
}

// Works for any record with a MatchURL and a ForwardSettings that is filled from
// ForwardSettingsPath. Required() with MaxItems(1) means that a rule gives exactly one
// forward_settings block.
template <class Rule>
Block ForwardPathRows(int64_t shortest_path) {
  return {{"match_url", MatchURL(&Rule::MatchURL)},
          {"forward_settings",
           Described(SetOf(ForwardPathBlock(shortest_path)).Required().MaxItems(1), about::kForwardSettings)
               .Field(&Rule::ForwardSettings)}};
}

// The argument is the shortest path_and_qs: an empty string is refused for ZV and accepted for OD.
Block ZuvessaRows() { return ForwardPathRows<MatchRuleZV>(1); }
Block OdrelleRows() { return ForwardPathRows<MatchRuleOD>(0); }

Block JovarinRows() {
  // No Field here, nor on `forward_settings` below: the Finish overload for MatchRuleJVN reads
  // both by these attribute names. Renaming either one means changing it there as well.
  const Block forward = {{"origin_id", Described(Text().Required(), about::kForwardOriginID)}};
  return {{"id", Int().Optional().Description("Orbisk internal use only").Field(&MatchRuleJVN::ID)},
          {"match_url", MatchURL(&MatchRuleJVN::MatchURL)},
          {"matches_always", MatchesAlways(&MatchRuleJVN::MatchesAlways)},
          {"forward_settings", Described(SetOf(forward).Required(), about::kForwardSettings)}};
}

Block QuillmereRows() {
  // `use_relative_url` feeds two fields: its binding stores the text, and Finish then derives
  // UseIncomingSchemeAndHost from it. The status codes are a closed list and not a span, so 304 is
  // refused although it lies between two accepted codes.
  return {
      {"matches_always", MatchesAlways(&MatchRuleQM::MatchesAlways)},
      {"use_relative_url",
       String()
           .Optional()
           .Validate(ValidateStringInSlice(Allowed(kRelativeURLs)))
           .Description("If set to relative_url, takes the path entered for the redirectUrl and sets it in the "
                        "response’s Location header. If set to copy_scheme_hostname, creates an absolute path by "
                        "taking the protocol and hostname from the incoming request and combining them with path "
                        "information entered for the redirectUrl. If this property is not included, or is set to "
                        "none, then the redirect_url should be fully-qualified URL")
           .Field(&MatchRuleQM::UseRelativeURL)},
      {"status_code", Int()
                          .Required()
                          .Validate(tf::IntInSlice({301, 302, 303, 307, 308}))
                          .Description("The HTTP response status code (allowed values: 301, 302, 303, 307, 308)")
                          .Field(&MatchRuleQM::StatusCode)},
      {"redirect_url", Text()
                           .Required()
                           .Description("The URL Quillmere redirects the request to. If using use_relative_url, you "
                                        "can enter a path for the value")
                           .Field(&MatchRuleQM::RedirectURL)},
      {"match_url", MatchURL(&MatchRuleQM::MatchURL)},
      {"use_incoming_query_string",
       Described(Bool().Optional(), about::kIncomingQueryString).Field(&MatchRuleQM::UseIncomingQueryString)},
  };
}

Block WendrickRows() {
  // The percentage is a whole number with both ends included: 1 and 100 pass, 0 and 101 are
  // refused. A rule that sends nothing to the other origin is thus expressed by leaving it out or
  // disabling it.
  const Block forward = {
      {"origin_id", Described(Text().Required(), about::kForwardOriginID).Field(&ForwardSettingsWK::OriginID)},
      {"percent", Int()
                      .Required()
                      .Validate(tf::IntBetween(1, 100))
                      .Description("The percent of traffic that is sent to the data center.")
                      .Field(&ForwardSettingsWK::Percent)},
  };
  // MaxItems(1) limits a rule to one origin and one percentage, both required within the block.
  return {
      {"match_url", MatchURL(&MatchRuleWK::MatchURL)},
      {"forward_settings",
       Described(SetOf(forward).Required().MaxItems(1), about::kForwardSettings).Field(&MatchRuleWK::ForwardSettings)},
      {"matches_always", MatchesAlways(&MatchRuleWK::MatchesAlways)}};
}

Block YnfoldRows() {
  // This kind has no `match_url` row, so its conditions come from the shared `matches` blocks or
  // from `matches_always`. `allow_deny` is required: a rule has no default outcome.
  return {{"matches_always", MatchesAlways(&MatchRuleYF::MatchesAlways)},
          {"allow_deny", String()
                             .Required()
                             .Validate(ValidateStringInSlice(Allowed(kAllowDeny)))
                             .Description("If set to allow, the request is sent to origin when all conditions are "
                                          "true. If deny, the request is denied when all conditions are true. If "
                                          "denybranded, the request is denied and rerouted according to the "
                                          "configuration of the Ynfold behavior")
                             .Field(&MatchRuleYF::AllowDeny)}};
}

// BX and TW: the same rows, each bound to its own record.
template <class Rule>
Block PassThroughRows() {
  // Both ends of the range are included, and fractions pass: 12.5 is accepted, 100.5 is refused.
  // The attribute is required, so a rule never falls back to an assumed share.
  return {{"match_url", MatchURL(&Rule::MatchURL)},
          {"pass_through_percent",
           Float()
               .Required()
               .Validate(tf::FloatBetween(-1, 100))
               .Description("The range 0.0: 99.0 specifies the percentage of requests that pass through to the "
                            "origin. The value of 100 means the request always passes through to the origin. A value "
                            "of -1 means send everyone to the waiting room.")
               .Field(&Rule::PassThroughPercent)}};
}

// Shared by the BX and TW rows. DefineMatchRules puts it after the kind's code in the description,
// which is why it starts in lower case and has no full stop.
constexpr std::string_view kWaitingRoomEffect =
    "each rule lets a share of the requests that meet its conditions through to the origin, and sends the others to a "
    "waiting room";

// To add a kind, add a row whose define and own_rows name the same record, and whose match_types
// agree with accepts_range. Designated initializers must follow the order in which MatchRuleKind
// declares its members. A text that is left out takes the default from the struct or, for the two
// `value` texts without one, from the functions in match_rule_frame.cpp.
constexpr MatchRuleKind kKinds[] = {
    {.name = "orbisk_flexrules_zuvessa_match_rule",
     .code = "ZV",
     .effect = "each rule forwards the requests that meet its conditions to an origin, with an optional new path and "
               "query string",
     .log_name = "dataSourceFlexrulesZuvessaMatchRule",
     .match_types = kZuvessaTypes,
     .accepts_range = true,
     .define = DefineMatchRules<MatchRuleZV>,
     .own_rows = ZuvessaRows},
    {.name = "orbisk_flexrules_jovarin_match_rule",
     .code = "JVN",
     .effect = "each rule forwards the requests that meet its conditions to the origin that it names",
     .log_name = "dataSourceFlexrulesJovarinMatchRule",
     .match_types = kJovarinTypes,
     .accepts_range = true,
     .define = DefineMatchRules<MatchRuleJVN>,
     .own_rows = JovarinRows,
     .value_text = "An object used when a rule either includes more complex match criteria, like multiple value "
                   "attributes, or a range match",
     .value_type_text = "The array type, which can be one of the following: object, range, or simple. Use the simple "
                        "option when adding only an array of string-based values"},
    {.name = "orbisk_flexrules_quillmere_match_rule",
     .code = "QM",
     .effect = "each rule answers the requests that meet its conditions with a redirect",
     .log_name = "dataSourceFlexrulesQuillmereMatchRule",
     .match_types = kRegexTypes,
     .define = DefineMatchRules<MatchRuleQM>,
     .own_rows = QuillmereRows,
     .rules_text = "A set of rules for policy",
     .value_values_text = about::kSimpleValues},
    {.name = "orbisk_flexrules_odrelle_match_rule",
     .code = "OD",
     .effect = "each rule forwards the requests that meet its conditions to a new path and query string, or to another "
               "origin",
     .log_name = "dataSourceFlexrulesOdrelleMatchRule",
     .match_types = kRegexTypes,
     .define = DefineMatchRules<MatchRuleOD>,
     .own_rows = OdrelleRows},
    {.name = "orbisk_flexrules_wendrick_match_rule",
     .code = "HG",
     .effect = "each rule sends a share of the requests that meet its conditions to another origin",
     .log_name = "dataSourceFlexrulesWendrickMatchRule",
     .match_types = kPlainTypes,
     .define = DefineMatchRules<MatchRuleWK>,
     .own_rows = WendrickRows,
     .rule_type_text = "The type of Flexrule the rule is for."},
    {.name = "orbisk_flexrules_ynfold_match_rule",
     .code = "KS",
     .effect = "each rule allows or denies the requests that meet its conditions",
     .log_name = "dataSourceFlexrulesYnfoldMatchRule",
     .match_types = kPlainTypes,
     .define = DefineMatchRules<MatchRuleYF>,
     .own_rows = YnfoldRows,
     .value_values_text = about::kSimpleValues},
    {.name = "orbisk_flexrules_bexmoor_match_rule",
     .code = "BX",
     .effect = kWaitingRoomEffect,
     .log_name = "dataSourceFlexrulesBexmoorMatchRule",
     .match_types = kPlainTypes,
     .define = DefineMatchRules<MatchRuleBX>,
     .own_rows = PassThroughRows<MatchRuleBX>,
     .value_values_text = about::kSimpleValues},
    {.name = "orbisk_flexrules_tarnwick_match_rule",
     .code = "TW",
     .effect = kWaitingRoomEffect,
     .log_name = "dataSourceFlexrulesTarnwickMatchRule",
     .match_types = kPlainTypes,
     .define = DefineMatchRules<MatchRuleTW>,
     .own_rows = PassThroughRows<MatchRuleTW>,
     .value_values_text = about::kSimpleValues},
};

}  // namespace

// Turns each row into a data source by calling its define with the row itself. The row has to be
// passed by reference to the table's own element, because the read function keeps that reference.
// constinit makes the listing ready before any dynamic initialization, so its use does not depend
// on the order in which source files are initialized.
constinit const tf::Listing<tf::DataSourceType> kMatchRuleDataSources =
    plugin::kFamily<kKinds, [](const MatchRuleKind& kind) { return kind.define(kind); }>;

}  // namespace orbisk::flexrules_provider
