// Sends requests over connections that all callers share. libcurl cannot share a connection between threads, so each
// request borrows a whole channel: there are never more of them than there were requests under way at once.
// Thread-safe.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "apiclient/session/channel.h"

namespace orbisk::session {

class Transport {
 public:
  // Refuses a host or a header that would make the request another than the one that was signed.
  Result<Response> Send(const Context& ctx, const Request& request, const Limits& limits);

  void CloseIdleConnections();

 private:
  std::shared_ptr<const TrustStore> Trust();
  std::unique_ptr<Channel> Borrow();  // After Trust.

  std::mutex mutex_;
  std::vector<std::unique_ptr<Channel>> idle_;
  std::shared_ptr<const TrustStore> trust_;  // Read for the first request, and kept when the channels go.
};

}  // namespace orbisk::session
