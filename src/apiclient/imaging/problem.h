// What the image and video policy API answers when it refuses a request.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::imaging {

struct Error {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  int64_t Status = 0;  // As the body gives it; the HTTP status only when the body is no problem record.
  std::string ProblemID;
  std::string RequestID;
  std::string IllegalValue;
  std::string ParameterName;
  std::map<std::string, std::string> ExtensionFields;
  std::string Method;
  std::string ServerIP;
  std::string ClientIP;
  std::string RequestTime;
  std::string AuthzRealm;

  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Title, "title").OmitEmpty(), FIELD(Detail, "detail").OmitEmpty(),
         FIELD(Instance, "instance").OmitEmpty(), FIELD(Status, "status").OmitEmpty(),
         FIELD(ProblemID, "problemId").OmitEmpty(), FIELD(RequestID, "requestId").OmitEmpty(),
         FIELD(IllegalValue, "illegalValue").OmitEmpty(), FIELD(ParameterName, "parameterName").OmitEmpty(),
         FIELD(ExtensionFields, "extensionFields").OmitEmpty(), FIELD(Method, "method").OmitEmpty(),
         FIELD(ServerIP, "serverIp").OmitEmpty(), FIELD(ClientIP, "clientIp").OmitEmpty(),
         FIELD(RequestTime, "requestTime").OmitEmpty(), FIELD(AuthzRealm, "authzRealm").OmitEmpty());

  std::string Text() const;

  // Another Error of the same status and text, or api::ErrNotFound when the body's status is 404.
  bool Is(const orbisk::Error& target) const;
};

}  // namespace orbisk::imaging
