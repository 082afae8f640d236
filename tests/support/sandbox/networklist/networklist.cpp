/*
 * Serves the network-list API from memory, with lists stored as whole JSON objects and activations
 * as records of their own. Create and the tests' own additions both go through Add, which fills in
 * defaults and derives the ID. Changes to a stored list raise its sync point, and Activate copies
 * the point of that moment into a new activation. Status reports the newest activation for a list
 * and network, while ReadActivation is what moves one from pending to active. The handlers capture
 * this, so the object must stay at its address while the sandbox can call them.
 */
#include "tests/support/sandbox/networklist/networklist.h"

#include <algorithm>
#include <cctype>

namespace orbisk::test {
namespace {

const Keys kListBody = {"name", "type", "description", "list"};
const Keys kListExtras = {"contractId", "groupId"};

// These are the links of a list given whole. Summary replaces them with the single "retrieve"
// link.
json Links(const std::string& unique_id) {
  const std::string self = "/network-list/v2/network-lists/" + unique_id;
  return {{"activateInProduction", {{"href", self + "/environments/PRODUCTION/activate"}, {"method", "POST"}}},
          {"activateInStaging", {{"href", self + "/environments/STAGING/activate"}, {"method", "POST"}}},
          {"appendItems", {{"href", self + "/append"}, {"method", "POST"}}},
          {"retrieve", {{"href", self}}},
          {"statusInProduction", {{"href", self + "/environments/PRODUCTION/status"}}},
          {"statusInStaging", {{"href", self + "/environments/STAGING/status"}}},
          {"update", {{"href", self}, {"method", "PUT"}}}};
}

// Activate and Status both call this, so no activation is stored for any other network name, and
// the match is case-sensitive.
void CheckNetwork(const std::string& network) {
  if (network != "STAGING" && network != "PRODUCTION") Refuse(400, "no such network: " + network);
}

}  // namespace

NetworkLists::NetworkLists(Sandbox& sandbox) {
  RouteLists(sandbox);
  RouteActivations(sandbox);
  RouteSubscriptions(sandbox);
}

void NetworkLists::RouteLists(Sandbox& sandbox) {
  sandbox.Route("GET /network-list/v2/network-lists", [this](const Request&) {
    json lists = json::array();
    for (const auto& [id, list] : Lists) lists.push_back(Summary(list));
    return Ok({{"links", {{"create", {{"href", "/network-list/v2/network-lists"}, {"method", "POST"}}}}},
               {"networkLists", lists}});
  });
  sandbox.Route("POST /network-list/v2/network-lists", [this](const Request& it) { return Create(it); });
  sandbox.Route("GET /network-list/v2/network-lists/{id}",
                [this](const Request& it) { return Ok(Existing(it.Param("id"))); });
  sandbox.Route("PUT /network-list/v2/network-lists/{id}",
                [this](const Request& it) { return Update(it.Param("id"), it); });
  sandbox.Route("DELETE /network-list/v2/network-lists/{id}", [this](const Request& request) {
    // A copy, because the answer still needs the ID and sync point after the entry is erased. The
    // list's activations are not erased with it and can still be read by their own IDs.
    const json list = Existing(request.Param("id"));
    Lists.erase(request.Param("id"));
    return Ok({{"status", 200}, {"uniqueId", list["uniqueId"]}, {"syncPoint", list["syncPoint"]}});
  });
  sandbox.Route("PUT /network-list/v2/network-lists/{id}/details", [this](const Request& request) {
    const json body = request.Json({"name", "description"});
    json& list = Existing(request.Param("id"));
    list["name"] = body["name"];
    list["description"] = body["description"];
    // A change of name or description counts as a change of the list, so a client that read it
    // before must read it again before its next full update.
    list["syncPoint"] = list["syncPoint"].get<int64_t>() + 1;
    return Ok(json::object());
  });
}

void NetworkLists::RouteActivations(Sandbox& sandbox) {
  const std::string environment = "/network-list/v2/network-lists/{id}/environments/{network}";
  sandbox.Route("POST " + environment + "/activate", [this](const Request& request) {
    return Activate(request.Param("id"), request.Param("network"), request);
  });
  sandbox.Route("GET " + environment + "/status",
                [this](const Request& request) { return Ok(Status(request.Param("id"), request.Param("network"))); });
  sandbox.Route("POST " + environment + "/deactivate", [this](const Request& request) {
    request.Json({"action", "network", "comments", "notificationRecipients"});
    // Called only to refuse an unknown list; the result is not needed.
    Existing(request.Param("id"));
    // Takes effect at once, with no pending state, on every activation of this list and network,
    // older ones included. An unknown network matches nothing here and is then refused by Status.
    for (auto& [id, activation] : Activations) {
      if (activation.UniqueID == request.Param("id") && activation.Network == request.Param("network"))
        activation.Status = "INACTIVE";
    }
    return Ok(Status(request.Param("id"), request.Param("network")));
  });
  // Only this route counts an activation's polls down. The status route above shows the state as
  // it stands, however often it is read.
  sandbox.Route("GET /network-list/v2/activations/{id}",
                [this](const Request& request) { return Ok(ReadActivation(request.IntParam("id"))); });
}

void NetworkLists::RouteSubscriptions(Sandbox& sandbox) {
  sandbox.Route("GET /network-list/v2/notifications/subscriptions", [this](const Request&) {
    json lists = json::array();
    for (const json& subscription : Subscribed) {
      for (const json& id : subscription["uniqueIds"]) {
        // The check keeps Lists[id] from inserting a null entry for a list that was deleted or
        // never existed. A list named in two subscriptions is given twice.
        if (Lists.contains(id)) lists.push_back(Summary(Lists[id]));
      }
    }
    return Ok({{"links", {{"create", {{"href", "/network-list/v2/notifications/subscribe"}, {"method", "POST"}}}}},
               {"networkLists", lists}});
  });
  sandbox.Route("POST /network-list/v2/notifications/subscribe", [this](const Request& request) {
    Subscribed.push_back(request.Json({"recipients", "uniqueIds"}));
    return NoContent();
  });
  sandbox.Route("POST /network-list/v2/notifications/unsubscribe", [this](const Request& request) {
    // Recorded apart from Subscribed, which stays as it was.
    Unsubscribed.push_back(request.Json({"recipients", "uniqueIds"}));
    return NoContent();
  });
}

// Without a uniqueId, the ID is a running number, an underscore and the letters and digits of the
// name in capitals: the first list, if named "My list 1", becomes "1000_MYLIST1". The number keeps
// two lists of the same name apart. With a uniqueId already in use, the stored list is replaced
// whole.
std::string NetworkLists::Add(const json& members) {
  std::string name = members.value("name", "theirs");
  std::string id = members.value("uniqueId", "");
  if (id.empty()) {
    id = std::to_string(next_list_++) + "_";
    for (const char c : name) {
      // The cast is needed because std::isalnum is undefined for a negative char, such as a byte
      // of a UTF-8 name; the default locale drops such bytes.
      if (std::isalnum(static_cast<unsigned char>(c))) id += static_cast<char>(std::toupper(c));
    }
  }
  json& list = Lists[id] = {{"name", name},
                            {"uniqueId", id},
                            {"contractId", ""},
                            {"groupId", 0},
                            {"syncPoint", 0},
                            {"type", "IP"},
                            {"description", "made elsewhere"},
                            {"networkListType", "networkListResponse"},
                            {"elementCount", 0},
                            {"readOnly", false},
                            {"shared", false},
                            {"list", json::array()},
                            {"links", Links(id)}};
  // The members go over the defaults, so a caller gives just what differs. The count is taken
  // afterwards, from the list that results, and so overrides any elementCount among the members.
  list.update(members);
  list["elementCount"] = list["list"].size();
  return id;
}

void NetworkLists::AddWhatTheExamplesName() {
  // The type "IP" and the sync point 0 come from Add's defaults. As the ID is given, no running
  // number is used up.
  Add({{"uniqueId", "12345_BLOCKED"},
       {"name", "blocked"},
       {"contractId", "1-ABC"},
       {"groupId", 12345},
       {"description", "Addresses that may not reach the site"},
       {"list", {"192.0.2.0/24"}}});
}

// Throws std::out_of_range for an unknown list, and a JSON type error if an element is not a
// string.
std::vector<std::string> NetworkLists::Elements(const std::string& unique_id) const {
  return Lists.at(unique_id)["list"].get<std::vector<std::string>>();
}

json& NetworkLists::Existing(const std::string& unique_id) { return Find(Lists, unique_id, "network list"); }

// Works on a copy and leaves the stored list whole. The elementCount stays, so a reader still
// learns the size without the elements.
json NetworkLists::Summary(const json& list) const {
  json summary = list;
  summary.erase("list");
  summary.erase("contractId");
  summary.erase("groupId");
  summary["links"] = {
      {"retrieve", {{"href", "/network-list/v2/network-lists/" + list["uniqueId"].get<std::string>()}}}};
  return summary;
}

Response NetworkLists::Create(const Request& request) {
  json body = request.Json(kListBody, kListExtras);
  if (body["type"] != "IP" && body["type"] != "GEO") Refuse(400, "type must be IP or GEO");
  // A null would otherwise overwrite Add's default empty array, and Elements cannot turn null into
  // a vector.
  if (body["list"].is_null()) body["list"] = json::array();
  return Ok(Existing(Add(body)));
}

// The checks come before the first write, so a refused update leaves the list as it was. A
// contractId or groupId in the body is accepted but not stored.
Response NetworkLists::Update(const std::string& unique_id, const Request& request) {
  json body = request.Json({"name", "type", "description", "syncPoint", "list", "uniqueId"}, kListExtras);
  json& list = Existing(unique_id);
  if (body["uniqueId"] != unique_id) Complain("the body names another list than the path");
  // Guards against lost updates. If two clients both read sync point 3, the first update is stored
  // and raises it to 4, and the second, still naming 3, gets a 409 and has to read the list again.
  if (body["syncPoint"] != list["syncPoint"])
    Refuse(409, "the list has changed since sync point " + body["syncPoint"].dump());
  if (body["list"].is_null()) body["list"] = json::array();
  for (const char* key : {"name", "type", "description", "list"}) list[key] = body[key];
  list["elementCount"] = list["list"].size();
  list["syncPoint"] = list["syncPoint"].get<int64_t>() + 1;
  return Ok({{"links", {{"create", {{"href", "/network-list/v2/network-lists"}, {"method", "POST"}}}}},
             {"networkLists", json::array({Summary(list)})}});
}

Response NetworkLists::Activate(const std::string& unique_id, const std::string& network, const Request& request) {
  const json body = request.Json({"network", "comments", "notificationRecipients"});
  CheckNetwork(network);
  if (body["network"] != network) Complain("the body names another network than the path");
  const json& list = Existing(unique_id);
  // The values follow the order of Activation's fields, so a new field in that struct must be
  // matched here. The sync point is a snapshot: later edits raise the list's own but not the one
  // this activation reports.
  Activations[next_activation_++] = {unique_id, network, list["syncPoint"], "PENDING_ACTIVATION", PendingPolls, body};
  return Ok(Status(unique_id, network));
}

json NetworkLists::Status(const std::string& unique_id, const std::string& network) const {
  CheckNetwork(network);
  const json& list = Find(Lists, unique_id, "network list");
  // The answer for a list not yet activated on this network: activation 0, "INACTIVE", with the
  // list's current sync point.
  json status = {{"activationId", 0},
                 {"activationComments", ""},
                 {"activationStatus", "INACTIVE"},
                 {"syncPoint", list["syncPoint"]},
                 {"uniqueId", unique_id},
                 {"fast", false},
                 {"dispatchCount", 0}};
  // The map runs by rising ID and each match overwrites the one before, so the newest activation
  // wins: of 5000000001 and 5000000002 for the same list and network, the second is reported.
  // After a deactivation its ID still shows, with "INACTIVE".
  for (const auto& [id, activation] : Activations) {
    if (activation.UniqueID != unique_id || activation.Network != network) continue;
    status.update({{"activationId", id},
                   {"activationComments", activation.Request["comments"]},
                   {"activationStatus", activation.Status},
                   {"syncPoint", activation.SyncPoint},
                   {"dispatchCount", 1}});
  }
  return status;
}

json NetworkLists::ReadActivation(int64_t id) {
  Activation& activation = Find(Activations, id, "activation");
  // With PendingPolls at 2, two reads find 2 and 1 and answer pending, and the third finds 0 and
  // answers "ACTIVATED"; with 0, the first read does. The countdown runs only while the activation
  // is pending, so one that was deactivated stays "INACTIVE".
  if (activation.Status == "PENDING_ACTIVATION" && activation.PollsLeft-- <= 0) activation.Status = "ACTIVATED";
  return {{"activationId", id},
          {"createDate", "2024-01-02T03:04:05Z"},
          {"createdBy", "operator"},
          {"environment", activation.Network},
          {"fast", false},
          {"status", activation.Status},
          {"networkList",
           {{"activationComments", activation.Request["comments"]},
            {"activationStatus", activation.Status},
            {"syncPoint", activation.SyncPoint},
            {"uniqueId", activation.UniqueID},
            {"links", json::object()}}}};
}

}  // namespace orbisk::test
