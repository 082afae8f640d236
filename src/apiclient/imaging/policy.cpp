#include "apiclient/imaging/policy.h"

namespace orbisk::imaging {

Status RefuseVideo(const std::optional<bool>& video) {
  return video.value_or(false) ? Status(Error("must be a valid value")) : Status();
}

Result<PolicyOutput> UnmarshalPolicyOutput(const Json& json) {
  const Json* video = json.IsObject() ? json.Find("video") : nullptr;
  if (!video) return Errorf("{}: policyOutput should contain 'video' field", ErrUnmarshalPolicyOutputList);
  if (!video->IsBool()) {
    return Errorf("{}: 'video' field on policyOutput entry should be a boolean", ErrUnmarshalPolicyOutputList);
  }
  const std::string text = NormalizeNumbers(json).Dump();
  PolicyOutput output;
  const Status decoded = video->Bool() ? DecodeInto(text, output.emplace<PolicyOutputVideo>())
                                       : DecodeInto(text, output.emplace<PolicyOutputImage>());
  if (!decoded.ok()) return Errorf("{}: {}", ErrUnmarshalPolicyOutputList, decoded.error().Text());
  return output;
}

Status PolicyOutputs::DecodeJson(const Json& json) {
  if (json.IsNull()) return {};
  if (!json.IsArray()) return Errorf("{}: the policies are no list", ErrUnmarshalPolicyOutputList);
  for (const Json& element : json.Elements()) {
    if (!element.IsObject() && !element.IsNull()) {
      return Errorf("{}: a policy is no object", ErrUnmarshalPolicyOutputList);
    }
  }
  for (const Json& element : json.Elements()) items.push_back(TRY(UnmarshalPolicyOutput(element)));
  return {};
}

Result<Json> PolicyOutputs::EncodeJson() const {
  Json::Array elements;
  for (const PolicyOutput& item : items) elements.push_back(TRY(ToJson(record::Ref(item))));
  return Json(std::move(elements));
}

}  // namespace orbisk::imaging
