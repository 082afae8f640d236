// The hostnames of a property version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/propctl/response.h"

namespace orbisk::propctl {

inline constexpr api::OperationSentinel ErrGetPropertyVersionHostnames{"GetPropertyVersionHostnames",
                                                                       "fetching hostnames"};
inline constexpr api::OperationSentinel ErrUpdatePropertyVersionHostnames{"UpdatePropertyVersionHostnames",
                                                                          "updating hostnames"};

// A value for Hostname's CnameType. No rule there limits the field to it.
inline constexpr char kCnameTypeEdgeHostname[] = "EDGE_HOSTNAME";

// Either part may be absent, so both are left out when empty.
struct ValidationCname {
  std::string Hostname;
  std::string Target;

  FIELDS(FIELD(Hostname, "hostname").OmitEmpty(), FIELD(Target, "target").OmitEmpty());
};

struct StatusItem {
  std::string Status;

  FIELDS(FIELD(Status, "status").OmitEmpty());
};

struct CertStatusItem {
  // The type is written with its namespace because the member takes over its name inside this
  // struct.
  propctl::ValidationCname ValidationCname;
  std::vector<StatusItem> Staging;
  std::vector<StatusItem> Production;

  FIELDS(FIELD(ValidationCname, "validationCname"), FIELD(Staging, "staging").OmitEmpty(),
         FIELD(Production, "production").OmitEmpty());
};

// Used in both directions: as an item of the answer and as an element of the body that an update
// sends. It has no Required rules, so a missing name is not caught by its fields. EdgeHostnameID
// and CnameTo are dropped when empty, while the other fields are written even then.
struct Hostname {
  std::string CnameType;
  std::string EdgeHostnameID;
  std::string CnameFrom;  // The name that users request.
  std::string CnameTo;    // The edge hostname that it points to.
  std::string CertProvisioningType;
  CertStatusItem CertStatus;

  FIELDS(FIELD(CnameType, "cnameType"), FIELD(EdgeHostnameID, "edgeHostnameId").OmitEmpty(),
         FIELD(CnameFrom, "cnameFrom"), FIELD(CnameTo, "cnameTo").OmitEmpty(),
         FIELD(CertProvisioningType, "certProvisioningType"), FIELD(CertStatus, "certStatus"));
};

// The property and its version fill the path and must be given; a version left at 0 counts as
// missing. ContractID and GroupID carry no rule here, unlike in the edge hostname requests.
struct GetPropertyVersionHostnamesRequest {
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  std::string ContractID;
  std::string GroupID;
  bool ValidateHostnames = false;
  bool IncludeCertStatus = false;

  FIELDS(FIELD(PropertyID).Required(), FIELD(PropertyVersion).Required());
};

// Has the same members as the read request plus the list, which lets both share one helper for
// their arguments. Hostnames is not among the fields below, so neither its length nor its elements
// are checked: an empty list passes too.
struct UpdatePropertyVersionHostnamesRequest {
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  std::string ContractID;
  std::string GroupID;
  bool ValidateHostnames = false;
  bool IncludeCertStatus = false;
  std::vector<Hostname> Hostnames;  // They replace all that the version has.

  FIELDS(FIELD(PropertyID).Required(), FIELD(PropertyVersion).Required());
};

// The scope and the property come back beside the list, so an answer can be matched to its version
// without the request.
struct GetPropertyVersionHostnamesResponse {
  std::string AccountID;
  std::string ContractID;
  std::string GroupID;
  std::string PropertyID;
  int64_t PropertyVersion = 0;
  std::string Etag;
  ItemList<Hostname> Hostnames;

  FIELDS(FIELD(AccountID, "accountId"), FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"),
         FIELD(PropertyID, "propertyId"), FIELD(PropertyVersion, "propertyVersion"), FIELD(Etag, "etag"),
         FIELD(Hostnames, "hostnames"));
};

}  // namespace orbisk::propctl
