// Activations of a configuration version on staging or production, and a configuration's activation history.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/time.h"

namespace orbisk::appsec {

// "ACTIVATED", "ABORTED", "FAILED", "DEACTIVATED" and the states before them, passed on as they come.
using StatusValue = std::string;

// "STAGING" or "PRODUCTION".
using NetworkValue = std::string;

struct ActivationConfig {
  int ConfigID = 0;
  std::string ConfigName;
  int ConfigVersion = 0;
  int PreviousConfigVersion = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ConfigName, "configName"), FIELD(ConfigVersion, "configVersion"),
         FIELD(PreviousConfigVersion, "previousConfigVersion"));
};

// What the platform says of one activation.
struct ActivationStatus {
  int DispatchCount = 0;
  int ActivationID = 0;
  std::string Action;
  StatusValue Status;
  NetworkValue Network;
  std::string Estimate;
  std::string CreatedBy;
  Time CreateDate;
  std::optional<std::vector<ActivationConfig>> ActivationConfigs;

  FIELDS(FIELD(DispatchCount, "dispatchCount"), FIELD(ActivationID, "activationId"), FIELD(Action, "action"),
         FIELD(Status, "status"), FIELD(Network, "network"), FIELD(Estimate, "estimate"), FIELD(CreatedBy, "createdBy"),
         FIELD(CreateDate, "createDate"), FIELD(ActivationConfigs, "activationConfigs"));
};

struct GetActivationsResponse : ActivationStatus {};
struct CreateActivationsResponse : ActivationStatus {};
struct RemoveActivationsResponse : ActivationStatus {};

// A configuration version to act on.
struct ActivationConfigVersion {
  int ConfigID = 0;
  int ConfigVersion = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ConfigVersion, "configVersion"));
};

// Action is "ACTIVATE" or "DEACTIVATE", and Network "STAGING" or "PRODUCTION".
struct CreateActivationsRequest {
  std::string Action;
  std::string Network;
  std::string Note;
  std::optional<std::vector<std::string>> NotificationEmails;
  std::optional<std::vector<ActivationConfigVersion>> ActivationConfigs;

  FIELDS(FIELD(Action, "action"), FIELD(Network, "network"), FIELD(Note, "note"),
         FIELD(NotificationEmails, "notificationEmails"), FIELD(ActivationConfigs, "activationConfigs"));
};

struct RemoveActivationsRequest {
  int ActivationID = 0;  // Never sent.
  std::string Action;
  std::string Network;
  std::string Note;
  std::optional<std::vector<std::string>> NotificationEmails;
  std::optional<std::vector<ActivationConfigVersion>> ActivationConfigs;

  FIELDS(FIELD(ActivationID), FIELD(Action, "action"), FIELD(Network, "network"), FIELD(Note, "note"),
         FIELD(NotificationEmails, "notificationEmails"), FIELD(ActivationConfigs, "activationConfigs"));
};

struct GetActivationsRequest {
  int ActivationID = 0;

  FIELDS(FIELD(ActivationID, "activationId").Required().ReportAs("activationid"));
};

struct GetActivationHistoryRequest {
  int ConfigID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required().ReportAs("configId"));
};

// One entry of the history.
struct Activation {
  int ActivationID = 0;
  int Version = 0;
  std::string Status;
  std::string Network;
  std::string ActivatedBy;
  Time ActivationDate;
  std::string Notes;
  std::optional<std::vector<std::string>> NotificationEmails;

  FIELDS(FIELD(ActivationID, "activationId"), FIELD(Version, "version"), FIELD(Status, "status"),
         FIELD(Network, "Network"), FIELD(ActivatedBy, "activatedBy"), FIELD(ActivationDate, "activationDate"),
         FIELD(Notes, "notes"), FIELD(NotificationEmails, "notificationEmails"));
};

struct GetActivationHistoryResponse {
  int ConfigID = 0;
  std::vector<Activation> ActivationHistory;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ActivationHistory, "activationHistory").OmitEmpty());
};

// How CreateActivations fails once the platform has taken the activation: as its cause, and with the first answer,
// whose ActivationID a caller reads again rather than starting the activation a second time.
struct ActivationStarted {
  CreateActivationsResponse Accepted;
  std::string Cause;

  std::string Text() const { return Cause; }
};

}  // namespace orbisk::appsec
