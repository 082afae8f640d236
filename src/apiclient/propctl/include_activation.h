// Activations of an include version on the staging or production network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/include.h"

namespace orbisk::propctl {

// An include's activation travels through these records from request to verdict. One request
// starts it, another cancels it, and a read brings back the activations together with the state of
// their validation. Networks are plain strings here, to be compared with kStaging and kProduction.
// When validation fails, the reason sits inside ValidationSummary::ErrorMessage as an
// ActivationError, which can in turn match ErrComplianceRecordMissing.
inline constexpr api::OperationSentinel ErrActivateInclude{"ActivateInclude", "activate include"};
inline constexpr api::OperationSentinel ErrDeactivateInclude{"DeactivateInclude", "deactivate include"};
inline constexpr api::OperationSentinel ErrCancelIncludeActivation{"CancelIncludeActivation",
                                                                   "cancel include activation"};
inline constexpr api::OperationSentinel ErrGetIncludeActivation{"GetIncludeActivation", "get include activation"};
inline constexpr api::OperationSentinel ErrListIncludeActivations{"ListIncludeActivations", "list include activations"};

struct ActivateIncludeRequest {
  std::string IncludeID;
  // The default 0 stands for "not given", so Required refuses a request whose version was never
  // set.
  int64_t Version = 0;
  std::string Network;
  std::string Note;
  std::vector<std::string> NotifyEmails;
  std::vector<std::string> AcknowledgeWarnings;
  bool AcknowledgeAllWarnings = false;
  std::optional<bool> IgnoreHTTPErrors;        // Absent is sent as true.
  propctl::ComplianceRecord ComplianceRecord;  // A deactivation sends it unchecked.

  // IncludeID is checked like the others but has no JSON name, because it is not a member of the
  // JSON form. CheckCompliance is instantiated for the whole request type, so the rule for the
  // compliance record can depend on other fields, not just on the record itself.
  FIELDS(FIELD(IncludeID).Required(), FIELD(Version, "includeVersion").Required(), FIELD(Network, "network").Required(),
         FIELD(Note, "note"), FIELD(NotifyEmails, "notifyEmails").Required(),
         FIELD(AcknowledgeWarnings, "acknowledgeWarnings").OmitEmpty(),
         FIELD(AcknowledgeAllWarnings, "acknowledgeAllWarnings"),
         FIELD(IgnoreHTTPErrors, "ignoreHttpErrors").OmitEmpty(),
         FIELD(ComplianceRecord, "complianceRecord").OmitEmpty().CheckWith(CheckCompliance<Self>));
};

struct IncludeActivation {
  // ActivationID and IncludeActivationID are filled from two different keys, "activationId" and
  // "includeActivationId". Don't use one in place of the other.
  std::string ActivationID;
  std::string Network;
  std::string ActivationType;
  std::string Status;
  // Both dates stay the text that the API sent; nothing here parses them.
  std::string SubmitDate;
  std::string UpdateDate;
  std::string Note;
  std::vector<std::string> NotifyEmails;
  std::string FMAActivationState;
  // Absent when the answer gives no fallback information, which differs from information whose
  // fields are all at their defaults.
  std::optional<ActivationFallbackInfo> FallbackInfo;
  std::string IncludeID;
  std::string IncludeName;
  std::string IncludeType;
  int64_t IncludeVersion = 0;
  std::string IncludeActivationID;

  FIELDS(FIELD(ActivationID, "activationId"), FIELD(Network, "network"), FIELD(ActivationType, "activationType"),
         FIELD(Status, "status"), FIELD(SubmitDate, "submitDate"), FIELD(UpdateDate, "updateDate"), FIELD(Note, "note"),
         FIELD(NotifyEmails, "notifyEmails"), FIELD(FMAActivationState, "fmaActivationState"),
         FIELD(FallbackInfo, "fallbackInfo"), FIELD(IncludeID, "includeId"), FIELD(IncludeName, "includeName"),
         FIELD(IncludeType, "includeType"), FIELD(IncludeVersion, "includeVersion"),
         FIELD(IncludeActivationID, "includeActivationId"));
};

// The flags tell apart what went wrong: the validation's own errors and warnings, a failure of the
// system, or one of the client. Check them separately, since one does not imply another.
struct ValidationSummary {
  double CompletePercent = 0;
  bool HasValidationError = false;
  bool HasValidationWarning = false;
  bool HasSystemError = false;
  bool HasClientError = false;
  std::string MessageState;
  std::string ErrorMessage;  // An ActivationError as JSON, among other words.

  FIELDS(FIELD(CompletePercent, "completePercent"), FIELD(HasValidationError, "hasValidationError"),
         FIELD(HasValidationWarning, "hasValidationWarning"), FIELD(HasSystemError, "hasSystemError"),
         FIELD(HasClientError, "hasClientError"), FIELD(MessageState, "messageState"),
         FIELD(ErrorMessage, "errorMessage"));
};

struct ErrorItem {
  // One item speaks of one version of one property, so an include's validation can yield several
  // of these.
  int64_t VersionID = 0;
  std::string PropertyName;
  int64_t VersionNumber = 0;
  bool HasValidationError = false;
  bool HasValidationWarning = false;
  std::string ValidationResultsLink;

  FIELDS(FIELD(VersionID, "versionId"), FIELD(PropertyName, "propertyName"), FIELD(VersionNumber, "versionNumber"),
         FIELD(HasValidationError, "hasValidationError"), FIELD(HasValidationWarning, "hasValidationWarning"),
         FIELD(ValidationResultsLink, "validationResultsLink"));
};

struct ValidationProgress {
  // The list sits two objects deep in an answer: validations, then validationProgressItemList,
  // then errorItemsList.
  std::vector<ErrorItem> ErrorItems;

  FIELDS(FIELD(ErrorItems, "errorItemsList"));
};

struct Validations {
  propctl::ValidationSummary ValidationSummary;
  ValidationProgress ValidationProgressItemList;
  std::string Network;

  FIELDS(FIELD(ValidationSummary, "validationSummary"), FIELD(ValidationProgressItemList, "validationProgressItemList"),
         FIELD(Network, "network"));
};

struct GetIncludeActivationRequest {
  std::string IncludeID;
  std::string ActivationID;

  // Neither field has a JSON name: they are there for the check, not for a body.
  FIELDS(FIELD(IncludeID).Required(), FIELD(ActivationID).Required());
};

struct CancelIncludeActivationRequest {
  // Unlike the read above, a cancellation cannot do without its contract and group.
  std::string ContractID;
  std::string GroupID;
  std::string IncludeID;
  std::string ActivationID;

  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(IncludeID).Required(),
         FIELD(ActivationID).Required());
};

struct GetIncludeActivationResponse {
  std::string AccountID;
  std::string ContractID;
  std::string GroupID;
  ItemList<IncludeActivation> Activations;
  std::optional<propctl::Validations> Validations;
  // It is left out of FIELDS, so decoding never fills it and it keeps its defaults until code
  // copies an item into it.
  IncludeActivation Activation;  // After GetIncludeActivation, the first of the list.

  FIELDS(FIELD(AccountID, "accountId"), FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"),
         FIELD(Activations, "activations"), FIELD(Validations, "validations"));
};

}  // namespace orbisk::propctl
