// What the caching-tier API answers when it refuses a request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/road/problem.h"

namespace orbisk::tiercache {

inline constexpr Sentinel ErrConfigurationNotFound{"configuration not found"};
inline constexpr Sentinel ErrDeletionNotAllowed{"deletion not allowed"};

struct ErrorItem {
  std::string Type;
  std::string Title;
  std::string Detail;
  Json IllegalValue;
  std::string IllegalParameter;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(IllegalValue, "illegalValue"),
         FIELD(IllegalParameter, "illegalParameter"));
};

struct Problem {
  std::string Type;
  std::string Title;
  std::string Instance;
  int64_t Status = 0;  // As the body gives it. The HTTP status stands in only when the body cannot be read.
  std::string Detail;
  std::optional<std::vector<ErrorItem>> Errors;
  std::string Method;
  std::string ServerIP;
  std::string ClientIP;
  std::string RequestID;
  std::string RequestTime;

  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Title, "title").OmitEmpty(), FIELD(Instance, "instance"),
         FIELD(Status, "status"), FIELD(Detail, "detail"), FIELD(Errors, "errors"), FIELD(Method, "method"),
         FIELD(ServerIP, "serverIp"), FIELD(ClientIP, "clientIp"), FIELD(RequestID, "requestId"),
         FIELD(RequestTime, "requestTime"));

  std::string Text() const;

  // Matches the two sentinels above by status and type, api::ErrNotFound as the first, and another Problem by its text.
  // The body's status and type say not-found, not the HTTP status: a 404 from elsewhere on the way is no answer.
  bool Is(const Error& target) const;
};

}  // namespace orbisk::tiercache
