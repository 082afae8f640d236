#include "apiclient/appsec/configuration.h"

#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {
namespace {

using api::Path;

api::Url ConfigPath(int config_id) { return Path("/appsec/v1/configs/{}", config_id); }

api::Url VersionPath(int config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}", config_id, version);
}

}  // namespace

Result<GetConfigurationsResponse> Client::GetConfigurations(const Context& ctx, const GetConfigurationsRequest&) const {
  return Call<GetConfigurationsResponse>(ctx, api::Operation("GetConfigurations").Get(Path("/appsec/v1/configs")));
}

Result<GetConfigurationResponse> Client::GetConfiguration(const Context& ctx,
                                                          const GetConfigurationRequest& request) const {
  return Call<GetConfigurationResponse>(
      ctx, api::Operation("GetConfiguration").Check(request).Get(ConfigPath(request.ConfigID)));
}

Result<CreateConfigurationResponse> Client::CreateConfiguration(const Context& ctx,
                                                                const CreateConfigurationRequest& request) const {
  return Call<CreateConfigurationResponse>(
      ctx, api::Operation("CreateConfiguration").Post(Path("/appsec/v1/configs")).Body(request).Accept({200, 201}));
}

Result<UpdateConfigurationResponse> Client::UpdateConfiguration(const Context& ctx,
                                                                const UpdateConfigurationRequest& request) const {
  return Call<UpdateConfigurationResponse>(ctx, api::Operation("UpdateConfiguration")
                                                    .Check(request)
                                                    .Put(ConfigPath(request.ConfigID))
                                                    .Body(request)
                                                    .Accept({200, 201}));
}

Result<RemoveConfigurationResponse> Client::RemoveConfiguration(const Context& ctx,
                                                                const RemoveConfigurationRequest& request) const {
  return Call<RemoveConfigurationResponse>(
      ctx,
      api::Operation("RemoveConfiguration").Check(request).Delete(ConfigPath(request.ConfigID)).Accept({200, 204}));
}

Result<GetConfigurationCloneResponse> Client::GetConfigurationClone(const Context& ctx,
                                                                    const GetConfigurationCloneRequest& request) const {
  return Call<GetConfigurationCloneResponse>(
      ctx, api::Operation("GetConfigurationClone").Check(request).Get(VersionPath(request.ConfigID, request.Version)));
}

Result<CreateConfigurationCloneResponse> Client::CreateConfigurationClone(
    const Context& ctx, const CreateConfigurationCloneRequest& request) const {
  return Call<CreateConfigurationCloneResponse>(ctx, api::Operation("CreateConfigurationClone")
                                                         .Check(request)
                                                         .Post(Path("/appsec/v1/configs/"))
                                                         .Body(request)
                                                         .Accept({200, 201}));
}

Result<GetConfigurationVersionsResponse> Client::GetConfigurationVersions(
    const Context& ctx, const GetConfigurationVersionsRequest& request) const {
  return Call<GetConfigurationVersionsResponse>(
      ctx, api::Operation("GetConfigurationVersions")
               .Get(Path("/appsec/v1/configs/{}/versions", request.ConfigID).Query("page", -1).Query("detail", false)));
}

Result<GetConfigurationVersionCloneResponse> Client::GetConfigurationVersionClone(
    const Context& ctx, const GetConfigurationVersionCloneRequest& request) const {
  return Call<GetConfigurationVersionCloneResponse>(ctx, api::Operation("GetConfigurationVersionClone")
                                                             .Check(request)
                                                             .Get(VersionPath(request.ConfigID, request.Version)));
}

Result<CreateConfigurationVersionCloneResponse> Client::CreateConfigurationVersionClone(
    const Context& ctx, const CreateConfigurationVersionCloneRequest& request) const {
  return Call<CreateConfigurationVersionCloneResponse>(
      ctx, api::Operation("CreateConfigurationVersionClone")
               .Check(request)
               .Post(Path("/appsec/v1/configs/{}/versions", request.ConfigID))
               .Body(request)
               .Accept({200, 201}));
}

Result<RemoveConfigurationVersionCloneResponse> Client::RemoveConfigurationVersionClone(
    const Context& ctx, const RemoveConfigurationVersionCloneRequest& request) const {
  return Call<RemoveConfigurationVersionCloneResponse>(ctx, api::Operation("RemoveConfigurationVersionClone")
                                                                .Check(request)
                                                                .Delete(VersionPath(request.ConfigID, request.Version))
                                                                .Accept({200, 204}));
}

Result<GetVersionNotesResponse> Client::GetVersionNotes(const Context& ctx,
                                                        const GetVersionNotesRequest& request) const {
  return Call<GetVersionNotesResponse>(
      ctx, api::Operation("GetVersionNotes")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/version-notes", request.ConfigID, request.Version)));
}

Result<UpdateVersionNotesResponse> Client::UpdateVersionNotes(const Context& ctx,
                                                              const UpdateVersionNotesRequest& request) const {
  return Call<UpdateVersionNotesResponse>(
      ctx, api::Operation("UpdateVersionNotes")
               .Check(request)
               .Put(Path("/appsec/v1/configs/{}/versions/{}/version-notes", request.ConfigID, request.Version))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetContractsGroupsResponse> Client::GetContractsGroups(const Context& ctx,
                                                              const GetContractsGroupsRequest& request) const {
  auto answer = TRY(Call<GetContractsGroupsResponse>(
      ctx, api::Operation("GetContractsGroups").Get(Path("/appsec/v1/contracts-groups"))));
  if (request.GroupID == 0) return answer;
  return GetContractsGroupsResponse{Filtered(std::move(answer.ContractGroups), [&](const ContractGroup& entry) {
    return entry.ContractID == request.ContractID && entry.GroupID == request.GroupID;
  })};
}

Result<GetFailoverHostnamesResponse> Client::GetFailoverHostnames(const Context& ctx,
                                                                  const GetFailoverHostnamesRequest& request) const {
  return Call<GetFailoverHostnamesResponse>(
      ctx,
      api::Operation("GetFailoverHostnames").Get(Path("/appsec/v1/configs/{}/failover-hostnames", request.ConfigID)));
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetVersionNotesResponse>();
template const Type& TypeOf<appsec::GetContractsGroupsResponse>();
template const Type& TypeOf<appsec::GetFailoverHostnamesResponse>();

}  // namespace orbisk::record
