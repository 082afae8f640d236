// The actions of a policy's firewall rules and attack groups, with their conditions and exceptions. The condition and
// exception records are the vocabulary of evaluation, tuning and the export too, and users see them as JSON, so each
// key and omission rule here is part of what they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

// One condition on a request, at rule or at attack-group level.
struct RuleCondition {
  std::string Type;
  std::vector<std::string> Extensions;
  std::vector<std::string> Filenames;
  std::vector<std::string> Hosts;
  std::vector<std::string> Ips;
  std::vector<std::string> Methods;
  std::vector<std::string> Paths;
  std::string Header;
  bool CaseSensitive = false;
  std::string Name;
  bool NameCase = false;
  // The one member here that is written even when false, so a negated match stays explicit in the
  // JSON.
  bool PositiveMatch = false;
  std::string Value;
  bool Wildcard = false;
  bool ValueCase = false;
  bool ValueWildcard = false;
  bool UseHeaders = false;

  // Members left at their defaults drop out. A condition with just Type and Hosts set is written
  // with the keys type, hosts and positiveMatch, the last as false.
  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Extensions, "extensions").OmitEmpty(),
         FIELD(Filenames, "filenames").OmitEmpty(), FIELD(Hosts, "hosts").OmitEmpty(), FIELD(Ips, "ips").OmitEmpty(),
         FIELD(Methods, "methods").OmitEmpty(), FIELD(Paths, "paths").OmitEmpty(), FIELD(Header, "header").OmitEmpty(),
         FIELD(CaseSensitive, "caseSensitive").OmitEmpty(), FIELD(Name, "name").OmitEmpty(),
         FIELD(NameCase, "nameCase").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch"),
         FIELD(Value, "value").OmitEmpty(), FIELD(Wildcard, "wildcard").OmitEmpty(),
         FIELD(ValueCase, "valueCase").OmitEmpty(), FIELD(ValueWildcard, "valueWildcard").OmitEmpty(),
         FIELD(UseHeaders, "useHeaders").OmitEmpty());
};

using RuleConditions = std::vector<RuleCondition>;
using AttackGroupConditions = std::vector<RuleCondition>;

// Holds its strings by value despite the suffix. RuleException wraps it in an optional, which is
// what tells an absent entry from one with empty members.
struct SpecificHeaderCookieOrParamNameValuePtr {
  std::string Name;
  std::string Selector;
  std::string Value;

  FIELDS(FIELD(Name, "name").OmitEmpty(), FIELD(Selector, "selector").OmitEmpty(), FIELD(Value, "value").OmitEmpty());
};

struct SelectedNames {
  std::vector<std::string> Names;
  // One selector is stored for the whole list of names, so names that need different selectors go
  // into separate entries of the list type below.
  std::string Selector;

  FIELDS(FIELD(Names, "names").OmitEmpty(), FIELD(Selector, "selector").OmitEmpty());
};

using SpecificHeaderCookieOrParamNamesPtr = std::vector<SelectedNames>;

struct SpecificHeaderCookieOrParamPrefixPtr {
  std::string Prefix;
  std::string Selector;

  FIELDS(FIELD(Prefix, "prefix").OmitEmpty(), FIELD(Selector, "selector").OmitEmpty());
};

// XML or JSON names, at rule and at attack-group level alike.
struct SelectedXMLOrJSONNames {
  std::vector<std::string> Names;
  std::string Selector;
  // Written only when true, so an explicit false that was read does not come back on writing.
  bool Wildcard = false;

  FIELDS(FIELD(Names, "names").OmitEmpty(), FIELD(Selector, "selector").OmitEmpty(),
         FIELD(Wildcard, "wildcard").OmitEmpty());
};

using SpecificHeaderCookieParamXMLOrJSONNames = std::vector<SelectedXMLOrJSONNames>;
using AttackGroupSpecificHeaderCookieParamXMLOrJSONNames = std::vector<SelectedXMLOrJSONNames>;

