#include "apiclient/appsec/siem.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kSiemPath = "/appsec/v1/configs/{}/versions/{}/siem";

constexpr api::Op kGetSiemDefinitions = Get("GetSiemDefinitions", "/appsec/v1/siem-definitions");
constexpr api::Op kGetSiemSettings = Get("GetSiemSettings", kSiemPath);
constexpr api::Op kUpdateSiemSettings = Put("UpdateSiemSettings", kSiemPath);
constexpr api::Op kRemoveSiemSettings = Put("RemoveSiemSettings", kSiemPath);

}  // namespace

Result<GetSiemDefinitionsResponse> Client::GetSiemDefinitions(const Context& ctx,
                                                              const GetSiemDefinitionsRequest& request) const {
  auto answer = TRY(Call<GetSiemDefinitionsResponse>(ctx, kGetSiemDefinitions, {}));
  if (request.SiemDefinitionName.empty()) return answer;
  return GetSiemDefinitionsResponse{Filtered(answer.SiemDefinitions, [&](const SiemDefinition& definition) {
    return definition.Name == request.SiemDefinitionName;
  })};
}

Result<GetSiemSettingsResponse> Client::GetSiemSettings(const Context& ctx,
                                                        const GetSiemSettingsRequest& request) const {
  return Call<GetSiemSettingsResponse>(ctx, kGetSiemSettings, {.checked = request, .path = InVersion(request)});
}

Result<UpdateSiemSettingsResponse> Client::UpdateSiemSettings(const Context& ctx,
                                                              const UpdateSiemSettingsRequest& request) const {
  return Call<UpdateSiemSettingsResponse>(ctx, kUpdateSiemSettings,
                                          {.checked = request, .path = InVersion(request), .body = request});
}

Result<RemoveSiemSettingsResponse> Client::RemoveSiemSettings(const Context& ctx,
                                                              const RemoveSiemSettingsRequest& request) const {
  return Call<RemoveSiemSettingsResponse>(ctx, kRemoveSiemSettings,
                                          {.checked = request, .path = InVersion(request), .body = request});
}

}  // namespace orbisk::appsec
