#pragma once

#include <string>

#include "apiclient/halvoris/request.h"
#include "base/result.h"

namespace orbisk::session {

using halvoris::Headers;
using halvoris::Request;

struct Response {
  int status = 0;
  Headers headers;                           // Of a repeated header, the first.
  Result<std::string> body = std::string();  // A failure when the answer broke off after its headers.
  std::string redirect;                      // The absolute URL to which a redirection points.
};

}  // namespace orbisk::session
