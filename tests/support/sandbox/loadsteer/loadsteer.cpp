/*
 * Stands in for a versioned HTTP service that configures load steering, keeping its domains in
 * memory for tests. The constructor registers a handler for each route; a handler finds the domain
 * named in the path, checks the body, asks Change whether the write is accepted, and stores it
 * only if the answer is not DENIED. Change also restarts the domain's countdown, which GetStatus
 * then works off one poll at a time until it reports COMPLETE. Datacenters, properties, resources
 * and maps are held apart from a domain's settings, and Describe joins them again for reading.
 * Tests can fill the store directly through the Add methods, which skip the body checks and the
 * denial.
 */
#include "tests/support/sandbox/loadsteer/loadsteer.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace orbisk::test {
namespace {

constexpr char kMediaType[] = "application/vnd.config-loadsteer.v1.4+json";

// Names such as datacenterId and links are in the list because a client that updates a datacenter
// sends back what it read, including what the service filled in.
const Keys kDatacenterKeys = {"city",
                              "cloneOf",
                              "cloudServerHostHeaderOverride",
                              "cloudServerTargeting",
                              "continent",
                              "country",
                              "defaultLoadObject",
                              "latitude",
                              "links",
                              "longitude",
                              "nickname",
                              "pingInterval",
                              "pingPacketSize",
                              "datacenterId",
                              "scorePenalty",
                              "servermonitorLivenessCount",
                              "servermonitorLoadCount",
                              "servermonitorPool",
                              "stateOrProvince",
                              "virtual"};

// Runs before every handler, since the constructor wraps them all with it. The comparison is
// exact, so a plain application/json or an added parameter does not match.
void CheckMediaType(const Request& request) {
  if (request.Header("Accept") != kMediaType) Complain("the request does not accept the versioned media type");
  // Everything but a GET must carry the content type, even a DELETE, whose body has to be empty.
  if (request.Method != "GET" && request.Header("Content-Type") != kMediaType) {
    Complain("the request is not of the versioned media type");
  }
}

// Shared by creating and updating. It takes a body with or without datacenterId, so each caller
// adds its own rule: CreateDatacenter complains when the id is there, UpdateDatacenter when it is
// not that of the path.
json DatacenterBody(const Request& request) {
  json body = request.Json();
  CheckKeys(body, {"cloudServerHostHeaderOverride", "cloudServerTargeting", "virtual"}, kDatacenterKeys);
  // The load object is optional. It is tested with contains first because [] on a json object that
  // can be changed would add a null entry, which would then be stored with the datacenter.
  if (body.contains("defaultLoadObject")) {
    CheckKeys(body["defaultLoadObject"], {}, {"loadObject", "loadObjectPort", "loadServers"});
  }
  return body;
}

// These are the keys DomainSettings strips from a domain body. Most are lists that Describe builds
// from the domain's own containers; the rest, such as status and lastModified, are simply not
// kept.
const Keys kDomainLists = {"asMaps",   "resources", "datacenters", "properties",   "geographicMaps",
                           "cidrMaps", "links",     "status",      "lastModified", "lastModifiedBy"};

// What the platform fills in when a domain is made without it.
const json kDomainDefaults = {{"defaultUnreachableThreshold", 5000.0},
                              {"minPingableRegionFraction", 0.1},
                              {"roundRobinPrefix", "rr"},
                              {"pingInterval", 60},
                              {"maxTTL", 3600},
                              {"minTTL", 0},
                              {"servermonitorPool", "pool"},
                              {"defaultHealthMax", 1.5}};

// The settings of a domain without the objects inside it, which a domain write sends back as it read them.
json DomainSettings(const Request& request) {
  json body = request.Json();
  // Only the presence of these keys is checked, so false or 0 passes. A client that leaves out a
  // setting because it has its zero value is caught here.
  for (const char* always : {"name", "type", "cnameCoalescingEnabled", "loadFeedback", "defaultMaxUnreachablePenalty",
                             "endUserMappingEnabled"}) {
    if (!body.contains(always)) Complain(std::string("a domain is always sent with ") + always);
  }
  // Describe appends the stored properties, resources and maps to whatever the settings hold. If
  // these keys stayed, a domain that was read and written back would show each of those objects
  // twice on the next read.
  for (const std::string_view list : kDomainLists) body.erase(std::string(list));
  return body;
}

const Keys kPropertyKeys = {"name",
                            "type",
                            "ipv6",
                            "scoreAggregationType",
                            "stickinessBonusPercentage",
                            "stickinessBonusConstant",
                            "healthThreshold",
                            "useComputedTargets",
                            "backupIp",
                            "balanceByDownloadScore",
                            "staticTTL",
                            "staticRRSets",
                            "lastModified",
                            "unreachableThreshold",
                            "minLiveFraction",
                            "healthMultiplier",
                            "dynamicTTL",
                            "maxUnreachablePenalty",
                            "mapName",
                            "handoutLimit",
                            "handoutMode",
                            "failoverDelay",
                            "backupCName",
                            "failbackDelay",
                            "loadImbalancePercentage",
                            "healthMax",
                            "vexelDemandReporting",
                            "comments",
                            "cname",
                            "weightedHashBitsForIPv4",
                            "weightedHashBitsForIPv6",
                            "trafficTargets",
                            "links",
                            "livenessTests"};

// A property as written: the flags always there, the platform's own numbers added when left out.
json PropertyBody(const Request& request) {
  json body = request.Json();
  CheckKeys(body,
            {"name", "type", "ipv6", "scoreAggregationType", "useComputedTargets", "balanceByDownloadScore",
             "handoutLimit", "handoutMode", "vexelDemandReporting"},
            kPropertyKeys);
  // The property is stored under the name in the path, so a body with another name would leave an
  // entry whose key and content disagree.
  if (body["name"] != request.Param("name")) Complain("the body is of another property");
  // A property without trafficTargets gives an empty array here, and the loop does nothing.
  for (const json& target : body.value("trafficTargets", json::array())) {
    CheckKeys(target, {"datacenterId", "enabled"},
              {"datacenterId", "enabled", "weight", "servers", "name", "handoutCName"});
  }
  // emplace adds a key only when it is absent. A body that sends weightedHashBitsForIPv4 as 24
  // keeps 24, and one that leaves it out gets 28; a lastModified that was sent is kept in the same
  // way.
  body.emplace("weightedHashBitsForIPv4", 28);
  body.emplace("weightedHashBitsForIPv6", 64);
  body.emplace("lastModified", "2026-12-29T00:00:00Z");
  return body;
}

// Works as PropertyBody does but fills in nothing, so a resource is stored and given back just as
// it was sent.
json ResourceBody(const Request& request) {
  json body = request.Json();
  CheckKeys(body, {"name", "type"},
            {"hostHeader", "leastSquaresDecay", "description", "leaderString", "constrainedProperty",
             "resourceInstances", "aggregationType", "links", "loadImbalancePercentage", "upperBound",
             "maxUMultiplicativeIncrement", "decayRate"});
  if (body["name"] != request.Param("name")) Complain("the body is of another resource");
  for (const json& instance : body.value("resourceInstances", json::array())) {
    CheckKeys(instance, {"datacenterId", "useDefaultLoadObject"}, {"loadObject", "loadObjectPort", "loadServers"});
  }
  return body;
}

// Narrowed to int because Datacenters is keyed by int; the handlers use it both to look up an
// entry and to compare with the id in a body.
int IdOf(const Request& request) { return static_cast<int>(request.IntParam("id")); }

}  // namespace

