// What the traffic-steering API answers when it refuses a request.
#pragma once

#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::loadsteer {

// Every refusal with status 404 matches it, as it matches api::ErrNotFound.
inline constexpr Sentinel ErrStatusNotFound{"404 Not Found"};

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;
  int StatusCode = 0;  // The HTTP status of the refusal; never part of the text.

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(BehaviorName, "behaviorName").OmitEmpty(), FIELD(ErrorLocation, "errorLocation").OmitEmpty());

  std::string Text() const { return api::JsonForm(*this); }

  bool Is(const Error& target) const {
    if (target.As<Problem>()) return api::SameProblem(*this, target);
    return StatusCode == 404 && (target.Is(ErrStatusNotFound) || target.Is(api::ErrNotFound));
  }
};

}  // namespace orbisk::loadsteer
