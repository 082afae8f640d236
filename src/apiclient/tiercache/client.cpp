#include "apiclient/tiercache/client.h"

#include "apiclient/tiercache/configuration.h"
#include "apiclient/tiercache/property.h"

namespace orbisk::tiercache {
namespace {

using api::Operation;
using api::Path;

// The road fills in the two texts only for a body that it could not read.
Error ProblemOf(int status, const std::function<void(const api::ProblemSlots&)>& fill) {
  Problem problem;
  std::string title;
  std::string detail;
  fill({record::TypeOf<Problem>(), &problem, title, detail});
  if (!title.empty()) std::tie(problem.Status, problem.Title, problem.Detail) = std::tie(status, title, detail);
  return Error::Of(std::move(problem));
}

api::Url ForContracts(api::Url url, const std::vector<std::string>& contract_ids) {
  for (const std::string& id : contract_ids) url.Query("contractIds", id);
  return url;
}

api::Url ConfigurationPath(int64_t id) { return Path("/tier-cache/v1/configurations/{}", id); }

}  // namespace

Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Tier Cache",
                            .problem = ProblemOf,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed",
                            .findings = api::Findings::kListed}) {}

Result<Configuration> Client::GetConfiguration(const Context& ctx, const GetConfigurationRequest& request) const {
  return Call<Configuration>(ctx,
                             Operation(ErrGetConfiguration).Check(request).Get(ConfigurationPath(request.ConfigID)));
}

Result<ListConfigurationsResponse> Client::ListConfigurations(const Context& ctx) const {
  return Call<ListConfigurationsResponse>(ctx,
                                          Operation(ErrListConfigurations).Get(Path("/tier-cache/v1/configurations")));
}

Result<Configuration> Client::CreateConfiguration(const Context& ctx, const CreateConfigurationRequest& request) const {
  return Call<Configuration>(ctx, Operation(ErrCreateConfiguration)
                                      .Check(request)
                                      .Post(Path("/tier-cache/v1/configurations").Query("activate", request.Activate))
                                      .Body(request.Body)
                                      .Accept({201}));
}

Result<Configuration> Client::UpdateConfiguration(const Context& ctx, const UpdateConfigurationRequest& request) const {
  return Call<Configuration>(ctx, Operation(ErrUpdateConfiguration)
                                      .Check(request)
                                      .Put(ConfigurationPath(request.ConfigID).Query("activate", request.Activate))
                                      .Body(request.Body));
}

Status Client::ActivateConfiguration(const Context& ctx, const ActivateConfigurationRequest& request) const {
  return Call(ctx, Operation(ErrActivateConfiguration)
                       .Check(request)
                       .Post(Path("/tier-cache/v1/configurations/activate"))
                       .Body(request)
                       .Accept({204}));
}

Status Client::DeleteConfiguration(const Context& ctx, const DeleteConfigurationRequest& request) const {
  return Call(
      ctx, Operation(ErrDeleteConfiguration).Check(request).Delete(ConfigurationPath(request.ConfigID)).Accept({202}));
}

Result<ListLocationResponse> Client::ListLocations(const Context& ctx) const {
  return Call<ListLocationResponse>(
      ctx, Operation(ErrListLocations).Unlogged().CauseBelow().Get(Path("/tier-cache/v1/locations")));
}

Result<ListCapacitiesResponse> Client::ListCapacities(const Context& ctx, const ListCapacitiesRequest& request) const {
  const api::Url url = ForContracts(Path("/tier-cache/v1/capacity"), request.ContractIDs);
  return Call<ListCapacitiesResponse>(ctx, Operation(ErrListCapacities).Get(url));
}

Result<ListPropertiesResponse> Client::ListProperties(const Context& ctx, const ListPropertiesRequest& request) const {
  const api::Url url =
      ForContracts(Path("/tier-cache/v1/properties"), request.ContractIDs).Query("unused", request.Unused);
  return Call<ListPropertiesResponse>(ctx, Operation(ErrListProperties).Get(url));
}

Result<ListOriginsResponse> Client::ListOrigins(const Context& ctx, const ListOriginsRequest& request) const {
  const api::Url url = Path("/tier-cache/v1/properties/{}/origins", request.PropertyID)
                           .Query("contractId", request.ContractID)
                           .Query("groupId", request.GroupID);
  return Call<ListOriginsResponse>(ctx, Operation(ErrListOrigins).Check(request).Get(url));
}

Result<ListAuthKeysResponse> Client::ListAuthKeys(const Context& ctx, const ListAuthKeysRequest& request) const {
  const api::Url url = Path("/tier-cache/v1/multi-cdn/auth-keys")
                           .Query("contractId", request.ContractID)
                           .Query("cdnCode", request.CDNCode);
  return Call<ListAuthKeysResponse>(ctx, Operation(ErrListAuthKeys).Check(request).Get(url));
}

Result<ListCDNProvidersResponse> Client::ListCDNProviders(const Context& ctx) const {
  return Call<ListCDNProvidersResponse>(ctx,
                                        Operation(ErrListCDNProviders).Get(Path("/tier-cache/v1/multi-cdn/providers")));
}

}  // namespace orbisk::tiercache
