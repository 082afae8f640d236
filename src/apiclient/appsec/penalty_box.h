// Two settings of a policy: its penalty box, also the evaluation's, and its slow POST thresholds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/record.h"

namespace orbisk::appsec {

// Action and PenaltyBoxProtection are never sent.
struct GetPenaltyBoxRequest {
  // The three IDs fill the placeholders of the path, so a caller must set them before the call.
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Action;
  bool PenaltyBoxProtection = false;

  // A field without a key is declared for its check and stays out of the JSON; Action and
  // PenaltyBoxProtection have keys but no rule.
  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Action, "action"),
         FIELD(PenaltyBoxProtection, "penaltyBoxProtection"));
};

struct GetPenaltyBoxResponse {
  std::string Action;
  bool PenaltyBoxProtection = false;

  // A false PenaltyBoxProtection is left out when the record is written, while Action is written
  // even when empty.
  FIELDS(FIELD(Action, "action"), FIELD(PenaltyBoxProtection, "penaltyBoxProtection").OmitEmpty());
};

// Current, Mode and Eval are never sent.
struct GetPenaltyBoxesRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Current;
  std::string Mode;
  std::string Eval;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Current, "current"),
         FIELD(Mode, "mode"), FIELD(Eval, "eval"));
};

struct GetPenaltyBoxesResponse {
  std::string Action;
  bool PenaltyBoxProtection = false;

  // Unlike the singular response, this one drops an empty Action too, so a record with neither
  // member set is written as {}.
  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(PenaltyBoxProtection, "penaltyBoxProtection").OmitEmpty());
};

// Action is "alert", "deny" or "none".
struct UpdatePenaltyBoxRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Action;
  // Neither required nor omitted when false: a caller who sets just Action to "deny" also sends
  // false here, so carry over the current value to keep it.
  bool PenaltyBoxProtection = false;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(Action, "action").Required().OneOf({"alert", "deny", "none"}).ListChoices(Choices::kOr),
         FIELD(PenaltyBoxProtection, "penaltyBoxProtection"));
};

struct UpdatePenaltyBoxResponse {
  std::string Action;
  bool PenaltyBoxProtection = false;

  // Without OmitEmpty both keys are written, false included.
  FIELDS(FIELD(Action, "action"), FIELD(PenaltyBoxProtection, "penaltyBoxProtection"));
};

// The average rate in bytes per second, over a period in seconds.
struct SlowPostProtectionSettingSlowRateThreshold {
  // A Rate of 10 with a Period of 60 means an average of 10 bytes per second over a minute, or 600
  // bytes in all.
  int64_t Rate = 0;
  int64_t Period = 0;

  FIELDS(FIELD(Rate, "rate"), FIELD(Period, "period"));
};

// The seconds within which the first 8 KB of a POST body must arrive.
struct SlowPostProtectionSettingDurationThreshold {
  // With 5 here, the first 8 KB have five seconds to arrive, about 1.6 KB per second.
  int64_t Timeout = 0;

  FIELDS(FIELD(Timeout, "timeout"));
};

// Sent whole by the update: the IDs, the action and both thresholds, zeros included.
struct GetSlowPostProtectionSettingRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Action;
  // Plain members, not optionals: a threshold the caller leaves alone goes out as zeros, so fill
  // in both before an update.
  SlowPostProtectionSettingSlowRateThreshold SlowRateThreshold;
  SlowPostProtectionSettingDurationThreshold DurationThreshold;

  // The IDs have keys here, unlike those of the penalty box, so the update repeats them in its
  // body as well as in the path.
  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required(), FIELD(Action, "action"), FIELD(SlowRateThreshold, "slowRateThreshold"),
         FIELD(DurationThreshold, "durationThreshold"));
};

using UpdateSlowPostProtectionSettingRequest = GetSlowPostProtectionSettingRequest;

struct GetSlowPostProtectionSettingsRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Action;
  // The operation for this request has no body, so the action and the thresholds do not reach the
  // server.
  std::optional<SlowPostProtectionSettingSlowRateThreshold> SlowRateThreshold;
  std::optional<SlowPostProtectionSettingDurationThreshold> DurationThreshold;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required(), FIELD(Action, "action"),
         FIELD(SlowRateThreshold, "slowRateThreshold").OmitEmpty(),
         FIELD(DurationThreshold, "durationThreshold").OmitEmpty());
};

struct GetSlowPostProtectionSettingResponse {
  std::string Action;
  // Optional, so that an answer without this threshold can be told from one whose rate and period
  // are zero. Check for a value before reading it.
  std::optional<SlowPostProtectionSettingSlowRateThreshold> SlowRateThreshold;
  std::optional<SlowPostProtectionSettingDurationThreshold> DurationThreshold;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(SlowRateThreshold, "slowRateThreshold").OmitEmpty(),
         FIELD(DurationThreshold, "durationThreshold").OmitEmpty());
};

// Inherits the members and the field list unchanged, yet stays a distinct type from the singular
// response.
struct GetSlowPostProtectionSettingsResponse : GetSlowPostProtectionSettingResponse {};

struct UpdateSlowPostProtectionSettingResponse {
  std::string Action;
  // Present in the record whether or not the answer gave it, so zeros here do not show which was
  // the case.
  SlowPostProtectionSettingSlowRateThreshold SlowRateThreshold;
  SlowPostProtectionSettingDurationThreshold DurationThreshold;

  FIELDS(FIELD(Action, "action"), FIELD(SlowRateThreshold, "slowRateThreshold"),
         FIELD(DurationThreshold, "durationThreshold"));
};

}  // namespace orbisk::appsec
