// Reading and replacing the rule tree of a property version or an include version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/propctl/response.h"
#include "apiclient/propctl/rules.h"
#include "base/pattern.h"

namespace orbisk::propctl {

// Requests and answers for rule trees, in pairs for properties and includes. The requests hold
// fields that FIELDS leaves out, which means they go unchecked, yet the client still puts them in
// the query or the headers. Rules that come back and rules that are sent have different types,
// Rules and RulesUpdate, so a tree that was read cannot be passed on as it is.
inline constexpr api::OperationSentinel ErrGetRuleTree{"GetRuleTree", "fetching rule tree"};
inline constexpr api::OperationSentinel ErrUpdateRuleTree{"UpdateRuleTree", "updating rule tree"};
inline constexpr api::OperationSentinel ErrGetIncludeRuleTree{"GetIncludeRuleTree", "fetching include rule tree"};
inline constexpr api::OperationSentinel ErrUpdateIncludeRuleTree{"UpdateIncludeRuleTree", "updating include rule tree"};

// The only two modes that the checks below accept; with none given, the parameter is not sent.
inline constexpr char kValidateModeFast[] = "fast";
inline constexpr char kValidateModeFull[] = "full";

// "latest", or "v" and a date.
extern const Pattern kRuleFormatPattern;

// Empty for no format.
std::string RuleFormatMediaType(std::string_view rule_format);

struct GetRuleTreeRequest {
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  // Neither this nor GroupID is in FIELDS, so they may be empty here, while the include requests
  // require both.
  std::string ContractID;
  std::string GroupID;
  std::string ValidateMode;
  bool ValidateRules = false;
  std::string RuleFormat;  // Empty for the version's own.

  // The pattern looks at the shape alone: "v2023-10-30" and even "v2023-99-99" pass, but
  // "v2023-1-5" does not.
  FIELDS(FIELD(PropertyID).Required(), FIELD(PropertyVersion).Required(),
         FIELD(ValidateMode).OneOf({kValidateModeFast, kValidateModeFull}),
         FIELD(RuleFormat).Matches(kRuleFormatPattern));
};

struct GetRuleTreeResponse {
  propctl::Response Response;
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  // Read this one, not Response.Etag, which stays empty here.
  std::string Etag;
  std::string RuleFormat;
  propctl::Rules Rules;
  std::string Comments;

  FIELDS(EMBED(Response), FIELD(PropertyID, "propertyId"), FIELD(PropertyVersion, "propertyVersion"),
         FIELD(Etag, "etag"), FIELD(RuleFormat, "ruleFormat"), FIELD(Rules, "rules"),
         FIELD(Comments, "comments").OmitEmpty());
};

struct UpdateRulesRequest {
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  std::string ContractID;
  bool DryRun = false;
  std::string GroupID;
  std::string ValidateMode;
  bool ValidateRules = false;
  RulesUpdate Rules;
  // It is not in FIELDS, so a mistyped media type is not caught before the request goes out.
  std::string ContentType;  // As a rule a RuleFormatMediaType; empty for plain JSON.

  // Nested carries the check down into the rules, so a bad tree is refused along with a missing
  // ID.
  FIELDS(FIELD(PropertyID).Required(), FIELD(PropertyVersion).Required(),
         FIELD(ValidateMode).OneOf({kValidateModeFast, kValidateModeFull}), FIELD(Rules).Nested());
};

struct RuleError {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance"),
         FIELD(BehaviorName, "behaviorName"), FIELD(ErrorLocation, "errorLocation"));
};

struct RuleWarnings {
  // Unlike a RuleError, a warning can name the rule format in use and the one suggested instead.
  std::string Title;
  std::string Type;
  std::string ErrorLocation;
  std::string Detail;
  std::string CurrentRuleFormat;
  std::string SuggestedRuleFormat;

  FIELDS(FIELD(Title, "title"), FIELD(Type, "type"), FIELD(ErrorLocation, "errorLocation"), FIELD(Detail, "detail"),
         FIELD(CurrentRuleFormat, "currentRuleFormat"), FIELD(SuggestedRuleFormat, "suggestedRuleFormat"));
};

// The platform stores a tree even when it has errors; the caller judges them.
struct UpdateRulesResponse {
  std::string AccountID;
  std::string ContractID;
  std::string Comments;
  std::string GroupID;
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  std::string Etag;
  std::string RuleFormat;
  propctl::Rules Rules;
  // A successful call can still bring errors, so look here before relying on the new tree.
  std::vector<RuleError> Errors;
  std::vector<RuleWarnings> Warnings;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(ContractID, "contractId"), FIELD(Comments, "comments").OmitEmpty(),
         FIELD(GroupID, "groupId"), FIELD(PropertyID, "propertyId"), FIELD(PropertyVersion, "propertyVersion"),
         FIELD(Etag, "etag"), FIELD(RuleFormat, "ruleFormat"), FIELD(Rules, "rules"), FIELD(Errors, "errors"),
         FIELD(Warnings, "warnings"));
};

struct GetIncludeRuleTreeRequest {
  std::string ContractID;
  std::string GroupID;
  std::string IncludeID;
  int64_t IncludeVersion = 0;
  // Empty sends no particular media type, as in GetRuleTreeRequest.
  std::string RuleFormat;
  std::string ValidateMode;
  bool ValidateRules = false;

  // All four identifying fields are required, so an include's tree cannot be read by its ID and
  // version alone.
  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(IncludeID).Required(),
         FIELD(IncludeVersion).Required(), FIELD(RuleFormat).Matches(kRuleFormatPattern),
         FIELD(ValidateMode).OneOf({kValidateModeFast, kValidateModeFull}));
};

struct UpdateIncludeRuleTreeRequest {
  std::string ContractID;
  bool DryRun = false;
  std::string GroupID;
  std::string IncludeID;
  int64_t IncludeVersion = 0;
  RulesUpdate Rules;
  std::string ValidateMode;
  bool ValidateRules = false;
  std::string ContentType;  // As in UpdateRulesRequest.

  // DryRun, ValidateRules and ContentType are not checked; they go out as they are set.
  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(IncludeID).Required(),
         FIELD(IncludeVersion).Required(), FIELD(Rules).Nested(),
         FIELD(ValidateMode).OneOf({kValidateModeFast, kValidateModeFull}));
};

struct UpdateIncludeResponseHeaders {
  // The limits stay text as the headers gave them, so a missing header leaves an empty string,
  // which is not the same as "0". Convert them before doing arithmetic.
  std::string ElementsPerPropertyRemaining;
  std::string ElementsPerPropertyTotal;
  std::string MaxNestedRulesPerIncludeRemaining;
  std::string MaxNestedRulesPerIncludeTotal;
};

struct GetIncludeRuleTreeResponse {
  propctl::Response Response;
  std::string Comments;
  std::string Etag;
  std::string IncludeID;
  std::string IncludeName;
  std::string IncludeType;
  int64_t IncludeVersion = 0;
  std::string RuleFormat;
  propctl::Rules Rules;
  // It is not in FIELDS because it comes from the headers, not from the JSON body; after a plain
  // read its strings are empty.
  UpdateIncludeResponseHeaders ResponseHeaders;  // Only after an update.

  FIELDS(EMBED(Response), FIELD(Comments, "comments").OmitEmpty(), FIELD(Etag, "etag"), FIELD(IncludeID, "includeId"),
         FIELD(IncludeName, "includeName"), FIELD(IncludeType, "includeType"), FIELD(IncludeVersion, "includeVersion"),
         FIELD(RuleFormat, "ruleFormat"), FIELD(Rules, "rules"));
};

}  // namespace orbisk::propctl
