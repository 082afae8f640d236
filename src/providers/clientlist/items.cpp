/*
 * Compares configured items with those on the platform, and prior items with planned ones, by
 * hashing each side on the item's value and looking one side up in the other. The lookup tables
 * borrow: they hold views and pointers into the values, payloads and response they were built
 * from, which must outlive them and stay unmoved. A table keeps one entry for each value, the last
 * one seen, so the comparisons rely on validateItemsUniqueness having refused duplicates.
 */
#include "providers/clientlist/items.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace orbisk::clientlist_provider {
namespace {

using clientlist::ListItemContent;
using clientlist::ListItemPayload;

// Absent tags equal an empty list, and the order of tags does not count, so neither causes an
// update. The other members are compared exactly.
bool shouldUpdateItem(const ListItemPayload& wanted, const ListItemContent& current) {
  return wanted.Value != current.Value || wanted.Description != current.Description ||
         wanted.ExpirationDate != current.ExpirationDate ||
         !isEqualTags(wanted.Tags.value_or(std::vector<std::string>()),
                      current.Tags.value_or(std::vector<std::string>()));
}

std::unordered_map<std::string_view, std::string_view> mapExpirationDateToValue(const tf::Value& items) {
  std::unordered_map<std::string_view, std::string_view> dates;
  for (const tf::Value& item : items.Elements()) dates[item["value"].String()] = item["expiration_date"].String();
  return dates;
}

}  // namespace

std::vector<ListItemPayload> ConfiguredItems(const tf::Value& items) {
  std::vector<ListItemPayload> payloads;
  payloads.reserve(items.Size());
  for (const tf::Value& item : items.Elements()) {
    payloads.push_back({.Value = item["value"].String(),
                        .Tags = item["tags"].Strings(),
                        .Description = item["description"].String(),
                        .ExpirationDate = item["expiration_date"].String()});
  }
  return payloads;
}

Status validateItemsUniqueness(const tf::Value& items) {
  std::unordered_set<std::string_view> seen;
  for (const tf::Value& item : items.Elements()) {
    // The insertion reports false in `second` when the value was there already, which makes this
    // one pass over the items.
    if (!seen.insert(item["value"].String()).second) {
      return Errorf("'Items' collection contains duplicate values for 'value' field. Duplicate value: {}",
                    item["value"].String());
    }
  }
  return {};
}

clientlist::UpdateClientListItemsRequest getListItemsUpdateReq(const clientlist::GetClientListResponse& list,
                                                               const tf::Value& items) {
  const std::vector<ListItemPayload> configured = ConfiguredItems(items);
  std::unordered_map<std::string_view, const ListItemPayload*> wanted;
  for (const ListItemPayload& item : configured) wanted[item.Value] = &item;
  std::unordered_map<std::string_view, const ListItemContent*> current;
  // A named empty vector, so that the conditional below yields a reference on both branches. With
  // a temporary in its place it would yield a copy, and the pointers kept in `current` would
  // dangle after the loop.
  const std::vector<ListItemContent> none;
  for (const ListItemContent& item : list.Items ? *list.Items : none) current[item.Value] = &item;

  clientlist::UpdateClientListItemsRequest request{.ListID = list.Content.ListID};
  // References to the three members of the body, bound by position: their order in the request
  // type matters, not the names here.
  auto& [append, update, remove] = request.Body;
  append.emplace();
  update.emplace();
  remove.emplace();
  // With a and b configured and b and c on the platform, a is appended, b is updated only if it
  // differs, and c is removed by the second loop. The order within each part is that of the hash
  // table, so nothing may depend on it.
  for (const auto& [value, item] : wanted) {
    const auto found = current.find(value);
    if (found == current.end()) {
      append->push_back(*item);
    } else if (shouldUpdateItem(*item, *found->second)) {
      update->push_back(*item);
    }
  }
  for (const auto& [value, item] : current) {
    if (!wanted.contains(value)) remove->push_back({.Value = item->Value});
  }
  return request;
}

// Takes copies because it sorts them. Repeats count: x, x, y is not equal to x, y, y.
bool isEqualTags(std::vector<std::string> a, std::vector<std::string> b) {
  if (a.size() != b.size()) return false;
  std::ranges::sort(a);
  std::ranges::sort(b);
  return a == b;
}

Result<bool> isVersionUpdateRequired(const tf::Value& prior, const tf::Value& planned) {
  if (prior.IsNull() || planned.IsNull()) return prior.IsNull() != planned.IsNull();
  if (prior.kind() != tf::Value::Kind::kSet) return Error("old value of 'items' is not a set");
  if (planned.kind() != tf::Value::Kind::kSet) return Error("new value of 'items' is not a set");
  // With equal sizes and unique values, finding each planned value among the prior ones proves
  // that none was removed. Going from a, b to a, c keeps the size, but c is not found, so the
  // answer is true.
  if (prior.Size() != planned.Size()) return true;
  const auto before = mapExpirationDateToValue(prior);
  for (const auto& [value, date] : mapExpirationDateToValue(planned)) {
    const auto found = before.find(value);
    if (found == before.end() || found->second != date) return true;
  }
  return false;
}

}  // namespace orbisk::clientlist_provider
