#include "providers/imaging/policy_documents.h"

#include <algorithm>

#include "base/text.h"
#include "base/validation.h"
#include "core/refused_values.h"
#include "providers/imaging/product.h"

namespace orbisk::imaging_provider {
namespace {

using imaging::PolicyInputImage;
using imaging::PolicyInputVideo;
using imaging::PolicyOutputImage;
using imaging::PolicyOutputVideo;

// Variables of one name keep their order, so that equal documents compare equal.
template <class Policy>
void SortCommon(Policy& policy) {
  if (policy.Breakpoints) std::ranges::sort(policy.Breakpoints->Widths);
  std::ranges::sort(policy.Hosts);
  std::ranges::stable_sort(policy.Variables, {}, &imaging::Variable::Name);
}

void Sort(PolicyInputImage& policy) {
  if (policy.Output) {
    std::ranges::sort(policy.Output->AllowedFormats);
    std::ranges::sort(policy.Output->ForcedFormats);
  }
  SortCommon(policy);
}

void Sort(PolicyInputVideo& policy) { SortCommon(policy); }

template <class Input>
Result<imaging::PolicyInput> DecodeAs(std::string_view json) {
  return imaging::PolicyInput(TRY(Decode<Input>(json)));
}

// A held document that the image record cannot read keeps nothing, and the read goes on: failing it would fail every
// later refresh as well, since the state keeps that document.
std::optional<PolicyInputImage> Held(std::string_view held) {
  if (held.empty()) return std::nullopt;
  auto policy = Decode<PolicyInputImage>(held);
  return policy.ok() ? std::optional(std::move(*policy)) : std::nullopt;
}

template <class Input, class Output>
Result<Input> Repacked(const imaging::PolicyOutput& returned, std::string_view kind) {
  const auto* output = std::get_if<Output>(&returned);
  if (!output) return Errorf("{} {}", ErrPolicyOfAnotherKind, kind);
  return Decode<Input>(TRY(Encode(*output)));
}

Result<imaging::PolicyInput> RepackImage(const imaging::PolicyOutput& returned, std::string_view held) {
  PolicyInputImage policy = TRY((Repacked<PolicyInputImage, PolicyOutputImage>(returned, "image")));
  if (const auto kept = Held(held)) {
    policy.RolloutDuration = kept->RolloutDuration;
    policy.ServeStaleDuration = kept->ServeStaleDuration;
  }
  return imaging::PolicyInput(std::move(policy));
}

// INTENDED: the held document is read as an image policy, which holds the rollout duration of either kind.
Result<imaging::PolicyInput> RepackVideo(const imaging::PolicyOutput& returned, std::string_view held) {
  PolicyInputVideo policy = TRY((Repacked<PolicyInputVideo, PolicyOutputVideo>(returned, "video")));
  if (const auto kept = Held(held)) policy.RolloutDuration = kept->RolloutDuration;
  return imaging::PolicyInput(std::move(policy));
}

int64_t VersionOf(const imaging::PolicyOutput& returned) {
  return std::visit(
      [](const auto& held) -> int64_t {
        if constexpr (requires { held.Version; }) return held.Version;
        return 0;
      },
      returned);
}

Result<std::string> Sorted(const PolicyDocuments& documents, std::string_view json) {
  imaging::PolicyInput policy = TRY(documents.decode(json));
  std::visit(
      [](auto& held) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) Sort(held);
      },
      policy);
  return Encode(policy);
}

// Nothing for a document that cannot be read, which is logged as the "old" or the "new" one.
std::optional<std::string> Comparable(const PolicyDocuments& documents, std::string_view json, std::string_view which) {
  Result<std::string> sorted = Sorted(documents, json);
  if (sorted.ok()) return *std::move(sorted);
  Logger().With(kLogTag, documents.equal_name).Error("Unable to unmarshal '{}' JSON policy: {}", which, sorted.error());
  return std::nullopt;
}

