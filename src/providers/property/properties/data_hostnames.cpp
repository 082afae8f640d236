// orbisk_property_hostnames: the hostnames of one property version.
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/product.h"
#include "providers/property/common/scope.h"
#include "providers/property/properties/hostnames.h"
#include "providers/property/properties/log_fields.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using Request = propctl::GetPropertyVersionHostnamesRequest;

// Version 0 stands for the latest.
Result<propctl::GetPropertyVersionsResponse> FindVersion(const Context& ctx, const propctl::Client& client,
                                                         const std::string& property, int64_t version,
                                                         const Scope& scope) {
  // A given number is looked up as well and not just passed on, because the answer also tells the
  // contract and group that the hostnames request needs. Both calls give the same type, so the
  // caller has no case for the latest.
  if (version != 0) return client.GetPropertyVersion(ctx, {property, version, scope.ContractID, scope.GroupID});
  return client.GetLatestVersion(ctx,
                                 {.PropertyID = property, .ContractID = scope.ContractID, .GroupID = scope.GroupID});
}

// Puts log entries around the call. The response is tested by hand, because TRY would return
// before the failure could be logged; the error itself is passed on unchanged.
Result<std::vector<propctl::Hostname>> FetchHostnames(const Context& ctx, const propctl::Client& client,
                                                      const propctl::GetPropertyVersionHostnamesRequest& request) {
  ctx.Log().Debug("fetching property hostnames");
  const auto response = client.GetPropertyVersionHostnames(ctx, request);
  if (!response.ok()) {
    ctx.Log().With("error", response.error()).Error("could not fetch property hostnames");
    return response.error();
  }
  logFields(ctx, *response).Debug("fetched property hostnames");
  return response->Hostnames.Items;
}

// The hostnames are asked for where the platform says that the version lives.
Status dataPropertyHostnamesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Listing Property Hostnames");
  const Scope scope = TRY(GetScope(d));
  // The schema fills just the property ID of this request. The version, contract and group are
  // added below, once the version has been found.
  auto request = TRY(GetRecord<Request>(d));
  const auto found = TRY(FindVersion(ctx, Client(meta), request.PropertyID,
                                     d.Record<propctl::PropertyVersionGetItem>().PropertyVersion, scope));
  // Writes the number found back to `version`, which is computed as well as optional. Left out
  // while the latest is 7, it shows 7 in the state.
  TRY(d.SetRecord(found.Version));
  request.PropertyVersion = found.Version.PropertyVersion;
  request.ContractID = found.ContractID;
  request.GroupID = found.GroupID;
  request.IncludeCertStatus = true;
  const auto hostnames = TRY(FetchHostnames(ctx, Client(meta), request));
  // The property ID followed directly by the number that was found, so that `prp_175` in version 3
  // gives `prp_1753`. The configured 0 is never used here, so the ID changes when a newer version
  // becomes the latest.
  d.SetId(request.PropertyID + std::to_string(request.PropertyVersion));
  return d.SetRecords("hostnames", hostnames).Wrap("error setting hostnames");
}

// `group_id` and `contract_id` are bound to no field, as the read gets them through GetScope.
// `property_id` goes into the request only, while `version` is bound in both directions, which
// lets the read take the wish from it and put the answer there.
Block Schema() {
  return {
      {"group_id", String().Required().Validate(IsNotBlank).Description("The property's group, such as \"grp_12345\"")},
      {"contract_id",
       String().Required().Validate(IsNotBlank).Description("The property's contract, such as \"ctr_1-ABC\"")},
      {"property_id", String()
                          .Required()
                          .Validate(IsNotBlank)
                          .StateFunc(addPrefixToState("prp_"))
                          .Field(&Request::PropertyID, {.way = Only::kToRecord, .present = true, .prefix = "prp_"})
                          .Description(about::kPropertyID)},
      {"version", Int()
                      .Optional()
                      .Computed()
                      .Field(&propctl::PropertyVersionGetItem::PropertyVersion)
                      .Description("Version of property to fetch hostnames for. If not provided, 'latest' is used")},
      {"hostnames", ListOf(HostnameBlock(Hostnames::kShown)).Computed().Description("List of hostnames")},
  };
}

// Names the schema and the read that belong together; a data source has no other callback here, as
// it changes nothing on the platform.
DataSource dataSourcePropertyHostnames() {
  return {.schema = Schema(),
          .read = dataPropertyHostnamesRead,
          .description =
              "The hostnames of a property version, with the edge hostnames they point to and the status "
              "of their certificates.",
          .log = {kLogTag, "dataPropertyHostnames"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertyHostnamesDataSource() {
  return plugin::Build(dataSourcePropertyHostnames);
}

}  // namespace orbisk::property_provider