// The two plain lists cannot tell absent from empty, and both cases are left out of the JSON. The
// four optional members do keep that difference in memory, so test them for presence before
// reading them.
struct RuleException {
  std::vector<std::string> AnyHeaderCookieOrParam;
  std::vector<std::string> HeaderCookieOrParamValues;
  std::optional<SpecificHeaderCookieOrParamNameValuePtr> SpecificHeaderCookieOrParamNameValue;
  std::optional<SpecificHeaderCookieOrParamNamesPtr> SpecificHeaderCookieOrParamNames;
  std::optional<SpecificHeaderCookieOrParamPrefixPtr> SpecificHeaderCookieOrParamPrefix;
  // The namespace qualifier is needed because the member has the same name as its type;
  // unqualified, the name would change its meaning inside the struct, which C++ does not allow.
  std::optional<appsec::SpecificHeaderCookieParamXMLOrJSONNames> SpecificHeaderCookieParamXMLOrJSONNames;

  FIELDS(FIELD(AnyHeaderCookieOrParam, "anyHeaderCookieOrParam").OmitEmpty(),
         FIELD(HeaderCookieOrParamValues, "headerCookieOrParamValues").OmitEmpty(),
         FIELD(SpecificHeaderCookieOrParamNameValue, "specificHeaderCookieOrParamNameValue").OmitEmpty(),
         FIELD(SpecificHeaderCookieOrParamNames, "specificHeaderCookieOrParamNames").OmitEmpty(),
         FIELD(SpecificHeaderCookieOrParamPrefix, "specificHeaderCookieOrParamPrefix").OmitEmpty(),
         FIELD(SpecificHeaderCookieParamXMLOrJSONNames, "specificHeaderCookieParamXmlOrJsonNames").OmitEmpty());
};

// Shared by the three advanced records below, so a changed key here shows in the criteria of them
// all.
struct AttackGroupAdvancedCriterion {
  std::vector<std::string> Hostnames;
  std::vector<std::string> Names;
  std::vector<std::string> Paths;
  std::vector<std::string> Values;

  FIELDS(FIELD(Hostnames, "hostnames").OmitEmpty(), FIELD(Names, "names").OmitEmpty(),
         FIELD(Paths, "paths").OmitEmpty(), FIELD(Values, "values").OmitEmpty());
};

using AttackGroupAdvancedCriteria = std::vector<AttackGroupAdvancedCriterion>;

struct AdvancedValues {
  std::optional<AttackGroupAdvancedCriteria> Criteria;
  // Written even when false, unlike the criteria and values beside it, which are left out when
  // empty.
  bool ValueWildcard = false;
  std::vector<std::string> Values;

  FIELDS(FIELD(Criteria, "criteria").OmitEmpty(), FIELD(ValueWildcard, "valueWildcard"),
         FIELD(Values, "values").OmitEmpty());
};

using AttackGroupHeaderCookieOrParamValuesAdvanced = std::vector<AdvancedValues>;

// Neither key has an omission rule, so both are written even when a list is unset. The optionals
// keep an unset list apart from an empty one.
struct NamesValues {
  std::optional<std::vector<std::string>> Names;
  std::optional<std::vector<std::string>> Values;

  FIELDS(FIELD(Names, "names"), FIELD(Values, "values"));
};

struct AdvancedNameValue {
  std::optional<AttackGroupAdvancedCriteria> Criteria;
  // Qualified for the same reason as in RuleException: member and type share a name.
  std::optional<std::vector<appsec::NamesValues>> NamesValues;
  std::string Selector;
  bool ValueWildcard = false;
  bool Wildcard = false;

  // Only the criteria may be left out. An entry with nothing set still writes namesValues,
  // selector and both wildcard switches, whereas AdvancedXMLOrJSONNames below leaves out every
  // member that is empty.
  FIELDS(FIELD(Criteria, "criteria").OmitEmpty(), FIELD(NamesValues, "namesValues"), FIELD(Selector, "selector"),
         FIELD(ValueWildcard, "valueWildcard"), FIELD(Wildcard, "wildcard"));
};

using AttackGroupSpecificHeaderCookieOrParamNameValAdvanced = std::vector<AdvancedNameValue>;

struct AdvancedXMLOrJSONNames {
  std::optional<AttackGroupAdvancedCriteria> Criteria;
  std::vector<std::string> Names;
  std::string Selector;
  bool Wildcard = false;

