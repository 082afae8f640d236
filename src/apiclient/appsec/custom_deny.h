// Custom deny actions of a configuration version. An action is sent as the caller's JSON and read back into these
// records, whose JSON users see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

// The platform sends it as a text or as a whole number; anything else leaves it as it was.
struct CustomDenyID : std::string {
  Status DecodeJson(const Json& json);
};

struct CustomDenyParameter {
  std::string DisplayName;
  std::string Name;
  std::string Value;

  FIELDS(FIELD(Name, "name"), FIELD(Value, "value"));
};

// An action with its ID, as a create and a list answer it.
struct CustomDeny {
  std::string Description;
  std::string Name;
  CustomDenyID ID;
  std::optional<std::vector<CustomDenyParameter>> Parameters;

  FIELDS(FIELD(Description, "description").OmitEmpty(), FIELD(Name, "name"), FIELD(ID, "id"),
         FIELD(Parameters, "parameters"));
};

struct CreateCustomDenyResponse : CustomDeny {};

// The ID is never read from the answer: a caller has it from its request.
struct GetCustomDenyResponse {
  std::string Description;
  std::string Name;
  CustomDenyID ID;
  std::optional<std::vector<CustomDenyParameter>> Parameters;

  FIELDS(FIELD(Description, "description").OmitEmpty(), FIELD(Name, "name"), FIELD(Parameters, "parameters"));
};

struct UpdateCustomDenyResponse : GetCustomDenyResponse {};

struct GetCustomDenyListResponse {
  std::optional<std::vector<CustomDeny>> CustomDenyList;

  FIELDS(FIELD(CustomDenyList, "customDenyList"));
};

struct RemoveCustomDenyResponse {
  std::string Empty;

  FIELDS(FIELD(Empty));
};

struct GetCustomDenyRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string ID;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(ID, "id").OmitEmpty().Required());
};

using RemoveCustomDenyRequest = GetCustomDenyRequest;

// ID picks the actions of exactly that ID; empty keeps them all.
struct GetCustomDenyListRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string ID;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(), FIELD(ID, "id").OmitEmpty());
};

// The payload is the action, sent as it stands.
struct CreateCustomDenyRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

struct UpdateCustomDenyRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string ID;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(ID, "id").Required());
};

}  // namespace orbisk::appsec