// A record's fields are filed under their keys and a list's elements under their positions. A value-or-variable member
// files its literal under "Value", which the document writes as the member itself.
void Collect(const FieldErrors& errors, const Json* at, const std::string& path, std::vector<DocumentFinding>& out) {
  if (!errors.message.empty()) {
    out.push_back({path, errors.message});
    return;
  }
  for (const auto& [key, finding] : errors.nested) {
    if (finding.empty()) continue;
    if (at && !at->IsObject() && !at->IsArray() && key == "Value") {
      Collect(finding, at, path, out);
    } else if (at && at->IsArray() && ParseInt(key).ok()) {
      const auto index = static_cast<size_t>(*ParseInt(key));
      Collect(finding, index < at->Elements().size() ? &at->Elements()[index] : nullptr,
              fmt::format("{}[{}]", path, key), out);
    } else {
      Collect(finding, at && at->IsObject() ? at->Find(key) : nullptr, path.empty() ? key : path + "." + key, out);
    }
  }
}

}  // namespace

Result<std::vector<DocumentFinding>> CheckPolicyDocument(const PolicyDocuments& documents, std::string_view json) {
  const imaging::PolicyInput policy = TRY(documents.decode(json));
  std::vector<DocumentFinding> findings;
  const FieldErrors errors = ValidateByKey(policy);
  if (errors.empty()) return findings;
  const Json document = TRY(Json::Parse(json));
  Collect(errors, &document, "", findings);
  return findings;
}

Status RefusePolicyDocument(const std::vector<DocumentFinding>& findings) {
  if (findings.empty()) return {};
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> named;  // As the plan's warnings name them: "json: <path>: ...".
  for (const DocumentFinding& finding : findings) {
    const std::string line = finding.path.empty() ? finding.message : finding.path + ": " + finding.message;
    lines.push_back(line);
    named.emplace_back("json", line);
  }
  return RefusalNaming(
      Errorf("{}: {}:\n{}", imaging::ErrUpsertPolicy.Text(), api::ErrStructValidation, Join(lines, "\n")), named);
}

namespace {

// The value-or-variable members that a document holds, whose literals the client checks against their enumeration.
template <imaging::MemberId... kIds>
const imaging::Member* MemberTyped(const record::Type& type) {
  const imaging::Member* found = nullptr;
  ((*type.identity == typeid(imaging::VariableInline<kIds>) ? (found = &imaging::MemberOf(kIds), 0) : 0), ...);
  return found;
}

// What a member's own check asks: a literal of its enumeration, or a variable's name. Nothing of the others.
std::string MemberWords(const record::Type& type) {
  using enum imaging::MemberId;
  const imaging::Member* member = MemberTyped<kOutputImagePerceptualQuality, kOutputVideoPerceptualQuality,
                                              kOutputVideoVideoAdaptiveQuality, kInteger, kString>(type);
  if (!member || member->literal != imaging::Literal::kEnumeration || member->values.empty()) return {};
  std::vector<std::string> values;
  for (const std::string_view value : member->values) values.push_back(fmt::format("`{}`", value));
  const std::string last = values.back();
  values.pop_back();
  return fmt::format(R"(a variable, `{{"var": "<name>"}}`, or else empty or one of {} or {})", Join(values, ", "),
                     last);
}

}  // namespace

std::string DocumentRulesNote(const PolicyDocuments& documents) {
  return fmt::format(
      "Before any request, the apply reads the document as the {} policy that it is and takes only, of its members: "
      "{}. A member not named here is sent as it stands, for the platform to judge.",
      documents.kind, DocumentAsked(documents.record(), MemberWords));
}

const PolicyDocuments& ImageDocuments() {
  static const PolicyDocuments documents{"image",     "equalPolicyImage", DecodeAs<PolicyInputImage>,
                                         RepackImage, VersionOf,          record::TypeOf<PolicyInputImage>};
  return documents;
}

const PolicyDocuments& VideoDocuments() {
  static const PolicyDocuments documents{"video",     "equalPolicyVideo", DecodeAs<PolicyInputVideo>,
                                         RepackVideo, VersionOf,          record::TypeOf<PolicyInputVideo>};
  return documents;
}

Result<std::string> PolicyJson(const imaging::PolicyInput& policy) { return Encode(policy, kTwoBlanks); }

bool EqualPolicies(const PolicyDocuments& documents, std::string_view old_json, std::string_view new_json) {
  if (old_json == new_json) return true;
  if (old_json.empty() || new_json.empty()) return false;
  const auto old_policy = Comparable(documents, old_json, "old");
  if (!old_policy) return false;
  const auto new_policy = Comparable(documents, new_json, "new");
  return new_policy && *old_policy == *new_policy;
}

}  // namespace orbisk::imaging_provider
