/*
 * Answers the load balancer routes from memory, with Origins as the one store that every route
 * reads or changes. A test may fill it directly or through AddWhatTheExamplesName and
 * AddActivation, and requests then work on the same entries. Versions are kept as JSON under their
 * numbers, and can be replaced until an activation makes them immutable. No clock is involved: a
 * pending activation moves on only when its origin's activations are listed. Handlers for one
 * origin look it up first, so an unknown one ends in a 404 before anything changes.
 */
#include "tests/support/sandbox/flexrules/load_balancers.h"

#include <cstdio>
#include <utility>

namespace orbisk::test {
namespace {

constexpr char kOrigins[] = "/flexrules/api/v2/origins";

// Keys that a version body may carry besides "dataCenters", which is passed apart as the required
// one. They include fields that the service sets itself, such as "createdBy", so that a client can
// send back a version it has read.
const Keys kVersionKeys = {"balancingType",    "createdBy", "createdDate",    "deleted",
                           "description",      "immutable", "lastModifiedBy", "lastModifiedDate",
                           "livenessSettings", "originID",  "version",        "warnings"};

}  // namespace

// The handlers capture this, so the object has to stay at its address for as long as the sandbox
// can call them.
FlexrulesLoadBalancers::FlexrulesLoadBalancers(Sandbox& sandbox) {
  RouteOrigins(sandbox);
  RouteVersions(sandbox);
  RouteActivations(sandbox);
}

// An origin already stored under the ID is replaced, along with its versions and activations. The
// returned reference holds while the entry exists, since a std::map does not move its elements.
FlexrulesLoadBalancers::Origin& FlexrulesLoadBalancers::AddDataCenterOrigin(const std::string& id,
                                                                            const std::string& hostname,
                                                                            bool orbiskized) {
  return Origins[id] = {.ID = id, .Type = "CUSTOMER", .Hostname = hostname, .Orbiskized = orbiskized};
}

void FlexrulesLoadBalancers::AddWhatTheExamplesName() {
  AddDataCenterOrigin("shop_eu", "eu.shop.example.com", true);
  AddDataCenterOrigin("shop_us", "us.shop.example.com", true);
  Origin& origin = Origins["shop_lb"] = {.ID = "shop_lb", .Description = "Load balancer of the shop"};
  const json data_centers = {{{"originId", "shop_eu"},
                              {"hostname", "eu.shop.example.com"},
                              {"continent", "EU"},
                              {"country", "DE"},
                              {"city", "Frankfurt"},
                              {"latitude", 50.11},
                              {"longitude", 8.68},
                              {"cloudService", false},
                              {"livenessHosts", json::array()}},
                             {{"originId", "shop_us"},
                              {"hostname", "us.shop.example.com"},
                              {"continent", "NA"},
                              {"country", "US"},
                              {"stateOrProvince", "NY"},
                              {"city", "New York"},
                              {"latitude", 40.71},
                              {"longitude", -74.01},
                              {"cloudService", false},
                              {"livenessHosts", json::array()}}};
  for (const auto& [number, eu_share] : {std::pair{1, 50}, {2, 70}, {3, 60}}) {
    json version = {{"originID", origin.ID},
                    {"version", number},
                    {"description", std::to_string(eu_share) + " % to Frankfurt, the rest to New York"},
                    {"balancingType", "WEIGHTED"},
                    {"dataCenters", data_centers},
                    {"livenessSettings", {{"port", 443}, {"protocol", "HTTPS"}, {"path", "/health"}}},
                    {"createdBy", "tester"},
                    {"createdDate", "2026-01-01T00:00:00Z"},
                    {"deleted", false},
                    {"immutable", false}};
    // Relies on shop_eu being the first data center and shop_us the second. The shares total 100:
    // version 2 sends 70 to shop_eu and 100 - 70 = 30 to shop_us.
    version["dataCenters"][0]["percent"] = eu_share;
    version["dataCenters"][1]["percent"] = 100 - eu_share;
    origin.Versions[number] = version;
  }
}

void FlexrulesLoadBalancers::AddActivation(Origin& origin, const std::string& network, int64_t version,
                                           const std::string& status) {
  char date[32];
  // The counter is in seconds and shared by all origins, so a later record has a later date
  // whichever origin it belongs to: 75 gives 00:01:15.
  std::snprintf(date, sizeof date, "2026-01-01T00:%02d:%02dZ", next_date_ / 60, next_date_ % 60);
  const json record = {{"activatedBy", "tester"}, {"activatedDate", date}, {"network", network},
                       {"originId", origin.ID},   {"status", status},      {"version", version}};
  ++next_date_;
  origin.Activations.push_back({record, status == "pending" ? PendingPolls : 0});
  // Without the check, operator[] would add an empty version for a number that the origin does not
  // have.
  if (status == "active" && origin.Versions.contains(version)) origin.Versions[version]["immutable"] = true;
}

json FlexrulesLoadBalancers::OriginRecord(const Origin& origin) const {
  return {{"originId", origin.ID},
          {"description", origin.Description.is_null() ? json("") : origin.Description},
          {"orbiskized", origin.Orbiskized},
          {"checksum", "c0ffee"},
          {"type", origin.Type}};
}

// Takes the version by value, so the warnings go into the answer alone and the stored version
// stays without them.
json FlexrulesLoadBalancers::Validated(const Origin& origin, json version, const Request& request) const {
  if (request.QueryOr("validate") == "true" && !origin.Warnings.is_null()) version["warnings"] = origin.Warnings;
  return version;
}

void FlexrulesLoadBalancers::RouteOrigins(Sandbox& sandbox) {
  const std::string origin = std::string(kOrigins) + "/{origin}";
  sandbox.Route(std::string("GET ") + kOrigins + "?type", [this](const Request& request) {
    json listed = json::array();
    for (const auto& [id, found] : Origins) {
      if (request.QueryOr("type").empty() || request.Query("type") == found.Type) {
        json entry = OriginRecord(found);
        entry["hostname"] = found.Hostname;
        listed.push_back(entry);
      }
    }
    return Ok(listed);
  });
  sandbox.Route(std::string("POST ") + kOrigins, [this](const Request& request) {
    const json body = request.Json({"originId"}, {"description"});
    const std::string id = body["originId"];
    if (Origins.contains(id)) Refuse(409, "origin " + id + " already exists");
    Origin& made = Origins[id] = {.ID = id, .Description = body.value("description", json())};
    return Created(OriginRecord(made));
  });
  sandbox.Route("GET " + origin, [this](const Request& request) {
    return Ok(OriginRecord(Find(Origins, request.Param("origin"), "origin")));
  });
  sandbox.Route("PUT " + origin, [this](const Request& request) {
    Origin& found = Find(Origins, request.Param("origin"), "origin");
    // A body without a description clears the old one: null is stored, and OriginRecord answers it
    // as "".
    found.Description = request.Json({}, {"description"}).value("description", json());
    return Ok(OriginRecord(found));
  });
}

void FlexrulesLoadBalancers::RouteVersions(Sandbox& sandbox) {
  const std::string versions = std::string(kOrigins) + "/{origin}/versions";
  sandbox.Route("GET " + versions + "?includeModel", [this](const Request& request) {
    const Origin& found = Find(Origins, request.Param("origin"), "origin");
    json listed = json::array();
    for (const auto& [number, version] : found.Versions) listed.push_back(version);
    return Ok(listed);
  });
  sandbox.Route("GET " + versions + "/{version}?validate", [this](const Request& request) {
    const Origin& found = Find(Origins, request.Param("origin"), "origin");
    return Ok(Validated(found, Find(found.Versions, request.IntParam("version"), "version"), request));
  });
  sandbox.Route("POST " + versions, [this](const Request& request) {
    Origin& found = Find(Origins, request.Param("origin"), "origin");
    json version = CheckKeys(request.Json(), {"dataCenters"}, kVersionKeys);
    // One above the highest number, which the ordered map holds last: 4 after versions 1, 2 and 3,
    // and 1 for an origin without versions.
    const int64_t number = found.Versions.empty() ? 1 : found.Versions.rbegin()->first + 1;
    // Comes after the client's keys are taken, so these values win over whatever the body gave for
    // them.
    version.update({{"originID", found.ID},
                    {"version", number},
                    {"createdBy", "tester"},
                    {"createdDate", "2026-01-01T00:00:00Z"},
                    {"deleted", false},
                    {"immutable", false}});
    found.Versions[number] = version;
    return Created(Validated(found, version, request));
  });
  sandbox.Route("PUT " + versions + "/{version}?validate", [this](const Request& request) {
    Origin& found = Find(Origins, request.Param("origin"), "origin");
    json& stored = Find(found.Versions, request.IntParam("version"), "version");
    // Checked before the body is read, so an activated version gets this answer whatever was sent.
    if (stored.value("immutable", false)) Refuse(400, "the version has been activated and cannot change");
    json version = CheckKeys(request.Json(), {"dataCenters"}, kVersionKeys);
    // The number and the creation data come from the stored version, so they must be copied before
    // it is overwritten below. Other keys are not merged: one that the body leaves out is gone.
    version.update({{"originID", found.ID},
                    {"version", stored["version"]},
                    {"createdBy", stored["createdBy"]},
                    {"createdDate", stored["createdDate"]},
                    {"lastModifiedBy", "tester"},
                    {"lastModifiedDate", "2026-01-02T00:00:00Z"},
                    {"deleted", false},
                    {"immutable", false}});
    stored = version;
    return Ok(Validated(found, version, request));
  });
}

void FlexrulesLoadBalancers::RouteActivations(Sandbox& sandbox) {
  const std::string activations = std::string(kOrigins) + "/{origin}/activations";
  sandbox.Route("GET " + activations + "?latestOnly&network&page&pageSize", [this](const Request& request) {
    Origin& found = Find(Origins, request.Param("origin"), "origin");
    json listed = json::array();
    for (Activation& activation : found.Activations) {
      // Each listing takes one poll from a pending record before showing it. With PollsLeft at 2
      // the first listing shows "pending" and the second "active"; with 1 the first already shows
      // "active".
      if (activation.Record["status"] == "pending" && --activation.PollsLeft <= 0) {
        activation.Record["status"] = "active";
        found.Versions[activation.Record["version"].get<int64_t>()]["immutable"] = true;
      }
      listed.push_back(activation.Record);
    }
    return Ok(listed);
  });
  sandbox.Route("POST " + activations + "?async", [this](const Request& request) {
    Origin& found = Find(Origins, request.Param("origin"), "origin");
    const json body = request.Json({"network", "version"}, {"dryrun"});
    const int64_t version = body["version"];
    // Called only for its 404, so that an unknown version is refused before any record changes.
    Find(found.Versions, version, "version");
    // Has to precede AddActivation: with PendingPolls at 0 the new record is active at once and
    // would otherwise be marked inactive too.
    for (Activation& earlier : found.Activations) {
      if (earlier.Record["network"] == body["network"] && earlier.Record["status"] == "active") {
        earlier.Record["status"] = "inactive";
      }
    }
    AddActivation(found, body["network"], version, PendingPolls > 0 ? "pending" : "active");
    return Ok(found.Activations.back().Record);
  });
}

}  // namespace orbisk::test
