/*
 * Binds the calls on security configurations, their versions and version notes to HTTP requests.
 * Each constexpr Operation joins a method and a path with the function that fills the path and the
 * one that picks the body, and a Client method hands its Operation and the caller's request to
 * Call. An Operation whose .checked is nullptr sends its request without testing the Required
 * marks of its record. Only GetContractsGroups works on the answer afterwards, since it narrows
 * the list here and not on the platform. Nothing here keeps state between calls.
 */
#include "apiclient/appsec/configuration.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kConfigs = "/appsec/v1/configs";
constexpr std::string_view kConfig = "/appsec/v1/configs/{}";
constexpr std::string_view kVersions = "/appsec/v1/configs/{}/versions";
// Shared by two reads and one delete, which differ in method and record only. The placeholders are
// filled in order, configuration first: configuration 7 and version 3 give
// "/appsec/v1/configs/7/versions/3".
constexpr std::string_view kVersion = "/appsec/v1/configs/{}/versions/{}";
constexpr std::string_view kNotes = "/appsec/v1/configs/{}/versions/{}/version-notes";

// With neither .path nor .body, nothing of the request is sent, so the answer is the full list
// whatever the request holds.
constexpr api::Operation<GetConfigurationsRequest, GetConfigurationsResponse> kGetConfigurations{
    .op = Get("GetConfigurations", kConfigs), .checked = nullptr};
constexpr api::Operation<GetConfigurationRequest, GetConfigurationResponse> kGetConfiguration{
    .op = Get("GetConfiguration", kConfig), .path = InConfig};
constexpr api::Operation<CreateConfigurationRequest, CreateConfigurationResponse> kCreateConfiguration{
    .op = Post("CreateConfiguration", kConfigs), .checked = nullptr, .body = api::Itself};
// The ConfigID goes into the path by way of InConfig. The body is the request record itself, in
// which ConfigID has no JSON name and so stays out.
constexpr api::Operation<UpdateConfigurationRequest, UpdateConfigurationResponse> kUpdateConfiguration{
    .op = Put("UpdateConfiguration", kConfig), .path = InConfig, .body = api::Itself};
constexpr api::Operation<RemoveConfigurationRequest, RemoveConfigurationResponse> kRemoveConfiguration{
    .op = Delete("RemoveConfiguration", kConfig), .path = InConfig};
constexpr api::Operation<GetConfigurationCloneRequest, GetConfigurationCloneResponse> kGetConfigurationClone{
    .op = Get("GetConfigurationClone", kVersion), .path = InVersion};
// The source configuration and version travel in the body under "createFrom", so the path needs no
// values. The path ends in a slash, unlike kConfigs, so the two are not interchangeable as they
// stand.
constexpr api::Operation<CreateConfigurationCloneRequest, CreateConfigurationCloneResponse> kCreateConfigurationClone{
    .op = Post("CreateConfigurationClone", "/appsec/v1/configs/"), .body = api::Itself};
// The query is fixed: a caller can choose neither the page nor the detail. Without the check, a
// ConfigID of 0 is put into the path like any other number.
constexpr api::Operation<GetConfigurationVersionsRequest, GetConfigurationVersionsResponse> kGetConfigurationVersions{
    .op = Get("GetConfigurationVersions", kVersions, "page=-1&detail=false"), .path = InConfig, .checked = nullptr};
constexpr api::Operation<GetConfigurationVersionCloneRequest, GetConfigurationVersionCloneResponse>
    kGetConfigurationVersionClone{.op = Get("GetConfigurationVersionClone", kVersion), .path = InVersion};
// Posts to the list of versions and not to the version being copied. That version's number goes in
// the body as "createFromVersion".
constexpr api::Operation<CreateConfigurationVersionCloneRequest, CreateConfigurationVersionCloneResponse>
    kCreateConfigurationVersionClone{
        .op = Post("CreateConfigurationVersionClone", kVersions), .path = InConfig, .body = api::Itself};
constexpr api::Operation<RemoveConfigurationVersionCloneRequest, RemoveConfigurationVersionCloneResponse>
    kRemoveConfigurationVersionClone{.op = Delete("RemoveConfigurationVersionClone", kVersion), .path = InVersion};
constexpr api::Operation<GetVersionNotesRequest, GetVersionNotesResponse> kGetVersionNotes{
    .op = Get("GetVersionNotes", kNotes), .path = InVersion};
constexpr api::Operation<UpdateVersionNotesRequest, UpdateVersionNotesResponse> kUpdateVersionNotes{
    .op = Put("UpdateVersionNotes", kNotes), .path = InVersion, .body = api::Itself};
constexpr api::Operation<GetContractsGroupsRequest, GetContractsGroupsResponse> kGetContractsGroups{
    .op = Get("GetContractsGroups", "/appsec/v1/contracts-groups"), .checked = nullptr};
