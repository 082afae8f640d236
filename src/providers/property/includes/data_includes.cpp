// orbisk_property_includes: the includes of a contract and group, or those that one property version may use.
#include "apiclient/propctl/include.h"
#include "core/getters.h"
#include "core/validators.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/includes/include_attributes.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::Include;

struct parentPropertyAttr {
  std::string id;
  int64_t version = 0;
};

struct propertyIncludesAttrs {
  std::string contractID;
  std::string groupID;
  std::optional<parentPropertyAttr> parentProperty;
  std::string includeType;
};

Result<propertyIncludesAttrs> getPropertyIncludesAttrs(const ResourceData& d) {
  TRY(GetStringValue("contract_id", d).Wrap("could not get `contract_id` attribute"));
  TRY(GetStringValue("group_id", d).Wrap("could not get `group_id` attribute"));
  return d.Record<propertyIncludesAttrs>();
}

Result<std::vector<Include>> ListOfGroup(const Context& ctx, const propctl::Client& client,
                                         const propertyIncludesAttrs& attrs) {
  return TRY(client.ListIncludes(ctx, {attrs.contractID, attrs.groupID}).Wrap("could not list includes"))
      .Includes.Items;
}

// The platform's list lacks the version numbers, so each include is read.
Result<std::vector<Include>> ListForParent(const Context& ctx, const propctl::Client& client,
                                           const propertyIncludesAttrs& attrs) {
  const propctl::ListAvailableIncludesRequest request{.PropertyID = attrs.parentProperty->id,
                                                      .PropertyVersion = attrs.parentProperty->version,
                                                      .ContractID = attrs.contractID,
                                                      .GroupID = attrs.groupID};
  const auto listed = TRY(client.ListAvailableIncludes(ctx, request).Wrap("could not list available includes"));
  std::vector<Include> includes;
  for (const propctl::ExternalIncludeData& available : listed.AvailableIncludes) {
    const auto found = client.GetInclude(ctx, {attrs.contractID, attrs.groupID, available.IncludeID});
    if (!found.ok()) return Errorf("could not get an include with ID: {}, {}", available.IncludeID, found.error());
    includes.push_back(found->Include);
  }
  return includes;
}

Result<std::vector<Include>> sendListIncludesRequest(const Context& ctx, const propctl::Client& client,
                                                     const propertyIncludesAttrs& attrs) {
  auto includes = TRY(attrs.parentProperty ? ListForParent(ctx, client, attrs) : ListOfGroup(ctx, client, attrs));
  if (attrs.includeType.empty()) return includes;
  std::erase_if(includes, [&](const Include& include) { return include.IncludeType != attrs.includeType; });
  return includes;
}

std::string createID(const propertyIncludesAttrs& attrs) {
  std::string id = attrs.contractID + ":" + attrs.groupID;
  if (!attrs.includeType.empty()) id += ":" + attrs.includeType;
  if (attrs.parentProperty) id += fmt::format(":{}:{}", attrs.parentProperty->id, attrs.parentProperty->version);
  return id;
}

Status dataPropertyIncludesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading property includes");
  const auto attrs = TRY(getPropertyIncludesAttrs(d).Wrap("failed to read attributes"));
  const auto includes = TRY(sendListIncludesRequest(ctx, Client(meta), attrs).Wrap("sendListIncludesRequest error"));
  d.SetId(createID(attrs));
  return d.SetRecords("includes", includes).Wrap("could not set 'includes' attribute");
}

Block Schema() {
  const Block parent = {
      {"id", String().Required().Field(&parentPropertyAttr::id).Description("The unique identifier of the property")},
      {"version", Int().Required().Field(&parentPropertyAttr::version).Description("The version of the property")},
  };
  const Block include = {
      {"id", String().Computed().Field(&Include::IncludeID).Description(about::kIncludeID)},
      {"name", String().Computed().Field(&Include::IncludeName).Description(about::kIncludeName)},
      {"type", String().Computed().Field(&Include::IncludeType).Description(about::kIncludeType)},
      {"latest_version", Int().Computed().Field(&Include::LatestVersion).Description(about::kIncludeLatestVersion)},
      {"staging_version", String().Computed().Field(StagingVersionOf<Include>).Description(about::kStagingVersion)},
      {"production_version",
       String().Computed().Field(ProductionVersionOf<Include>).Description(about::kProductionVersion)},
  };
  return {
      {"contract_id", String()
                          .Required()
                          .Field(&propertyIncludesAttrs::contractID, Only::kToRecord)
                          .Description("The contract to which the includes belong")},
      {"group_id", String()
                       .Required()
                       .Field(&propertyIncludesAttrs::groupID, Only::kToRecord)
                       .Description("The group to which the includes belong")},
      {"parent_property", ListOf(parent)
                              .Optional()
                              .MaxItems(1)
                              .Field(&propertyIncludesAttrs::parentProperty, Only::kToRecord)
                              .Description("Lists only the includes that this property version may use")},
      {"type",
       String()
           .Optional()
           .Validate(ValidateStringInSlice({propctl::kIncludeTypeMicroservices, propctl::kIncludeTypeCommonSettings}))
           .Field(&propertyIncludesAttrs::includeType, Only::kToRecord)
           .Description("Lists only the includes of this type, either `MICROSERVICES` or `COMMON_SETTINGS`")},
      {"includes", ListOf(include).Computed().Description("The includes found")},
  };
}

DataSource dataSourcePropertyIncludes() {
  return {.schema = Schema(),
          .read = dataPropertyIncludesRead,
          .description =
              "The includes of a contract and group, which a property version or a type may narrow, with their latest, "
              "staging and production versions.",
          .log = {kLogTag, "dataPropertyIncludes"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertyIncludesDataSource() {
  return plugin::Build(dataSourcePropertyIncludes);
}

}  // namespace orbisk::property_provider
