// Activations of a network list on the "STAGING" or the "PRODUCTION" network.
#pragma once

#include <cstdint>
#include <string>

#include "apiclient/networklist/lists.h"
#include "base/time.h"

namespace orbisk::networklist {

// UniqueID is the one field that has to be given; the others are declared without a rule.
struct GetActivationsRequest {
  std::string UniqueID;
  std::string Action;
  std::string Network;
  int64_t ActivationID = 0;

  FIELDS(FIELD(UniqueID).Required(), FIELD(Action), FIELD(Network, "network"), FIELD(ActivationID, "activationId"));
};

struct GetActivationRequest {
  // The activation's id is all this request needs, without the list's UniqueID.
  int64_t ActivationID = 0;

  FIELDS(FIELD(ActivationID, "activationId").Required());
};

struct CreateActivationsRequest {
  std::string UniqueID;
  std::string Action;
  std::string Network;
  std::string Comments;
  Strings NotificationRecipients;

  // UniqueID and Action are declared without a JSON key, unlike the three fields after them.
  FIELDS(FIELD(UniqueID), FIELD(Action), FIELD(Network, "network"), FIELD(Comments, "comments"),
         FIELD(NotificationRecipients, "notificationRecipients"));
};

struct RemoveActivationsRequest {
  std::string UniqueID;
  int64_t ActivationID = 0;
  std::string Action;
  std::string Network;
  std::string Comments;
  Strings NotificationRecipients;

  // Here Action does have the key "action", which CreateActivationsRequest leaves out, so the two
  // declarations are not interchangeable. UniqueID and ActivationID go without a key.
  FIELDS(FIELD(UniqueID), FIELD(ActivationID), FIELD(Action, "action"), FIELD(Network, "network"),
         FIELD(Comments, "comments"), FIELD(NotificationRecipients, "notificationRecipients"));
};

// A list's activation status on one network.
struct ActivationsResponse {
  int64_t ActivationID = 0;
  std::string ActivationComments;
  std::string ActivationStatus;
  int64_t SyncPoint = 0;
  std::string UniqueID;
  bool Fast = false;
  int64_t DispatchCount = 0;
  // ActivationLinks and the ActivationListLinks of ActivationNetworkList are separate types,
  // though both are read from "links".
  ActivationLinks Links;

  FIELDS(FIELD(ActivationID, "activationId"), FIELD(ActivationComments, "activationComments"),
         FIELD(ActivationStatus, "activationStatus"), FIELD(SyncPoint, "syncPoint"), FIELD(UniqueID, "uniqueId"),
         FIELD(Fast, "fast"), FIELD(DispatchCount, "dispatchCount"), FIELD(Links, "links"));
};

// The list's part of GetActivationResponse, with a status, comments and sync point of its own.
struct ActivationNetworkList {
  std::string ActivationComments;
  std::string ActivationStatus;
  ActivationListLinks Links;
  int64_t SyncPoint = 0;
  std::string UniqueID;

  FIELDS(FIELD(ActivationComments, "activationComments"), FIELD(ActivationStatus, "activationStatus"),
         FIELD(Links, "links"), FIELD(SyncPoint, "syncPoint"), FIELD(UniqueID, "uniqueId"));
};

// Describes one activation, with the list it concerns nested inside.
struct GetActivationResponse {
  int64_t ActivationID = 0;
  // Parsed into a Time, so it can be compared as a moment and not just as text.
  Time CreateDate;
  std::string CreatedBy;
  std::string Environment;
  bool Fast = false;
  // Read from "status", while the nested NetworkList reads its member of the same name from
  // "activationStatus". The two are separate values, so pick the one that is meant.
  std::string ActivationStatus;
  ActivationNetworkList NetworkList;

  FIELDS(FIELD(ActivationID, "activationId"), FIELD(CreateDate, "createDate"), FIELD(CreatedBy, "createdBy"),
         FIELD(Environment, "environment"), FIELD(Fast, "fast"), FIELD(ActivationStatus, "status"),
         FIELD(NetworkList, "networkList"));
};

}  // namespace orbisk::networklist
