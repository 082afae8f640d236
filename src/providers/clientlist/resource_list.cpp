// orbisk_clientlist_list. The ID is the list's ID. Items are never written whole: an update sends what to append,
// update and delete against the platform's items of that moment.
#include "base/text.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/clientlist/descriptions.h"
#include "providers/clientlist/items.h"
#include "providers/clientlist/product.h"

namespace orbisk::clientlist_provider {
namespace {

using namespace plugin;

using Content = clientlist::ListContent;
using Item = clientlist::ListItemContent;
using List = clientlist::GetClientListResponse;

// The configuration is read by hand, with the getters' checks; the state is written from the list as read. The rows
// bind the requests' fields whose checks a configuration can fail, so that the page and the plan say them: the type's
// are the validator's.
Block Schema() {
  // These rows describe an item on its way to the state, which the read fills from the items of
  // the answer. Nothing is sent through them: the requests take their items from ConfiguredItems
  // and getListItemsUpdateReq.
  const Block item = {
      {"value", String()
                    .Required()
                    .Description("Value of the item. (i.e. IP address, AS Number, GEO, ...etc)")
                    .Field(&Item::Value, Only::kToState)},
      {"description",
       String().Optional().Description("A description of the item.").Field(&Item::Description, Only::kToState)},
      {"tags", SetOf(String()).Optional().Description("The item tags.").Field(+[](const Item& item) -> tf::Value {
         return item.Tags;
       })},
      {"expiration_date",
       String().Optional().Description("The item expiration date.").Field(&Item::ExpirationDate, Only::kToState)},
  };
  // The rows draw on two records. Most are bound to the list's content, but contract_id and
  // group_id are members of the response around it, which is why the read sets both. ForceNew on
  // type, contract_id and group_id makes Terraform replace the list when one of them changes, so
  // the update request carries none of the three.
  return {
      {"name", String()
                   .Required()
                   .Description("The name of the client list.")
                   .Field(&Content::Name, Only::kToState)
                   .Field(&clientlist::CreateClientListRequest::Name, Only::kToRecord)
                   .Field(&clientlist::UpdateClientList::Name, Only::kToRecord)},
      {"type", String()
                   .Required()
                   .ForceNew()
                   .Validate(tf::StringInSlice(ListTypes()))
                   .Description("The type of the client list. Valid types: " + clientlist::ListedTypes())
                   .Field(&Content::Type, Only::kToState)
                   .Field(&clientlist::CreateClientListRequest::Type, Only::kToRecord)},
      {"notes", String().Optional().Description("The client list notes.").Field(&Content::Notes, Only::kToState)},
      {"tags",
       SetOf(String()).Optional().Description("The client list tags.").Field(+[](const Content& list) -> tf::Value {
         return list.Tags;
       })},
      {"contract_id", String()
                          .Required()
                          .ForceNew()
                          .Description("Contract ID for which client list is assigned.")
                          .Field(&List::ContractID, Only::kToState)},
      {"group_id", Int()
                       .Required()
                       .ForceNew()
                       .Description("Group ID for which client list is assigned.")
                       .Field(&List::GroupID, Only::kToState)},
      {"list_id", String().Computed().Description(about::kListID).Field(&Content::ListID)},
      {"version", Int().Computed().Description(about::kVersion).Field(&Content::Version)},
      {"items_count", Int().Computed().Description(about::kItemsCount).Field(&Content::ItemsCount)},
      {"items", SetOf(item).Optional().Description("Set of items containing item information.")},
  };
}

// The configured values in the form that the requests take. The create sends every member; the
// update uses only Name, Notes and Tags, since the items go by a request of their own and the rest
// cannot change without a new list.
struct clientListAttrs {
  std::string Name;
  std::string ListType;
  std::string Notes;
  std::vector<std::string> Tags;
  std::string ContractID;
  int64_t GroupID = 0;
  std::vector<clientlist::ListItemPayload> Items;
};

// The required values are read with checks, and the first that fails ends the function with its
// error; notes and tags are optional and are read without one. It sends nothing, so callers can
// run it ahead of their requests.
Result<clientListAttrs> getClientListAttr(const ResourceView& d) {
  clientListAttrs attrs;
  attrs.Name = TRY(AsWritten(GetStringValue("name", d), "name", d));  // At its line, with what is wrong with it.
  attrs.ListType = TRY(GetStringValue("type", d));
  attrs.Notes = d.String("notes");
  attrs.Tags = d.Strings("tags");
  attrs.ContractID = TRY(GetStringValue("contract_id", d));
  attrs.GroupID = TRY(GetIntValue("group_id", d));
  attrs.Items = ConfiguredItems(d.Get("items"));
  return attrs;
}

// The create and the update both end here, so the state they leave is the platform's answer and
// not a copy of the configuration.
Status resourceClientListRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading client list");
  // The result is kept whole instead of being unwrapped at once, because a list that is not found
  // is an expected outcome here and not a failure.
  Result<clientlist::GetClientListResponse> found =
      Client(meta).GetClientList(ctx, {.ListID = d.Id(), .IncludeItems = true});
  // A list that is gone, or that the platform marks as deprecated, counts as deleted: the empty ID
  // takes it out of the state, and Terraform then plans to create it. This test has to stay ahead
  // of the TRY below, which would return "not found" as an error.
  if (found.Is(api::ErrNotFound) || (found.ok() && found->Content.Deprecated)) {
    d.SetId("");
    return {};
  }
  // `found` is moved from here and must not be read after this line.
  const auto list = TRY(LoggedAs(ctx, "calling 'getClientList' failed: {}", std::move(found)));
  TRY(d.SetRecord(list.Content));
  TRY(d.SetRecord(list));
  // An answer without items is stored as an empty set, so that items from an earlier state do not
  // outlive it.
  return d.SetRecords("items", list.Items.value_or(std::vector<Item>()));
}

Status resourceClientListCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating client list");
  // Both the uniqueness of the items and the required values are checked before the request, so a
  // configuration refused here leaves no list behind on the platform.
  TRY(validateItemsUniqueness(d.Get("items")));
  const clientListAttrs attrs = TRY(getClientListAttr(d));
  const auto created = TRY(LoggedAs(ctx, "calling 'createClientList' failed: {}",
                                    Client(meta).CreateClientList(ctx, {.ContractID = attrs.ContractID,
                                                                        .GroupID = attrs.GroupID,
                                                                        .Name = attrs.Name,
                                                                        .Type = attrs.ListType,
                                                                        .Notes = attrs.Notes,
                                                                        .Tags = attrs.Tags,
                                                                        .Items = attrs.Items})));
  // The ID must be set before the read, which looks the list up by it. It is also recorded by then
  // if that read fails, though the list already exists.
  d.SetId(created.Content.ListID);
  return resourceClientListRead(ctx, d, meta);
}

