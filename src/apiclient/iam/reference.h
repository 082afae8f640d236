// The values that the API supports for a user's profile, and the products about which users can be notified.
#pragma once

#include <cstdint>
#include <string>

#include "apiclient/iam/client.h"

namespace orbisk::iam {

struct TimeoutPolicy {
  std::string Name;
  int64_t Value = 0;

  FIELDS(FIELD(Name, "name"), FIELD(Value, "value"));
};

struct Timezone {
  std::string Description;  // With its offset from GMT.
  std::string Offset;
  std::string Posix;
  std::string Timezone;  // The zone's ID.

  FIELDS(FIELD(Description, "description"), FIELD(Offset, "offset"), FIELD(Posix, "posix"),
         FIELD(Timezone, "timezone"));
};

struct ListStatesRequest {
  std::string Country;

  FIELDS(FIELD(Country).Required().ReportAs("country"));
};

}  // namespace orbisk::iam
