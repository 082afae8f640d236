// Activations and deactivations of a script's versions on a network, and the account's contracts.
// The statuses that callers act on: "PRESUBMIT", "PENDING" and "IN_PROGRESS" (under way), "COMPLETE" (done); any
// other is over without success. The client gives none of them a meaning.
#pragma once

#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::scriptlets {

// "STAGING" or "PRODUCTION", upper case only.
using ActivationNetwork = std::string;

inline constexpr std::string_view kStaging = "STAGING";
inline constexpr std::string_view kProduction = "PRODUCTION";

struct ListActivationsRequest {
  int ScriptletID = 0;
  std::string Version;  // A filter, when set.

  FIELDS(FIELD(ScriptletID).Required(), FIELD(Version));
};

using ListDeactivationsRequest = ListActivationsRequest;

struct GetActivationRequest {
  int ScriptletID = 0;
  int ActivationID = 0;

  FIELDS(FIELD(ScriptletID).Required(), FIELD(ActivationID).Required());
};

using CancelActivationRequest = GetActivationRequest;

struct GetDeactivationRequest {
  int ScriptletID = 0;
  int DeactivationID = 0;

  FIELDS(FIELD(ScriptletID).Required(), FIELD(DeactivationID).Required());
};

struct ActivateVersion {
  ActivationNetwork Network;
  std::string Version;
  std::string Note;

  FIELDS(FIELD(Network, "network").Required().OneOf({"STAGING", "PRODUCTION"}).ListChoices(Choices::kOr),
         FIELD(Version, "version").Required(), FIELD(Note, "note").OmitEmpty());
};

struct DeactivateVersion {
  ActivationNetwork Network;
  std::string Note;
  std::string Version;

  FIELDS(FIELD(Network, "network").Required().OneOf({"STAGING", "PRODUCTION"}).ListChoices(Choices::kOr),
         FIELD(Note, "note").OmitEmpty(), FIELD(Version, "version").Required());
};

struct ActivateVersionRequest {
  int ScriptletID = 0;
  scriptlets::ActivateVersion ActivateVersion;

  FIELDS(FIELD(ScriptletID).Required(), FIELD(ActivateVersion).Nested());
};

struct DeactivateVersionRequest {
  int ScriptletID = 0;
  scriptlets::DeactivateVersion DeactivateVersion;

  FIELDS(FIELD(ScriptletID).Required(), FIELD(DeactivateVersion).Nested());
};

struct Activation {
  std::string AccountID;
  int ActivationID = 0;
  std::string CreatedBy;
  std::string CreatedTime;
  int ScriptletID = 0;
  std::string LastModifiedTime;
  std::string Network;
  std::string Status;
  std::string Version;
  std::string Note;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(ActivationID, "activationId"), FIELD(CreatedBy, "createdBy"),
         FIELD(CreatedTime, "createdTime"), FIELD(ScriptletID, "scriptletId"),
         FIELD(LastModifiedTime, "lastModifiedTime"), FIELD(Network, "network"), FIELD(Status, "status"),
         FIELD(Version, "version"), FIELD(Note, "note"));
};

struct Deactivation {
  int ScriptletID = 0;
  std::string Version;
  int DeactivationID = 0;
  std::string AccountID;
  std::string Status;
  ActivationNetwork Network;
  std::string Note;
  std::string CreatedBy;
  std::string CreatedTime;
  std::string LastModifiedTime;

  FIELDS(FIELD(ScriptletID, "scriptletId"), FIELD(Version, "version"), FIELD(DeactivationID, "deactivationId"),
         FIELD(AccountID, "accountId"), FIELD(Status, "status"), FIELD(Network, "network"),
         FIELD(Note, "note").OmitEmpty(), FIELD(CreatedBy, "createdBy"), FIELD(CreatedTime, "createdTime"),
         FIELD(LastModifiedTime, "lastModifiedTime"));
};

struct ListActivationsResponse {
  std::vector<Activation> Activations;

  FIELDS(FIELD(Activations, "activations"));
};

struct ListDeactivationsResponse {
  std::vector<Deactivation> Deactivations;

  FIELDS(FIELD(Deactivations, "deactivations"));
};

struct ListContractsResponse {
  std::vector<std::string> ContractIDs;

  FIELDS(FIELD(ContractIDs, "contractIds"));
};

}  // namespace orbisk::scriptlets
