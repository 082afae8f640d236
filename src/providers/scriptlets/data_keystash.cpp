// data "orbisk_keystash_group_items" and "orbisk_keystash_groups": the items of one group, and the groups of one
// namespace, as the store reads them now. A missing namespace or group fails the read.
#include "apiclient/scriptlets/keystash.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/scriptlets/descriptions.h"
#include "providers/scriptlets/keystash_waits.h"
#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

// For attributes that only feed a request: GetRecord copies them into the record, and nothing is
// written back from it.
constexpr FieldRules kNeeded{.way = Only::kToRecord, .present = true};

// Leaves out the field binding, because the two data sources bind the attribute to different
// request types. The names are lower case here, unlike the upper-case ones of the activation data
// source.
Attribute Network() {
  return String()
      .Required()
      .Validate(tf::StringInSlice({"staging", "production"}))
      .Description(about::kNamespaceNetwork);
}

// Works in two steps: ListItems gives the keys of the group, and getItems makes the "items" map
// from them with the same client and group.
Status dataKeyStashGroupItems(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading KeyStash group items");
  const scriptlets::ItemsRequestParams group = TRY(GetRecord<scriptlets::ItemsRequestParams>(d));
  const scriptlets::Client client = Client(meta);
  const auto keys = TRY(client.ListItems(ctx, {group}).Wrap("could not list items"));
  TRY(d.Set("items", TRY(getItems(ctx, keys, client, group))));
  // Set last, so that a failed listing or lookup returns before there is an id. Group "g1" of
  // namespace "ns" on staging gets "ns:staging:g1".
  d.SetId(fmt::format("{}:{}:{}", group.NamespaceID, group.Network, group.GroupID));
  return {};
}

// One call is enough here, as the list of names is stored just as the client returns it.
Status dataKeyStashGroupsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading KeyStash namespace groups");
  const auto wanted = TRY(GetRecord<scriptlets::ListGroupsWithinNamespaceRequest>(d));
  TRY(d.Set("groups", TRY(Client(meta).ListGroupsWithinNamespace(ctx, wanted))));
  // Namespace and network identify the list, as in "ns:staging".
  d.SetId(fmt::format("{}:{}", wanted.NamespaceID, wanted.Network));
  return {};
}

// The user's "namespace_name" and "group_name" become NamespaceID and GroupID of the request.
// "items" is bound to no field, so the read has to set it by name.
DataSource dataSourceKeyStashGroupItems() {
  return {
      .schema =
          {
              {"namespace_name", String()
                                     .Required()
                                     .Field(&scriptlets::ItemsRequestParams::NamespaceID, kNeeded)
                                     .Description(about::kGroupNamespace)},
              {"network", Network().Field(&scriptlets::ItemsRequestParams::Network, kNeeded)},
              {"group_name", String()
                                 .Required()
                                 .Field(&scriptlets::ItemsRequestParams::GroupID, kNeeded)
                                 .Description(about::kGroupName)},
              {"items", MapOf(String()).Computed().Description(about::kGroupItems)},
          },
      .read = dataKeyStashGroupItems,
      .description = "This data source can be used to retrieve all items which belong to the selected group.",
      .log = {kKeyStashLogTag, "dataKeyStashGroupItems"},
  };
}

// The same pattern with the request for a whole namespace: two attributes go in, and "groups" is
// set by name.
DataSource dataSourceKeyStashGroups() {
  return {
      .schema =
          {
              {"namespace_name", String()
                                     .Required()
                                     .Field(&scriptlets::ListGroupsWithinNamespaceRequest::NamespaceID, kNeeded)
                                     .Description("The namespace")},
              {"network", Network().Field(&scriptlets::ListGroupsWithinNamespaceRequest::Network, kNeeded)},
              {"groups", ListOf(String()).Computed().Description("The names of its groups, in the store's order")},
          },
      .read = dataKeyStashGroupsRead,
      .description = "List keyStash groups for given namespace and network",
      .log = {kKeyStashLogTag, "dataKeyStashGroups"},
  };
}

}  // namespace

// This function and the next are the only ones here outside the unnamed namespace; the rest is
// reached through them.
std::unique_ptr<const tf::DataSourceType> NewKeyStashGroupItemsDataSource() {
  return plugin::Build(dataSourceKeyStashGroupItems);
}

std::unique_ptr<const tf::DataSourceType> NewKeyStashGroupsDataSource() {
  return plugin::Build(dataSourceKeyStashGroups);
}

}  // namespace orbisk::scriptlets_provider
