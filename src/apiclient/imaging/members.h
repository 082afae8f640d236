// The value-or-variable members: a setting given as a literal or as {"var": name}, the name of a policy variable.
// One table holds the 25 members, their literal kinds and their allowed values; the codec and the checks walk it.
// The table is constant, and everything here may be used from several threads.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/validation.h"

namespace orbisk::imaging {

enum class Literal { kText, kFlag, kInteger, kNumber, kEnumeration, kNone };

enum class MemberId {
  kAppendGravityPriority,
  kBoolean,
  kCompositePlacement,
  kCompositePostPlacement,
  kCompositePostScaleDimension,
  kCompositeScaleDimension,
  kFaceCropAlgorithm,
  kFaceCropFocus,
  kFaceCropStyle,
  kFeatureCropStyle,
  kGravityPost,
  kGravity,
  kGrayscaleType,
  kIfDimensionDimension,
  kIfDimensionPostDimension,
  kInteger,
  kNumber,
  kOutputImagePerceptualQuality,
  kOutputVideoPerceptualQuality,
  kOutputVideoVideoAdaptiveQuality,
  kQuery,
  kRegionOfInterestCropStyle,
  kResizeAspect,
  kResizeType,
  kString,
};

struct Member {
  std::string_view type;  // As in "unmarshalling GravityVariableInline".
  Literal literal;
  std::span<const std::string_view> values;  // Of an enumeration, in the order that the checks list them.
  const Sentinel& sentinel;

  // The enumeration's own name, or the literal's kind.
  std::string_view LiteralName() const;
};

std::span<const Member> Members();
const Member& MemberOf(MemberId id);

// One setting. Decoding sets exactly one of the two; a writer may set both, and then the literal is written.
struct MemberValue {
  std::optional<std::string> Name;
  std::optional<Json> Value;  // A string, flag or number as the member's literal kind says.

  bool operator==(const MemberValue&) const = default;
};

// A member with neither part fails: an empty value is no JSON.
Result<Json> EncodeMember(const Member& member, const MemberValue& value);

// A failure wraps the member's sentinel; the reason why the literal cannot be read follows as text.
Result<MemberValue> DecodeMember(const Member& member, const Json& json);

FieldErrors CheckMember(const Member& member, const MemberValue& value);

// The member as a field of a record of base/record.h.
template <MemberId kId>
struct VariableInline : MemberValue {
  Status DecodeJson(const Json& json) {
    MemberValue decoded = TRY(DecodeMember(MemberOf(kId), json));
    static_cast<MemberValue&>(*this) = std::move(decoded);
    return {};
  }
  Result<Json> EncodeJson() const { return EncodeMember(MemberOf(kId), *this); }
  Status CheckValue() const { return JoinValidationErrors(CheckMember(MemberOf(kId), *this)); }
  bool operator==(const VariableInline&) const = default;
};

}  // namespace orbisk::imaging
