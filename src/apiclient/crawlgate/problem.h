// What the bot-management API answers when it refuses a request.
#pragma once

#include <string>
#include <vector>

#include "apiclient/road/problem.h"

namespace orbisk::crawlgate {

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::vector<Problem> Errors;  // Of which only the details are shown.
  int StatusCode = 0;           // The HTTP status of the refusal, whatever the body says.

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Errors, "errors").OmitEmpty(),
         FIELD(StatusCode, "status").OmitEmpty());

  // "Title: ...; Type: ...; Detail: ...", the sub-errors' details after the detail as ": [a, b ]".
  std::string Text() const;

  // Another with the same status and text; or api::ErrNotFound on a 404.
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::crawlgate
