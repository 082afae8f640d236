/*
 * Plays the service that holds scripts, their versions and the requests to activate or deactivate
 * them. Scripts keeps each record as the JSON that is answered, next to the versions with their
 * bundles. A POST of an activation or deactivation appends a pending change, and reads of that
 * change by id count it down to its final status. The two lists of changes stay apart, so a
 * deactivation leaves the activation's record as it is. Ids and times come from counters, not from
 * the real time.
 */
#include "tests/support/sandbox/scriptlets/scriptlets.h"

#include <cstdio>

#include "tests/support/sandbox/scriptlets/bundles.h"

namespace orbisk::test {
namespace {

// What the body of a script has, both when it is created and when it is changed.
const Keys kIDKeys = {"name", "groupId", "resourceTierId"};

void CheckNetwork(const json& network) {
  // Upper case here, though the key-value store writes its networks in lower case.
  if (network != "STAGING" && network != "PRODUCTION") Complain("no such network: " + network.dump());
}

void CheckGzip(const Request& request) {
  if (request.Header("Content-Type") != "application/gzip") Complain("a bundle travels as application/gzip");
}

// Gives the records in the order in which they were made, as they stand: listing is no poll and
// moves no change on. An empty version means all versions.
json Listed(const std::vector<Scriptlets::Change>& changes, int id, const std::string& version) {
  json list = json::array();
  for (const auto& change : changes) {
    if (change.Record["scriptletId"] != id) continue;
    if (!version.empty() && change.Record["version"] != version) continue;
    list.push_back(change.Record);
  }
  return list;
}

}  // namespace

Scriptlets::Scriptlets(Sandbox& sandbox) {
  RouteScripts(sandbox);
  RouteVersions(sandbox);
  RouteActivations(sandbox);
}

// One second passes per call, so later records have later times and the strings sort in that
// order. At a clock_ of 3661 the time is 01:01:01; at 86400 it starts over at 00:00:00 on the same
// date, and the order is lost.
std::string Scriptlets::NextTime() {
  ++clock_;
  char time[32];
  std::snprintf(time, sizeof time, "2024-01-01T%02d:%02d:%02dZ", clock_ / 3600 % 24, clock_ / 60 % 60, clock_ % 60);
  return time;
}

// Makes a script as if an operator had done it, with one version per bundle, numbered from 1. The
// POST route calls it without bundles and then writes its body over the defaults.
int Scriptlets::Add(const std::string& name, const std::vector<std::string>& bundles) {
  const int id = next_script_++;
  Script& script = Scripts[id];
  script.Record = {{"scriptletId", id},         {"name", name},
                   {"accountId", "A-1"},        {"groupId", 12},
                   {"resourceTierId", 100},     {"createdBy", "operator"},
                   {"createdTime", NextTime()}, {"lastModifiedBy", "operator"},
                   {"lastModifiedTime", ""}};
  for (const std::string& bundle : bundles) {
    const std::string version = std::to_string(script.Versions.size() + 1);
    script.Versions.push_back({{{"scriptletId", id},
                                {"version", version},
                                {"accountId", "A-1"},
                                {"checksum", "c"},
                                {"sequenceNumber", script.Versions.size() + 1},
                                {"createdBy", "operator"},
                                {"createdTime", NextTime()}},
                               bundle});
  }
  return id;
}

std::string Scriptlets::HelloWorldBundle() {
  return Bundle({{"bundle.json", "{\"version\": \"1\", \"description\": \"Hello world\"}\n"},
                 {"main.js",
                  "// Hello world: the smallest script, which lets every request through unchanged.\n"
                  "export function onClientRequest() {}\n"}});
}

void Scriptlets::AddWhatTheExamplesName() {
  // Two bundles, because version 2 is activated below.
  const int id = Add("hello-world", {HelloWorldBundle(), HelloWorldBundle()});
  Scripts[id].Record["groupId"] = 12345;
  Activate(id, "2", "PRODUCTION");
  const auto tier = [](int64_t id, const std::string& name) {
    return json{{"resourceTierId", id}, {"resourceTierName", name}, {"scriptletLimits", json::array()}};
  };
  Tiers["1-ABC"] = {tier(100, "Dynamic Compute"), tier(200, "Basic Compute")};
}

void Scriptlets::Activate(int id, const std::string& version, const std::string& network) {
  // Goes into the list already complete, so Poll leaves its status alone. The ids come from the
  // counter that Start uses too, so an activation does not share one with a deactivation.
  Activations.push_back({{{"activationId", next_change_++},
                          {"scriptletId", id},
                          {"version", version},
                          {"network", network},
                          {"status", "COMPLETE"},
                          {"note", ""},
                          {"accountId", "A-1"},
                          {"createdBy", "operator"},
                          {"createdTime", NextTime()},
                          {"lastModifiedTime", ""}}});
}

Scriptlets::Script& Scriptlets::Existing(const Request& request) {
  return Find(Scripts, static_cast<int>(request.IntParam("id")), "scriptlet");
}

void Scriptlets::RouteScripts(Sandbox& sandbox) {
  sandbox.Route("GET /scriptlets/v1/ids?groupId&resourceTierId", [this](const Request& request) {
    json list = json::array();
    for (const auto& [id, script] : Scripts) {
      // Compared as text, since the query is a string and the record holds a number. Without a
      // groupId all scripts are listed.
      if (!request.QueryOr("groupId").empty() &&
          std::to_string(script.Record["groupId"].get<int64_t>()) != request.Query("groupId")) {
        continue;
      }
      list.push_back(script.Record);
    }
    return Ok({{"scriptletIds", list}});
  });
  sandbox.Route("POST /scriptlets/v1/ids", [this](const Request& request) {
    const json body = request.Json(kIDKeys);
    const int id = Add(body["name"]);
    Scripts[id].Record.update(body);
    return Created(Scripts[id].Record);
  });
  sandbox.Route("GET /scriptlets/v1/ids/{id}", [this](const Request& request) { return Ok(Existing(request).Record); });
  sandbox.Route("PUT /scriptlets/v1/ids/{id}", [this](const Request& request) {
    json& record = Existing(request).Record;
    // update replaces only the keys in the body; the id and the creation fields stay.
    record.update(request.Json(kIDKeys));
    record["lastModifiedTime"] = NextTime();
    return Ok(record);
  });
  sandbox.Route("DELETE /scriptlets/v1/ids/{id}", [this](const Request& request) {
    // A client has to delete the versions first, one by one.
    if (!Existing(request).Versions.empty()) Refuse(409, "the script still has versions");
    Scripts.erase(static_cast<int>(request.IntParam("id")));
    return NoContent();
  });
  sandbox.Route("POST /scriptlets/v1/validations", [this](const Request& request) {
    CheckGzip(request);
    // The answer comes from two fields that a test can set; the bundle itself is not opened.
    return Ok({{"errors", ValidationErrors}, {"warnings", ValidationWarnings}});
  });
  sandbox.Route("GET /scriptlets/v1/resource-tiers?contractId", [this](const Request& request) {
    return Ok({{"resourceTiers", Find(Tiers, request.Query("contractId"), "contract")}});
  });
}

void Scriptlets::RouteVersions(Sandbox& sandbox) {
  sandbox.Route("GET /scriptlets/v1/ids/{id}/versions", [this](const Request& request) {
    json list = json::array();
    for (const Version& version : Existing(request).Versions) list.push_back(version.Record);
    return Ok({{"versions", list}});
  });
  sandbox.Route("POST /scriptlets/v1/ids/{id}/versions", [this](const Request& request) {
    CheckGzip(request);
    Script& script = Existing(request);
    // Uploaded versions read 0.1, 0.2 and so on, unlike the whole numbers that Add gives; after
    // two bundles from Add the next upload is 0.3.
    const std::string version = "0." + std::to_string(script.Versions.size() + 1);
    script.Versions.push_back({{{"scriptletId", script.Record["scriptletId"]},
                                {"version", version},
                                {"accountId", "A-1"},
                                {"checksum", "c"},
                                {"sequenceNumber", script.Versions.size() + 1},
                                {"createdBy", "operator"},
                                {"createdTime", NextTime()}},
                               request.Body});
    return Created(script.Versions.back().Record);
  });
  // The return type is spelled out so that callers get the stored version and not a copy: the
  // DELETE route goes by its address.
  const auto version = [this](const Request& request) -> Version& {
    for (Version& version : Existing(request).Versions) {
      if (version.Record["version"] == request.Param("version")) return version;
    }
    Refuse(404, "no such version");
  };
  sandbox.Route("GET /scriptlets/v1/ids/{id}/versions/{version}/content", [version](const Request& request) {
    return Response{.Body = version(request).Bundle, .ContentType = "application/gzip"};
  });
  sandbox.Route("DELETE /scriptlets/v1/ids/{id}/versions/{version}", [this, version](const Request& request) {
    Script& script = Existing(request);
    const Version* gone = &version(request);
    // The address singles out one element. gone must not be used after this, as the elements
    // behind it move up.
    std::erase_if(script.Versions, [&](const Version& kept) { return &kept == gone; });
    return NoContent();
  });
}

// Adds the fields that the service sets itself, over anything of that name in the record. The
// reference points into the vector and holds only until the next change is added, so callers
// answer with it at once.
json& Scriptlets::Start(std::vector<Change>& changes, const std::string& key, json record) {
  record[key] = next_change_++;
  record["status"] = "PENDING";
  record["createdTime"] = NextTime();
  changes.push_back({std::move(record), PendingPolls});
  return changes.back().Record;
}

json& Scriptlets::Poll(std::vector<Change>& changes, const std::string& key, int64_t id, int scriptlet_id) {
  for (Change& change : changes) {
    // Both must fit: the id of another script's change is a 404.
    if (change.Record[key] != id || change.Record["scriptletId"] != scriptlet_id) continue;
    // With PendingPolls at 2 the first two reads stay PENDING (2, then 1 left) and the third gives
    // FinalStatus, as it is set by then. After that the first condition keeps the count and the
    // status still.
    if (change.Record["status"] == "PENDING" && change.PollsLeft-- <= 0) change.Record["status"] = FinalStatus;
    return change.Record;
  }
  Refuse(404, "no such " + key);
}

void Scriptlets::RouteActivations(Sandbox& sandbox) {
  sandbox.Route("GET /scriptlets/v1/ids/{id}/activations?version", [this](const Request& request) {
    // Called only for its refusal of an unknown script, which would otherwise get an empty list.
    Existing(request);
    return Ok(
        {{"activations", Listed(Activations, static_cast<int>(request.IntParam("id")), request.QueryOr("version"))}});
  });
  sandbox.Route("GET /scriptlets/v1/ids/{id}/activations/{change}", [this](const Request& request) {
    return Ok(Poll(Activations, "activationId", request.IntParam("change"), static_cast<int>(request.IntParam("id"))));
  });
  sandbox.Route("POST /scriptlets/v1/ids/{id}/activations", [this](const Request& request) {
    Script& script = Existing(request);
    json body = request.Json({"network", "version"}, {"note"});
    CheckNetwork(body["network"]);
    // An activation gets a note in any case; a deactivation below has one only if the request did.
    if (!body.contains("note")) body["note"] = "";
    body.update({{"scriptletId", script.Record["scriptletId"]},
                 {"accountId", "A-1"},
                 {"createdBy", "me"},
                 {"lastModifiedTime", ""}});
    return Created(Start(Activations, "activationId", body));
  });
  sandbox.Route("GET /scriptlets/v1/ids/{id}/deactivations?version", [this](const Request& request) {
    Existing(request);
    return Ok({{"deactivations",
                Listed(Deactivations, static_cast<int>(request.IntParam("id")), request.QueryOr("version"))}});
  });
  sandbox.Route("GET /scriptlets/v1/ids/{id}/deactivations/{change}", [this](const Request& request) {
    return Ok(
        Poll(Deactivations, "deactivationId", request.IntParam("change"), static_cast<int>(request.IntParam("id"))));
  });
  sandbox.Route("POST /scriptlets/v1/ids/{id}/deactivations", [this](const Request& request) {
    Script& script = Existing(request);
    json body = request.Json({"network", "version"}, {"note"});
    CheckNetwork(body["network"]);
    // One deactivation at a time for the same script, version and network. Of the routes only the
    // read by id ends PENDING, so a change that nobody reads goes on blocking; a finished one
    // blocks no longer.
    for (const Change& change : Deactivations) {
      const json& record = change.Record;
      if (record["scriptletId"] != script.Record["scriptletId"] || record["version"] != body["version"] ||
          record["network"] != body["network"]) {
        continue;
      }
      if (record["status"] == "PENDING") Refuse(400, "being deactivated", {{"errorCode", "SQX1031"}});
    }
    body.update({{"scriptletId", script.Record["scriptletId"]},
                 {"accountId", "A-1"},
                 {"createdBy", "me"},
                 {"lastModifiedTime", ""}});
    return Created(Start(Deactivations, "deactivationId", body));
  });
}

}  // namespace orbisk::test
