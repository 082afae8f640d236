// What the identity API answers when it refuses a request.
#pragma once

#include <optional>
#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::iam {

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;
  int StatusCode = 0;  // The HTTP status of the refusal, whatever the body says.
  std::optional<RawJson> Errors;
  std::optional<RawJson> Warnings;
  int HTTPStatus = 0;  // As the body gives it.

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(BehaviorName, "behaviorName").OmitEmpty(), FIELD(ErrorLocation, "errorLocation").OmitEmpty(),
         FIELD(StatusCode, "statusCode").OmitEmpty(), FIELD(Errors, "errors").OmitEmpty(),
         FIELD(Warnings, "warnings").OmitEmpty(), FIELD(HTTPStatus, "httpStatus").OmitEmpty());

  // "API error: " and the record as JSON, indented by tabs.
  std::string Text() const { return api::JsonForm(*this); }

  // Another with the same status and text; or api::ErrNotFound on a 404.
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::iam