// The registered handlers hold this, so the object must stay alive and at the same address for as
// long as the sandbox may call them. A new route belongs in the table, where it gets the media
// type check without further work.
Loadsteer::Loadsteer(Sandbox& sandbox) {
  const std::pair<std::string_view, Response (Loadsteer::*)(const Request&)> routes[] = {
      {"GET /config-loadsteer/v1/domains", &Loadsteer::ListDomains},
      {"POST /config-loadsteer/v1/domains/?contractId&gid", &Loadsteer::CreateDomain},
      {"GET /config-loadsteer/v1/domains/{domain}", &Loadsteer::GetDomain},
      {"PUT /config-loadsteer/v1/domains/{domain}?contractId&gid", &Loadsteer::UpdateDomain},
      {"DELETE /config-loadsteer/v1/domains/{domain}", &Loadsteer::DeleteDomain},
      {"GET /config-loadsteer/v1/domains/{domain}/status/current", &Loadsteer::GetStatus},
      {"GET /config-loadsteer/v1/domains/{domain}/datacenters", &Loadsteer::ListDatacenters},
      {"POST /config-loadsteer/v1/domains/{domain}/datacenters", &Loadsteer::CreateDatacenter},
      {"GET /config-loadsteer/v1/domains/{domain}/datacenters/{id}", &Loadsteer::GetDatacenter},
      {"POST /config-loadsteer/v1/domains/{domain}/datacenters/{kind}", &Loadsteer::CreateDefaultDatacenter},
      {"PUT /config-loadsteer/v1/domains/{domain}/datacenters/{id}", &Loadsteer::UpdateDatacenter},
      {"DELETE /config-loadsteer/v1/domains/{domain}/datacenters/{id}", &Loadsteer::DeleteDatacenter},
      {"GET /config-loadsteer/v1/domains/{domain}/properties", &Loadsteer::ListProperties},
      {"GET /config-loadsteer/v1/domains/{domain}/properties/{name}", &Loadsteer::GetProperty},
      {"PUT /config-loadsteer/v1/domains/{domain}/properties/{name}", &Loadsteer::PutProperty},
      {"DELETE /config-loadsteer/v1/domains/{domain}/properties/{name}", &Loadsteer::DeleteProperty},
      {"GET /config-loadsteer/v1/domains/{domain}/resources", &Loadsteer::ListResources},
      {"GET /config-loadsteer/v1/domains/{domain}/resources/{name}", &Loadsteer::GetResource},
      {"PUT /config-loadsteer/v1/domains/{domain}/resources/{name}", &Loadsteer::PutResource},
      {"DELETE /config-loadsteer/v1/domains/{domain}/resources/{name}", &Loadsteer::DeleteResource},
  };
  for (const auto& [pattern, handler] : routes) {
    sandbox.Route(pattern, [this, handler](const Request& request) {
      CheckMediaType(request);
      return (this->*handler)(request);
    });
  }
  // The map handlers are in a table of their own because they also take the kind of map. Three
  // methods for each of three kinds make nine routes.
  const std::pair<std::string_view, Response (Loadsteer::*)(const std::string&, const Request&)> map_routes[] = {
      {"GET", &Loadsteer::GetMap}, {"PUT", &Loadsteer::PutMap}, {"DELETE", &Loadsteer::DeleteMap}};
  // The kind is both part of the path and the key into Domain::Maps, and Describe looks for the
  // same three spellings. The handler captures it by value, since the loop variable is gone after
  // each pass.
  for (const std::string kind : {"as-maps", "cidr-maps", "geographic-maps"}) {
    for (const auto& [method, handler] : map_routes) {
      sandbox.Route(std::string(method) + " /config-loadsteer/v1/domains/{domain}/" + kind + "/{name}",
                    [this, kind, handler](const Request& request) {
                      CheckMediaType(request);
                      return (this->*handler)(kind, request);
                    });
    }
  }
}

