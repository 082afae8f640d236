/*
 * Plays a caching-tier service over configurations held in memory, beside fixed lists of
 * locations, capacities and properties. Create and the PUT route both store through Save, which
 * fills in defaults and map names. Activations and deletions go through Start, which sets a
 * passing status and a countdown in reads_left_; Read counts that down and at its end makes the
 * configuration active or removes it. Time therefore passes only as single configurations are
 * read.
 */
#include "tests/support/sandbox/tiercache/tiercache.h"

#include <algorithm>
#include <utility>

namespace orbisk::test {
namespace {

// MapName takes the first match across all locations, so a trafficTypeId must stay unique in the
// whole list.
constexpr char kLocations[] = R"([
  {"locationId": 1, "locationName": "US East", "multiCdnLocationId": "018", "trafficTypes": [
    {"trafficTypeId": 1, "trafficType": "LIVE", "mapName": "tc-live-use"},
    {"trafficTypeId": 2, "trafficType": "LIVE_VOD", "mapName": "tc-vod-use"}]},
  {"locationId": 2, "locationName": "Europe", "multiCdnLocationId": "020", "trafficTypes": [
    {"trafficTypeId": 3, "trafficType": "WEB_ENHANCED_TLS", "mapName": "tc-web-eu"}]}])";

constexpr char kCapacities[] = R"([
  {"locationId": 1, "locationName": "US East", "contractId": "C-1", "type": "MEDIA",
   "approvedCapacity": {"value": 2, "unit": "TB"}, "assignedCapacity": {"value": 0, "unit": "GB"},
   "unassignedCapacity": {"value": 2000, "unit": "GB"}},
  {"locationId": 2, "locationName": "Europe", "contractId": "C-2", "type": "WEB_ENHANCED_TLS",
   "approvedCapacity": {"value": 500, "unit": "GB"}, "assignedCapacity": {"value": 100, "unit": "GB"},
   "unassignedCapacity": {"value": 400, "unit": "GB"}}])";

constexpr char kProperties[] = R"([
  {"groupId": 7, "contractId": "C-1", "propertyId": 11, "propertyName": "video.example.com", "type": "MEDIA"},
  {"groupId": 7, "contractId": "C-1", "propertyId": 12, "propertyName": "live.example.com", "type": "MEDIA"},
  {"groupId": 8, "contractId": "C-2", "propertyId": 13, "propertyName": "www.example.com", "type": "WEB"}])";

// Has no configId, which Add supplies. Property IDs are strings here but numbers in kProperties;
// ListProperties bridges the two.
constexpr char kPlainConfiguration[] = R"({
  "configName": "theirs", "contractId": "C-1", "comments": "saved elsewhere", "propertyIds": ["11"],
  "locations": [{"comments": "east", "trafficTypeId": 1, "mapName": "tc-live-use",
                 "capacity": {"value": 10, "unit": "GB"}}],
  "status": "SAVED", "retainIdleObjects": false, "notificationEmails": [], "capacityAlertsThreshold": null,
  "multiCdnSettings": null, "lastUpdatedBy": "operator", "lastUpdatedDate": "2024-01-02T03:04:05Z",
  "lastActivatedBy": null, "lastActivatedDate": null})";

// What a saved body may leave out, and then is.
constexpr char kUnstated[] =
    R"({"retainIdleObjects": false, "capacityAlertsThreshold": null, "multiCdnSettings": null, "status": "SAVED"})";

// The value must be the JSON word true or false. Other text, an empty value or a number makes the
// parse or the conversion throw.
bool Flag(const Request& request, const std::string& name) { return json::parse(request.Query(name)).get<bool>(); }

// The parameter may occur several times, and an item is kept if one of the values is its contract.
// Without the parameter everything is kept. For example, contractIds=C-2 leaves only the Europe
// capacity.
json ForContracts(const json& items, const Request& request) {
  const auto query = request.QueryPairs();
  const auto [first, last] = query.equal_range("contractIds");
  json chosen = json::array();
  for (const json& item : items) {
    const auto is_its_contract = [&](const auto& pair) { return item["contractId"] == pair.second; };
    if (first == last || std::any_of(first, last, is_its_contract)) chosen.push_back(item);
  }
  return chosen;
}

}  // namespace

