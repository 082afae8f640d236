// orbisk_networklist_description: the name and description of a list that something else owns. It only ever writes
// them; it never reads them back, and destroying it leaves the list as it is.
#include "apiclient/networklist/lists.h"
#include "core/refused_values.h"
#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {
namespace {

using namespace plugin;
using Wanted = networklist::UpdateNetworkListDescriptionRequest;

// Each field is bound one way, from the configuration to the request, so no answer from the API
// can overwrite what the user wrote.
Block Schema() {
  return {
      {"network_list_id", String()
                              .Required()
                              .Field(&Wanted::UniqueID, Only::kToRecord)
                              .Description("The ID of the network list, such as \"1001_BLOCKED\"")},
      {"name",
       String().Required().Field(&Wanted::Name, Only::kToRecord).Description("The name to give the network list")},
      {"description", String()
                          .Required()
                          .Field(&Wanted::Description, Only::kToRecord)
                          .Description("The description to give the network list")},
  };
}

// Asks for the description by the stored ID and keeps nothing of the answer but the ID. `name` and
// `description` stay as they were in the state, so a change made elsewhere doesn't show up as a
// difference. A failed request leaves the ID as it was.
Status resourceNetworkListDescriptionRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const auto list =
      TRY(Logged(ctx, "getNetworkListDescription", Client(meta).GetNetworkListDescription(ctx, {.UniqueID = d.Id()})));
  d.SetId(list.UniqueID);
  return {};
}

// Serves as create as well as update, since the list exists already in both cases. That is why the
// target comes from `network_list_id` in the request and not from `d.Id()`, which is still empty
// on a create.
Status resourceNetworkListDescriptionUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Wanted wanted = d.Record<Wanted>();
  TRY(Logged(ctx, "updateNetworkListDescription", Client(meta).UpdateNetworkListDescription(ctx, wanted)));
  // Must come before the read, which looks the list up by `d.Id()`.
  d.SetId(wanted.UniqueID);
  return resourceNetworkListDescriptionRead(ctx, d, meta);
}

// What the write's request will refuse.
Status warnOfRefusedValues(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfRefusedValues<Wanted>(d);
  return {};
}

Resource resourceNetworkListDescription() {
  return {
      .schema = Schema(),
      .create = resourceNetworkListDescriptionUpdate,
      .read = resourceNetworkListDescriptionRead,
      .update = resourceNetworkListDescriptionUpdate,
      .remove = [](const Context&, ResourceData& d, const Meta&) -> Status {
        // No request is sent: an empty ID is enough to drop the resource from the state.
        d.SetId("");
        return {};
      },
      .import = ImportStatePassthrough,
      .customize_diff = warnOfRefusedValues,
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
