/*
 * Answers the requests about properties, their versions, hostnames and rules, and searches them,
 * all from one map in memory. Handlers for a single property go through Of, which finds it and
 * checks the scope, and mostly on to a version in its History. Answers are put together in layers:
 * a version describes itself, the handler adds its number, and Identify adds the property and its
 * scope. Changes to hostnames and rules first pass the version's check that it was never
 * activated.
 */
#include "tests/support/sandbox/propctl/properties.h"

#include <set>

namespace orbisk::test::delivery {
namespace {

// The asset ID is the property's with another prefix: substr(4) cuts "prp_" off "prp_12345", which
// gives "aid_12345". The ID must have at least four characters, or substr throws.
json Identify(const Property& property, json members) {
  members.update(
      {{"propertyId", property.ID}, {"propertyName", property.Name}, {"assetId", "aid_" + property.ID.substr(4)}});
  return property.Where.With(std::move(members));
}

json Describe(Property& property) {
  // Note and rule format come from the newest version, even when an older one is active. There
  // must be at least one version, as back() needs one.
  const Version& latest = property.Versions.All.back();
  json members = property.Versions.Describe();
  members.update({{"note", latest.Note}, {"productId", property.ProductID}, {"ruleFormat", latest.RuleFormat}});
  return Identify(property, members);
}

// From the newest to the oldest, as the platform lists them.
Response DescribeVersions(Property& property, int64_t newest, int64_t oldest) {
  std::vector<json> items;
  // Both ends are included, so equal numbers give one version. A number that does not exist is
  // refused by At, with a 404 for the whole answer.
  for (int64_t number = newest; number >= oldest; --number) {
    items.push_back(property.Versions.At(number).Describe());
    items.back().update({{"propertyVersion", number}, {"productId", property.ProductID}});
  }
  return Ok(Identify(property, {{"versions", Items(items)}}));
}

// The statuses are the same for every hostname. For "shop.example.com" the record to validate is
// "_acme-challenge.shop.example.com", which points to "shop.example.com.validate.orbisk.example".
json CertStatus(const std::string& hostname) {
  return {{"validationCname",
           {{"hostname", "_acme-challenge." + hostname}, {"target", hostname + ".validate.orbisk.example"}}},
          {"staging", json::array({{{"status", "DEPLOYED"}}})},
          {"production", json::array({{{"status", "PENDING"}}})}};
}

// The members that a hit has beyond its version's, or null when the version does not match.
json Match(const Property& property, const Version& version, const std::string& key, const std::string& value) {
  // An empty object is a match with nothing to add, while null is no match. The caller tells them
  // apart with is_null().
  if (key == "propertyName") return property.Name == value ? json::object() : json();
  for (const json& hostname : version.Hostnames) {
    // The two keys are named as in the search request, so that the key can pick the value to
    // compare. It must be one of these two, since hit is const and cannot gain a member.
    const json hit = {{"hostname", hostname["cnameFrom"]}, {"edgeHostname", hostname["cnameTo"]}};
    // Stops at the first hostname that fits, so a version gives at most one hit even if several
    // point to the same edge hostname.
    if (hit[key] == value) return hit;
  }
  return {};
}

}  // namespace

Properties::Properties(Account& account, const EdgeHostnames& edge_hostnames)
    : account_(account), edge_hostnames_(edge_hostnames) {
  const std::string all = " /propctl/v1/properties", one = all + "/{property}", version = one + "/versions/{version}";
  const std::string scope = "?contractId&groupId";
  const std::pair<std::string, Response (Properties::*)(const Request&)> routes[] = {
      {"GET" + all + scope, &Properties::List},
      {"POST" + all + scope, &Properties::Create},
      {"GET" + one + scope, &Properties::Get},
      {"DELETE" + one + scope, &Properties::Remove},
      {"GET" + one + "/versions" + scope, &Properties::ListVersions},
      {"POST" + one + "/versions" + scope, &Properties::CreateVersion},
      {"GET" + one + "/versions/latest" + scope + "&activatedOn", &Properties::GetLatestVersion},
      {"GET" + version + scope, &Properties::GetVersion},
      {"GET" + version + "/hostnames" + scope + "&validateHostnames&includeCertStatus", &Properties::GetHostnames},
      {"PUT" + version + "/hostnames" + scope + "&validateHostnames&includeCertStatus", &Properties::PutHostnames},
      {"GET" + version + "/rules" + scope + "&validateMode&validateRules", &Properties::GetRules},
      {"PUT" + version + "/rules" + scope + "&validateMode&validateRules", &Properties::PutRules},
      {"POST /propctl/v1/search/find-by-value", &Properties::Search},
  };
  // Each handler is bound to this object's address, so the object must not move while requests can
  // arrive.
  for (const auto& [pattern, handler] : routes) account.Route(pattern, std::bind_front(handler, this));
}

Property& Properties::Add(const std::string& name, Scope where) {
  const std::string id = account_.NextID("prp_");
  // The other members keep their defaults, among them the product, which Create replaces. The
  // reference survives later additions to the map.
  return All[id] = {.ID = id, .Name = name, .Where = std::move(where)};
}

Property& Properties::Of(const Request& request) {
  Property& property = At(request.Param("property"));
  // An unknown ID is refused before this, so the check has a property to compare with.
  property.Where.Check(request);
  return property;
}

Response Properties::List(const Request& request) {
  const Scope scope = account_.ScopeOf(request);
  std::vector<json> items;
  for (auto& [id, property] : All) {
    if (property.Where == scope) items.push_back(Describe(property));
  }
  return Ok({{"properties", Items(items)}});
}

Response Properties::Create(const Request& request) {
  const json body = request.Json({"productId", "propertyName"}, {"ruleFormat"});
  const Scope scope = account_.ScopeOf(request);
  const std::string product = account_.ProductOf(body["productId"]);
  // Without a format in the request, the account is asked for "latest".
  const std::string format = account_.RuleFormatOf(body.value("ruleFormat", "latest"));
  // Names must differ across all properties, whatever their scope. This has to run before Add, or
  // the new property would be found as its own duplicate.
  for (const auto& [id, other] : All) {
    if (other.Name == body["propertyName"]) Refuse(400, "the name " + other.Name + " is in use");
  }
  Property& property = Add(body["propertyName"], scope);
  property.ProductID = product;
  property.Versions.At(1).RuleFormat = format;
  return Created({{"propertyLink", "/propctl/v1/properties/" + property.ID + scope.Query()}});
}

Response Properties::Get(const Request& request) {
  Property& property = Of(request);
  // The scope is there twice: around the list, and in the item that Describe makes.
  return Ok(property.Where.With({{"properties", Items({Describe(property)})}}));
}

Response Properties::Remove(const Request& request) {
  Property& property = Of(request);
  // A version that is active on either network blocks the removal; one that was deactivated does
  // not.
  if (property.Versions.ActiveOn("STAGING") || property.Versions.ActiveOn("PRODUCTION")) {
    Refuse(409, "an active property cannot be removed");
  }
  // The ID is copied first, because the original is destroyed together with the property.
  All.erase(std::string(property.ID));
  return Ok({{"message", "Deletion Successful."}});
}

Response Properties::ListVersions(const Request& request) {
  Property& property = Of(request);
  return DescribeVersions(property, property.Versions.Latest(), 1);
}

Response Properties::CreateVersion(const Request& request) {
  Property& property = Of(request);
  // The new version takes over the rules, hostnames and note of its source, but is inactive on
  // both networks and so can be edited.
  const int64_t number = property.Versions.CreateFrom(request.Json({"createFromVersion"})["createFromVersion"]);
  const std::string path = "/propctl/v1/properties/" + property.ID + "/versions/" + std::to_string(number);
  return Created({{"versionLink", path + property.Where.Query()}});
}

Response Properties::GetVersion(const Request& request) {
  return DescribeVersions(Of(request), request.IntParam("version"), request.IntParam("version"));
}

Response Properties::GetLatestVersion(const Request& request) {
  Property& property = Of(request);
  const std::string network = request.QueryOr("activatedOn");
  // There is no version 0, so a network without an active version ends in a 404 from At. A name
  // that is no network is complained about in StatusOn.
  const int64_t number = network.empty() ? property.Versions.Latest() : property.Versions.ActiveOn(network).value_or(0);
  return DescribeVersions(property, number, number);
}

Response Properties::AboutVersion(const Request& request, json members) {
  // Does not check that the version exists. The callers have done so by calling VersionOf for the
  // members.
  members["propertyVersion"] = request.IntParam("version");
  return Ok(Identify(Of(request), std::move(members)));
}

Response Properties::GetHostnames(const Request& request) {
  // Works on a copy, so that the certificate status appears in this answer and is not stored with
  // the version.
  std::vector<json> items = VersionOf(request).Hostnames;
  for (json& hostname : items) {
    if (request.Query("includeCertStatus") == "true" && hostname["certProvisioningType"] == "DEFAULT") {
      hostname["certStatus"] = CertStatus(hostname["cnameFrom"]);
    }
  }
  return AboutVersion(request, {{"etag", "etag"}, {"hostnames", Items(items)}});
}

Response Properties::PutHostnames(const Request& request) {
  // Comes first, so a version that was ever activated is refused whatever the body holds.
  VersionOf(request).CheckEditable();
  std::vector<json> hostnames = request.Json();
  std::set<std::string> names;
  for (json& hostname : hostnames) {
    CheckKeys(hostname, {"cnameType", "cnameFrom", "cnameTo", "certProvisioningType", "certStatus"});
    if (hostname["cnameType"] != "EDGE_HOSTNAME") Complain("a hostname can only point to an edge hostname");
    // insert() reports false for a name that is already in the set. Only cnameFrom must be unique;
    // two hostnames may share one cnameTo.
    if (!names.insert(hostname["cnameFrom"].get<std::string>()).second) Refuse(400, "a hostname is there twice");
    // The status is not kept, since GetHostnames makes it anew when the request asks for it.
    hostname.erase("certStatus");
    hostname["edgeHostnameId"] = edge_hostnames_.IDOf(hostname["cnameTo"]);
  }
  // Stored only after every entry has passed, so a refused list leaves the old one whole. The new
  // list replaces the old one and is not merged with it.
  VersionOf(request).Hostnames = hostnames;
  return GetHostnames(request);
}

Response Properties::GetRules(const Request& request) {
  return AboutVersion(request, VersionOf(request).DescribeRules());
}

Response Properties::PutRules(const Request& request) {
  VersionOf(request).StoreRules(request, account_);
  // The answer is read back from the version, so it shows what StoreRules made of the tree, with
  // missing lists added and null options gone.
  return GetRules(request);
}

Response Properties::Search(const Request& request) {
  const json body = request.Json({}, {"propertyName", "hostname", "edgeHostname"});
  // The loop below relies on this: it takes the first key and value without looking for others.
  if (body.size() != 1) Complain("a search has exactly one key");
  std::vector<json> hits;
  for (auto& [id, property] : All) {
    // Every version is tried, not just the newest or the active one. A search by the name of a
    // property with three versions gives three hits: 3, 2 and 1.
    for (int64_t number = property.Versions.Latest(); number >= 1; --number) {
      const Version& version = property.Versions.At(number);
      json hit = Match(property, version, body.begin().key(), body.front());
      if (hit.is_null()) continue;
      // The hit starts with what Match found, the hostname pair or nothing, and gains the
      // version's own members here.
      hit.update(version.Describe());
      hit["propertyVersion"] = number;
      hits.push_back(Identify(property, hit));
    }
  }
  return Ok({{"versions", Items(hits)}});
}

}  // namespace orbisk::test::delivery
