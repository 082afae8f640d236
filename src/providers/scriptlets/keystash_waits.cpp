/*
 * Reads the key-value store back after a write or a delete, and waits until the two agree. Each
 * wait gives Poll a condition built on GroupListed or ReadItem, which turn a not-found answer into
 * an ordinary value and pass other failures on as errors. No wait sets a time limit of its own:
 * the caller's context bounds it.
 */
#include "providers/scriptlets/keystash_waits.h"

#include <algorithm>

#include "base/wait.h"

namespace orbisk::scriptlets_provider {
namespace {

constexpr Duration kPollInterval = 5s;

// The one poll of the three waits: `reached` tells whether the store has caught up. The context's end gives the text.
Status Poll(const Context& ctx, std::string_view timeout, const std::function<Result<bool>()>& reached) {
  const Status waited = WaitUntil(ctx, {.interval = kPollInterval, .reached = reached});
  if (waited.ok()) return {};
  const WaitEnded* why = waited.As<WaitEnded>();
  // An interrupted wait is reported with the caller's text, even if a failed read is on record
  // too. Otherwise that read's error is returned, or the wait's own error where there is none.
  if (why && why->Interrupted()) return Error(std::string(timeout));
  return why && why->refresh_failure ? *why->refresh_failure : waited.error();
}

// A namespace without groups answers not-found, which counts as an empty list.
Result<bool> GroupListed(const Context& ctx, const scriptlets::Client& client,
                         const scriptlets::ItemsRequestParams& group) {
  const auto groups = client.ListGroupsWithinNamespace(ctx, {group.Network, group.NamespaceID});
  if (groups.Is(scriptlets::ErrResourceNotFound)) return false;
  if (!groups.ok()) {
    return Errorf("could not list groups within network: `{}` and namespace_name: `{}`: {}", group.Network,
                  group.NamespaceID, groups.error());
  }
  return std::ranges::find(*groups, group.GroupID) != groups->end();
}

// Nothing for an item that reads as not found.
Result<std::optional<std::string>> ReadItem(const Context& ctx, const scriptlets::Client& client,
                                            const scriptlets::ItemsRequestParams& group, const std::string& key) {
  auto item = client.GetItem(ctx, {key, group});
  // No value is kept apart from an empty one: an item that is missing must not pass for an item
  // whose value is "".
  if (item.Is(scriptlets::ErrResourceNotFound)) return std::nullopt;
  if (!item.ok()) return Errorf("could not get an item with key '{}': {}", key, item.error());
  return *std::move(item);
}

}  // namespace

Result<std::map<std::string, std::string>> getItems(const Context& ctx, const std::vector<std::string>& keys,
                                                    const scriptlets::Client& client,
                                                    const scriptlets::ItemsRequestParams& group) {
  std::map<std::string, std::string> items;
  for (const std::string& key : keys) {
    auto item = client.GetItem(ctx, {key, group});
    // Not found is a failure here, unlike in ReadItem. A key that was listed but is gone by the
    // time it is read therefore fails the whole call.
    if (!item.ok()) return Errorf("could not get an item with key '{}': {}", key, item.error());
    items[key] = *std::move(item);
  }
  return items;
}

Status waitForKeyStashGroupCreation(const Context& ctx, const scriptlets::Client& client,
                                    const scriptlets::ItemsRequestParams& group) {
  return Poll(ctx, "retry timeout reached for list groups", [&] { return GroupListed(ctx, client, group); });
}

Status waitForKeyStashGroupDeletion(const Context& ctx, const scriptlets::Client& client,
                                    const scriptlets::ItemsRequestParams& group) {
  // TRY takes a failed list out before the negation, so an error is not mistaken for a group that
  // is gone. A namespace that answers not found counts as deleted.
  return Poll(ctx, "retry timeout reached for list groups",
              [&]() -> Result<bool> { return !TRY(GroupListed(ctx, client, group)); });
}

Status waitForConsistentKeyStashDatabase(const Context& ctx, const scriptlets::Client& client,
                                         const std::map<std::string, std::string>& items,
                                         const std::vector<std::string>& deleted,
                                         const scriptlets::ItemsRequestParams& group) {
  constexpr std::string_view kTimeout = "retry timeout reached for get an item";
  // The items are waited for one after another, all under the same context, so a slow one leaves
  // less time for those after it. An item that has read back once is not read again.
  for (const auto& [key, value] : items) {
    // An item that is not found compares unequal to any expected value, so the wait goes on for a
    // new key as it does for an old value.
    TRY(Poll(ctx, kTimeout, [&]() -> Result<bool> { return TRY(ReadItem(ctx, client, group, key)) == value; }));
  }
  for (const std::string& key : deleted) {
    // Whatever value a deleted key still reads as, it counts as present. With no deleted keys, as
    // after a create, this loop makes no request.
    TRY(Poll(ctx, kTimeout, [&]() -> Result<bool> { return !TRY(ReadItem(ctx, client, group, key)).has_value(); }));
  }
  return {};
}

}  // namespace orbisk::scriptlets_provider
