#include "apiclient/appsec/siem.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kSiemPath = "/appsec/v1/configs/{}/versions/{}/siem";

constexpr api::Operation<GetSiemDefinitionsRequest, GetSiemDefinitionsResponse> kGetSiemDefinitions{
    .op = Get("GetSiemDefinitions", "/appsec/v1/siem-definitions"), .checked = nullptr};
constexpr api::Operation<GetSiemSettingsRequest, GetSiemSettingsResponse> kGetSiemSettings{
    .op = Get("GetSiemSettings", kSiemPath), .path = InVersion};
constexpr api::Operation<UpdateSiemSettingsRequest, UpdateSiemSettingsResponse> kUpdateSiemSettings{
    .op = Put("UpdateSiemSettings", kSiemPath), .path = InVersion, .body = api::Itself};
constexpr api::Operation<RemoveSiemSettingsRequest, RemoveSiemSettingsResponse> kRemoveSiemSettings{
    .op = Put("RemoveSiemSettings", kSiemPath), .path = InVersion, .body = api::Itself};

}  // namespace

Result<GetSiemDefinitionsResponse> Client::GetSiemDefinitions(const Context& ctx,
                                                              const GetSiemDefinitionsRequest& request) const {
  auto answer = TRY(Call(ctx, kGetSiemDefinitions, request));
  if (request.SiemDefinitionName.empty()) return answer;
  return GetSiemDefinitionsResponse{Filtered(answer.SiemDefinitions, [&](const SiemDefinition& definition) {
    return definition.Name == request.SiemDefinitionName;
  })};
}

Result<GetSiemSettingsResponse> Client::GetSiemSettings(const Context& ctx,
                                                        const GetSiemSettingsRequest& request) const {
  return Call(ctx, kGetSiemSettings, request);
}

Result<UpdateSiemSettingsResponse> Client::UpdateSiemSettings(const Context& ctx,
                                                              const UpdateSiemSettingsRequest& request) const {
  return Call(ctx, kUpdateSiemSettings, request);
}

Result<RemoveSiemSettingsResponse> Client::RemoveSiemSettings(const Context& ctx,
                                                              const RemoveSiemSettingsRequest& request) const {
  return Call(ctx, kRemoveSiemSettings, request);
}

}  // namespace orbisk::appsec