  FIELDS(FIELD(Criteria, "criteria").OmitEmpty(), FIELD(Names, "names").OmitEmpty(),
         FIELD(Selector, "selector").OmitEmpty(), FIELD(Wildcard, "wildcard").OmitEmpty());
};

using AttackGroupSpecificHeaderCookieParamXMLOrJSONNamesAdvanced = std::vector<AdvancedXMLOrJSONNames>;

// Rule level and attack-group level have the same advanced exceptions.
struct AdvancedExceptions {
  std::string ConditionOperator;
  // RuleConditions and AttackGroupConditions are aliases of one vector type, so conditions of
  // either level fit here without conversion.
  std::optional<AttackGroupConditions> Conditions;
  std::optional<AttackGroupHeaderCookieOrParamValuesAdvanced> HeaderCookieOrParamValues;
  // The JSON key is the one RuleException uses, but the shape differs: there it holds a single
  // object, here a list of entries with criteria. Code that handles this key has to know which of
  // the two records it is in.
  std::optional<AttackGroupSpecificHeaderCookieOrParamNameValAdvanced> SpecificHeaderCookieOrParamNameValue;
  // Also shares its key with the plain exceptions. Both are lists, but the entries here can carry
  // criteria, so the two element types are not interchangeable.
  std::optional<AttackGroupSpecificHeaderCookieParamXMLOrJSONNamesAdvanced> SpecificHeaderCookieParamXMLOrJSONNames;

  FIELDS(FIELD(ConditionOperator, "conditionOperator").OmitEmpty(), FIELD(Conditions, "conditions").OmitEmpty(),
         FIELD(HeaderCookieOrParamValues, "headerCookieOrParamValues").OmitEmpty(),
         FIELD(SpecificHeaderCookieOrParamNameValue, "specificHeaderCookieOrParamNameValue").OmitEmpty(),
         FIELD(SpecificHeaderCookieParamXMLOrJSONNames, "specificHeaderCookieParamXmlOrJsonNames").OmitEmpty());
};

using AttackGroupAdvancedExceptions = AdvancedExceptions;

// The plain exception of an attack group covers XML or JSON names alone; header values and
// name-value pairs are reached through AdvancedExceptions.
struct AttackGroupException {
  std::optional<AttackGroupSpecificHeaderCookieParamXMLOrJSONNames> SpecificHeaderCookieParamXMLOrJSONNames;

  FIELDS(FIELD(SpecificHeaderCookieParamXMLOrJSONNames, "specificHeaderCookieParamXmlOrJsonNames").OmitEmpty());
};

// A rule may carry conditions directly as well as inside its advanced exceptions. The attack-group
// counterpart below has no direct conditions.
struct RuleConditionException {
  std::optional<RuleConditions> Conditions;
  std::optional<RuleException> Exception;
  // Holds one object, not a list, in spite of the name; its JSON key is advancedExceptions.
  std::optional<AdvancedExceptions> AdvancedExceptionsList;

  FIELDS(FIELD(Conditions, "conditions").OmitEmpty(), FIELD(Exception, "exception").OmitEmpty(),
         FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty());
};

// Note the order, which differs from the rules'.
struct AttackGroupConditionException {
  // The only place where an attack group keeps conditions: they sit in this object's Conditions
  // member.
  std::optional<AttackGroupAdvancedExceptions> AdvancedExceptionsList;
  std::optional<AttackGroupException> Exception;

  FIELDS(FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty(), FIELD(Exception, "exception").OmitEmpty());
};

// Rules.

struct GetRuleRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  // Required here because it names the rule in the path, whereas GetRulesRequest uses its RuleID
  // as an optional filter.
  int64_t RuleID = 0;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(RuleID).Required());
};

struct GetRuleResponse {
  std::string Action;
  // Unset when the answer has no such object, so check it, or call IsEmptyConditionException,
  // before dereferencing.
  std::optional<RuleConditionException> ConditionException;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(ConditionException, "conditionException").OmitEmpty());

  // An empty but present object still counts as one.
  bool IsEmptyConditionException() const { return !ConditionException.has_value(); }
};

