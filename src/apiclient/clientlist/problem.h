// What the client-list API answers when it refuses a request.
#pragma once

#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::clientlist {

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;
  int StatusCode = 0;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(BehaviorName, "behaviorName").OmitEmpty(), FIELD(ErrorLocation, "errorLocation").OmitEmpty());

  std::string Text() const { return api::TitleForm(*this); }
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::clientlist
