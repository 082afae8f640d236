// The client of the edge-hostname API, which changes existing edge hostnames. A change is not made at once: it opens a
// change request, which GetChangeRequest follows. A refusal by the API is a Problem. Thread-safe.
#pragma once

#include <cstdint>

#include "apiclient/hostctl/edge_hostname.h"
#include "apiclient/hostctl/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::hostctl {

using api::ErrStructValidation;
inline constexpr api::OperationSentinel ErrDeleteEdgeHostname{"DeleteEdgeHostname", "delete edge hostname"};
inline constexpr api::OperationSentinel ErrGetChangeRequest{"GetChangeRequest", "get change request"};
inline constexpr api::OperationSentinel ErrGetEdgeHostname{"GetEdgeHostname", "get edge hostname"};
inline constexpr api::OperationSentinel ErrUpdateEdgeHostname{"UpdateEdgeHostname", "update edge hostname"};

class Client : public api::Client {
 public:
  explicit Client(const session::Session& session);

  Result<DeleteEdgeHostnameResponse> DeleteEdgeHostname(const Context& ctx,
                                                        const DeleteEdgeHostnameRequest& request) const;
  Result<ChangeRequest> GetChangeRequest(const Context& ctx, int64_t change_id) const;
  Result<GetEdgeHostnameResponse> GetEdgeHostname(const Context& ctx, int64_t id) const;

  // Every failure wraps ErrUpdateEdgeHostname; an invalid request and a Problem show only in its text.
  Result<UpdateEdgeHostnameResponse> UpdateEdgeHostname(const Context& ctx,
                                                        const UpdateEdgeHostnameRequest& request) const;
};

}  // namespace orbisk::hostctl
