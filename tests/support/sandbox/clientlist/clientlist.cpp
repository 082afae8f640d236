/*
 * Emulates the client-list API over two in-memory maps, one of lists and one of activations, by
 * registering handlers on the sandbox. Creating a list and editing its items both go through
 * UpdateItems, so the same item checks apply to each. An activation copies the list's version when
 * it is made, and from then on it changes only through reads by its own number. The handlers
 * capture this object's address, so it must stay in place and alive for as long as the sandbox
 * serves requests.
 */
#include "tests/support/sandbox/clientlist/clientlist.h"

#include <algorithm>
#include <set>

namespace orbisk::test {
namespace {

// Item indexes a const payload by each of these four names, and a const index requires the key to
// exist, so the keys are checked before the values are read.
const Keys kItemKeys = {"value", "tags", "description", "expirationDate"};

// Only the exact text "true" counts: a missing parameter, "1" and "True" all give false.
bool Flag(const Request& request, const std::string& name) { return request.QueryOr(name, "false") == "true"; }

// Builds the stored form of an item from what a request sent. The type comes from the list and the
// version from the caller, so an update can pass the old createdVersion and keep it. The dates are
// constants, which keeps responses the same from run to run.
json Item(const json& payload, const std::string& type, int64_t version) {
  CheckKeys(payload, kItemKeys);
  if (!payload["value"].is_string() || payload["value"].get<std::string>().empty()) Refuse(400, "an item has no value");
  return {{"value", payload["value"]},
          {"tags", payload["tags"]},
          {"description", payload["description"]},
          {"expirationDate", payload["expirationDate"]},
          {"createDate", "2024-01-02T03:04:05Z"},
          {"createdBy", "operator"},
          {"createdVersion", version},
          {"productionStatus", "INACTIVE"},
          {"stagingStatus", "INACTIVE"},
          {"type", type},
          {"updateDate", "2024-01-02T03:04:05Z"},
          {"updatedBy", "operator"}};
}

// The comparison is exact, so "staging" in lower case is refused.
void CheckNetwork(const std::string& network) {
  if (network != "STAGING" && network != "PRODUCTION") Refuse(400, "no such network: " + network);
}

}  // namespace

ClientLists::ClientLists(Sandbox& sandbox) {
  RouteLists(sandbox);
  RouteActivations(sandbox);
}

void ClientLists::RouteLists(Sandbox& sandbox) {
  sandbox.Route(
      "GET /client-list/v1/lists?name&type&search&includeItems&includeDeprecated&includeNetworkList&page&pageSize&sort",
      [this](const Request& request) {
        // Held in a local because the iterators of equal_range point into it throughout the loop
        // below.
        const auto query = request.QueryPairs();
        std::set<std::string> types;
        // The type parameter may be repeated: a list passes when it has one of the types asked
        // for, and an empty set lets each type through.
        for (auto [type, end] = query.equal_range("type"); type != end; ++type) types.insert(type->second);
        const std::string name = request.QueryOr("name");
        json content = json::array();
        for (const auto& [id, list] : Lists) {
          // A case-sensitive match on part of the name: "block" finds "my-blocklist" but not
          // "Blocklist".
          if (!name.empty() && !list["name"].get<std::string>().contains(name)) continue;
          if (!types.empty() && !types.contains(list["type"])) continue;
          if (list["deprecated"] && !Flag(request, "includeDeprecated")) continue;
          content.push_back(Shown(list, Flag(request, "includeItems")));
        }
        return Ok({{"content", content}});
      });
  sandbox.Route("POST /client-list/v1/lists", [this](const Request& request) {
    const json body = request.Json({"contractId", "groupId", "name", "type", "notes", "tags", "items"});
    if (body["contractId"] == "" || body["groupId"] == 0) Refuse(400, "a list needs a contract and a group");
    // The items are left out here and go through UpdateItems below, which turns each payload into
    // a stored item and refuses a value that appears twice.
    const std::string id = Add(json{{"name", body["name"]},
                                    {"type", body["type"]},
                                    {"notes", body["notes"]},
                                    {"tags", body["tags"]},
                                    {"contractId", body["contractId"]},
                                    {"groupId", body["groupId"]}});
    json& list = Lists[id];
    UpdateItems(list, {{"append", body["items"]}, {"update", json::array()}, {"delete", json::array()}});
    // Add starts the list at 1 and UpdateItems raises that to 2, so the number is set back: a new
    // list is at version 1 whether or not it came with items.
    list["version"] = 1;
    return Created(Shown(list, true));
  });
  sandbox.Route("GET /client-list/v1/lists/{id}?includeItems", [this](const Request& request) {
    return Ok(Shown(Existing(request.Param("id")), Flag(request, "includeItems")));
  });
  sandbox.Route("PUT /client-list/v1/lists/{id}", [this](const Request& request) {
    const json body = request.Json({"name", "notes", "tags"});
    json& list = Existing(request.Param("id"));
    // Merges the three members into the list and keeps the others. The ID was built from the first
    // name and does not follow a renaming: "100_a" stays "100_a".
    list.update(body);
    list["version"] = list["version"].get<int64_t>() + 1;
    json shown = Shown(list, false);
    shown.erase("items");
    return Ok(shown);
  });
  sandbox.Route("POST /client-list/v1/lists/{id}/items", [this](const Request& request) {
    return UpdateItems(Existing(request.Param("id")), request.Json({"append", "update", "delete"}));
  });
  sandbox.Route("DELETE /client-list/v1/lists/{id}", [this](const Request& request) {
    // Called for its refusal alone: erasing an unknown key from the map would do nothing and the
    // request would seem to succeed.
    Existing(request.Param("id"));
    Lists.erase(request.Param("id"));
    return NoContent();
  });
}

void ClientLists::RouteActivations(Sandbox& sandbox) {
  sandbox.Route("POST /client-list/v1/lists/{id}/activations", [this](const Request& request) {
    const json body = request.Json({"action", "comments", "network", "notificationRecipients", "siebelTicketId"});
    if (body["action"] != "ACTIVATE") Complain("an activation whose action is not ACTIVATE");
    CheckNetwork(body["network"]);
    const json& list = Existing(request.Param("id"));
    // Taken after the network and the list have been checked, so a request refused by those checks
    // uses up no number.
    const int64_t id = next_activation_++;
    json record = body;
    record.update({{"activationId", id},
                   {"activationStatus", "PENDING_ACTIVATION"},
                   {"createDate", "2024-01-02T03:04:05Z"},
                   {"createdBy", "operator"},
                   {"listId", request.Param("id")},
                   {"version", list["version"]}});
    // PendingPolls is copied into the activation, so a test that changes it later affects new
    // activations and not this one.
    Activations[id] = {record, PendingPolls};
    return Ok(record);
  });
  sandbox.Route("GET /client-list/v1/activations/{id}", [this](const Request& request) {
    const json body = request.Json({"ActivationID"});
    if (body["ActivationID"] != request.IntParam("id")) Complain("the body names another activation than the path");
    // A copy, so the two members added below go out in this response without entering the stored
    // record.
    json shown = Read(request.IntParam("id"));
    shown.update({{"fast", false}, {"initialActivation", false}});
    return Ok(shown);
  });
  sandbox.Route("GET /client-list/v1/lists/{id}/environments/{network}/status", [this](const Request& request) {
    const json body = request.Json({"ListID", "Network"});
    if (body["ListID"] != request.Param("id") || body["Network"] != request.Param("network"))
      Complain("the body names another list or network than the path");
    CheckNetwork(request.Param("network"));
    // Activations outlive the deletion of their list, so without this check a deleted list would
    // still show a status.
    Existing(request.Param("id"));
    // Numbers rise with each activation, so walking the map backwards meets the latest one first:
    // of 7000000001 and 7000000003 on the same network, the second is given. The record is
    // returned without Read, so asking here does not use up a pending poll.
    for (auto it = Activations.rbegin(); it != Activations.rend(); ++it) {
      if (it->second.Record["listId"] == request.Param("id") &&
          it->second.Record["network"] == request.Param("network"))
        return Ok(it->second.Record);
    }
    Refuse(404, "the list was never activated on " + request.Param("network"));
  });
}

// Merges the given members over a full set of defaults, so a caller names just what matters to it.
// The running number keeps IDs apart when names are equal: two lists named "a" become "100_a" and
// "101_a".
std::string ClientLists::Add(const json& members) {
  const std::string id = std::to_string(next_list_++) + "_" + members.value("name", std::string("THEIRS"));
  json& list = Lists[id] = {{"name", "theirs"},
                            {"type", "IP"},
                            {"notes", ""},
                            {"tags", json::array()},
                            {"listId", id},
                            {"version", 1},
                            {"itemsCount", 0},
                            {"createDate", "2024-01-02T03:04:05Z"},
                            {"createdBy", "operator"},
                            {"updateDate", "2024-01-02T03:04:05Z"},
                            {"updatedBy", "operator"},
                            {"productionActivationStatus", "INACTIVE"},
                            {"stagingActivationStatus", "INACTIVE"},
                            {"productionActiveVersion", 0},
                            {"stagingActiveVersion", 0},
                            {"listType", "CL"},
                            {"shared", false},
                            {"readOnly", false},
                            {"deprecated", false},
                            {"contractId", "C-1"},
                            {"groupId", 12},
                            {"groupName", "the group"},
                            {"items", json::array()}};
  list.update(members);
  // Counted after the merge, because the members may bring items of their own.
  list["itemsCount"] = list["items"].size();
  return id;
}

json& ClientLists::Existing(const std::string& list_id) { return Find(Lists, list_id, "client list"); }

json ClientLists::Shown(const json& list, bool with_items) const {
  json shown = list;
  if (!with_items) shown.erase("items");
  return shown;
}

// Applies deletions, then updates, then additions. The order matters: one request may delete a
// value and append it again, which gives a fresh item, whereas appending first would be refused as
// a duplicate.
Response ClientLists::UpdateItems(json& list, const json& body) {
  json& items = list["items"];
  // The iterator it gives holds only until the array next grows or shrinks, so each loop looks its
  // value up anew.
  const auto find = [&items](const json& value) {
    return std::ranges::find_if(items, [&](const json& item) { return item["value"] == value; });
  };
  // Worked out once, so a request that appends three items to a list at version 4 stamps each with
  // 5 and leaves the list at 5.
  const int64_t version = list["version"].get<int64_t>() + 1;
  json appended = json::array(), updated = json::array(), deleted = json::array();
  for (const json& payload : body["delete"]) {
    const auto found = find(CheckKeys(payload, kItemKeys)["value"]);
    if (found == items.end()) Refuse(400, "no item " + payload["value"].dump() + " to delete");
    // Copied before the erase, which invalidates the iterator.
    deleted.push_back(*found);
    items.erase(found);
  }
  for (const json& payload : body["update"]) {
    // An update rebuilds the item from the payload in its old position and carries over its
    // createdVersion.
    const auto found = find(payload.at("value"));
    if (found == items.end()) Refuse(400, "no item " + payload["value"].dump() + " to update");
    *found = Item(payload, list["type"], (*found)["createdVersion"]);
    updated.push_back(*found);
  }
  for (const json& payload : body["append"]) {
    // Items appended earlier in the same request are already in the array, so a value given twice
    // in one request is refused too.
    if (find(payload.at("value")) != items.end()) Refuse(400, "item " + payload["value"].dump() + " exists");
    items.push_back(Item(payload, list["type"], version));
    appended.push_back(items.back());
  }
  list["itemsCount"] = items.size();
  list["version"] = version;
  return Ok({{"appended", appended}, {"updated", updated}, {"deleted", deleted}});
}

// Counts a poll and gives the record. With PollsLeft at 2, the first read sees 2 and the second
// sees 1, both still pending; the third sees 0 and sets the final status. With 0, the first read
// already ends it. FinalStatus is looked up at that moment, not when the activation was made, and
// a finished activation no longer counts.
json& ClientLists::Read(int64_t activation_id) {
  Activation& activation = Find(Activations, activation_id, "activation");
  json& record = activation.Record;
  if (record["activationStatus"] == "PENDING_ACTIVATION" && activation.PollsLeft-- <= 0) {
    record["activationStatus"] = FinalStatus;
  }
  return record;
}

}  // namespace orbisk::test
