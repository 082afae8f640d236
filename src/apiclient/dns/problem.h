// What the DNS API answers when it refuses a request.
#pragma once

#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::dns {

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

// Whether the call failed because the API answered with that status. A missing thing is tested with api::ErrNotFound.
template <class T>
bool AnsweredWith(const Result<T>& result, int status) {
  const auto* problem = result.template As<Problem>();
  return problem && problem->StatusCode == status;
}

}  // namespace orbisk::dns
