// Carries one request at a time over HTTPS, and keeps its connections open for the next. Not thread-safe.
#pragma once

#include <memory>

#include "apiclient/session/response.h"
#include "apiclient/session/trust_store.h"
#include "base/context.h"

namespace orbisk::session {

class Channel {
 public:
  explicit Channel(std::shared_ptr<const TrustStore> trust);
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel();

  // Sends the request as it is, and follows no redirection. Ends as soon as the context does.
  Result<Response> Send(const Context& ctx, const Request& request);

 private:
  std::shared_ptr<const TrustStore> trust_;
  void* connections_;  // libcurl's multi handle.
};

}  // namespace orbisk::session
