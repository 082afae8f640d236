/*
 * Sends a request through a pool of idle channels. Send checks the host and the header values,
 * makes sure that there are authorities to trust, borrows a channel, and puts it back whatever the
 * outcome. The mutex guards the pool and the trust store but is not held while the request is
 * under way, so callers wait for each other only briefly. Trust must run before Borrow, which
 * hands trust_ to each new channel.
 */
#include "apiclient/session/transport.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk::session {
namespace {

bool HasControlCharacter(std::string_view text) {
  // Taken as unsigned char, since bytes of UTF-8 text may be negative as plain char and would then
  // count as below 0x20.
  return std::ranges::any_of(text, [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
}

Status CheckHost(const std::string& host) {
  if (host.empty()) return Error("no host to send the request to: the credentials' host is empty");
  // The tab is listed here because HasControlCharacter lets it pass.
  if (HasControlCharacter(host) || host.find_first_of("/\\?#@ \t") != host.npos) {
    return Errorf("invalid host {}: expected a name and perhaps a port, without a scheme or a path", Quote(host));
  }
  return {};
}

// The value is not quoted, since it may be a secret.
Status CheckHeaders(const Headers& headers) {
  for (const auto& [name, value] : headers) {
    if (HasControlCharacter(value))
      return Errorf("invalid value for header {}: it has a control character", Quote(name));
  }
  return {};
}

}  // namespace

Result<Response> Transport::Send(const Context& ctx, const Request& request, const Limits& limits) {
  TRY(CheckHost(request.host));
  TRY(CheckHeaders(request.headers));
  // The reference outlives the temporary pointer because trust_ keeps the store alive.
  if (const std::string& missing = Trust()->Missing(); !missing.empty()) return Error(missing);
  std::unique_ptr<Channel> channel = Borrow();
  Result<Response> response = channel->Send(ctx, request, limits);
  const std::scoped_lock lock(mutex_);
  // A channel whose request failed returns too; Borrow drops it later if its connection is gone.
  idle_.push_back(std::move(channel));
  return response;
}

void Transport::CloseIdleConnections() {
  const std::scoped_lock lock(mutex_);
  // Borrowed channels are not in the list, so they finish their requests and become idle again
  // afterwards.
  idle_.clear();
}

std::shared_ptr<const TrustStore> Transport::Trust() {
  const std::scoped_lock lock(mutex_);
  if (!trust_) trust_ = TrustStore::Shared();
  return trust_;
}

std::unique_ptr<Channel> Transport::Borrow() {
  const std::scoped_lock lock(mutex_);
  while (!idle_.empty() && !idle_.back()->IsConnected()) idle_.pop_back();
  if (idle_.empty()) return std::make_unique<Channel>(trust_);
  // Taken from the end, where the channel used last was put.
  std::unique_ptr<Channel> channel = std::move(idle_.back());
  idle_.pop_back();
  return channel;
}

}  // namespace orbisk::session
