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

  // The same status and text: Instance, BehaviorName and ErrorLocation do not count.
  bool Is(const Error& target) const { return api::SameProblem(*this, target); }
};

}  // namespace orbisk::appsec
