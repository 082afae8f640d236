#include "apiclient/imaging/members.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/json_number.h"
#include "base/text.h"

namespace orbisk::imaging {
namespace {

constexpr std::string_view kGravities[] = {"North",     "NorthEast", "NorthWest", "South", "SouthEast",
                                           "SouthWest", "Center",    "East",      "West"};
constexpr std::string_view kPlacements[] = {"Over", "Under", "Mask", "Stencil"};
constexpr std::string_view kDimensions[] = {"width", "height"};
constexpr std::string_view kStyles[] = {"crop", "fill", "zoom"};
constexpr std::string_view kQualities[] = {"high", "mediumHigh", "medium", "mediumLow", "low"};
constexpr std::string_view kPriorities[] = {"horizontal", "vertical"};
constexpr std::string_view kAlgorithms[] = {"cascade", "dnn"};
constexpr std::string_view kFocuses[] = {"allFaces", "biggestFace"};
constexpr std::string_view kGrayscales[] = {"Rec601", "Rec709", "Brightness", "Lightness"};
constexpr std::string_view kIfDimensions[] = {"width", "height", "both"};
constexpr std::string_view kAspects[] = {"fit", "fill", "ignore"};
constexpr std::string_view kResizeTypes[] = {"normal", "upsize", "downsize"};

#define MEMBER_SENTINEL(name) Sentinel{"unmarshalling " name "VariableInline"}
constexpr Sentinel kSentinels[] = {
    MEMBER_SENTINEL("AppendGravityPriority"),
    MEMBER_SENTINEL("Boolean"),
    MEMBER_SENTINEL("CompositePlacement"),
    MEMBER_SENTINEL("CompositePostPlacement"),
    MEMBER_SENTINEL("CompositePostScaleDimension"),
    MEMBER_SENTINEL("CompositeScaleDimension"),
    MEMBER_SENTINEL("FaceCropAlgorithm"),
    MEMBER_SENTINEL("FaceCropFocus"),
    MEMBER_SENTINEL("FaceCropStyle"),
    MEMBER_SENTINEL("FeatureCropStyle"),
    MEMBER_SENTINEL("GravityPost"),
    MEMBER_SENTINEL("Gravity"),
    MEMBER_SENTINEL("GrayscaleType"),
    MEMBER_SENTINEL("IfDimensionDimension"),
    MEMBER_SENTINEL("IfDimensionPostDimension"),
    MEMBER_SENTINEL("Integer"),
    MEMBER_SENTINEL("Number"),
    MEMBER_SENTINEL("OutputImagePerceptualQuality"),
    MEMBER_SENTINEL("OutputVideoPerceptualQuality"),
    MEMBER_SENTINEL("OutputVideoVideoAdaptiveQuality"),
    MEMBER_SENTINEL("Query"),
    MEMBER_SENTINEL("RegionOfInterestCropStyle"),
    MEMBER_SENTINEL("ResizeAspect"),
    MEMBER_SENTINEL("ResizeType"),
    MEMBER_SENTINEL("String"),
};
#undef MEMBER_SENTINEL

constexpr std::string_view TypeName(size_t index) { return kSentinels[index].Text().substr(14); }

constexpr Member Row(MemberId id, Literal literal, std::span<const std::string_view> values = {}) {
  const auto index = static_cast<size_t>(id);
  return {TypeName(index), literal, values, kSentinels[index]};
}

using enum MemberId;
using Literal::kText, Literal::kFlag, Literal::kEnumeration, Literal::kNone;
constexpr Member kMembers[] = {
    Row(kAppendGravityPriority, kEnumeration, kPriorities),
    Row(kBoolean, kFlag),
    Row(kCompositePlacement, kEnumeration, kPlacements),
    Row(kCompositePostPlacement, kEnumeration, kPlacements),
    Row(kCompositePostScaleDimension, kEnumeration, kDimensions),
    Row(kCompositeScaleDimension, kEnumeration, kDimensions),
    Row(kFaceCropAlgorithm, kEnumeration, kAlgorithms),
    Row(kFaceCropFocus, kEnumeration, kFocuses),
    Row(kFaceCropStyle, kEnumeration, kStyles),
    Row(kFeatureCropStyle, kEnumeration, kStyles),
    Row(kGravityPost, kEnumeration, kGravities),
    Row(kGravity, kEnumeration, kGravities),
    Row(kGrayscaleType, kEnumeration, kGrayscales),
    Row(kIfDimensionDimension, kEnumeration, kIfDimensions),
    Row(kIfDimensionPostDimension, kEnumeration, kIfDimensions),
    Row(kInteger, Literal::kInteger),
    Row(kNumber, Literal::kNumber),
    Row(kOutputImagePerceptualQuality, kEnumeration, kQualities),
    Row(kOutputVideoPerceptualQuality, kEnumeration, kQualities),
    Row(kOutputVideoVideoAdaptiveQuality, kEnumeration, kQualities),
    Row(kQuery, kNone),
    Row(kRegionOfInterestCropStyle, kEnumeration, kStyles),
    Row(kResizeAspect, kEnumeration, kAspects),
    Row(kResizeType, kEnumeration, kResizeTypes),
    Row(kString, kText),
};
static_assert(std::size(kMembers) == std::size(kSentinels));

std::string_view KindName(const Json& json) {
  static constexpr std::array<std::string_view, 6> kNames = {"null",   "a flag", "a number",
                                                             "a text", "a list", "an object"};
  return kNames[static_cast<size_t>(json.kind())];
}

// The reference form: an object whose "var" is a text or null, or null itself.
std::optional<std::string> ReadReference(const Json& json) {
  if (json.IsNull()) return std::string();
  if (!json.IsObject()) return std::nullopt;
  // The exact key, or else the last that differs from it in letter case only.
  const Json* const exact = json.Find("var");
  const Json* var = exact;
  for (const auto& [key, value] : json.Members()) {
    if (!exact && EqualFold(key, "var")) var = &value;
  }
  if (!var || var->IsNull()) return std::string();
  if (!var->IsString()) return std::nullopt;
  return var->String();
}

bool IsPlainInteger(std::string_view text) { return text.find_first_of(".eE") == std::string_view::npos; }

Result<Json> ReadLiteral(const Member& member, const Json& json) {
  const auto refuse = [&] {
    return Error(fmt::format("{} cannot be read as {}", KindName(json), member.LiteralName()));
  };
  switch (member.literal) {
    case kText:
    case kEnumeration:
      if (json.IsString()) return json;
      return refuse();
    case kFlag:
      if (json.IsBool()) return json;
      return refuse();
    case Literal::kInteger: {
      if (!json.IsNumber() || !IsPlainInteger(json.NumberText())) return refuse();
      const auto number = json.Int();
      if (!number || !std::in_range<int32_t>(*number)) return refuse();
      return Json(*number);
    }
    case Literal::kNumber: {
      if (!json.IsNumber()) return refuse();
      const auto number = json_number::ToDouble(json.NumberText());
      if (!number) return refuse();
      return Json(*number);
    }
    case kNone:
      break;
  }
  return refuse();
}

}  // namespace

std::string_view Member::LiteralName() const {
  switch (literal) {
    case kText:
      return "a text";
    case kFlag:
      return "a flag";
    case Literal::kInteger:
      return "a 32-bit integer";
    case Literal::kNumber:
      return "a number";
    case kEnumeration:
      return type.substr(0, type.size() - std::string_view("VariableInline").size());
    case kNone:
      break;
  }
  return "a variable reference";
}

std::span<const Member> Members() { return kMembers; }

const Member& MemberOf(MemberId id) { return kMembers[static_cast<size_t>(id)]; }

Result<Json> EncodeMember(const Member& member, const MemberValue& value) {
  // Numbers are written as ECMAScript writes them, which knows no negative zero.
  const bool zero =
      member.literal == Literal::kNumber && value.Value && value.Value->IsNumber() && value.Value->Float() == 0;
  if (zero) return Json(0);
  if (value.Value && member.literal != kNone) return *value.Value;
  if (value.Name) return Json(Json::Object{{"var", *value.Name}});
  return Errorf("{} holds neither a value nor a variable", member.type);
}

Result<MemberValue> DecodeMember(const Member& member, const Json& json) {
  if (auto name = ReadReference(json)) return MemberValue{.Name = std::move(name)};
  if (member.literal == kNone) {
    return Errorf("{}: {} is no variable reference", member.sentinel, KindName(json));
  }
  auto literal = ReadLiteral(member, json);
  if (!literal.ok()) return Errorf("{}: {}", member.sentinel, literal.error().Text());
  return MemberValue{.Value = std::move(*literal)};
}

FieldErrors CheckMember(const Member& member, const MemberValue& value) {
  FieldErrors findings;
  if (member.literal == kNone) {
    if (!value.Name || value.Name->empty()) findings.nested["Name"] = {.message = "cannot be blank"};
    return findings;
  }
  if (member.literal != kEnumeration || !value.Value) return findings;
  const std::string& text = value.Value->String();
  if (!text.empty() && std::ranges::find(member.values, text) == member.values.end()) {
    findings.nested["Value"] = {.message = "must be a valid value"};
  }
  return findings;
}

}  // namespace orbisk::imaging