constexpr api::Operation<GetFailoverHostnamesRequest, GetFailoverHostnamesResponse> kGetFailoverHostnames{
    .op = Get("GetFailoverHostnames", "/appsec/v1/configs/{}/failover-hostnames"),
    .path = InConfig,
    .checked = nullptr};

}  // namespace

Result<GetConfigurationsResponse> Client::GetConfigurations(const Context& ctx,
                                                            const GetConfigurationsRequest& request) const {
  return Call(ctx, kGetConfigurations, request);
}

Result<GetConfigurationResponse> Client::GetConfiguration(const Context& ctx,
                                                          const GetConfigurationRequest& request) const {
  return Call(ctx, kGetConfiguration, request);
}

Result<CreateConfigurationResponse> Client::CreateConfiguration(const Context& ctx,
                                                                const CreateConfigurationRequest& request) const {
  return Call(ctx, kCreateConfiguration, request);
}

Result<UpdateConfigurationResponse> Client::UpdateConfiguration(const Context& ctx,
                                                                const UpdateConfigurationRequest& request) const {
  return Call(ctx, kUpdateConfiguration, request);
}

// Takes a GetConfigurationRequest because RemoveConfigurationRequest is an alias of it. Splitting
// the two types would mean changing this signature too.
Result<RemoveConfigurationResponse> Client::RemoveConfiguration(const Context& ctx,
                                                                const GetConfigurationRequest& request) const {
  return Call(ctx, kRemoveConfiguration, request);
}

Result<GetConfigurationCloneResponse> Client::GetConfigurationClone(const Context& ctx,
                                                                    const GetConfigurationCloneRequest& request) const {
  return Call(ctx, kGetConfigurationClone, request);
}

Result<CreateConfigurationResponse> Client::CreateConfigurationClone(
    const Context& ctx, const CreateConfigurationCloneRequest& request) const {
  return Call(ctx, kCreateConfigurationClone, request);
}

Result<GetConfigurationVersionsResponse> Client::GetConfigurationVersions(
    const Context& ctx, const GetConfigurationVersionsRequest& request) const {
  return Call(ctx, kGetConfigurationVersions, request);
}

Result<GetConfigurationVersionCloneResponse> Client::GetConfigurationVersionClone(
    const Context& ctx, const GetConfigurationVersionCloneRequest& request) const {
  return Call(ctx, kGetConfigurationVersionClone, request);
}

Result<CreateConfigurationVersionCloneResponse> Client::CreateConfigurationVersionClone(
    const Context& ctx, const CreateConfigurationVersionCloneRequest& request) const {
  return Call(ctx, kCreateConfigurationVersionClone, request);
}

Result<RemoveConfigurationVersionCloneResponse> Client::RemoveConfigurationVersionClone(
    const Context& ctx, const RemoveConfigurationVersionCloneRequest& request) const {
  return Call(ctx, kRemoveConfigurationVersionClone, request);
}

Result<GetVersionNotesResponse> Client::GetVersionNotes(const Context& ctx,
                                                        const GetVersionNotesRequest& request) const {
  return Call(ctx, kGetVersionNotes, request);
}

Result<GetVersionNotesResponse> Client::UpdateVersionNotes(const Context& ctx,
                                                           const UpdateVersionNotesRequest& request) const {
  return Call(ctx, kUpdateVersionNotes, request);
}

Result<GetContractsGroupsResponse> Client::GetContractsGroups(const Context& ctx,
                                                              const GetContractsGroupsRequest& request) const {
  // A failed call returns its error from here, so the filter below sees only a decoded answer.
  auto answer = TRY(Call(ctx, kGetContractsGroups, request));
  // GroupID alone decides whether to filter. A request with a ContractID but a GroupID of 0 gets
  // every entry back, those of other contracts included.
  if (request.GroupID == 0) return answer;
  // Both IDs have to match. Given the entries (A, 1), (A, 2) and (B, 2), a request for contract A
  // and group 2 keeps only the second. A GroupID with an empty ContractID keeps only entries whose
  // own ContractID is empty.
  return GetContractsGroupsResponse{Filtered(std::move(answer.ContractGroups), [&](const ContractGroup& entry) {
    return entry.ContractID == request.ContractID && entry.GroupID == request.GroupID;
  })};
}

Result<GetFailoverHostnamesResponse> Client::GetFailoverHostnames(const Context& ctx,
                                                                  const GetFailoverHostnamesRequest& request) const {
  return Call(ctx, kGetFailoverHostnames, request);
}

}  // namespace orbisk::appsec

namespace orbisk::record {

// These three definitions back the extern template lines at the end of configuration.h. An extern
// line without its partner here leaves files that use the table with an unresolved symbol at link
// time, so add and remove them in pairs.
template const Type& TypeOf<appsec::GetVersionNotesResponse>();
template const Type& TypeOf<appsec::GetContractsGroupsResponse>();
template const Type& TypeOf<appsec::GetFailoverHostnamesResponse>();

}  // namespace orbisk::record
