// The API endpoints of a configuration version, and the request constraints that a policy applies to them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

// A Name keeps only the endpoints of exactly that name; a PolicyID, those of the policy.
struct GetApiEndpointsRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string Name;
  std::string PolicyID;
  int ID = 0;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(Name), FIELD(PolicyID), FIELD(ID));
};

struct ApiEndpointVersion {
  std::string Status;
  int VersionNumber = 0;

  FIELDS(FIELD(Status, "status"), FIELD(VersionNumber, "versionNumber"));
};

struct ApiEndpointDetail {
  int ID = 0;
  std::string Name;
  std::string BasePath;
  std::optional<std::vector<std::string>> APIEndPointHosts;
  ApiEndpointVersion StagingVersion;
  ApiEndpointVersion ProductionVersion;
  bool RequestConstraintsEnabled = false;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"), FIELD(BasePath, "basePath"), FIELD(APIEndPointHosts, "apiEndPointHosts"),
         FIELD(StagingVersion, "stagingVersion"), FIELD(ProductionVersion, "productionVersion"),
         FIELD(RequestConstraintsEnabled, "requestConstraintsEnabled"));
};

struct GetApiEndpointsResponse {
  std::optional<std::vector<ApiEndpointDetail>> APIEndpoints;

  FIELDS(FIELD(APIEndpoints, "apiEndpoints"));
};

// The constraint action of one endpoint.
struct ApiEndpoint {
  int ID = 0;
  std::string Action;

  FIELDS(FIELD(ID, "id"), FIELD(Action, "action"));
};

// An ApiID keeps only the constraint of that endpoint.
struct GetApiRequestConstraintsRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int ApiID = 0;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(ApiID));
};

struct GetApiRequestConstraintsResponse {
  std::vector<ApiEndpoint> APIEndpoints;

  FIELDS(FIELD(APIEndpoints, "apiEndpoints").OmitEmpty());
};

// Without an ApiID the action applies to the whole policy. Callers lift a constraint with the action "none".
struct ApiRequestConstraintsAction {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int ApiID = 0;
  std::string Action;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(ApiID),
         FIELD(Action, "action"));
};

struct UpdateApiRequestConstraintsRequest : ApiRequestConstraintsAction {};
struct RemoveApiRequestConstraintsRequest : ApiRequestConstraintsAction {};

struct UpdateApiRequestConstraintsResponse {
  std::string Action;

  FIELDS(FIELD(Action, "action"));
};

using RemoveApiRequestConstraintsResponse = UpdateApiRequestConstraintsResponse;

}  // namespace orbisk::appsec

namespace orbisk::record {

// Its table is compiled once, in api_endpoint.cpp, and not in each file that encodes it.
extern template const Type& TypeOf<appsec::GetApiEndpointsResponse>();

}  // namespace orbisk::record
