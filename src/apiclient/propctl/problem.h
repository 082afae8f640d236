// What the delivery-configuration API says when it refuses a request, and the errors that operations share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/road/operation.h"
#include "apiclient/road/problem.h"

namespace orbisk::propctl {

using api::ErrStructValidation;
inline constexpr Sentinel ErrInvalidResponseLink{"response link URL is invalid"};

// A read that found no item wraps this, and a Problem with status 404 matches it; both match api::ErrNotFound too.
inline constexpr Sentinel ErrResourceNotFound{"resource not found"};

// "<operation's text>: resource not found" and what follows, as a failure that wraps both not-founds.
Error ResourceNotFound(const Sentinel& operation, std::string_view wanted = {});

// These are never returned: the records below match them.
inline constexpr Sentinel ErrAutoshieldNotEnabled{"autoshield is not enabled"};
inline constexpr Sentinel ErrDefaultCertLimitReached{"the limit for DEFAULT certificates has been reached"};
inline constexpr Sentinel ErrComplianceRecordMissing{"compliance record must be specified"};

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
  std::string LimitKey;
  std::optional<int64_t> Limit;
  std::optional<int64_t> Remaining;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title").OmitEmpty(), FIELD(Detail, "detail"),
         FIELD(Instance, "instance").OmitEmpty(), FIELD(BehaviorName, "behaviorName").OmitEmpty(),
         FIELD(ErrorLocation, "errorLocation").OmitEmpty(), FIELD(StatusCode, "statusCode").OmitEmpty(),
         FIELD(Errors, "errors").OmitEmpty(), FIELD(Warnings, "warnings").OmitEmpty(),
         FIELD(LimitKey, "limitKey").OmitEmpty(), FIELD(Limit, "limit").OmitEmpty(),
         FIELD(Remaining, "remaining").OmitEmpty());

  std::string Text() const;
  bool Is(const Error& target) const;
};

struct ActivationErrorMessage {
  std::string Type;
  std::string Title;
  std::string Detail;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Detail, "detail"));
};

// Why an include's activation failed its validation.
struct ActivationError {
  std::string Type;
  std::string Title;
  std::string Instance;
  int64_t Status = 0;
  std::vector<ActivationErrorMessage> Errors;
  std::string MessageID;
  std::string Result;

  FIELDS(FIELD(Type, "type"), FIELD(Title, "title"), FIELD(Instance, "instance"), FIELD(Status, "status"),
         FIELD(Errors, "errors").NullWhenEmpty(), FIELD(MessageID, "messageId"), FIELD(Result, "result"));

  std::string Text() const;
  bool Is(const Error& target) const;
};

}  // namespace orbisk::propctl
