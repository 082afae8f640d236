// orbisk_appsec_bypass_network_lists: the network lists, by ID, whose clients bypass one security policy. The ID is
// the configuration's number alone; the policy is kept in state. A destroy empties the policy's list.
#include "apiclient/appsec/bypass_network_list.h"
#include "core/getters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/common/written_places.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// Both the write and the destroy pass this name to getModifiableConfigVersion, so the two ask for
// an editable version in the same way. The read does not use it.
constexpr std::string_view kWriter = "bypassnetworklists";

using Lists = appsec::VantelBypassNetworkLists;
using Place = appsec::GetVantelBypassNetworkListsRequest;

// Turns the platform's answer into the value of `bypass_network_list`. An answer without a list
// gives an empty set, not an error. Only the ID of each entry is kept, as the attribute is a set
// of strings, and as a set it makes the order of the answer irrelevant.
tf::Value ListIDs(const appsec::GetVantelBypassNetworkListsResponse& lists) {
  std::vector<tf::Value> ids;
  for (const appsec::NetworkList& list : lists.NetworkLists.value_or(std::vector<appsec::NetworkList>())) {
    ids.emplace_back(list.ID);
  }
  return tf::Value::Set(std::move(ids));
}

Status resourceBypassNetworkListsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceBypassNetworkListsRead");
  const int config_id = TRY(ParseNumber(d.Id(), "configID"));
  // The record supplies only the policy: the `config_id` row goes to state alone, so ConfigID has
  // to be filled in from the resource's ID, and Version, which has no row, from the platform.
  Place place = TRY(GetRecord<Place>(d));
  place.ConfigID = config_id;
  place.Version = TRY(getLatestConfigVersion(ctx, config_id, meta));
  const auto lists =
      TRY(Logged(ctx, "GetVantelBypassNetworkLists", Client(meta).GetVantelBypassNetworkLists(ctx, place)));
  // Puts back `config_id` only, since the policy's row goes to the record alone. Both writes to
  // state come after the last request, so a failed request leaves the state as it was.
  TRY(d.SetRecord(place));
  return d.SetRecord(lists);
}

// Sends the configured list whole; gives the configuration.
Result<int> Write(const Context& ctx, const ResourceData& d, const Meta& meta) {
  // The configuration's number comes from the attribute, not from the resource's ID, because a
  // create runs this before there is any ID.
  Lists lists = TRY(GetRecord<Lists>(d));
  // The value is dropped, as the record already holds the list; the call is made for its error. It
  // stands before the next step so that a refused list never leads to a request for an editable
  // version.
  TRY(AsWritten(GetSetValue("bypass_network_list", d), "bypass_network_list",
                d));  // An empty list is refused, after the configuration and the policy.
  lists.Version = TRY(getModifiableConfigVersion(ctx, lists.ConfigID, kWriter, meta));
  TRY(Logged(ctx, "UpdateVantelBypassNetworkLists", Client(meta).UpdateVantelBypassNetworkLists(ctx, {lists})));
  return lists.ConfigID;
}

Status resourceBypassNetworkListsCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceBypassNetworkListsCreate");
  // The ID is set only once the write has succeeded, so a refused or failed write leaves nothing
  // in state. Configuration 4321 gives the ID "4321", and the read that follows parses it back
  // into the number.
  d.SetId(std::to_string(TRY(Write(ctx, d, meta))));
  return resourceBypassNetworkListsRead(ctx, d, meta);
}

Status resourceBypassNetworkListsUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceBypassNetworkListsUpdate");
  // The returned number is not needed here: the resource has had its ID since the create.
  TRY(Write(ctx, d, meta));
  return resourceBypassNetworkListsRead(ctx, d, meta);
}

// Sends an empty list: the policy is left with no bypass list in the version that may be edited.
Status resourceBypassNetworkListsDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceBypassNetworkListsDelete");
  const int config_id = TRY(ParseNumber(d.Id(), "configID"));
  const Place place = TRY(GetRecord<Place>(d));
  const int version = TRY(getModifiableConfigVersion(ctx, config_id, kWriter, meta));
  // The list is passed as an empty vector, not left out, with the policy taken from state, as the
  // ID does not name it.
  TRY(Logged(ctx, "RemoveVantelBypassNetworkLists",
             Client(meta).RemoveVantelBypassNetworkLists(ctx, {{.ConfigID = config_id,
                                                                .Version = version,
                                                                .PolicyID = place.PolicyID,
                                                                .NetworkLists = std::vector<std::string>()}})));
  return {};
}

Resource resourceBypassNetworkLists() {
  // Marks the rows that the write cannot do without. The list's own row lacks `present`, which is
  // why Write checks `bypass_network_list` by itself.
  constexpr FieldRules kNeeded{.way = Only::kToRecord, .present = true};
  constexpr auto kEveryUpdate = Attribute::BlankRefusedBy::kEveryUpdate;  // Every write sends the three.
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()
                                .RefusesBlank(kEveryUpdate)
                                .Field(&Lists::ConfigID, kNeeded)
                                .Field(&Place::ConfigID, Only::kToState)},
              {"security_policy_id",
               String()
                   .Required()
                   .RefusesBlank(kEveryUpdate)
                   .Field(&Lists::PolicyID, kNeeded)
                   .Field(&Place::PolicyID, kNeeded)
                   .Description("The unique identifier of the security policy governing the bypass network lists")},
              {"bypass_network_list", SetOf(String())
                                          .Required()
                                          .RefusesBlank(kEveryUpdate)
                                          .Field(&Lists::NetworkLists, Only::kToRecord)
                                          .Field(ListIDs)
                                          .Description("List of network list IDs that compose the bypass list")},
          },
      .create = NotingCreate("resourceBypassNetworkLists", resourceBypassNetworkListsCreate),
      .read = resourceBypassNetworkListsRead,
      .update = resourceBypassNetworkListsUpdate,
      .remove = SparingDestroy("resourceBypassNetworkLists", resourceBypassNetworkListsDelete),
      .customize_diff = plugin::All({VerifyIDUnchanged, WarnOfRefusedWrite<Lists, true>}),
      .description =
          "The network lists whose clients bypass a security policy's protections; a destroy clears the setting.",
      .log = {kLogTag, "resourceBypassNetworkLists"},
  };
}

}  // namespace

// The rest of the file sits in the unnamed namespace, so the resource is reached through this
// function alone.
std::unique_ptr<const tf::ResourceType> NewBypassNetworkListsResource() {
  return plugin::Build(resourceBypassNetworkLists);
}

}  // namespace orbisk::appsec_provider
