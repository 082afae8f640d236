// The policy documents: an image or a video policy as sent and as returned, with their output settings, breakpoints
// and variables. Their transformation lists hold the records of kinds.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "apiclient/imaging/kinds.h"
#include "apiclient/imaging/members.h"
#include "base/record.h"

namespace orbisk::imaging {

// A list of transformations, before the breakpoints or after them.
template <bool kPost>
struct TransformationList {
  std::vector<Node> items;

  Status DecodeJson(const Json& json) { return DecodeTransformations(json, kPost, items); }
  Result<Json> EncodeJson() const { return EncodeTransformations(items); }
  bool operator==(const TransformationList&) const = default;
};

using Transformations = TransformationList<false>;
using PostBreakpointTransformations = TransformationList<true>;

using IntegerVariableInline = VariableInline<MemberId::kInteger>;
using StringVariableInline = VariableInline<MemberId::kString>;
using OutputImagePerceptualQualityVariableInline = VariableInline<MemberId::kOutputImagePerceptualQuality>;
using OutputVideoPerceptualQualityVariableInline = VariableInline<MemberId::kOutputVideoPerceptualQuality>;
using OutputVideoVideoAdaptiveQualityVariableInline = VariableInline<MemberId::kOutputVideoVideoAdaptiveQuality>;

inline constexpr std::string_view kImageFormats[] = {"gif", "jpeg", "png", "webp", "jpegxr", "jpeg2000", "avif"};
inline constexpr std::string_view kVariableTypes[] = {
    "bool",          "number", "url",        "color",     "gravity",           "placement", "scaleDimension",
    "grayscaleType", "aspect", "resizeType", "dimension", "perceptualQuality", "string",    "focus"};

struct Breakpoints {
  std::vector<int32_t> Widths;

  FIELDS(FIELD(Widths, "widths").OmitEmpty());
};

struct EnumOptions {
  std::string ID;
  std::string Value;

  FIELDS(FIELD(ID, "id").Required(), FIELD(Value, "value").Required());
};

struct Variable {
  std::string DefaultValue;
  std::vector<std::optional<imaging::EnumOptions>> EnumOptions;
  std::string Name;
  std::optional<std::string> Postfix;
  std::optional<std::string> Prefix;
  std::string Type;

  FIELDS(FIELD(DefaultValue, "defaultValue")
             .Required()
             .When([](const Variable& v) { return v.Type != "string"; })
             .Where("`type` is not `string`"),
         FIELD(EnumOptions, "enumOptions").OmitEmpty().Nested(), FIELD(Name, "name").Required(),
         FIELD(Postfix, "postfix").OmitEmpty(), FIELD(Prefix, "prefix").OmitEmpty(),
         FIELD(Type, "type").Required().OneOf(kVariableTypes));
};

struct OutputImage {
  std::optional<int32_t> AdaptiveQuality;
  std::optional<bool> AllowPristineOnDownsize;
  std::vector<std::string> AllowedFormats;
  std::vector<std::string> ForcedFormats;
  std::optional<OutputImagePerceptualQualityVariableInline> PerceptualQuality;
  std::optional<int32_t> PerceptualQualityFloor;
  std::optional<bool> PreferModernFormats;
  std::optional<IntegerVariableInline> Quality;

  FIELDS(FIELD(AdaptiveQuality, "adaptiveQuality").OmitEmpty().Min(1).Max(100),
         FIELD(AllowPristineOnDownsize, "allowPristineOnDownsize").OmitEmpty(),
         FIELD(AllowedFormats, "allowedFormats").OmitEmpty().Each().OneOf(kImageFormats),
         FIELD(ForcedFormats, "forcedFormats").OmitEmpty().Each().OneOf(kImageFormats),
         FIELD(PerceptualQuality, "perceptualQuality").OmitEmpty().Nested(),
         FIELD(PerceptualQualityFloor, "perceptualQualityFloor").OmitEmpty().Min(1).Max(100),
         FIELD(PreferModernFormats, "preferModernFormats").OmitEmpty(), FIELD(Quality, "quality").OmitEmpty().Nested());
};

struct OutputVideo {
  std::optional<OutputVideoPerceptualQualityVariableInline> PerceptualQuality;
  std::optional<StringVariableInline> PlaceholderVideoURL;
  std::optional<OutputVideoVideoAdaptiveQualityVariableInline> VideoAdaptiveQuality;

  FIELDS(FIELD(PerceptualQuality, "perceptualQuality").OmitEmpty().Nested(),
         FIELD(PlaceholderVideoURL, "placeholderVideoUrl").OmitEmpty().Nested(),
         FIELD(VideoAdaptiveQuality, "videoAdaptiveQuality").OmitEmpty().Nested());
};

// Times as the platform sends them, which may lie past 2038.
struct RolloutInfo {
  int64_t EndTime = 0;
  int32_t RolloutDuration = 0;
  std::optional<int64_t> ServeStaleEndTime;
  int64_t StartTime = 0;