// Replaces a domain that already has this name, with all that was in it. The settings hold just
// the name and type: kDomainDefaults are not added, and the other members start from their own
// initial values.
Loadsteer::Domain& Loadsteer::AddDomain(const std::string& name, const std::string& type) {
  return Domains[name] = {.Settings = {{"name", name}, {"type", type}}};
}

// Builds a domain of a chosen size for tests. The result depends only on the arguments, so two
// calls with the same ones give the same domain. If there are any properties, datacenters must be
// at least 1, because the targets are spread with a remainder by that count.
Loadsteer::Domain& Loadsteer::AddLarge(const std::string& name, int properties, int datacenters) {
  Domain& domain = AddDomain(name);
  const std::string path = "/config-loadsteer/v1/domains/" + name;
  for (int i = 0; i < datacenters; ++i) {
    const int id = domain.NextDatacenterId++;
    domain.Datacenters[id] = {
        {"datacenterId", id},
        {"nickname", "dc-" + std::to_string(id)},
        {"city", "Boston"},
        {"continent", "NA"},
        {"country", "US"},
        {"latitude", 42.36},
        {"longitude", -71.06},
        {"cloudServerTargeting", false},
        {"virtual", true},
        {"defaultLoadObject", {{"loadObject", "/load"}, {"loadObjectPort", 80}, {"loadServers", {"a", "b"}}}},
        {"links", json::array({{{"rel", "self"}, {"href", path + "/datacenters/" + std::to_string(id)}}})}};
  }
  for (int i = 0; i < properties; ++i) {
    const std::string property = "p" + std::to_string(i);
    json targets = json::array();
    for (int t = 0; t < 4; ++t) {
      // Each property takes the next four datacenters and wraps round at the end. With 10
      // datacenters, property 1 gets 3135 to 3138, and property 2 gets 3139, 3140, 3131 and 3132.
      // The ids given out above must therefore start at 3131. With fewer than four datacenters a
      // property names the same one more than once. The four weights of 25 add up to 100.
      targets.push_back({{"datacenterId", 3131 + (i * 4 + t) % datacenters},
                         {"enabled", true},
                         {"weight", 25},
                         {"servers", {"192.0.2." + std::to_string(t + 1)}}});
    }
    json tests = json::array();
    // Gives two tests that differ only in protocol, each named after it, so the names are distinct
    // within the property.
    for (const std::string protocol : {"HTTP", "HTTPS"}) {
      tests.push_back({{"name", protocol},
                       {"testObjectProtocol", protocol},
                       {"testObject", "/health"},
                       {"testInterval", 60},
                       {"testTimeout", 10},
                       {"httpHeaders", json::array({{{"name", "Host"}, {"value", name}}})}});
    }
    domain.Properties[property] = {
        {"name", property},
        {"type", "weighted-round-robin"},
        {"scoreAggregationType", "mean"},
        {"handoutMode", "normal"},
        {"handoutLimit", 8},
        {"trafficTargets", targets},
        {"livenessTests", tests},
        {"links", json::array({{{"rel", "self"}, {"href", path + "/properties/" + property}}})}};
  }
  return domain;
}

