#include "apiclient/appsec/siem.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url SiemPath(int64_t config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/siem", config_id, version);
}

}  // namespace

Result<GetSiemDefinitionsResponse> Client::GetSiemDefinitions(const Context& ctx,
                                                              const GetSiemDefinitionsRequest& request) const {
  auto answer = TRY(
      Call<GetSiemDefinitionsResponse>(ctx, Operation("GetSiemDefinitions").Get(Path("/appsec/v1/siem-definitions"))));
  if (request.SiemDefinitionName.empty()) return answer;
  return GetSiemDefinitionsResponse{Filtered(answer.SiemDefinitions, [&](const SiemDefinition& definition) {
    return definition.Name == request.SiemDefinitionName;
  })};
}

Result<GetSiemSettingsResponse> Client::GetSiemSettings(const Context& ctx,
                                                        const GetSiemSettingsRequest& request) const {
  return Call<GetSiemSettingsResponse>(
      ctx, Operation("GetSiemSettings").Check(request).Get(SiemPath(request.ConfigID, request.Version)));
}

Result<UpdateSiemSettingsResponse> Client::UpdateSiemSettings(const Context& ctx,
                                                              const UpdateSiemSettingsRequest& request) const {
  return Call<UpdateSiemSettingsResponse>(ctx, Operation("UpdateSiemSettings")
                                                   .Check(request)
                                                   .Put(SiemPath(request.ConfigID, request.Version))
                                                   .Body(request)
                                                   .Accept({200, 201}));
}

Result<RemoveSiemSettingsResponse> Client::RemoveSiemSettings(const Context& ctx,
                                                              const RemoveSiemSettingsRequest& request) const {
  return Call<RemoveSiemSettingsResponse>(ctx, Operation("RemoveSiemSettings")
                                                   .Check(request)
                                                   .Put(SiemPath(request.ConfigID, request.Version))
                                                   .Body(request)
                                                   .Accept({200, 201}));
}

}  // namespace orbisk::appsec