  FIELDS(FIELD(EndTime, "endTime").Required(),
         FIELD(RolloutDuration, "rolloutDuration").Required().Min(3600).Max(604800),
         FIELD(ServeStaleEndTime, "serveStaleEndTime").OmitEmpty(), FIELD(StartTime, "startTime").Required());
};

struct PolicyInputImage {
  std::optional<imaging::Breakpoints> Breakpoints;
  std::vector<std::string> Hosts;
  std::optional<OutputImage> Output;
  imaging::PostBreakpointTransformations PostBreakpointTransformations;
  std::optional<int32_t> RolloutDuration;
  std::optional<int32_t> ServeStaleDuration;
  imaging::Transformations Transformations;
  std::vector<Variable> Variables;

  FIELDS(FIELD(Breakpoints, "breakpoints").OmitEmpty().Nested(), FIELD(Hosts, "hosts").OmitEmpty(),
         FIELD(Output, "output").OmitEmpty().Nested(),
         FIELD(PostBreakpointTransformations, "postBreakpointTransformations").OmitEmpty(),
         FIELD(RolloutDuration, "rolloutDuration").OmitEmpty().Min(3600).Max(604800),
         FIELD(ServeStaleDuration, "serveStaleDuration").OmitEmpty().Min(0).Max(2592000),
         FIELD(Transformations, "transformations").OmitEmpty(), FIELD(Variables, "variables").OmitEmpty().Nested());
};

struct PolicyInputVideo {
  std::optional<imaging::Breakpoints> Breakpoints;
  std::vector<std::string> Hosts;
  std::optional<OutputVideo> Output;
  std::optional<int32_t> RolloutDuration;
  std::vector<Variable> Variables;

  FIELDS(FIELD(Breakpoints, "breakpoints").OmitEmpty().Nested(), FIELD(Hosts, "hosts").OmitEmpty(),
         FIELD(Output, "output").OmitEmpty().Nested(),
         FIELD(RolloutDuration, "rolloutDuration").OmitEmpty().Min(3600).Max(604800),
         FIELD(Variables, "variables").OmitEmpty().Nested());
};

Status RefuseVideo(const std::optional<bool>& video);

struct PolicyOutputImage {
  std::optional<imaging::Breakpoints> Breakpoints;
  std::string DateCreated;
  std::vector<std::string> Hosts;
  std::string ID;
  std::optional<OutputImage> Output;
  imaging::PostBreakpointTransformations PostBreakpointTransformations;
  int32_t PreviousVersion = 0;
  std::optional<imaging::RolloutInfo> RolloutInfo;
  imaging::Transformations Transformations;
  std::string User;
  std::vector<Variable> Variables;
  int32_t Version = 0;
  std::optional<bool> Video;

  FIELDS(FIELD(Breakpoints, "breakpoints").OmitEmpty().Nested(), FIELD(DateCreated, "dateCreated").Required(),
         FIELD(Hosts, "hosts").OmitEmpty(), FIELD(ID, "id").Required(), FIELD(Output, "output").OmitEmpty().Nested(),
         FIELD(PostBreakpointTransformations, "postBreakpointTransformations").OmitEmpty(),
         FIELD(PreviousVersion, "previousVersion").Required(), FIELD(RolloutInfo, "rolloutInfo").Required(),
         FIELD(Transformations, "transformations").OmitEmpty(), FIELD(User, "user").Required(),
         FIELD(Variables, "variables").OmitEmpty().Nested(), FIELD(Version, "version").Required(),
         FIELD(Video, "video").OmitEmpty().Check(RefuseVideo));
};

struct PolicyOutputVideo {
  std::optional<imaging::Breakpoints> Breakpoints;
  std::string DateCreated;
  std::vector<std::string> Hosts;
  std::string ID;
  std::optional<OutputVideo> Output;
  int32_t PreviousVersion = 0;
  std::optional<imaging::RolloutInfo> RolloutInfo;
  std::string User;
  std::vector<Variable> Variables;
  int32_t Version = 0;
  std::optional<bool> Video;

  FIELDS(FIELD(Breakpoints, "breakpoints").OmitEmpty().Nested(), FIELD(DateCreated, "dateCreated").Required(),
         FIELD(Hosts, "hosts").OmitEmpty(), FIELD(ID, "id").Required(), FIELD(Output, "output").OmitEmpty().Nested(),
         FIELD(PreviousVersion, "previousVersion").Required(), FIELD(RolloutInfo, "rolloutInfo").Required(),
         FIELD(User, "user").Required(), FIELD(Variables, "variables").OmitEmpty().Nested(),
         FIELD(Version, "version").Required(), FIELD(Video, "video").OmitEmpty());
};

// A policy as sent; nothing in its JSON names the variant.
using PolicyInput = std::variant<std::monostate, PolicyInputImage, PolicyInputVideo>;

// A policy as returned, named by its flag "video".
using PolicyOutput = std::variant<std::monostate, PolicyOutputImage, PolicyOutputVideo>;

inline constexpr Sentinel ErrUnmarshalPolicyOutputList{"unmarshalling policy output list"};

// Numbers are read as their double values write them.
Result<PolicyOutput> UnmarshalPolicyOutput(const Json& json);

struct PolicyOutputs {
  std::vector<PolicyOutput> items;

  Status DecodeJson(const Json& json);
  Result<Json> EncodeJson() const;
};

}  // namespace orbisk::imaging