// Lays out one domain, shop.example, with datacenters, maps and a resource that refer to each
// other by id. An id or name changed in one place must be changed in the others too.
void Loadsteer::AddWhatTheExamplesName() {
  Domain& domain = AddDomain("shop.example");
  // AddDomain leaves the defaults out, so they are added here, as CreateDomain does, without
  // touching the name and type.
  for (auto& [key, value] : kDomainDefaults.items()) domain.Settings.emplace(key, value);
  const std::string path = "/config-loadsteer/v1/domains/shop.example/datacenters/";
  const json load = {{"loadObject", "/load"}, {"loadObjectPort", 80}, {"loadServers", {"load1.shop.example"}}};
  for (const auto& [id, nickname, city] : {std::tuple{3131, "east", "Boston"}, {3132, "west", "San Jose"}}) {
    domain.Datacenters[id] = {{"datacenterId", id},
                              {"nickname", nickname},
                              {"city", city},
                              {"continent", "NA"},
                              {"country", "US"},
                              {"cloudServerTargeting", false},
                              {"virtual", true},
                              {"pingInterval", 60},
                              {"scorePenalty", 0},
                              {"servermonitorPool", "pool-shop.example"},
                              {"defaultLoadObject", load},
                              {"links", json::array({{{"rel", "self"}, {"href", path + std::to_string(id)}}})}};
  }
  // The two datacenters above were stored under fixed ids without using the counter. Moving it
  // past them makes the next created datacenter 3133; otherwise a new one could be given an id
  // already in use and overwrite it.
  domain.NextDatacenterId = 3133;
  // Since 5400 and 5401 are already there, a request to create either of them is refused with 409,
  // while the IPv6 one, 5402, can still be made.
  for (const auto& [id, nickname] :
       {std::pair{5400, "default-datacenter-for-maps"}, {5401, "datacenter-for-ip-version-selector-ipv4"}}) {
    domain.Datacenters[id] = {{"datacenterId", id},
                              {"nickname", nickname},
                              {"virtual", true},
                              {"cloudServerHostHeaderOverride", false},
                              {"cloudServerTargeting", false}};
  }
  // Takes the object by value, so the shared assignment and load stay unchanged and can be
  // extended differently each time. Where both have a key, the value from more wins.
  const auto with = [](json object, const json& more) {
    object.update(more);
    return object;
  };
  const json assignment = {{"datacenterId", 3131}, {"nickname", "east"}};
  // The default datacenter 5400 was stored above, which meets the same condition PutMap sets for a
  // map that is sent to it.
  domain.Maps["as-maps"]["map"] = {{"name", "map"},
                                   {"defaultDatacenter", {{"datacenterId", 5400}, {"nickname", "default"}}},
                                   {"assignments", {with(assignment, {{"asNumbers", {64500, 64501}}})}}};
  domain.Maps["cidr-maps"]["map"] = {{"name", "map"},
                                     {"defaultDatacenter", {{"datacenterId", 5400}, {"nickname", "default"}}},
                                     {"assignments", {with(assignment, {{"blocks", {"192.0.2.0/24"}}})}}};
  domain.Resources["load"] = {
      {"name", "load"},
      {"type", "XML load object via HTTP"},
      {"aggregationType", "latest"},
      {"upperBound", 90},
      {"resourceInstances", {with(load, {{"datacenterId", 3131}, {"useDefaultLoadObject", false}})}}};
}

