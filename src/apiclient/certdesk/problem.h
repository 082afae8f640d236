// What the certificate service says when it refuses a request.
#pragma once

#include <cstdint>
#include <string>

#include "apiclient/road/problem.h"

namespace orbisk::certdesk {

// The fields after Detail are marked OmitEmpty, so a problem without them stays short in its JSON
// form.
struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string BehaviorName;
  std::string ErrorLocation;
  int64_t StatusCode = 0;
  // Errors and Warnings stay raw JSON, so their inner shape is not modelled here.
  RawJson Errors;
  RawJson Warnings;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(BehaviorName, "behaviorName").OmitEmpty(), FIELD(ErrorLocation, "errorLocation").OmitEmpty(),
         FIELD(StatusCode, "statusCode").OmitEmpty(), FIELD(Errors, "errors").OmitEmpty(),
         FIELD(Warnings, "warnings").OmitEmpty());

  // The text is this record as JSON, so editing the field list also changes the message.
  std::string Text() const { return api::JsonForm(*this); }
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::certdesk
