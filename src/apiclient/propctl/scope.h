// The contract and group in which a request acts, as query parameters.
#pragma once

#include "apiclient/road/url.h"

namespace orbisk::propctl {

// Both are sent, even when empty.
api::Url Scoped(api::Url url, const auto& request) {
  return url.Query("contractId", request.ContractID).Query("groupId", request.GroupID);
}

api::Url ScopedIfSet(api::Url url, const auto& request) {
  return url.QueryIfSet("contractId", request.ContractID).QueryIfSet("groupId", request.GroupID);
}

}  // namespace orbisk::propctl