// Gives a reference into Domains, so what a handler changes through it is kept. The reference is
// no longer valid once DeleteDomain has erased the entry.
Loadsteer::Domain& Loadsteer::DomainOf(const Request& request) {
  return Find(Domains, request.Param("domain"), "domain");
}

Response Loadsteer::CreateDomain(const Request& request) {
  json settings = DomainSettings(request);
  const std::string name = settings["name"];
  if (Domains.contains(name)) Refuse(409, "the domain exists");
  // No domain exists yet to have a denial or poll count of its own, so the service-wide Denial and
  // PendingPolls decide, and Change is not used.
  const json status = Denial.empty() ? json{{"propagationStatus", PendingPolls > 0 ? "PENDING" : "COMPLETE"}}
                                     : json{{"propagationStatus", "DENIED"}, {"message", Denial}};
  // A denied creation still answers as created, with DENIED in the status. Nothing is stored, and
  // the resource is shown without the defaults, so a client has to read the status to learn that
  // it failed.
  if (!Denial.empty()) return Created({{"resource", settings}, {"status", status}});
  for (const auto& [key, value] : kDomainDefaults.items()) settings.emplace(key, value);
  // The name may have been deleted earlier and still have a countdown for that. It is dropped, and
  // status requests now follow the new domain.
  deleting_.erase(name);
  // The poll count is copied into the domain, so changing the service-wide PendingPolls later
  // affects only domains created after that. PendingLeft starts full because the creation itself
  // has to propagate.
  Domain& domain = Domains[name] = {.Settings = settings,
                                    .PendingPolls = PendingPolls,
                                    .PendingLeft = PendingPolls,
                                    .Contract = request.Query("contractId"),
                                    .Group = request.Query("gid")};
  return Created({{"resource", Describe(domain)}, {"status", status}});
}

Response Loadsteer::ListDomains(const Request&) {
  json items = json::array();
  for (const auto& [name, domain] : Domains) {
    items.push_back({{"name", name},
                     {"status", "2026-12-29 Change Pending"},
                     {"acgId", domain.Contract.empty() ? "1-ABC" : domain.Contract},
                     {"activationState", domain.PendingLeft > 0 ? "PENDING" : "COMPLETE"},
                     {"lastModified", "2026-12-29T00:00:00Z"},
                     {"links", json::array({{{"rel", "self"}, {"href", "/config-loadsteer/v1/domains/" + name}}})}});
  }
  return Ok({{"items", items}});
}

Response Loadsteer::GetDomain(const Request& request) { return Ok(Describe(DomainOf(request))); }

