// What the edge-hostname API says when it refuses a request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/road/problem.h"

namespace orbisk::hostctl {

// An entry may come with only one half: an empty Key or Value is left out of the JSON.
struct ErrorItem {
  std::string Key;
  std::string Value;

  FIELDS(FIELD(Key, "key").OmitEmpty(), FIELD(Value, "value").OmitEmpty());
};

struct Problem {
  std::string Type;
  std::string Title;
  std::string Detail;
  std::string Instance;
  std::string RequestInstance;
  std::string Method;
  std::string RequestTime;
  std::string BehaviorName;
  std::string ErrorLocation;
  // Its JSON key is "status", not the member's name; 0 means that none was given.
  int64_t StatusCode = 0;
  std::string DomainPrefix;
  std::string DomainSuffix;
  std::vector<ErrorItem> Errors;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"), FIELD(Instance, "instance").OmitEmpty(),
         FIELD(RequestInstance, "requestInstance").OmitEmpty(), FIELD(Method, "method").OmitEmpty(),
         FIELD(RequestTime, "requestTime").OmitEmpty(), FIELD(BehaviorName, "behaviorName").OmitEmpty(),
         FIELD(ErrorLocation, "errorLocation").OmitEmpty(), FIELD(StatusCode, "status").OmitEmpty(),
         FIELD(DomainPrefix, "domainPrefix").OmitEmpty(), FIELD(DomainSuffix, "domainSuffix").OmitEmpty(),
         FIELD(Errors, "errors").OmitEmpty());

  // The text is made from the record's JSON form, so a new member must also be listed in FIELDS to
  // show up in it.
  std::string Text() const { return api::JsonForm(*this); }
  // Shares api::ProblemIs with the identity API's Problem, so errors of both APIs are matched by
  // the same rules.
  bool Is(const Error& target) const { return api::ProblemIs(*this, target); }
};

}  // namespace orbisk::hostctl
