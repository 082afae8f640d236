// What the log-stream configuration API answers when it refuses a request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/road/problem.h"

namespace orbisk::logpipe {

struct RequestErrors {
  std::string Type;
  std::string Title;
  std::string Instance;
  std::string Detail;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Instance, "instance").OmitEmpty(), FIELD(Detail, "detail"));
};

// StatusCode is always the answer's HTTP status, whatever the body says.
struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  int StatusCode = 0;
  std::optional<std::vector<RequestErrors>> Errors;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance"),
         FIELD(StatusCode, "statusCode"), FIELD(Errors, "errors"));

  // "API error: " and, on the next line, the record as tab-indented JSON.
  std::string Text() const;
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::logpipe
