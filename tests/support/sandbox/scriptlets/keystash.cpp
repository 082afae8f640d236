/*
 * Plays the key-value store over HTTP routes, with its state in public maps that a test may fill
 * or read directly. Namespace routes work on Namespaces, and item routes join network, namespace
 * and group into a key of Groups. Deleted items stay in their map as marks, because an item has
 * two sides: what was last written, and what reads still give. Lists go by the first, a read of
 * one item by the second until its lag has run out.
 */
#include "tests/support/sandbox/scriptlets/keystash.h"

namespace orbisk::test {
namespace {

constexpr char kNotFound[] = "QSH_9000";

void CheckNetwork(const std::string& network) {
  if (network != "staging" && network != "production") Complain("no such network: " + network);
}

// The same form that Put, Live and the list of groups build by hand; they have to change together.
std::string GroupKey(const Request& request) {
  return request.Param("network") + "/" + request.Param("namespace") + "/" + request.Param("group");
}

[[noreturn]] void NotFound(const std::string& what) {
  Refuse(404, what + " does not exist", {{"errorCode", kNotFound}});
}

// Whether a group holds an item that is not deleted.
bool Listed(const std::map<std::string, KeyStash::Item>& items) {
  return std::ranges::any_of(items, [](const auto& item) { return !item.second.Deleted; });
}

}  // namespace

KeyStash::KeyStash(Sandbox& sandbox) {
  RouteNamespaces(sandbox);
  RouteItems(sandbox);
}

void KeyStash::AddWhatTheExamplesName() {
  Initialized = true;
  Namespaces["staging"]["settings"] = {
      {"namespace", "settings"}, {"retentionInSeconds", 86400}, {"groupId", 12345}, {"geoLocation", "US"}};
  Put("staging", "settings", "greetings", "en", "Hello");
  Put("staging", "settings", "greetings", "fr", "Bonjour");
}

void KeyStash::Put(const std::string& network, const std::string& name, const std::string& group,
                   const std::string& key, const std::string& value) {
  // Replaces the whole item, so a lag or a deletion still under way is dropped too.
  Groups[network + "/" + name + "/" + group][key] = {.Value = value, .Seen = value, .SeenDeleted = false};
}

std::map<std::string, std::string> KeyStash::Live(const std::string& network, const std::string& name,
                                                  const std::string& group) const {
  std::map<std::string, std::string> live;
  // find, unlike operator[], adds no empty group. What counts below is the last write, even while
  // reads still give an older value.
  const auto found = Groups.find(network + "/" + name + "/" + group);
  if (found == Groups.end()) return live;
  for (const auto& [key, item] : found->second) {
    if (!item.Deleted) live[key] = item.Value;
  }
  return live;
}

json& KeyStash::ExistingNamespace(const Request& request) {
  CheckNetwork(request.Param("network"));
  // The network is checked first because operator[] adds an entry for a name it does not have.
  auto& names = Namespaces[request.Param("network")];
  const auto found = names.find(request.Param("namespace"));
  if (found == names.end()) NotFound("namespace " + request.Param("namespace"));
  return found->second;
}

// A group goes with its last item, as it leaves the namespace's list.
std::map<std::string, KeyStash::Item>& KeyStash::ExistingGroup(const Request& request) {
  ExistingNamespace(request);
  const auto found = Groups.find(GroupKey(request));
  // The group is judged by its current items, without lag. Deleting the only item therefore gives
  // a 404 at the next read even with a ReadLag; the old value lingers only while another item
  // keeps the group alive.
  if (found == Groups.end() || !Listed(found->second)) NotFound("group " + request.Param("group"));
  return found->second;
}

void KeyStash::RouteNamespaces(Sandbox& sandbox) {
  // Reads the state anew at each call, so the copies held by both routes follow Initialized.
  const auto status = [this] {
    const std::string state = Initialized ? "INITIALIZED" : "IN_PROGRESS";
    return json{{"accountStatus", state}, {"cpcode", "123"}, {"productionStatus", state}, {"stagingStatus", state}};
  };
  sandbox.Route("PUT /keystash/v1/initialize", [status](const Request&) { return Created(status()); });
  sandbox.Route("GET /keystash/v1/initialize", [this, status](const Request&) {
    // Only these reads move the store on; the PUT just reports. With InitPolls at 3, two reads
    // give IN_PROGRESS and the third INITIALIZED; at 1 the first already does.
    if (!Initialized && InitPolls-- <= 1) Initialized = true;
    return Ok(status());
  });
  sandbox.Route("POST /keystash/v1/networks/{network}/namespaces", [this](const Request& request) {
    CheckNetwork(request.Param("network"));
    if (!Initialized) Refuse(409, "the store is not initialised");
    json body = request.Json({"namespace", "retentionInSeconds", "groupId"}, {"geoLocation"});
    if (!body.contains("geoLocation")) body["geoLocation"] = "US";
    if (Namespaces[request.Param("network")].contains(body["namespace"]))
      Refuse(409, "the namespace " + body["namespace"].get<std::string>() + " exists");
    Namespaces[request.Param("network")][body["namespace"]] = body;
    return Ok(body);
  });
  sandbox.Route("GET /keystash/v1/networks/{network}/namespaces/{namespace}",
                [this](const Request& request) { return Ok(ExistingNamespace(request)); });
  sandbox.Route("PUT /keystash/v1/networks/{network}/namespaces/{namespace}", [this](const Request& request) {
    json& stored = ExistingNamespace(request);
    const json body = request.Json({"namespace", "retentionInSeconds", "groupId"});
    if (body["groupId"] != stored["groupId"]) Refuse(400, "the group cannot change");
    // Of the body only the retention is taken over; the location stays as it was created.
    stored["retentionInSeconds"] = body["retentionInSeconds"];
    return Ok(stored);
  });
  sandbox.Route("GET /keystash/v1/networks/{network}/namespaces/{namespace}/groups", [this](const Request& request) {
    ExistingNamespace(request);
    // The last slash keeps a namespace "set" from taking in the groups of "settings"; what follows
    // it in the key is the group's name.
    const std::string prefix = request.Param("network") + "/" + request.Param("namespace") + "/";
    json groups = json::array();
    for (const auto& [key, items] : Groups) {
      if (!key.starts_with(prefix)) continue;
      if (Listed(items)) groups.push_back(key.substr(prefix.size()));
    }
    if (groups.empty()) NotFound("groups");
    return Ok(groups);
  });
}

void KeyStash::RouteItems(Sandbox& sandbox) {
  constexpr char kItem[] = "/keystash/v1/networks/{network}/namespaces/{namespace}/groups/{group}/items/{key}";
  sandbox.Route(std::string("GET /keystash/v1/networks/{network}/namespaces/{namespace}/groups/{group}"),
                [this](const Request& request) {
                  json keys = json::array();
                  for (const auto& [key, item] : ExistingGroup(request)) {
                    if (!item.Deleted) keys.push_back(key);
                  }
                  return Ok(keys);
                });
  sandbox.Route(std::string("GET ") + kItem, [this](const Request& request) {
    auto& group = ExistingGroup(request);
    const auto found = group.find(request.Param("key"));
    if (found == group.end()) NotFound("item " + request.Param("key"));
    Item& item = found->second;
    // The count drops with each read. After a write with ReadLag 2, two reads give the old side
    // (2, then 1 left) and the third, at 0, copies Value and Deleted over. A new item starts with
    // SeenDeleted true, so its early reads are 404s.
    if (item.LagLeft-- <= 0) std::tie(item.Seen, item.SeenDeleted) = std::tie(item.Value, item.Deleted);
    if (item.SeenDeleted) NotFound("item " + request.Param("key"));
    return Response{.Body = item.Seen, .ContentType = "application/json"};
  });
  sandbox.Route(std::string("PUT ") + kItem, [this](const Request& request) {
    ExistingNamespace(request);
    const std::string type = request.Header("Content-Type");
    if (type != "application/json" && type != "text/plain") Complain("an item travels as JSON or plain text");
    // Creates the group and the item on first use; there is no route for making a group. An item
    // that exists keeps Seen, which is what reads give during the lag.
    Item& item = Groups[GroupKey(request)][request.Param("key")];
    item.Value = request.Body;
    item.Deleted = false;
    item.LagLeft = ReadLag;
    // Copying now, not at the next read, matters if ReadLag is raised before one: a further write
    // then lags behind this value.
    if (ReadLag == 0) std::tie(item.Seen, item.SeenDeleted) = std::tie(item.Value, item.Deleted);
    return Response{.Body = "Item was upserted in KV store with database 123, namespace " + request.Param("namespace"),
                    .ContentType = "text/plain"};
  });
  sandbox.Route(std::string("DELETE ") + kItem, [this](const Request& request) {
    auto& group = ExistingGroup(request);
    const auto found = group.find(request.Param("key"));
    // A second deletion is a 404 at once, whether or not reads still show the item.
    if (found == group.end() || found->second.Deleted) NotFound("item " + request.Param("key"));
    found->second.Deleted = true;
    found->second.LagLeft = ReadLag;
    if (ReadLag == 0) found->second.SeenDeleted = true;
    return Response{.Body = "Item was marked for deletion", .ContentType = "text/plain"};
  });
}

}  // namespace orbisk::test
