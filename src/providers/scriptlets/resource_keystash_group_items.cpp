// orbisk_keystash_group_items: every item of one group of a namespace, managed as a whole. The ID is
// "<namespace>:<network>:<group>". Each change is waited for until the store reads it back.
#include "apiclient/scriptlets/keystash.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/timeouts.h"
#include "core/validators.h"
#include "providers/scriptlets/descriptions.h"
#include "providers/scriptlets/keystash_waits.h"
#include "providers/scriptlets/product.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

using Group = scriptlets::ItemsRequestParams;

// What the client's checks of an item's write take of its key and its value, as the page says it.
std::string ItemsTaken() {
  const auto asked = [](size_t offset) {
    return record::AskedOf(record::RulesOf(record::TypeOf<scriptlets::UpsertItemRequest>(), offset));
  };
  return record::TakesOnly("apply", fmt::format("items whose key is {} and whose value is {}",
                                                asked(field::OffsetOf(&scriptlets::UpsertItemRequest::ItemID)),
                                                asked(field::OffsetOf(&scriptlets::UpsertItemRequest::ItemData))));
}

Block resourceKeyStashGroupItemsSchema() {
  constexpr FieldRules kNeeded{.present = true};
  return {
      {"namespace_name",
       String().Required().ForceNew().Field(&Group::NamespaceID, kNeeded).Description(about::kGroupNamespace)},
      {"network", String()
                      .Required()
                      .ForceNew()
                      .Validate(tf::StringInSlice({"staging", "production"}))
                      .Field(&Group::Network, kNeeded)
                      .Description(about::kNamespaceNetwork)},
      {"group_name", String().Required().ForceNew().Field(&Group::GroupID, kNeeded).Description(about::kGroupName)},
      {"items", MapOf(String())
                    .Required()
                    .Validate(ValidateMapMinimalLength(1))
                    .PageNote(ItemsTaken())
                    .Description(about::kGroupItems)},
      {"timeouts", ExplicitTimeouts()},
  };
}

struct keyStashGroupItemsAttrs {
  scriptlets::ItemsRequestParams group;
  std::map<std::string, std::string> items;
};

Result<keyStashGroupItemsAttrs> getAttributes(const ResourceData& d) {
  keyStashGroupItemsAttrs attrs;
  attrs.group = TRY(GetRecord<Group>(d));
  const tf::Value items = TRY(GetMapValue("items", d).Wrap("could not get 'items' attribute"));
  for (const auto& [key, value] : items.Members()) attrs.items[key] = value.String();
  return attrs;
}

// The attributes of a create or an update, or the failure "could not get attributes: <why>", which keeps the detail of
// a value written as empty.
Result<keyStashGroupItemsAttrs> getWrittenAttributes(const ResourceData& d) {
  auto attrs = getAttributes(d);
  if (attrs.ok()) return attrs;
  return Prefixed("could not get attributes", attrs.error());
}

Result<std::vector<std::string>> ListRemoteKeys(const Context& ctx, const scriptlets::Client& client,
                                                const scriptlets::ItemsRequestParams& group) {
  return client.ListItems(ctx, {group}).Wrap("could not list items");
}

Status Upsert(const Context& ctx, const scriptlets::Client& client, const scriptlets::ItemsRequestParams& group,
              const std::string& key, const std::string& value) {
  return client.UpsertItem(ctx, {key, value, group}).status().Wrap("could not upsert an item with key '{}'", key);
}

using scriptlets::UpsertItemRequest;

// Where an item's finding is, as the configuration writes it: `items` for its key, `items["b"]` for its value.
std::string AtItem(const std::string& key, bool of_key) {
  return of_key ? "items" : fmt::format("items[{}]", Quote(key));
}

// Every item's write is checked before the first is sent, so that a refusal writes none of them.
Status CheckItems(const scriptlets::Client& client, const keyStashGroupItemsAttrs& attrs) {
  for (const auto& [key, value] : attrs.items) {
    const UpsertItemRequest request{key, value, attrs.group};
    Status checked = client.CheckUpsertItem(request);
    if (checked.ok()) continue;
    const bool of_key = !FindingsOf(Validate(request), &UpsertItemRequest::ItemID).empty();
    return std::move(checked).Wrap("could not upsert an item with key '{}'", key).error().At(AtItem(key, of_key));
  }
  return {};
}

Status resourceKeyStashGroupItemsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading KeyStash group items");
  const std::vector<std::string> parts = Split(d.Id(), ":");
  if (parts.size() != 3) return Error("incorrect resource id format: must be `namespace_name:network:group_name`");
  const scriptlets::ItemsRequestParams group{parts[1], parts[0], parts[2]};
  const scriptlets::Client client = Client(meta);
  const auto items = TRY(getItems(ctx, TRY(ListRemoteKeys(ctx, client, group)), client, group));
  Status set = d.SetRecord(group);
  if (set.ok()) set = SetAttrs(d, {{"items", items}});
  return std::move(set).Wrap("could not set attributes");
}

Status resourceKeyStashGroupItemsCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating KeyStash group items");
  const keyStashGroupItemsAttrs attrs = TRY(getWrittenAttributes(d));
  const scriptlets::Client client = Client(meta);
  TRY(CheckItems(client, attrs));
  for (const auto& [key, value] : attrs.items) TRY(Upsert(ctx, client, attrs.group, key, value));
  TRY(waitForKeyStashGroupCreation(ctx, client, attrs.group).Wrap("waitForKeyStashGroupCreation error"));
  TRY(waitForConsistentKeyStashDatabase(ctx, client, attrs.items, {}, attrs.group)
          .Wrap("waitForConsistentKeyStashDatabase error"));
  d.SetId(fmt::format("{}:{}:{}", attrs.group.NamespaceID, attrs.group.Network, attrs.group.GroupID));
  return resourceKeyStashGroupItemsRead(ctx, d, meta);
}

// Every kept item is written again, changed or not; what the configuration no longer holds is deleted.
Status resourceKeyStashGroupItemsUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating KeyStash group items");
  if (!d.HasChangeExcept({"timeouts"})) {
    ctx.Log().Debug("Only timeouts were updated, skipping");
    return {};
  }
  if (!d.HasChange("items")) return resourceKeyStashGroupItemsRead(ctx, d, meta);
  const keyStashGroupItemsAttrs attrs = TRY(getWrittenAttributes(d));
  const scriptlets::Client client = Client(meta);
  TRY(CheckItems(client, attrs));
  const std::vector<std::string> remote = TRY(ListRemoteKeys(ctx, client, attrs.group));
  for (const auto& [key, value] : attrs.items) {
    if (std::ranges::find(remote, key) == remote.end()) TRY(Upsert(ctx, client, attrs.group, key, value));
  }
  std::vector<std::string> deleted;
  for (const std::string& key : remote) {
    if (const auto kept = attrs.items.find(key); kept != attrs.items.end()) {
      TRY(Upsert(ctx, client, attrs.group, key, kept->second));
      continue;
    }
    TRY(client.DeleteItem(ctx, {key, attrs.group}).status().Wrap("could not delete an item with key '{}'", key));
    deleted.push_back(key);
  }
  TRY(waitForConsistentKeyStashDatabase(ctx, client, attrs.items, deleted, attrs.group)
          .Wrap("waitForConsistentKeyStashDatabase error"));
  return resourceKeyStashGroupItemsRead(ctx, d, meta);
}

// Every key is checked before any is deleted, so that a refusal deletes nothing.
Status resourceKeyStashGroupItemsDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting KeyStash group items");
  const keyStashGroupItemsAttrs attrs = TRY(getAttributes(d).Wrap("could not get attributes"));
  const scriptlets::Client client = Client(meta);
  const std::vector<std::string> remote = TRY(ListRemoteKeys(ctx, client, attrs.group));
  if (remote.size() != attrs.items.size()) {
    return Error(
        "in order to delete whole group of items, number of items in the configuration and remote state should be the "
        "same");
  }
  for (const auto& [key, value] : attrs.items) {
    if (std::ranges::find(remote, key) == remote.end()) {
      return Errorf("item with key '{}' does not exist in the remote state of the database", key);
    }
  }
  for (const auto& [key, value] : attrs.items) {
    TRY(client.DeleteItem(ctx, {key, attrs.group}).status().Wrap("could not delete an item with key '{}'", key));
  }
  TRY(waitForKeyStashGroupDeletion(ctx, client, attrs.group).Wrap("waitForKeyStashGroupDeletion error"));
  d.SetId("");
  return {};
}

// What the client's checks of an item's write say of it, where the apply writes the items: their key or their value.
void WarnOfRefusedItems(ResourceDiff& d) {
  if (!MakesObject(d) && !d.HasChange("items")) return;
  const tf::Value items = d.Get("items");
  if (items.IsUnknown()) return;
  for (const auto& [key, value] : items.Members()) {
    if (value.IsUnknown()) continue;  // Checked when it is known.
    const FieldErrors findings = Validate(UpsertItemRequest{.ItemID = key, .ItemData = value.String()});
    if (const std::string refused = FindingsOf(findings, &UpsertItemRequest::ItemID).Warned(); !refused.empty())
      WarnOfRefusedValue(d, AtItem(key, true), "a key " + refused);
    if (const std::string refused = FindingsOf(findings, &UpsertItemRequest::ItemData).Warned(); !refused.empty())
      WarnOfRefusedValue(d, AtItem(key, false), refused);
  }
}

// The group's requests will refuse an empty namespace or group name, and an item's write an empty key or value.
Status warnOfRefusedValues(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfRefusedRecord<Group>(d);
  WarnOfRefusedItems(d);
  return {};
}

Resource resourceKeyStashGroupItems() {
  return {
      .schema = resourceKeyStashGroupItemsSchema(),
      .create = resourceKeyStashGroupItemsCreate,
      .read = resourceKeyStashGroupItemsRead,
      .update = resourceKeyStashGroupItemsUpdate,
      .remove = resourceKeyStashGroupItemsDelete,
      .import = ImportStatePassthrough,
      .customize_diff = warnOfRefusedValues,
      .timeouts = {.fallback = 20min},
      .description = "Manage every item of one group of a key-value namespace on one network",
      .log = {kKeyStashLogTag, "resourceKeyStashGroupItems"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewKeyStashGroupItemsResource() {
  return plugin::Build(resourceKeyStashGroupItems);
}

}  // namespace orbisk::scriptlets_provider