TierCache::TierCache(Sandbox& sandbox)
    : Locations(json::parse(kLocations)), Capacities(json::parse(kCapacities)), Properties(json::parse(kProperties)) {
  RouteConfigurations(sandbox);
  RouteCatalogue(sandbox);
}

void TierCache::RouteConfigurations(Sandbox& sandbox) {
  // Listing does not touch reads_left_, so a pending change stays pending however often this is
  // called. The map gives the configurations in order of ID.
  sandbox.Route("GET /tier-cache/v1/configurations", [this](const Request&) {
    json all = json::array();
    for (const auto& [id, configuration] : Configurations) all.push_back(configuration);
    return Ok({{"configurations", all}});
  });
  sandbox.Route("POST /tier-cache/v1/configurations?activate", [this](const Request& it) { return Create(it); });
  sandbox.Route("GET /tier-cache/v1/configurations/{id}",
                [this](const Request& it) { return Read(it.IntParam("id")); });
  sandbox.Route("PUT /tier-cache/v1/configurations/{id}?activate", [this](const Request& request) {
    const json body =
        request.Json({"comments", "locations", "propertyIds"},
                     {"capacityAlertsThreshold", "multiCdnSettings", "notificationEmails", "retainIdleObjects"});
    return Save(request.IntParam("id"), body, request);
  });
  sandbox.Route("DELETE /tier-cache/v1/configurations/{id}", [this](const Request& request) {
    if (!MayDelete) Refuse(403, "only internal users may delete", {{"type", "/tier-cache/error-types/forbidden"}});
    // Only marks the configuration. It stays listed and readable until Read has used up the
    // countdown.
    Start(request.IntParam("id"), "DELETE_IN_PROGRESS");
    return Response{.Status = 202};
  });
  sandbox.Route("POST /tier-cache/v1/configurations/activate", [this](const Request& request) {
    const json body = request.Json({"configurationIds"});
    for (const json& id : body["configurationIds"]) Start(id, "IN_PROGRESS");
    return NoContent();
  });
}

void TierCache::RouteCatalogue(Sandbox& sandbox) {
  sandbox.Route("GET /tier-cache/v1/locations", [this](const Request&) { return Ok({{"locations", Locations}}); });
  sandbox.Route("GET /tier-cache/v1/capacity?contractIds",
                [this](const Request& request) { return Ok({{"capacities", ForContracts(Capacities, request)}}); });
  sandbox.Route("GET /tier-cache/v1/properties?unused&contractIds",
                [this](const Request& request) { return Ok({{"properties", ListProperties(request)}}); });
}

int64_t TierCache::Add(const json& members) {
  json& configuration = Configurations[next_id_] = json::parse(kPlainConfiguration);
  configuration["configId"] = next_id_;
  // Replaces top-level members whole: a given locations array takes the place of the plain one and
  // is not merged with it.
  configuration.update(members);
  return next_id_++;
}

void TierCache::AddWhatTheExamplesName() {
  // Lends Add the fixed ID and then puts the counter back, so the IDs of later configurations do
  // not depend on whether the examples were added.
  const int64_t next = std::exchange(next_id_, 12345);
  Add(json::parse(R"({
    "configName": "web", "contractId": "C-2", "comments": "Shields the web origin", "propertyIds": ["13"],
    "locations": [{"comments": "Next to the origin", "trafficTypeId": 3, "mapName": "tc-web-eu",
                   "capacity": {"value": 100, "unit": "GB"}}],
    "status": "ACTIVE", "lastActivatedBy": "operator", "lastActivatedDate": "2024-01-03T04:05:06Z"})"));
  next_id_ = next;
}

json& TierCache::Existing(int64_t id) {
  // The check has to come first, as the map's operator[] would otherwise create an empty
  // configuration for an unknown ID.
  if (!Configurations.contains(id))
    Refuse(404, "no such configuration", {{"type", "/tier-cache/error-types/not-found"}});
  return Configurations[id];
}

