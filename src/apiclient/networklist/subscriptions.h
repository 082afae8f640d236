// Who is told by e-mail of changes to which network lists.
#pragma once

#include "apiclient/networklist/lists.h"

namespace orbisk::networklist {

// Nothing of it is sent: the API gives every subscription of the caller.
struct GetNetworkListSubscriptionRequest {
  std::vector<std::string> Recipients;
  std::vector<std::string> UniqueIds;

  FIELDS(FIELD(Recipients), FIELD(UniqueIds));
};

struct NetworkListSubscription {
  Strings Recipients;
  Strings UniqueIds;

  FIELDS(FIELD(Recipients, "recipients"), FIELD(UniqueIds, "uniqueIds"));
};

}  // namespace orbisk::networklist