// Replaces the settings whole: a key left out is gone, and unlike CreateDomain it does not add the
// defaults again. The datacenters, properties, resources and maps are not touched, as they are
// held outside the settings. When denied, the answer shows the domain as it still is, not as it
// was sent.
Response Loadsteer::UpdateDomain(const Request& request) {
  Domain& domain = DomainOf(request);
  json settings = DomainSettings(request);
  if (settings["name"] != request.Param("domain")) Complain("the body is of another domain");
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") domain.Settings = settings;
  return Ok({{"resource", Describe(domain)}, {"status", status}});
}

Response Loadsteer::DeleteDomain(const Request& request) {
  Domain& domain = DomainOf(request);
  if (!request.Body.empty()) Complain("a delete has no body");
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") {
    // The count must be saved before the erase, which destroys the domain that holds it. It lets
    // GetStatus go on answering for a domain that is no longer there.
    deleting_[request.Param("domain")] = domain.PendingLeft;
    Domains.erase(request.Param("domain"));
  }
  return Ok({{"resource", nullptr}, {"status", status}});
}

// Builds the full view of a domain on a copy of its settings. The datacenters key is always
// present, even as an empty array, whereas the other lists appear only if they have an entry or
// the settings already hold them, since push_back on an absent key creates the array.
json Loadsteer::Describe(const Domain& domain) const {
  json described = domain.Settings;
  json datacenters = json::array();
  for (const auto& [id, datacenter] : domain.Datacenters) datacenters.push_back(datacenter);
  described["datacenters"] = datacenters;
  // Properties made through their own routes; a domain laid out whole keeps those of its settings.
  for (const auto& [name, property] : domain.Properties) described["properties"].push_back(property);
  for (const auto& [name, resource] : domain.Resources) described["resources"].push_back(resource);
  for (const auto& [kind, key] :
       {std::pair{"as-maps", "asMaps"}, {"cidr-maps", "cidrMaps"}, {"geographic-maps", "geographicMaps"}}) {
    // Uses find because the domain is const here, and [] on a map would have to be able to add the
    // missing kind.
    const auto maps = domain.Maps.find(kind);
    if (maps == domain.Maps.end()) continue;
    for (const auto& [name, map] : maps->second) described[key].push_back(map);
  }
  // Replaces any links in the settings. The settings must hold a name as text, because reading an
  // absent key of a const json object with [] is undefined.
  described["links"] = json::array(
      {{{"rel", "self"}, {"href", "/config-loadsteer/v1/domains/" + domain.Settings["name"].get<std::string>()}}});
  return described;
}

// The common step of writes to an existing domain. It stores nothing itself: the caller compares
// propagationStatus with DENIED and then writes. The domain's own denial goes before the
// service-wide one, and a denied change leaves a running countdown as it was. An accepted one
// starts it afresh, even if the previous change was still pending.
json Loadsteer::Change(Domain& domain) {
  const std::string& denial = domain.Denial.empty() ? Denial : domain.Denial;
  if (!denial.empty()) return {{"propagationStatus", "DENIED"}, {"message", denial}};
  domain.PendingLeft = domain.PendingPolls;
  return {{"propagationStatus", domain.PendingLeft > 0 ? "PENDING" : "COMPLETE"}, {"changeId", "c-1"}};
}

Response Loadsteer::GetStatus(const Request& request) {
  const auto deleting = deleting_.find(request.Param("domain"));
  // Picks the saved count of a deleted domain, unless a domain of that name exists again, and
  // otherwise the live domain's own. It is a reference, so the decrement below lasts to the next
  // request.
  int& left = deleting != deleting_.end() && !Domains.contains(deleting->first) ? deleting->second
                                                                                : DomainOf(request).PendingLeft;
  ++StatusRequests;
  // With a count of 2, the first two requests answer PENDING and the third COMPLETE. The count
  // then stays at 0, so later requests also answer COMPLETE until another change.
  if (left > 0) {
    --left;
    return Ok({{"propagationStatus", "PENDING"}, {"message", "Change pending"}});
  }
  return Ok({{"propagationStatus", "COMPLETE"}, {"message", "Change propagated"}});
}

Response Loadsteer::ListDatacenters(const Request& request) {
  json items = json::array();
  for (const auto& [id, datacenter] : DomainOf(request).Datacenters) items.push_back(datacenter);
  return Ok({{"items", items}});
}

Response Loadsteer::GetDatacenter(const Request& request) {
  return Ok(Find(DomainOf(request).Datacenters, IdOf(request), "datacenter"));
}

