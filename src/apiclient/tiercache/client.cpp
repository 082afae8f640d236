/*
 * Turns each typed operation into one Call of the base client. A constant Op gives the method, the
 * path and the sentinel; the call adds the record to check, the values for the path, the query and
 * the body. Call with a result type reads the answer into that record, while the plain Call yields
 * only a Status. ProblemOf makes the error for a refusal. The area headers are needed here because
 * client.h only names the records, and reading or checking one takes its full definition.
 */
#include "apiclient/tiercache/client.h"

#include "apiclient/tiercache/configuration.h"
#include "apiclient/tiercache/property.h"

namespace orbisk::tiercache {
namespace {

using api::Query;
using api::Values;

constexpr std::string_view kConfigurations = "/tier-cache/v1/configurations";
// The braces take the value that a call passes through Values: a ConfigID of 42 gives
// /tier-cache/v1/configurations/42. Get, update and delete share this path and differ by method.
constexpr std::string_view kConfiguration = "/tier-cache/v1/configurations/{}";

// The Op holds its sentinel by address. The sentinels are inline variables, so each has one
// address across the whole program.
constexpr api::Op kGetConfiguration{.sentinel = &ErrGetConfiguration, .method = "GET", .path = kConfiguration};
constexpr api::Op kListConfigurations{.sentinel = &ErrListConfigurations, .method = "GET", .path = kConfigurations};
// Creation succeeds with 201, so the status is named here; the same goes for the 204 and 202 of
// the operations below.
constexpr api::Op kCreateConfiguration{
    .sentinel = &ErrCreateConfiguration, .method = "POST", .path = kConfigurations, .accept = {201}};
constexpr api::Op kUpdateConfiguration{.sentinel = &ErrUpdateConfiguration, .method = "PUT", .path = kConfiguration};
// A fixed word stands where kConfiguration has an identifier. The configurations to activate are
// named in the body, so one call can start several. A 204 carries no content, hence the Call
// without a result type.
constexpr api::Op kActivateConfiguration{.sentinel = &ErrActivateConfiguration,
                                         .method = "POST",
                                         .path = "/tier-cache/v1/configurations/activate",
                                         .accept = {204}};
// 202 means accepted, not finished: after a successful call the configuration may still be listed,
// with kStatusDeleteInProgress.
constexpr api::Op kDeleteConfiguration{
    .sentinel = &ErrDeleteConfiguration, .method = "DELETE", .path = kConfiguration, .accept = {202}};
constexpr api::Op kListLocations{.sentinel = &ErrListLocations,
                                 .method = "GET",
                                 .path = "/tier-cache/v1/locations",
                                 .cause_below = true,
                                 .logged = false};
constexpr api::Op kListCapacities{.sentinel = &ErrListCapacities, .method = "GET", .path = "/tier-cache/v1/capacity"};
constexpr api::Op kListProperties{.sentinel = &ErrListProperties, .method = "GET", .path = "/tier-cache/v1/properties"};
// Only the property is part of the path; ListOrigins puts the contract and the group into the
// query.
constexpr api::Op kListOrigins{
    .sentinel = &ErrListOrigins, .method = "GET", .path = "/tier-cache/v1/properties/{}/origins"};
constexpr api::Op kListAuthKeys{
    .sentinel = &ErrListAuthKeys, .method = "GET", .path = "/tier-cache/v1/multi-cdn/auth-keys"};
constexpr api::Op kListCDNProviders{
    .sentinel = &ErrListCDNProviders, .method = "GET", .path = "/tier-cache/v1/multi-cdn/providers"};

// The road fills in the two texts only for a body that it could not read.
Error ProblemOf(int status, const std::function<void(const api::ProblemSlots&)>& fill) {
  // fill writes the body into this record by the JSON names in its FIELDS. For a body that could
  // be read, both texts stay empty and the status from the body is kept.
  Problem problem;
  std::string title;
  std::string detail;
  fill({record::TypeOf<Problem>(), &problem, title, detail});
  // An unreadable page that came with 502 thus yields Status 502 and the two texts. Type is not
  // assigned here, and Problem::Is asks for it as well, so an HTTP status of 404 alone does not
  // make a not-found.
  if (!title.empty()) std::tie(problem.Status, problem.Title, problem.Detail) = std::tie(status, title, detail);
  return Error::Of(std::move(problem));
}

}  // namespace

// api::Client is a private base, so callers reach the operations below but not Call itself.
Client::Client(const session::Session& session)
    : api::Client(session, {.title = "Tier Cache",
                            .problem = ProblemOf,
                            .build_failure = "failed to parse url",
                            .send_failure = "request failed",
                            .findings = api::Findings::kListed}) {}

// The check matters for the path too: ConfigID starts at 0, and an unset one would otherwise ask
// for /tier-cache/v1/configurations/0.
Result<Configuration> Client::GetConfiguration(const Context& ctx, const GetConfigurationRequest& request) const {
  return Call<Configuration>(ctx, kGetConfiguration, {.checked = request, .path = Values(request.ConfigID)});
}

Result<ListConfigurationsResponse> Client::ListConfigurations(const Context& ctx) const {
  return Call<ListConfigurationsResponse>(ctx, kListConfigurations, {});
}

// The whole request is checked, but only Body is sent as the body. Activate travels in the query.
Result<Configuration> Client::CreateConfiguration(const Context& ctx, const CreateConfigurationRequest& request) const {
  return Call<Configuration>(
      ctx, kCreateConfiguration,
      {.checked = request, .query = Query().Add("activate", request.Activate), .body = request.Body});
}

Result<Configuration> Client::UpdateConfiguration(const Context& ctx, const UpdateConfigurationRequest& request) const {
  return Call<Configuration>(ctx, kUpdateConfiguration,
                             {.checked = request,
                              .path = Values(request.ConfigID),
                              .query = Query().Add("activate", request.Activate),
                              .body = request.Body});
}

// Here the request is its own body: the identifiers 7 and 9 are sent as a configurationIds list of
// [7, 9].
Status Client::ActivateConfiguration(const Context& ctx, const ActivateConfigurationRequest& request) const {
  return Call(ctx, kActivateConfiguration, {.checked = request, .body = request});
}

Status Client::DeleteConfiguration(const Context& ctx, const DeleteConfigurationRequest& request) const {
  return Call(ctx, kDeleteConfiguration, {.checked = request, .path = Values(request.ConfigID)});
}

Result<ListLocationResponse> Client::ListLocations(const Context& ctx) const {
  return Call<ListLocationResponse>(ctx, kListLocations, {});
}

Result<ListCapacitiesResponse> Client::ListCapacities(const Context& ctx, const ListCapacitiesRequest& request) const {
  return Call<ListCapacitiesResponse>(ctx, kListCapacities,
                                      {.query = Query().AddEach("contractIds", request.ContractIDs)});
}

// Like ListCapacities, this passes no record to check, so a rule added to the request would have
// no effect until .checked is given.
Result<ListPropertiesResponse> Client::ListProperties(const Context& ctx, const ListPropertiesRequest& request) const {
  return Call<ListPropertiesResponse>(
      ctx, kListProperties,
      {.query = Query().AddEach("contractIds", request.ContractIDs).Add("unused", request.Unused)});
}

Result<ListOriginsResponse> Client::ListOrigins(const Context& ctx, const ListOriginsRequest& request) const {
  return Call<ListOriginsResponse>(
      ctx, kListOrigins,
      {.checked = request,
       .path = Values(request.PropertyID),
       .query = Query().Add("contractId", request.ContractID).Add("groupId", request.GroupID)});
}

Result<ListAuthKeysResponse> Client::ListAuthKeys(const Context& ctx, const ListAuthKeysRequest& request) const {
  return Call<ListAuthKeysResponse>(
      ctx, kListAuthKeys,
      {.checked = request, .query = Query().Add("contractId", request.ContractID).Add("cdnCode", request.CDNCode)});
}

Result<ListCDNProvidersResponse> Client::ListCDNProviders(const Context& ctx) const {
  return Call<ListCDNProvidersResponse>(ctx, kListCDNProviders, {});
}

}  // namespace orbisk::tiercache
