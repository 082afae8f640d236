// The one way to the platform: a session signs a request, keeps to the request limit, follows redirects and traces.
// It retries nothing but a GET whose kept connection ended without an answer. Thread-safe; making one costs nothing
// until its first request.
//
// A redirect is followed only to the credentials' own host and port, which alone may see their tokens. A request
// that changes something (POST, PUT, PATCH or DELETE) is let finish once it has been sent, so that its answer is not
// lost to a stop: see Context::LetFinish. Other requests end as soon as their context does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apiclient/halvoris/config.h"
#include "apiclient/session/limits.h"
#include "apiclient/session/response.h"
#include "apiclient/session/secret_member.h"
#include "base/context.h"

namespace orbisk::session {

inline constexpr Sentinel ErrMarshaling{"marshaling input"};
inline constexpr Sentinel ErrUnmarshaling{"unmarshaling output"};

struct Options {
  halvoris::Config credentials;
  std::string user_agent;
  bool trace = false;         // Dumps each request and response to the context's log, at debug level.
  int64_t request_limit = 0;  // For each second; below 1 there is none.
  std::vector<SecretMember> secret_members;
  Limits limits;
};

class Transport;

class Session {
 public:
  explicit Session(Options options);

  // Gives the answer whatever its status, as long as it keeps to the limits. A failure reads `Get "https://host/path":
  // cause`, and wraps the context's error where that ended the request. The content type is JSON unless the request
  // names another.
  Result<Response> Exec(const Context& ctx, Request request) const;

  // Requests under way keep theirs.
  void CloseIdleConnections() const;

  // The members that no dump, and no error text, may show.
  const std::vector<SecretMember>& SecretMembers() const { return options_.secret_members; }

 private:
  Result<Response> Follow(const Context& ctx, Request request) const;
  Result<Response> SignAndSend(const Context& ctx, Request request) const;

  Options options_;
  std::shared_ptr<Transport> transport_;
};

}  // namespace orbisk::session
