// Carries one request at a time over HTTPS, and keeps its connection open for the next. Not thread-safe.
#pragma once

#include <memory>
#include <optional>

#include "apiclient/session/limits.h"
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

  // Sends the request as it is, and follows no redirection. Ends as soon as the context does, unless the request
  // changes something and has been sent: that is let finish.
  Result<Response> Send(const Context& ctx, const Request& request, const Limits& limits);

  // Whether the last request's connection is still fit for another.
  bool IsConnected() const;

 private:
  std::shared_ptr<const TrustStore> trust_;
  void* multi_;  // libcurl's handle, which owns the connection.
  std::optional<int> socket_;
};

}  // namespace orbisk::session
