// Activations of a property version on the staging or production network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/propctl/compliance.h"
#include "apiclient/propctl/network.h"
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/response.h"

namespace orbisk::propctl {

// The operations hold the addresses of these sentinels. Being inline, each is one object with one
// address across the program, however many sources include the header.
inline constexpr api::OperationSentinel ErrCreateActivation{"CreateActivation", "creating activation"};
inline constexpr api::OperationSentinel ErrGetActivations{"GetActivations", "fetching activations"};
inline constexpr api::OperationSentinel ErrGetActivation{"GetActivation", "fetching activation"};
inline constexpr api::OperationSentinel ErrCancelActivation{"CancelActivation", "canceling activation"};

// The two values that the OneOf rule on ActivationType admits. CreateActivation fills in the first
// when the caller gives none.
inline constexpr char kActivate[] = "ACTIVATE";
inline constexpr char kDeactivate[] = "DEACTIVATE";

// Describes the fallback state as the platform reports it. A request that carries it is refused,
// because Activation marks its FallbackInfo as Empty().
struct ActivationFallbackInfo {
  bool FastFallbackAttempted = false;
  int64_t FallbackVersion = 0;
  bool CanFastFallback = false;
  int64_t SteadyStateTime = 0;
  int64_t FastFallbackExpirationTime = 0;
  // Optional, so that a state that is absent can be told from one that is an empty string. The
  // plain members above cannot show that difference.
  std::optional<std::string> FastFallbackRecoveryState;

  FIELDS(FIELD(FastFallbackAttempted, "fastFallbackAttempted"), FIELD(FallbackVersion, "fallbackVersion"),
         FIELD(CanFastFallback, "canFastFallback"), FIELD(SteadyStateTime, "steadyStateTime"),
         FIELD(FastFallbackExpirationTime, "fastFallbackExpirationTime"),
         FIELD(FastFallbackRecoveryState, "fastFallbackRecoveryState").OmitEmpty());
};

// The checks are those of a new activation, which leaves out what only the platform may say.
struct Activation {
  // One record serves both for sending and for reading, but the rules fit only sending. An
  // activation taken from GetActivation has members such as AccountID and Status set, so it cannot
  // go back into CreateActivation until those are cleared.
  std::string AccountID;
  std::string ActivationID;
  std::string ActivationType;  // Empty is sent as kActivate.
  bool UseFastFallback = false;
  std::optional<ActivationFallbackInfo> FallbackInfo;
  std::vector<std::string> AcknowledgeWarnings;
  bool AcknowledgeAllWarnings = false;
  // Left out of the JSON when false, so an explicit false looks the same as unset. UseFastFallback
  // and AcknowledgeAllWarnings have no OmitEmpty() and are written either way.
  bool FastPush = false;
  std::string FMAActivationState;
  std::string GroupID;
  bool IgnoreHTTPErrors = false;
  std::string PropertyName;
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  // Has to be kStaging or kProduction, with no default. It also decides whether the compliance
  // record must say that the change was unit tested.
  std::string Network;
  std::string Status;
  std::string SubmitDate;
  std::string UpdateDate;
  std::string Note;
  // An empty list is written as null and not left out, unlike AcknowledgeWarnings.
  std::vector<std::string> NotifyEmails;
  // The type is qualified because the member has the same name, which would otherwise change its
  // meaning inside the struct. The records below do this for the same reason.
  propctl::ComplianceRecord ComplianceRecord;

  // ReportAs() sets the name that a failed check uses, which can differ from the member:
  // ActivationType is reported as "Activation.Type". The compliance rule is given the whole record
  // through Self, since it compares two members, the record and the network.
  FIELDS(
      FIELD(AccountID, "accountId").OmitEmpty().ReportAs("Activation.AccountID").Empty(),
      FIELD(ActivationID, "activationId").OmitEmpty().ReportAs("Activation.ActivationID").Empty(),
      FIELD(ActivationType, "activationType").OmitEmpty().ReportAs("Activation.Type").OneOf({kActivate, kDeactivate}),
      FIELD(UseFastFallback, "useFastFallback"),
      FIELD(FallbackInfo, "fallbackInfo").OmitEmpty().ReportAs("Activation.FallbackInfo").Empty(),
      FIELD(AcknowledgeWarnings, "acknowledgeWarnings").OmitEmpty(),
      FIELD(AcknowledgeAllWarnings, "acknowledgeAllWarnings"), FIELD(FastPush, "fastPush").OmitEmpty(),
      FIELD(FMAActivationState, "fmaActivationState").OmitEmpty().ReportAs("Activation.FMAActivationState").Empty(),
      FIELD(GroupID, "groupId").OmitEmpty().ReportAs("Activation.GroupID").Empty(),
      FIELD(IgnoreHTTPErrors, "ignoreHttpErrors").OmitEmpty(),
      FIELD(PropertyName, "propertyName").OmitEmpty().ReportAs("Activation.PropertyName").Empty(),
      FIELD(PropertyID, "propertyId").OmitEmpty().ReportAs("Activation.PropertyID").Empty(),
      FIELD(PropertyVersion, "propertyVersion"),
      FIELD(Network, "network").ReportAs("Activation.Network").OneOf({kStaging, kProduction}),
      FIELD(Status, "status").OmitEmpty().ReportAs("Activation.Status").Empty(),
      FIELD(SubmitDate, "submitDate").OmitEmpty().ReportAs("Activation.SubmitDate").Empty(),
      FIELD(UpdateDate, "updateDate").OmitEmpty().ReportAs("Activation.UpdateDate").Empty(),
      FIELD(Note, "note").OmitEmpty(), FIELD(NotifyEmails, "notifyEmails").NullWhenEmpty(),
      FIELD(ComplianceRecord, "complianceRecord")
          .OmitEmpty()
          .ReportAs("Activation.ComplianceRecord")
          .CheckWith(CheckCompliance<Self>));
};

// PropertyID here names the property in the path and is required, while the PropertyID inside
// Activation must stay empty. ContractID and GroupID have no rule and travel in the query, not in
// the body.
struct CreateActivationRequest {
  std::string PropertyID;
  std::string ContractID;
  std::string GroupID;
  propctl::Activation Activation;

  FIELDS(FIELD(PropertyID).Required(), EMBED(Activation));
};

struct CreateActivationResponse {
  propctl::Response Response;
  // Not among the FIELDS, so decoding leaves it empty and CreateActivation sets it afterwards.
  // Activating and deactivating an include answer with this same record.
  std::string ActivationID;  // From the link.
  std::string ActivationLink;

  FIELDS(EMBED(Response), FIELD(ActivationLink, "activationLink"));
};

// Also the request of CancelActivation, so a rule added here binds both. Both required IDs fill
// places in the path; without the activation's, the path would end at the collection.
struct GetActivationRequest {
  std::string PropertyID;
  std::string ContractID;
  std::string GroupID;
  std::string ActivationID;

  FIELDS(FIELD(PropertyID).Required(), FIELD(ActivationID).Required());
};

// The answer of the list, the single read and the cancel. RetryAfter and Activation are not
// decoded, so after GetActivations or CancelActivation they keep their defaults and only
// Activations is to be read.
struct GetActivationsResponse {
  propctl::Response Response;
  ItemList<propctl::Activation> Activations;
  int64_t RetryAfter = 0;          // After GetActivation: the seconds to wait before the next, or 0.
  propctl::Activation Activation;  // After GetActivation: the first of the list.

  FIELDS(EMBED(Response), FIELD(Activations, "activations"));
};

}  // namespace orbisk::propctl
