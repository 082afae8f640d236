#include "apiclient/appsec/configuration.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kConfigs = "/appsec/v1/configs";
constexpr std::string_view kConfig = "/appsec/v1/configs/{}";
constexpr std::string_view kVersions = "/appsec/v1/configs/{}/versions";
constexpr std::string_view kVersion = "/appsec/v1/configs/{}/versions/{}";
constexpr std::string_view kNotes = "/appsec/v1/configs/{}/versions/{}/version-notes";

constexpr api::Op kGetConfigurations = Get("GetConfigurations", kConfigs);
constexpr api::Op kGetConfiguration = Get("GetConfiguration", kConfig);
constexpr api::Op kCreateConfiguration = Post("CreateConfiguration", kConfigs);
constexpr api::Op kUpdateConfiguration = Put("UpdateConfiguration", kConfig);
constexpr api::Op kRemoveConfiguration = Delete("RemoveConfiguration", kConfig);
constexpr api::Op kGetConfigurationClone = Get("GetConfigurationClone", kVersion);
constexpr api::Op kCreateConfigurationClone = Post("CreateConfigurationClone", "/appsec/v1/configs/");
constexpr api::Op kGetConfigurationVersions = Get("GetConfigurationVersions", kVersions, "page=-1&detail=false");
constexpr api::Op kGetConfigurationVersionClone = Get("GetConfigurationVersionClone", kVersion);
constexpr api::Op kCreateConfigurationVersionClone = Post("CreateConfigurationVersionClone", kVersions);
constexpr api::Op kRemoveConfigurationVersionClone = Delete("RemoveConfigurationVersionClone", kVersion);
constexpr api::Op kGetVersionNotes = Get("GetVersionNotes", kNotes);
constexpr api::Op kUpdateVersionNotes = Put("UpdateVersionNotes", kNotes);
constexpr api::Op kGetContractsGroups = Get("GetContractsGroups", "/appsec/v1/contracts-groups");
constexpr api::Op kGetFailoverHostnames = Get("GetFailoverHostnames", "/appsec/v1/configs/{}/failover-hostnames");

}  // namespace

Result<GetConfigurationsResponse> Client::GetConfigurations(const Context& ctx, const GetConfigurationsRequest&) const {
  return Call<GetConfigurationsResponse>(ctx, kGetConfigurations, {});
}

Result<GetConfigurationResponse> Client::GetConfiguration(const Context& ctx,
                                                          const GetConfigurationRequest& request) const {
  return Call<GetConfigurationResponse>(ctx, kGetConfiguration,
                                        {.checked = request, .path = api::Values(request.ConfigID)});
}

Result<CreateConfigurationResponse> Client::CreateConfiguration(const Context& ctx,
                                                                const CreateConfigurationRequest& request) const {
  return Call<CreateConfigurationResponse>(ctx, kCreateConfiguration, {.body = request});
}

Result<UpdateConfigurationResponse> Client::UpdateConfiguration(const Context& ctx,
                                                                const UpdateConfigurationRequest& request) const {
  return Call<UpdateConfigurationResponse>(
      ctx, kUpdateConfiguration, {.checked = request, .path = api::Values(request.ConfigID), .body = request});
}

Result<RemoveConfigurationResponse> Client::RemoveConfiguration(const Context& ctx,
                                                                const RemoveConfigurationRequest& request) const {
  return Call<RemoveConfigurationResponse>(ctx, kRemoveConfiguration,
                                           {.checked = request, .path = api::Values(request.ConfigID)});
}

Result<GetConfigurationCloneResponse> Client::GetConfigurationClone(const Context& ctx,
                                                                    const GetConfigurationCloneRequest& request) const {
  return Call<GetConfigurationCloneResponse>(ctx, kGetConfigurationClone,
                                             {.checked = request, .path = InVersion(request)});
}

Result<CreateConfigurationCloneResponse> Client::CreateConfigurationClone(
    const Context& ctx, const CreateConfigurationCloneRequest& request) const {
  return Call<CreateConfigurationCloneResponse>(ctx, kCreateConfigurationClone, {.checked = request, .body = request});
}

Result<GetConfigurationVersionsResponse> Client::GetConfigurationVersions(
    const Context& ctx, const GetConfigurationVersionsRequest& request) const {
  return Call<GetConfigurationVersionsResponse>(ctx, kGetConfigurationVersions,
                                                {.path = api::Values(request.ConfigID)});
}

Result<GetConfigurationVersionCloneResponse> Client::GetConfigurationVersionClone(
    const Context& ctx, const GetConfigurationVersionCloneRequest& request) const {
  return Call<GetConfigurationVersionCloneResponse>(ctx, kGetConfigurationVersionClone,
                                                    {.checked = request, .path = InVersion(request)});
}

Result<CreateConfigurationVersionCloneResponse> Client::CreateConfigurationVersionClone(
    const Context& ctx, const CreateConfigurationVersionCloneRequest& request) const {
  return Call<CreateConfigurationVersionCloneResponse>(
      ctx, kCreateConfigurationVersionClone,
      {.checked = request, .path = api::Values(request.ConfigID), .body = request});
}

Result<RemoveConfigurationVersionCloneResponse> Client::RemoveConfigurationVersionClone(
    const Context& ctx, const RemoveConfigurationVersionCloneRequest& request) const {
  return Call<RemoveConfigurationVersionCloneResponse>(ctx, kRemoveConfigurationVersionClone,
                                                       {.checked = request, .path = InVersion(request)});
}

Result<GetVersionNotesResponse> Client::GetVersionNotes(const Context& ctx,
                                                        const GetVersionNotesRequest& request) const {
  return Call<GetVersionNotesResponse>(ctx, kGetVersionNotes, {.checked = request, .path = InVersion(request)});
}

Result<UpdateVersionNotesResponse> Client::UpdateVersionNotes(const Context& ctx,
                                                              const UpdateVersionNotesRequest& request) const {
  return Call<UpdateVersionNotesResponse>(ctx, kUpdateVersionNotes,
                                          {.checked = request, .path = InVersion(request), .body = request});
}

Result<GetContractsGroupsResponse> Client::GetContractsGroups(const Context& ctx,
                                                              const GetContractsGroupsRequest& request) const {
  auto answer = TRY(Call<GetContractsGroupsResponse>(ctx, kGetContractsGroups, {}));
  if (request.GroupID == 0) return answer;
  return GetContractsGroupsResponse{Filtered(std::move(answer.ContractGroups), [&](const ContractGroup& entry) {
    return entry.ContractID == request.ContractID && entry.GroupID == request.GroupID;
  })};
}

Result<GetFailoverHostnamesResponse> Client::GetFailoverHostnames(const Context& ctx,
                                                                  const GetFailoverHostnamesRequest& request) const {
  return Call<GetFailoverHostnamesResponse>(ctx, kGetFailoverHostnames, {.path = api::Values(request.ConfigID)});
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetVersionNotesResponse>();
template const Type& TypeOf<appsec::GetContractsGroupsResponse>();
template const Type& TypeOf<appsec::GetFailoverHostnamesResponse>();

}  // namespace orbisk::record