Response TierCache::Create(const Request& request) {
  json body = request.Json({"comments", "contractId", "locations", "configName", "propertyIds"},
                           {"capacityAlertsThreshold", "multiCdnSettings", "notificationEmails", "retainIdleObjects"});
  // A contract may come with its prefix and is stored without: ctr_C-1 becomes C-1. Save, by
  // contrast, complains about a prefixed property ID.
  if (const std::string contract = body["contractId"]; contract.starts_with("ctr_"))
    body["contractId"] = contract.substr(4);
  for (const json& location : body["locations"])
    MapName(location.at("trafficTypeId"));  // Refuses before anything is added.
  // Add puts a plain configuration in place under a new ID, because Save works only on one that
  // exists; the body then overrides its members.
  Response created = Save(Add(), body, request);
  created.Status = 201;
  return created;
}

Response TierCache::Save(int64_t id, const json& body, const Request& request) {
  // Works on a copy, so that a complaint or refusal below leaves the stored configuration
  // unchanged.
  json saved = Existing(id);
  // The order matters: old members, then defaults, then the body. If retainIdleObjects was true
  // and the body omits it, it becomes false, and an ACTIVE status falls back to SAVED, while
  // members such as lastActivatedBy survive.
  saved.update(json::parse(kUnstated));
  saved["notificationEmails"] = NoEmails;
  saved.update(body);
  for (const json& property : saved["propertyIds"]) {
    if (property.get<std::string>().starts_with("prp_")) Complain("a property ID has its prefix");
  }
  for (json& location : saved["locations"]) {
    // The inner call checks the location and hands it back, so that its capacity can be checked in
    // turn. A mapName is not among the accepted keys; the next line derives it.
    CheckKeys(CheckKeys(location, {"comments", "trafficTypeId", "capacity"})["capacity"], {"value", "unit"});
    location["mapName"] = MapName(location["trafficTypeId"]);
  }
  Configurations[id] = saved;
  // Must follow the store, since Start changes the stored configuration. The answer then already
  // shows IN_PROGRESS.
  if (Flag(request, "activate")) Start(id, "IN_PROGRESS");
  return Ok(Configurations[id]);
}

void TierCache::Start(int64_t id, std::string_view status) {
  // Existing refuses an unknown ID before a countdown is made for it. Starting again sets the
  // countdown back to PendingReads.
  Existing(id)["status"] = status;
  reads_left_[id] = PendingReads;
}

Response TierCache::Read(int64_t id) {
  json& configuration = Existing(id);
  // With PendingReads at 2, the first two reads find 2 and 1 and return the pending state; the
  // third finds 0 and goes on to finish the change.
  if (!reads_left_.contains(id) || reads_left_[id]-- > 0) return Ok(configuration);
  reads_left_.erase(id);
  // The status at this moment decides the outcome. If a PUT without activation has set it back to
  // SAVED meanwhile, neither branch applies and it stays SAVED.
  if (configuration["status"] == "DELETE_IN_PROGRESS") {
    Configurations.erase(id);
  } else if (configuration["status"] == "IN_PROGRESS") {
    configuration.update(
        {{"status", "ACTIVE"}, {"lastActivatedBy", "operator"}, {"lastActivatedDate", "2024-02-03T04:05:06Z"}});
  }
  // Looks the ID up afresh, because the reference above is dangling after an erase. The read that
  // completes a deletion thus answers 404.
  return Ok(Existing(id));
}

std::string TierCache::MapName(const json& traffic_type_id) const {
  for (const json& location : Locations) {
    for (const json& traffic : location["trafficTypes"]) {
      // Compares JSON values, so the number 3 finds tc-web-eu but the string "3" finds nothing.
      if (traffic["trafficTypeId"] == traffic_type_id) return traffic["mapName"];
    }
  }
  Refuse(400, "no location has the traffic type " + traffic_type_id.dump());
}

json TierCache::ListProperties(const Request& request) const {
  json::array_t properties = ForContracts(Properties, request);
  if (!Flag(request, "unused")) return properties;
  for (const auto& [id, configuration] : Configurations) {
    for (const json& used : configuration["propertyIds"]) {
      // dump turns the number 11 into the text 11, which can equal the configuration's string.
      // With one plain configuration stored, contract C-1 has only property 12 unused. A
      // configuration being deleted still counts as a user until it is gone.
      std::erase_if(properties, [&](const json& property) { return used == property["propertyId"].dump(); });
    }
  }
  return properties;
}

}  // namespace orbisk::test
