// orbisk_clientlist_list. The ID is the list's ID. Items are never written whole: an update sends what to append,
// update and delete against the platform's items of that moment.
#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/clientlist/items.h"
#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {
namespace {

using namespace plugin;

Block Schema() {
  const Block item = {
      {"value", String().Required().Description("Value of the item. (i.e. IP address, AS Number, GEO, ...etc)")},
      {"description", String().Optional().Description("A description of the item.")},
      {"tags", SetOf(String()).Optional().Description("The item tags.")},
      {"expiration_date", String().Optional().Description("The item expiration date.")},
  };
  return {
      {"name", String().Required().Description("The name of the client list.")},
      {"type", String()
                   .Required()
                   .ForceNew()
                   .Validate(tf::StringInSlice(ListTypes()))
                   .Description("The type of the client list. Valid types: " + clientlist::ListedTypes())},
      {"notes", String().Optional().Description("The client list notes.")},
      {"tags", SetOf(String()).Optional().Description("The client list tags.")},
      {"contract_id", String().Required().ForceNew().Description("Contract ID for which client list is assigned.")},
      {"group_id", Int().Required().ForceNew().Description("Group ID for which client list is assigned.")},
      {"list_id", String().Computed().Description("The ID of the client list.")},
      {"version", Int().Computed().Description("The current version of the client list.")},
      {"items_count", Int().Computed().Description("The number of items that a client list contains.")},
      {"items", SetOf(item).Optional().Description("Set of items containing item information.")},
  };
}

struct clientListAttrs {
  std::string Name;
  std::string ListType;
  std::string Notes;
  std::vector<std::string> Tags;
  std::string ContractID;
  int64_t GroupID = 0;
  std::vector<clientlist::ListItemPayload> Items;
};

Result<clientListAttrs> getClientListAttr(const ResourceView& d) {
  clientListAttrs attrs;
  attrs.Name = TRY(GetStringValue("name", d));
  attrs.ListType = TRY(GetStringValue("type", d));
  attrs.Notes = d.String("notes");
  attrs.Tags = d.Strings("tags");
  attrs.ContractID = TRY(GetStringValue("contract_id", d));
  attrs.GroupID = TRY(GetIntValue("group_id", d));
  attrs.Items = ConfiguredItems(d.Get("items"));
  return attrs;
}

tf::Value ItemsState(const clientlist::ItemList& items) {
  std::vector<tf::Value> blocks;
  for (const clientlist::ListItemContent& item : items.value_or(std::vector<clientlist::ListItemContent>())) {
    blocks.push_back(tf::Value::Object({{"value", item.Value},
                                        {"description", item.Description},
                                        {"expiration_date", item.ExpirationDate},
                                        {"tags", item.Tags}}));
  }
  return tf::Value::List(std::move(blocks));
}

Status resourceClientListRead(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "resourceClientListRead");
  ctx.Log().Debug("Reading client list");
  Result<clientlist::GetClientListResponse> found =
      Client(meta).GetClientList(ctx, {.ListID = d.Id(), .IncludeItems = true});
  const auto* problem = found.As<clientlist::Problem>();
  if ((problem && problem->StatusCode == 404) || (found.ok() && found->Content.Deprecated)) {
    d.SetId("");
    return {};
  }
  const auto list = TRY(Logged(ctx, "getClientList", std::move(found)));
  return SetAttrs(d, {{"name", list.Content.Name},
                      {"type", list.Content.Type},
                      {"notes", list.Content.Notes},
                      {"tags", list.Content.Tags},
                      {"list_id", list.Content.ListID},
                      {"version", list.Content.Version},
                      {"items_count", list.Content.ItemsCount},
                      {"contract_id", list.ContractID},
                      {"group_id", list.GroupID},
                      {"items", ItemsState(list.Items)}});
}

Status resourceClientListCreate(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "resourceClientListCreate");
  ctx.Log().Debug("Creating client list");
  TRY(validateItemsUniqueness(d.Get("items")));
  const clientListAttrs attrs = TRY(getClientListAttr(d));
  const auto created = TRY(Logged(ctx, "createClientList",
                                  Client(meta).CreateClientList(ctx, {.ContractID = attrs.ContractID,
                                                                      .GroupID = attrs.GroupID,
                                                                      .Name = attrs.Name,
                                                                      .Type = attrs.ListType,
                                                                      .Notes = attrs.Notes,
                                                                      .Tags = attrs.Tags,
                                                                      .Items = attrs.Items})));
  d.SetId(created.Content.ListID);
  return resourceClientListRead(call, d, meta);
}

Status UpdateItems(const Context& ctx, const ResourceData& d, const clientlist::Client& client) {
  const auto list =
      TRY(Logged(ctx, "getClientList", client.GetClientList(ctx, {.ListID = d.Id(), .IncludeItems = true})));
  TRY(Logged(ctx, "UpdateClientListItems",
             client.UpdateClientListItems(ctx, getListItemsUpdateReq(list, d.Get("items")))));
  return {};
}

Status resourceClientListUpdate(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "resourceClientListUpdate");
  ctx.Log().Debug("Updating client list");
  TRY(validateItemsUniqueness(d.Get("items")));
  const clientlist::Client client = Client(meta);
  if (d.HasChange("items")) TRY(UpdateItems(ctx, d, client));
  if (d.HasChanges({"name", "notes", "tags"})) {
    const clientListAttrs attrs = TRY(getClientListAttr(d));
    TRY(Logged(ctx, "updateClientList",
               client.UpdateClientList(
                   ctx, {.Body = {.Name = attrs.Name, .Notes = attrs.Notes, .Tags = attrs.Tags}, .ListID = d.Id()})));
  }
  return resourceClientListRead(call, d, meta);
}

Status resourceClientListDelete(const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "resourceClientListDelete");
  ctx.Log().Debug("Deleting client list");
  TRY(Logged(ctx, "deleteClientList", Client(meta).DeleteClientList(ctx, {.ListID = d.Id()})));
  d.SetId("");
  return {};
}

Status markVersionComputedIfListModified(const Context& call, ResourceDiff& diff, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "markVersionComputedIfListModified");
  const bool changed = diff.HasChange("items");
  const ValueChange items = diff.GetChange("items");
  const bool required = TRY(isVersionUpdateRequired(items.old_value, items.new_value));
  if (!changed || !required) return {};
  ctx.Log().Debug("setting version as new computed");
  return diff.SetNewComputed("version").Wrap("{}", ErrValueSet);
}

}  // namespace

Resource resourceClientList() {
  return {
      .schema = Schema(),
      .create = resourceClientListCreate,
      .read = resourceClientListRead,
      .update = resourceClientListUpdate,
      .remove = resourceClientListDelete,
      .import = ImportStatePassthrough,
      .customize_diff = All({markVersionComputedIfListModified}),
  };
}

}  // namespace orbisk::clientlist_provider