Response Loadsteer::CreateDatacenter(const Request& request) {
  Domain& domain = DomainOf(request);
  json datacenter = DatacenterBody(request);
  if (datacenter.contains("datacenterId")) Complain("a new datacenter has no id yet");
  if (!datacenter.contains("nickname")) Refuse(400, "a datacenter needs a nickname");
  // Change comes before the id is taken, so a denied creation uses up no number and its answer has
  // no datacenterId.
  const json status = Change(domain);
  if (status["propagationStatus"] == "DENIED") return Created({{"resource", datacenter}, {"status", status}});
  datacenter["datacenterId"] = domain.NextDatacenterId++;
  // These fill in only what the body left out, and the answer includes them, so a client sees
  // values it never sent.
  datacenter.emplace("pingInterval", 60);
  datacenter.emplace("scorePenalty", 0);
  datacenter.emplace("servermonitorPool", "pool-" + request.Param("domain"));
  domain.Datacenters[datacenter["datacenterId"]] = datacenter;
  return Created({{"resource", datacenter}, {"status", status}});
}

Response Loadsteer::CreateDefaultDatacenter(const Request& request) {
  // These datacenters have fixed ids, which do not come from NextDatacenterId. That is why each
  // can exist only once in a domain and a second request gets 409.
  static const std::map<std::string, int> kDefaults = {{"default-datacenter-for-maps", 5400},
                                                       {"datacenter-for-ip-version-selector-ipv4", 5401},
                                                       {"datacenter-for-ip-version-selector-ipv6", 5402}};
  const int id = Find(kDefaults, request.Param("kind"), "default datacenter");
  if (request.Body != R"("")") Complain("a default datacenter is made with an empty text");
  Domain& domain = DomainOf(request);
  if (domain.Datacenters.contains(id)) Refuse(409, "the default datacenter exists");
  const json datacenter = {{"datacenterId", id},
                           {"nickname", request.Param("kind")},
                           {"virtual", true},
                           {"cloudServerHostHeaderOverride", false},
                           {"cloudServerTargeting", false}};
  domain.Datacenters[id] = datacenter;
  return Created({{"resource", datacenter}, {"status", Change(domain)}});
}

Response Loadsteer::UpdateDatacenter(const Request& request) {
  Domain& domain = DomainOf(request);
  json& stored = Find(domain.Datacenters, IdOf(request), "datacenter");
  json datacenter = DatacenterBody(request);
  // A missing id reads as 0 and so does not match a real one, which means the body must repeat the
  // id from the path.
  if (datacenter.value("datacenterId", 0) != IdOf(request)) Complain("the body is of another datacenter");
  const json status = Change(domain);
  // The stored datacenter is replaced whole, without the defaults that creation adds. The answer
  // gives back the body as sent even when the change was denied, so only the status tells the two
  // cases apart.
  if (status["propagationStatus"] != "DENIED") stored = datacenter;
  return Ok({{"resource", datacenter}, {"status", status}});
}

Response Loadsteer::DeleteDatacenter(const Request& request) {
  Domain& domain = DomainOf(request);
  // Called only for its check that the datacenter exists; the result is not needed. It comes
  // before Change, so that a request for an unknown one does not restart the countdown.
  Find(domain.Datacenters, IdOf(request), "datacenter");
  if (!request.Body.empty()) Complain("a delete has no body");
  const json status = Change(domain);
  // Only the entry itself goes. Properties, maps and resources that name this id keep it.
  if (status["propagationStatus"] != "DENIED") domain.Datacenters.erase(IdOf(request));
  return Ok({{"status", status}});
}

Response Loadsteer::ListProperties(const Request& request) {
  json items = json::array();
  for (const auto& [name, property] : DomainOf(request).Properties) items.push_back(property);
  return Ok({{"items", items}});
}

Response Loadsteer::GetProperty(const Request& request) {
  return Ok(Find(DomainOf(request).Properties, request.Param("name"), "property"));
}

