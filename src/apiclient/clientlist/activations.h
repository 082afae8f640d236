// Activations of a client list's version on the "STAGING" or the "PRODUCTION" network.
#pragma once

#include "apiclient/clientlist/lists.h"

namespace orbisk::clientlist {

// The single list of accepted networks. Both the activation body and the status request check
// against it, so a network added here is accepted by both; the array's size has to change with it.
inline constexpr std::array<std::string_view, 2> kNetworks = {"STAGING", "PRODUCTION"};

// Used in three ways: as the body of an activation call, embedded in the request that makes it,
// and embedded in GetActivationResponse. Network is the only field with a rule.
struct ActivationParams {
  std::string Action;
  std::string Comments;
  std::string Network;
  Strings NotificationRecipients;
  std::string SiebelTicketID;

  FIELDS(FIELD(Action, "action"), FIELD(Comments, "comments"), FIELD(Network, "network").Required().OneOf(kNetworks),
         FIELD(NotificationRecipients, "notificationRecipients"), FIELD(SiebelTicketID, "siebelTicketId"));
};

// Answers both creating an activation and asking for its status, through two aliases in client.h.
struct ActivationStatusResponse {
  std::string Action;
  int64_t ActivationID = 0;
  std::string ActivationStatus;
  std::string Comments;
  std::string CreateDate;
  std::string CreatedBy;
  std::string ListID;
  std::string Network;
  Strings NotificationRecipients;
  std::string SiebelTicketID;
  int64_t Version = 0;

  FIELDS(FIELD(Action, "action"), FIELD(ActivationID, "activationId"), FIELD(ActivationStatus, "activationStatus"),
         FIELD(Comments, "comments"), FIELD(CreateDate, "createDate"), FIELD(CreatedBy, "createdBy"),
         FIELD(ListID, "listId"), FIELD(Network, "network"), FIELD(NotificationRecipients, "notificationRecipients"),
         FIELD(SiebelTicketID, "siebelTicketId"), FIELD(Version, "version"));
};

struct GetActivationResponse {
  int64_t ActivationID = 0;
  std::string CreateDate;
  std::string CreatedBy;
  bool Fast = false;
  bool InitialActivation = false;
  std::string ActivationStatus;
  std::string ListID;
  int64_t Version = 0;
  ActivationParams Params;

  // EMBED takes no name, so the parameters are listed among the outer fields and not as an object
  // called "params".
  FIELDS(FIELD(ActivationID, "activationId"), FIELD(CreateDate, "createDate"), FIELD(CreatedBy, "createdBy"),
         FIELD(Fast, "fast"), FIELD(InitialActivation, "initialActivation"),
         FIELD(ActivationStatus, "activationStatus"), FIELD(ListID, "listId"), FIELD(Version, "version"),
         EMBED(Params));
};

// ListID has no wire name: it fills the path, while Params alone is sent as the body.
struct CreateActivationRequest {
  std::string ListID;
  ActivationParams Params;

  FIELDS(FIELD(ListID).Required(), EMBED(Params));
};

// These two travel as the body of a GET, under their names.
struct GetActivationRequest {
  int64_t ActivationID = 0;

  // The name is capitalised here, though responses spell it "activationId"; the two spellings are
  // not interchangeable.
  FIELDS(FIELD(ActivationID, "ActivationID").Required());
};

struct GetActivationStatusRequest {
  std::string ListID;
  std::string Network;

  FIELDS(FIELD(ListID, "ListID").Required(), FIELD(Network, "Network").Required().OneOf(kNetworks));
};

}  // namespace orbisk::clientlist
