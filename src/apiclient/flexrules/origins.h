// Load-balancer origins: the customer and storage origins that a load balancer's data centres name, and the load
// balancers themselves.
#pragma once

#include <string>
#include <vector>

#include "apiclient/flexrules/problem.h"

namespace orbisk::flexrules {

// "CUSTOMER", "JOVARIN", "STOWRIN", or whatever else the API gives.
using OriginType = std::string;

struct Origin {
  std::string OriginID;
  std::string Description;
  bool Orbiskized = false;
  std::string Checksum;
  OriginType Type;

  FIELDS(FIELD(OriginID, "originId"), FIELD(Description, "description"), FIELD(Orbiskized, "orbiskized"),
         FIELD(Checksum, "checksum"), FIELD(Type, "type"));
};

struct OriginResponse {
  std::string Hostname;
  flexrules::Origin Origin;

  FIELDS(FIELD(Hostname, "hostname"), EMBED(Origin));
};

using OriginResponses = std::vector<OriginResponse>;

struct Description {
  std::string Description;

  FIELDS(FIELD(Description, "description").OmitEmpty().Length(0, 255));
};

struct CreateOriginRequest {
  std::string OriginID;
  flexrules::Description Description;

  FIELDS(FIELD(OriginID, "originId").Required().Length(2, 63), EMBED(Description));
};

struct UpdateOriginRequest {
  std::string OriginID;
  flexrules::Description Description;

  FIELDS(FIELD(OriginID).Required().Length(2, 63), EMBED(Description));
};

struct ListOriginsRequest {
  OriginType Type;

  FIELDS(FIELD(Type).OneOf({"CUSTOMER", "JOVARIN", "STOWRIN"}).ListChoices(Choices::kOrEmpty));
};

struct GetOriginRequest {
  std::string OriginID;

  FIELDS();
};

}  // namespace orbisk::flexrules
