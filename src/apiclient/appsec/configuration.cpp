#include "apiclient/appsec/configuration.h"

#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

using api::Path;

api::Url ConfigPath(int config_id) { return Path("/appsec/v1/configs/{}", config_id); }

api::Url VersionPath(int config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}", config_id, version);
}

}  // namespace

Result<GetConfigurationsResponse> Client::GetConfigurations(const Context& ctx, const GetConfigurationsRequest&) const {
  return Call<GetConfigurationsResponse>(ctx, Named("GetConfigurations").Get(Path("/appsec/v1/configs")));
}

Result<GetConfigurationResponse> Client::GetConfiguration(const Context& ctx,
                                                          const GetConfigurationRequest& request) const {
  return Call<GetConfigurationResponse>(ctx,
                                        Named("GetConfiguration").Check(request).Get(ConfigPath(request.ConfigID)));
}

Result<CreateConfigurationResponse> Client::CreateConfiguration(const Context& ctx,
                                                                const CreateConfigurationRequest& request) const {
  return Call<CreateConfigurationResponse>(
      ctx, Named("CreateConfiguration").Post(Path("/appsec/v1/configs")).Body(request).Accept({200, 201}));
}

Result<UpdateConfigurationResponse> Client::UpdateConfiguration(const Context& ctx,
                                                                const UpdateConfigurationRequest& request) const {
  return Call<UpdateConfigurationResponse>(
      ctx,
      Named("UpdateConfiguration").Check(request).Put(ConfigPath(request.ConfigID)).Body(request).Accept({200, 201}));
}

Result<RemoveConfigurationResponse> Client::RemoveConfiguration(const Context& ctx,
                                                                const RemoveConfigurationRequest& request) const {
  return Call<RemoveConfigurationResponse>(
      ctx, Named("RemoveConfiguration").Check(request).Delete(ConfigPath(request.ConfigID)).Accept({200, 204}));
}

Result<GetConfigurationCloneResponse> Client::GetConfigurationClone(const Context& ctx,
                                                                    const GetConfigurationCloneRequest& request) const {
  return Call<GetConfigurationCloneResponse>(
      ctx, Named("GetConfigurationClone").Check(request).Get(VersionPath(request.ConfigID, request.Version)));
}

Result<CreateConfigurationCloneResponse> Client::CreateConfigurationClone(
    const Context& ctx, const CreateConfigurationCloneRequest& request) const {
  return Call<CreateConfigurationCloneResponse>(ctx, Named("CreateConfigurationClone")
                                                         .Check(request)
                                                         .Post(Path("/appsec/v1/configs/"))
                                                         .Body(request)
                                                         .Accept({200, 201}));
}

Result<GetConfigurationVersionsResponse> Client::GetConfigurationVersions(
    const Context& ctx, const GetConfigurationVersionsRequest& request) const {
  return Call<GetConfigurationVersionsResponse>(
      ctx, Named("GetConfigurationVersions")
               .Get(Path("/appsec/v1/configs/{}/versions", request.ConfigID).Query("page", -1).Query("detail", false)));
}

Result<GetConfigurationVersionCloneResponse> Client::GetConfigurationVersionClone(
    const Context& ctx, const GetConfigurationVersionCloneRequest& request) const {
  return Call<GetConfigurationVersionCloneResponse>(
      ctx, Named("GetConfigurationVersionClone").Check(request).Get(VersionPath(request.ConfigID, request.Version)));
}

Result<CreateConfigurationVersionCloneResponse> Client::CreateConfigurationVersionClone(
    const Context& ctx, const CreateConfigurationVersionCloneRequest& request) const {
  return Call<CreateConfigurationVersionCloneResponse>(
      ctx, Named("CreateConfigurationVersionClone")
               .Check(request)
               .Post(Path("/appsec/v1/configs/{}/versions", request.ConfigID))
               .Body(request)
               .Accept({200, 201}));
}

Result<RemoveConfigurationVersionCloneResponse> Client::RemoveConfigurationVersionClone(
    const Context& ctx, const RemoveConfigurationVersionCloneRequest& request) const {
  return Call<RemoveConfigurationVersionCloneResponse>(ctx, Named("RemoveConfigurationVersionClone")
                                                                .Check(request)
                                                                .Delete(VersionPath(request.ConfigID, request.Version))
                                                                .Accept({200, 204}));
}

Result<GetVersionNotesResponse> Client::GetVersionNotes(const Context& ctx,
                                                        const GetVersionNotesRequest& request) const {
  return Call<GetVersionNotesResponse>(
      ctx, Named("GetVersionNotes")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/version-notes", request.ConfigID, request.Version)));
}

Result<UpdateVersionNotesResponse> Client::UpdateVersionNotes(const Context& ctx,
                                                              const UpdateVersionNotesRequest& request) const {
  return Call<UpdateVersionNotesResponse>(
      ctx, Named("UpdateVersionNotes")
               .Check(request)
               .Put(Path("/appsec/v1/configs/{}/versions/{}/version-notes", request.ConfigID, request.Version))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetContractsGroupsResponse> Client::GetContractsGroups(const Context& ctx,
                                                              const GetContractsGroupsRequest& request) const {
  auto answer =
      TRY(Call<GetContractsGroupsResponse>(ctx, Named("GetContractsGroups").Get(Path("/appsec/v1/contracts-groups"))));
  if (request.GroupID == 0) return answer;
  GetContractsGroupsResponse chosen;
  for (ContractGroup& entry : answer.ContractGroups.value_or(std::vector<ContractGroup>())) {
    if (entry.ContractID != request.ContractID || entry.GroupID != request.GroupID) continue;
    if (!chosen.ContractGroups) chosen.ContractGroups.emplace();
    chosen.ContractGroups->push_back(std::move(entry));
  }
  return chosen;
}

Result<GetFailoverHostnamesResponse> Client::GetFailoverHostnames(const Context& ctx,
                                                                  const GetFailoverHostnamesRequest& request) const {
  return Call<GetFailoverHostnamesResponse>(
      ctx, Named("GetFailoverHostnames").Get(Path("/appsec/v1/configs/{}/failover-hostnames", request.ConfigID)));
}

}  // namespace orbisk::appsec
