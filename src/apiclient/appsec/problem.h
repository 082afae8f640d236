// What the application-security API answers when it refuses a request.
#pragma once

#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::appsec {

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;
  int StatusCode = 0;  // The HTTP status of the refusal, whatever the body says.

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(BehaviorName, "behaviorName").OmitEmpty(), FIELD(ErrorLocation, "errorLocation").OmitEmpty());

  std::string Text() const { return api::TitleForm(*this); }

  // Another with the same status and text, for Instance, BehaviorName and ErrorLocation do not count; or
  // api::ErrNotFound on a 404.
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::appsec
