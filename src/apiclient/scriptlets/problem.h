// What the scripts and key-value store APIs answer when they refuse a request.
#pragma once

#include <cstdint>
#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::scriptlets {

// Matched by the records below, never returned themselves.
inline constexpr Sentinel ErrResourceNotFound{"specified keyStash resource does not exist"};
inline constexpr Sentinel ErrVersionBeingDeactivated{"version is being deactivated"};
inline constexpr Sentinel ErrVersionAlreadyDeactivated{"version is already deactivated"};

struct Additional {
  std::string RequestID;

  FIELDS(FIELD(RequestID, "requestId").OmitEmpty());
};

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  int64_t Status = 0;  // As the body gives it. The HTTP status stands in only when the body cannot be read.
  std::string ErrorCode;
  std::string Method;
  std::string ServerIP;
  std::string ClientIP;
  std::string RequestID;
  std::string RequestTime;
  std::string AuthzRealm;
  Additional AdditionalDetail;

  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Title, "title").OmitEmpty(), FIELD(Detail, "detail").OmitEmpty(),
         FIELD(Instance, "instance").OmitEmpty(), FIELD(Status, "status").OmitEmpty(),
         FIELD(ErrorCode, "errorCode").OmitEmpty(), FIELD(Method, "method").OmitEmpty(),
         FIELD(ServerIP, "serverIp").OmitEmpty(), FIELD(ClientIP, "clientIp").OmitEmpty(),
         FIELD(RequestID, "requestId").OmitEmpty(), FIELD(RequestTime, "requestTime").OmitEmpty(),
         FIELD(AuthzRealm, "authzRealm").OmitEmpty(), FIELD(AdditionalDetail, "additionalDetail"));

  std::string Text() const;

  // The store's not-found answer matches ErrResourceNotFound, and api::ErrNotFound too; the two deactivation codes
  // match their sentinels whatever the status; a Problem of one of those kinds matches every other of its kind, and
  // any other Problem matches by its status and text.
  bool Is(const Error& target) const;
};

}  // namespace orbisk::scriptlets