// A type of its own with the members of the read, so a field added to GetRuleResponse appears in
// the update's answer too.
struct UpdateRuleResponse : GetRuleResponse {};

// RuleID picks the rules of that ID; 0 keeps them all.
struct GetRulesRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RuleID = 0;

  // RuleID is not declared as a field, so the record machinery does not see it; Client::GetRules
  // compares it with the returned rules.
  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required());
};

struct RuleAction {
  int64_t ID = 0;
  std::string Action;
  std::optional<RuleConditionException> ConditionException;

  FIELDS(FIELD(ID, "id").OmitEmpty(), FIELD(Action, "action").OmitEmpty(),
         FIELD(ConditionException, "conditionException").OmitEmpty());
};

struct GetRulesResponse {
  // The JSON key is ruleActions, not the member's name.
  std::vector<RuleAction> Rules;

  FIELDS(FIELD(Rules, "ruleActions").OmitEmpty());
};

// The payload, when there is one, is sent as the conditions and exceptions as it stands.
struct UpdateRuleRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RuleID = 0;
  // Written even when empty, unlike the action in the read records.
  std::string Action;
  // Goes under conditionException, not at the top of the body. With the action deny and the
  // payload {"conditions":[]}, the body is
  // {"action":"deny","conditionException":{"conditions":[]}}; without a payload only the action is
  // written.
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(RuleID).Required(),
         FIELD(Action, "action"), FIELD(JsonPayloadRaw, "conditionException").OmitEmpty());
};

struct UpdateConditionExceptionRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RuleID = 0;
  // These three members repeat the types and keys of RuleConditionException, so one that was read
  // can be copied over member by member. Keep the two records in step when either changes.
  std::optional<RuleConditions> Conditions;
  std::optional<RuleException> Exception;
  std::optional<AdvancedExceptions> AdvancedExceptionsList;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(RuleID).Required(),
         FIELD(Conditions, "conditions").OmitEmpty(), FIELD(Exception, "exception").OmitEmpty(),
         FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty());
};

// The answer is the bare conditions and exceptions, without the action that UpdateRuleResponse
// has.
struct UpdateConditionExceptionResponse : RuleConditionException {};

// Attack groups. The evaluation of a rule set reads and writes its groups through the same records.

struct GetAttackGroupRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Group;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Group, "group"));
};

struct GetAttackGroupResponse {
  std::string Action;
  // The attack-group form, which is a different type from the rules' and cannot be assigned from
  // it.
  std::optional<AttackGroupConditionException> ConditionException;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(ConditionException, "conditionException").OmitEmpty());

  // Tests presence only: an answer with "conditionException": {} gives false, one without the key
  // gives true.
  bool IsEmptyConditionException() const { return !ConditionException.has_value(); }
};

struct UpdateAttackGroupResponse : GetAttackGroupResponse {};

// Group picks the groups of exactly that name, letter case included; empty keeps them all.
struct GetAttackGroupsRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Group;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(Group, "group").OmitEmpty());
};

struct AttackGroupAction {
  std::string Group;
  std::string Action;
  // Optional for each group separately, so one list can mix groups with and without exceptions.
  std::optional<AttackGroupConditionException> ConditionException;

  FIELDS(FIELD(Group, "group").OmitEmpty(), FIELD(Action, "action").OmitEmpty(),
         FIELD(ConditionException, "conditionException").OmitEmpty());
};

struct GetAttackGroupsResponse {
  // Read from the key attackGroupActions; Client::GetAttackGroups rebuilds this list when a group
  // name is given.
  std::vector<AttackGroupAction> AttackGroups;

  FIELDS(FIELD(AttackGroups, "attackGroupActions").OmitEmpty());
};

struct UpdateAttackGroupRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Group;
  std::string Action;
  // Raw JSON, so it is not held to the members of AttackGroupConditionException. The layout that
  // matches the read has advancedExceptions and exception at its top, with conditions inside the
  // former.
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Group),
         FIELD(Action, "action"), FIELD(JsonPayloadRaw, "conditionException").OmitEmpty());
};

}  // namespace orbisk::appsec
