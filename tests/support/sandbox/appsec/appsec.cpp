/*
 * Plays the configuration, version and activation endpoints of an application security API from
 * maps in memory. The routes check a request, then read or change the maps through the same
 * helpers that are there for seeding and inspecting state. A new version begins inactive on both
 * networks, and an activation changes a network only when enough reads of it have come, so a
 * client has to poll. What is live is kept twice, as a version number in the configuration and as
 * a status in each version, and the two must change together.
 */
#include "tests/support/sandbox/appsec/appsec.h"

#include <string>

namespace orbisk::test {
namespace {

constexpr char kInactive[] = "Inactive";

// A version holds its hostnames and one status for each network. A basedOn of 0 marks a version
// that was not cloned from another one of its configuration.
json NewVersion(const json& hostnames, int based_on) {
  return {{"hostnames", hostnames}, {"staging", kInactive}, {"production", kInactive}, {"basedOn", based_on}};
}

// Turns the network of a request into the member of a version that holds its status. It relies on
// Refuse not returning, as nothing is returned after it.
std::string NetworkStatusKey(const std::string& network) {
  if (network == "STAGING") return "staging";
  if (network == "PRODUCTION") return "production";
  Refuse(400, "network must be STAGING or PRODUCTION");
}

}  // namespace

Appsec::Appsec(Sandbox& sandbox) {
  RouteConfigurations(sandbox);
  RouteVersions(sandbox);
  RouteActivations(sandbox);
}

// Gives every configuration a version 1, which the code that takes the last of the versions
// depends on. The description, contract and group are defaults that Create overwrites.
int Appsec::Add(const std::string& name, const json& hostnames) {
  Configuration& added = Configurations[NextConfigID];
  added = {.name = name, .description = "made elsewhere", .contract = "C-1", .group = 7};
  added.versions[1] = NewVersion(hostnames, 0);
  // The ID just used is returned, and the counter moves on for the next configuration.
  return NextConfigID++;
}

Appsec::Configuration& Appsec::Existing(int config_id) { return Find(Configurations, config_id, "configuration"); }

json& Appsec::Version(int config_id, int version) { return Find(Existing(config_id).versions, version, "version"); }

// Being active on one network is enough to lock a version. One that was active before and is now
// "Deactivated" can be changed again.
json& Appsec::Writable(int config_id, int version) {
  json& found = Version(config_id, version);
  if (found["staging"] == "Active" || found["production"] == "Active") {
    Refuse(400, "version " + std::to_string(version) + " of configuration " + std::to_string(config_id) +
                    " is active and cannot be changed");
  }
  return found;
}

// Replaces whatever is live on that network. With version 2 live on staging, activating 3 sets
// version 2 to "Deactivated", the number to 3 and version 3 to "Active"; production is not
// touched.
void Appsec::MakeActive(int config_id, int version, const std::string& network) {
  Configuration& configuration = Existing(config_id);
  const std::string key = NetworkStatusKey(network);
  int& active = key == "staging" ? configuration.staging : configuration.production;
  // Done before the new status is set, so that activating the version that is already live leaves
  // it "Active" and not "Deactivated". Zero means that nothing is live there.
  if (active != 0) Version(config_id, active)[key] = "Deactivated";
  active = version;
  Version(config_id, version)[key] = "Active";
}

// The new number follows the highest one, not the source: with versions 1 to 3, a clone of 1
// becomes 4, based on 1.
int Appsec::Clone(int config_id, int from) {
  // A copy and not a reference, because the next lines reset its statuses, and the source may be
  // live.
  json copy = Version(config_id, from);
  copy["staging"] = copy["production"] = kInactive;
  copy["basedOn"] = from;
  std::map<int, json>& versions = Existing(config_id).versions;
  const int version = versions.rbegin()->first + 1;
  versions[version] = copy;
  return version;
}

std::vector<std::string> Appsec::Hostnames(int config_id, int version) {
  std::vector<std::string> names;
  for (const json& entry : Version(config_id, version)["hostnames"]) names.push_back(entry["hostname"]);
  return names;
}

// The product and the live versions are left out when they are not set, rather than given as an
// empty text or 0.
json Appsec::Describe(int config_id) {
  const Configuration& configuration = Existing(config_id);
  json described = {{"id", config_id},
                    {"name", configuration.name},
                    {"description", configuration.description},
                    {"latestVersion", configuration.versions.rbegin()->first}};
  if (!configuration.product.empty()) described["targetProduct"] = configuration.product;
  if (configuration.staging) described["stagingVersion"] = configuration.staging;
  if (configuration.production) described["productionVersion"] = configuration.production;
  return described;
}

// Stored statuses are plain strings; the answer wraps each in an object with a "status" member.
json Appsec::DescribeVersion(int config_id, int version) {
  const json& found = Version(config_id, version);
  return {{"configId", config_id},
          {"configName", Existing(config_id).name},
          {"version", version},
          {"basedOn", found["basedOn"]},
          {"production", {{"status", found["production"]}}},
          {"staging", {{"status", found["staging"]}}}};
}

void Appsec::RouteConfigurations(Sandbox& sandbox) {
  sandbox.Route("GET /appsec/v1/configs", [this](const Request&) {
    json all = json::array();
    for (const auto& [id, configuration] : Configurations) all.push_back(Describe(id));
    return Ok({{"configurations", all}});
  });
  sandbox.Route("POST /appsec/v1/configs", [this](const Request& request) { return Create(request, false); });
  // The trailing slash is what tells a clone from a new configuration; both share one handler.
  sandbox.Route("POST /appsec/v1/configs/", [this](const Request& request) { return Create(request, true); });
  sandbox.Route("GET /appsec/v1/configs/{id}",
                [this](const Request& request) { return Ok(Describe(request.IntParam("id"))); });
  sandbox.Route("PUT /appsec/v1/configs/{id}", [this](const Request& request) {
    const json body = request.Json({"name", "description"});
    Configuration& configuration = Existing(request.IntParam("id"));
    configuration.name = body["name"];
    configuration.description = body["description"];
    return Ok(body);
  });
  sandbox.Route("DELETE /appsec/v1/configs/{id}", [this](const Request& request) {
    // Called for its check alone, so that deleting an unknown configuration is not answered as a
    // success.
    Existing(request.IntParam("id"));
    Configurations.erase(request.IntParam("id"));
    return NoContent();
  });
}

// Both forms end in a new configuration with a single version 1, inactive and based on 0, even
// when its hostnames come from a later version of another configuration.
Response Appsec::Create(const Request& request, bool clone) {
  const json body = clone ? request.Json({"name", "description", "contractId", "groupId", "createFrom"}, {"hostnames"})
                          : request.Json({"name", "description", "contractId", "groupId"}, {"hostnames"});
  json hostnames = json::array();
  if (clone) {
    const json& from = CheckKeys(body["createFrom"], {"configId", "version"});
    hostnames = Version(from["configId"], from["version"])["hostnames"];
  }
  // Hostnames in the request replace those of the source. If they are missing or null, a clone
  // keeps the source's list and a new configuration starts with none, while an empty list empties
  // a clone's too.
  if (body.contains("hostnames") && !body["hostnames"].is_null()) {
    hostnames = json::array();
    // The request gives plain names, but a version stores objects: "a.example" becomes
    // {"hostname": "a.example"}.
    for (const json& name : body["hostnames"]) hostnames.push_back({{"hostname", name}});
  }
  const int id = Add(body["name"], hostnames);
  Configuration& created = Configurations[id];
  created.description = body["description"];
  created.contract = body["contractId"];
  created.group = body["groupId"];
  return Created({{"configId", id}, {"version", 1}, {"name", created.name}, {"description", created.description}});
}

void Appsec::RouteVersions(Sandbox& sandbox) {
  sandbox.Route("GET /appsec/v1/configs/{id}/versions?page&detail", [this](const Request& request) {
    const int id = request.IntParam("id");
    const Configuration& configuration = Existing(id);
    json list = json::array();
    // Newest first, from the end of the ordered map.
    for (auto version = configuration.versions.rbegin(); version != configuration.versions.rend(); ++version) {
      json entry = DescribeVersion(id, version->first);
      // The name is given once for the whole list, so the entries go without it.
      entry.erase("configName");
      list.push_back(entry);
    }
    // Everything comes as one page, whatever page was asked for: the page size is the length of
    // the list.
    return Ok({{"configId", id},
               {"configName", configuration.name},
               {"lastCreatedVersion", configuration.versions.rbegin()->first},
               {"page", 1},
               {"pageSize", list.size()},
               {"totalSize", list.size()},
               {"versionList", list}});
  });
  sandbox.Route("POST /appsec/v1/configs/{id}/versions", [this](const Request& request) {
    const int id = request.IntParam("id");
    const json body = request.Json({"createFromVersion", "ruleUpdate"});
    // The clone is made first, and the answer then describes the version under its new number.
    return Ok(DescribeVersion(id, Clone(id, body["createFromVersion"])));
  });
  sandbox.Route("GET /appsec/v1/configs/{id}/versions/{version}", [this](const Request& request) {
    return Ok(DescribeVersion(request.IntParam("id"), request.IntParam("version")));
  });
  sandbox.Route("GET /appsec/v1/configs/{id}/versions/{version}/selected-hostnames", [this](const Request& request) {
    return Ok({{"hostnameList", Version(request.IntParam("id"), request.IntParam("version"))["hostnames"]}});
  });
  sandbox.Route("PUT /appsec/v1/configs/{id}/versions/{version}/selected-hostnames", [this](const Request& request) {
    const json body = request.Json({"hostnameList"}, {"configId", "version"});
    json& version = Writable(request.IntParam("id"), request.IntParam("version"));
    // Every entry is checked before the list is stored, so a refused entry leaves the version as
    // it was.
    for (const json& entry : body["hostnameList"]) CheckKeys(entry, {"hostname"});
    // The whole list is replaced; nothing is merged with the earlier hostnames.
    version["hostnames"] = body["hostnameList"];
    return Ok({{"hostnameList", version["hostnames"]}});
  });
}

void Appsec::RouteActivations(Sandbox& sandbox) {
  sandbox.Route("POST /appsec/v1/activations", [this](const Request& request) { return Activate(request); });
  sandbox.Route("GET /appsec/v1/activations/{id}?updateLatestNetworkStatus",
                [this](const Request& request) { return ReadActivation(request.IntParam("id")); });
  sandbox.Route("GET /appsec/v1/configs/{id}/activations", [this](const Request& request) {
    const int id = request.IntParam("id");
    // Without this check, an unknown configuration would be answered with an empty history.
    Existing(id);
    json history = json::array();
    // IDs are handed out in rising order, so walking backwards gives the newest activation first.
    for (auto it = Activations.rbegin(); it != Activations.rend(); ++it) {
      const json& activation = it->second;
      const json& config = activation["activationConfigs"][0];
      if (config["configId"] != id) continue;
      history.push_back({{"activationId", activation["activationId"]},
                         {"version", config["configVersion"]},
                         {"status", activation["status"]},
                         {"network", activation["network"]},
                         {"activatedBy", "operator"},
                         {"activationDate", activation["createDate"]},
                         {"notes", activation["note"]},
                         {"notificationEmails", activation["notificationEmails"]}});
    }
    return Ok({{"configId", id}, {"activationHistory", history}});
  });
}

// Only records the request, as "RECEIVED". The versions and the live numbers stay as they are
// until ReadActivation finds the waiting over and calls Finish.
Response Appsec::Activate(const Request& request) {
  const json body = request.Json({"action", "network", "note", "notificationEmails", "activationConfigs"});
  const std::string action = body["action"];
  if (action != "ACTIVATE" && action != "DEACTIVATE") Refuse(400, "action must be ACTIVATE or DEACTIVATE");
  // The key is not needed yet; the call refuses an unknown network before anything is recorded.
  NetworkStatusKey(body["network"]);
  if (body["activationConfigs"].size() != 1) Complain("one configuration at a time");
  const json& config = CheckKeys(body["activationConfigs"][0], {"configId", "configVersion"});
  const int config_id = config["configId"];
  // Likewise just a check, that the configuration and its version exist, made before an ID is used
  // up.
  Version(config_id, config["configVersion"]);
  const int id = next_activation_id_++;
  json& activation = Activations[id] = {
      {"activationId", id},
      {"action", action},
      {"status", "RECEIVED"},
      {"network", body["network"]},
      {"note", body["note"]},
      {"notificationEmails", body["notificationEmails"]},
      {"createDate", "2024-01-09T13:05:07Z"},
      {"activationConfigs",
       {{{"configId", config_id},
         {"configName", Existing(config_id).name},
         {"configVersion", config["configVersion"]}}}},
  };
  // Each activation gets a count of its own, so a later change of PendingReads affects only the
  // activations that follow.
  reads_left_[id] = PendingReads;
  // The note and the addresses are dropped from a copy, because the stored activation keeps them
  // for the history.
  json answer = activation;
  answer.erase("note");
  answer.erase("notificationEmails");
  return Ok(answer);
}

Response Appsec::ReadActivation(int activation_id) {
  json& activation = Find(Activations, activation_id, "activation");
  // With PendingReads at 2, the first two reads see 2 and 1 and still answer "RECEIVED", and the
  // third sees 0 and finishes. At 0, the first read already finishes. Once the status has changed,
  // the count is no longer touched, and Finish does not run again.
  if (activation["status"] == "RECEIVED" && reads_left_[activation_id]-- <= 0) Finish(activation);
  // Copied after Finish, so that the read which ends the waiting already shows the final status.
  json answer = activation;
  answer.erase("note");
  answer.erase("notificationEmails");
  return Ok(answer);
}

// Gives the activation its final status and, unless an Outcome is set, carries out its change on
// the network.
void Appsec::Finish(json& activation) {
  const json& config = activation["activationConfigs"][0];
  const int config_id = config["configId"];
  const int version = config["configVersion"];
  const std::string network = activation["network"];
  // A set Outcome becomes the status as it stands, and no version or live number changes. It is
  // looked at now and not when the activation was requested, so a test can still set it in
  // between.
  if (!Outcome.empty()) {
    activation["status"] = Outcome;
    return;
  }
  if (activation["action"] == "ACTIVATE") {
    MakeActive(config_id, version, network);
    activation["status"] = "ACTIVATED";
    return;
  }
  Configuration& configuration = Existing(config_id);
  const std::string key = NetworkStatusKey(network);
  int& active = key == "staging" ? configuration.staging : configuration.production;
  // Deactivating version 1 while 3 is live must not take 3 down, so the number is cleared only if
  // it is this version's.
  if (active == version) active = 0;
  Version(config_id, version)[key] = "Deactivated";
  activation["status"] = "DEACTIVATED";
  // The activations that put the version live there read as it is now.
  for (auto& [id, earlier] : Activations) {
    const json& its = earlier["activationConfigs"][0];
    // The action is compared too, so a deactivation, this one included, is never rewritten. The
    // network, the configuration and the version must all agree: deactivating on staging leaves a
    // production activation of the same version as it was.
    if (earlier["action"] == "ACTIVATE" && earlier["status"] == "ACTIVATED" && earlier["network"] == network &&
        its["configId"] == config_id && its["configVersion"] == version) {
      earlier["status"] = "DEACTIVATED";
    }
  }
}

}  // namespace orbisk::test