Response Loadsteer::PutProperty(const Request& request) {
  Domain& domain = DomainOf(request);
  const json property = PropertyBody(request);
  // Has to be asked before the store below, after which the name is there in any case. It decides
  // between a created and an ok answer, and a denied write of a new name still counts as created.
  const bool made = !domain.Properties.contains(request.Param("name"));
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") domain.Properties[request.Param("name")] = property;
  const json answer = {{"resource", property}, {"status", status}};
  return made ? Created(answer) : Ok(answer);
}

Response Loadsteer::DeleteProperty(const Request& request) {
  Domain& domain = DomainOf(request);
  Find(domain.Properties, request.Param("name"), "property");
  if (!request.Body.empty()) Complain("a delete has no body");
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") domain.Properties.erase(request.Param("name"));
  return Ok({{"resource", nullptr}, {"status", status}});
}

Response Loadsteer::ListResources(const Request& request) {
  json items = json::array();
  for (const auto& [name, resource] : DomainOf(request).Resources) items.push_back(resource);
  return Ok({{"items", items}});
}

Response Loadsteer::GetResource(const Request& request) {
  return Ok(Find(DomainOf(request).Resources, request.Param("name"), "resource"));
}

// Creates or replaces in the same way as PutProperty, with the whole resource taking the place of
// the old one.
Response Loadsteer::PutResource(const Request& request) {
  Domain& domain = DomainOf(request);
  const json resource = ResourceBody(request);
  const bool made = !domain.Resources.contains(request.Param("name"));
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") domain.Resources[request.Param("name")] = resource;
  const json answer = {{"resource", resource}, {"status", status}};
  return made ? Created(answer) : Ok(answer);
}

Response Loadsteer::DeleteResource(const Request& request) {
  Domain& domain = DomainOf(request);
  Find(domain.Resources, request.Param("name"), "resource");
  if (!request.Body.empty()) Complain("a delete has no body");
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") domain.Resources.erase(request.Param("name"));
  return Ok({{"resource", nullptr}, {"status", status}});
}

// Asking for a kind the domain has no maps of adds an empty entry for it. This does not show in
// Describe, which lists maps and not kinds.
Response Loadsteer::GetMap(const std::string& kind, const Request& request) {
  return Ok(Find(DomainOf(request).Maps[kind], request.Param("name"), "map"));
}

Response Loadsteer::PutMap(const std::string& kind, const Request& request) {
  Domain& domain = DomainOf(request);
  json map = request.Json();
  CheckKeys(map, {"name", "defaultDatacenter"}, {"assignments", "links"});
  // The null entries of a new map stand for nothing.
  for (const char* list : {"assignments", "links"}) {
    if (!map.contains(list)) continue;
    json& entries = map[list];
    // std::remove moves the entries that are not null to the front and erase cuts off the rest. A
    // list of one null ends up empty and its key is dropped, so the map is stored as if the list
    // had not been sent; a null beside a real assignment leaves just the assignment.
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    if (entries.empty()) map.erase(list);
  }
  if (map["name"] != request.Param("name")) Complain("the body is of another map");
  // A default datacenter without an id reads as 0 and is refused like an unknown one. A test must
  // therefore create the datacenter, for instance 5400 through CreateDefaultDatacenter, before it
  // sends a map that uses it.
  if (!domain.Datacenters.contains(map["defaultDatacenter"].value("datacenterId", 0))) {
    Refuse(400, "the default datacenter does not exist");
  }
  auto& maps = domain.Maps[kind];
  const bool made = !maps.contains(request.Param("name"));
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") maps[request.Param("name")] = map;
  const json answer = {{"resource", map}, {"status", status}};
  return made ? Created(answer) : Ok(answer);
}

Response Loadsteer::DeleteMap(const std::string& kind, const Request& request) {
  Domain& domain = DomainOf(request);
  // A reference to the maps of this kind, so the erase below acts on the domain itself. The kind
  // stays as an empty entry when its last map goes.
  auto& maps = domain.Maps[kind];
  Find(maps, request.Param("name"), "map");
  if (!request.Body.empty()) Complain("a delete has no body");
  const json status = Change(domain);
  if (status["propagationStatus"] != "DENIED") maps.erase(request.Param("name"));
  return Ok({{"resource", nullptr}, {"status", status}});
}

}  // namespace orbisk::test
