// The contract and group in which a request acts, as query parameters.
#pragma once

#include "apiclient/road/operation.h"

namespace orbisk::propctl {

// Both are sent, even when empty.
api::Query Scoped(const auto& request) {
  return api::Query().Add("contractId", request.ContractID).Add("groupId", request.GroupID);
}

api::Query ScopedIfSet(const auto& request) {
  return api::Query().AddIfSet("contractId", request.ContractID).AddIfSet("groupId", request.GroupID);
}

}  // namespace orbisk::propctl
