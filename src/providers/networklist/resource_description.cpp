// orbisk_networklist_description: the name and description of a list that something else owns. It only ever writes
// them; it never reads them back, and destroying it leaves the list as it is.
#include "apiclient/networklist/lists.h"
#include "core/getters.h"
#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {
namespace {

using namespace plugin;

Block Schema() {
  return {
      {"network_list_id", String().Required().Description("The ID of the network list, such as \"1001_BLOCKED\"")},
      {"name", String().Required().Description("The name to give the network list")},
      {"description", String().Required().Description("The description to give the network list")},
  };
}

Status resourceNetworkListDescriptionRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto list =
      TRY(Logged(ctx, "getNetworkListDescription", Client(meta).GetNetworkListDescription(ctx, {.UniqueID = d.Id()})));
  d.SetId(list.UniqueID);
  return {};
}

Status resourceNetworkListDescriptionUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string id = TRY(OrZero(GetStringValue("network_list_id", d)));
  const std::string name = TRY(OrZero(GetStringValue("name", d)));
  const std::string description = TRY(OrZero(GetStringValue("description", d)));
  TRY(Logged(
      ctx, "updateNetworkListDescription",
      Client(meta).UpdateNetworkListDescription(ctx, {.UniqueID = id, .Name = name, .Description = description})));
  d.SetId(id);
  return resourceNetworkListDescriptionRead(ctx, d, meta);
}

Resource resourceNetworkListDescription() {
  return {
      .schema = Schema(),
      .create = resourceNetworkListDescriptionUpdate,
      .read = resourceNetworkListDescriptionRead,
      .update = resourceNetworkListDescriptionUpdate,
      .remove = [](const Context&, ResourceData& d, const Meta&) -> Status {
        d.SetId("");
        return {};
      },
      .import = ImportStatePassthrough,
      .description =
          "Set the name and the description of an existing network list, which keeps them when this is destroyed",
      .log = {kLogTag, "resourceNetworkListDescription"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewDescriptionResource() {
  return plugin::Build(resourceNetworkListDescription);
}

}  // namespace orbisk::networklist_provider
