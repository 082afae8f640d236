// What the edge-logic policy API answers when it refuses a request.
#pragma once

#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::flexrules {

// StatusCode is always the answer's HTTP status, whatever the body says.
struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;
  int StatusCode = 0;
  RawJson Errors;
  RawJson Warnings;

  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Title, "title").OmitEmpty(), FIELD(Detail, "detail").OmitEmpty(),
         FIELD(Instance, "instance").OmitEmpty(), FIELD(BehaviorName, "behaviorName").OmitEmpty(),
         FIELD(ErrorLocation, "errorLocation").OmitEmpty(), FIELD(StatusCode, "statusCode").OmitEmpty(),
         FIELD(Errors, "errors").OmitEmpty(), FIELD(Warnings, "warnings").OmitEmpty());

  // "API error: " and, on the next line, the record as tab-indented JSON.
  std::string Text() const { return api::JsonForm(*this); }
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::flexrules