Status UpdateItems(const Context& ctx, const ResourceData& d, const clientlist::Client& client) {
  // The list is fetched right before the write because the items in the state may be older than
  // those on the platform. IncludeItems is needed for the comparison: without the current items
  // there would be nothing to tell an addition from an update or a deletion.
  const auto list = TRY(LoggedAs(ctx, "calling 'getClientList' failed: {}",
                                 client.GetClientList(ctx, {.ListID = d.Id(), .IncludeItems = true})));
  TRY(LoggedAs(ctx, "calling 'UpdateClientListItems' failed: {}",
               client.UpdateClientListItems(ctx, getListItemsUpdateReq(list, d.Get("items")))));
  return {};
}

// The list's own values are read, with the getters' checks, before the items are written, so that a value refused
// leaves both as they were.
Status resourceClientListUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating client list");
  TRY(validateItemsUniqueness(d.Get("items")));
  const clientlist::Client client = Client(meta);
  // These are the attributes that UpdateClientList can change. The two requests are independent: a
  // change of items alone skips that one, and a change of notes alone skips UpdateItems.
  const bool renamed = d.HasChanges({"name", "notes", "tags"});
  clientListAttrs attrs;
  // When nothing was renamed, `attrs` stays empty, so it may be used only under the same flag, as
  // below.
  if (renamed) attrs = TRY(getClientListAttr(d));
  if (d.HasChange("items")) TRY(UpdateItems(ctx, d, client));
  if (renamed) {
    // All three values are sent even where only one changed, so the body always holds the full
    // configured set.
    TRY(LoggedAs(ctx, "calling 'updateClientList' failed: {}",
                 client.UpdateClientList(
                     ctx, {.Body = {.Name = attrs.Name, .Notes = attrs.Notes, .Tags = attrs.Tags}, .ListID = d.Id()})));
  }
  // The computed version and items_count are known only from the platform, so they are read again
  // after the writes.
  return resourceClientListRead(ctx, d, meta);
}

Status resourceClientListDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting client list");
  TRY(LoggedAs(ctx, "calling 'deleteClientList' failed: {}", Client(meta).DeleteClientList(ctx, {.ListID = d.Id()})));
  // Reached only once the request has succeeded. A failed delete returns above with the ID kept,
  // so Terraform goes on tracking the list.
  d.SetId("");
  return {};
}

// Runs while Terraform plans. Marking version as computed makes the plan show it as known only
// after apply, so whatever refers to it does not plan with the old number.
Status markVersionComputedIfListModified(const Context& call, ResourceDiff& diff, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "markVersionComputedIfListModified");
  const bool changed = diff.HasChange("items");
  const ValueChange items = diff.GetChange("items");
  // This runs before the early return, so an error in comparing the items fails the plan even
  // where no change is reported.
  const bool required = TRY(isVersionUpdateRequired(items.old_value, items.new_value));
  if (!changed || !required) return {};
  ctx.Log().Debug("setting version as new computed");
  return diff.SetNewComputed("version").Wrap("{}", ErrValueSet);
}

// What the client's checks will refuse of the list, told at plan; the create and the update refuse it before any
// request.
Status warnOfRefusedList(const Context&, ResourceDiff& d, const Meta&) {
  // The request that the plan leads to decides whose checks apply: the create's for a list still
  // to be made, the update's for one that exists. The function itself always succeeds, so a
  // refused value is told here without stopping the plan.
  if (MakesObject(d)) {
    WarnOfRefusedValues<clientlist::CreateClientListRequest>(d);
  } else {
    WarnOfRefusedValues<clientlist::UpdateClientList>(d);
  }
  return {};
}

// Import passes the given ID through and leaves the rest to the read, which works because the read
// needs nothing from the state but the ID.
Resource resourceClientList() {
  return {
      .schema = Schema(),
      .create = resourceClientListCreate,
      .read = resourceClientListRead,
      .update = resourceClientListUpdate,
      .remove = resourceClientListDelete,
      .import = ImportStatePassthrough,
      .customize_diff = All({markVersionComputedIfListModified, warnOfRefusedList}),
      .description =
          "Manage a client list and every item of it: IP addresses, AS numbers, locations, TLS "
          "fingerprints or file hashes",
      .log = {kLogTag, "resourceClientList"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewListResource() { return plugin::Build(resourceClientList); }

}  // namespace orbisk::clientlist_provider
