/*
 * Answers the read-only routes that gather data from several places: configurations and hostnames
 * from Appsec, policies and match targets from AppsecPolicies, and lists that the object itself
 * holds, such as Selectable, Endpoints and Coverage. Handlers build their answers at request time,
 * so later changes to those sources show up. Listed puts match targets in order for the target
 * routes and for Export, which joins a version's parts into one document. AddLarge fills a
 * configuration of a chosen size, leaving its rules in Exported, where Export picks them up.
 */
#include "tests/support/sandbox/appsec/reads.h"

#include <set>

namespace orbisk::test {
namespace {

constexpr char kVersion[] = "/appsec/v1/configs/{id}/versions/{version}";

// Inserts the version's path after the method, so "GET /match-targets" becomes "GET
// /appsec/v1/configs/{id}/versions/{version}/match-targets".
std::string At(std::string_view route) { return std::string(route).insert(route.find(' ') + 1, kVersion); }

bool Covers(const json& target, const std::string& hostname) {
  for (const json& name : target.value("hostnames", json::array())) {
    if (name == hostname) return true;
  }
  return false;
}

}  // namespace

AppsecReads::AppsecReads(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies)
    : appsec_(appsec), policies_(policies) {
  sandbox.Route("GET /appsec/v1/contracts-groups", [this](const Request&) {
    // A set, so two configurations under the same contract and group give one entry, and the list
    // comes out ordered by contract, then group.
    std::set<std::pair<std::string, int>> pairs;
    for (const auto& [id, configuration] : appsec_.Configurations)
      pairs.insert({configuration.contract, configuration.group});
    json list = json::array();
    for (const auto& [contract, group] : pairs) {
      list.push_back({{"contractId", contract}, {"displayName", "group " + std::to_string(group)}, {"groupId", group}});
    }
    return Ok({{"contract_groups", list}});
  });
  sandbox.Route("GET /appsec/v1/configs/{id}/failover-hostnames", [this](const Request& request) {
    json list = json::array();
    for (const json& name : FailoverHostnames[static_cast<int>(request.IntParam("id"))])
      list.push_back({{"hostname", name}});
    return Ok({{"hostnameList", list}});
  });
  sandbox.Route(At("GET /security-policies"), [this](const Request& request) {
    const int id = request.IntParam("id"), version = request.IntParam("version");
    json list = json::array();
    for (const auto& [policy_id, policy] : policies_.Policies(id, version).items()) {
      list.push_back(
          {{"policyId", policy_id}, {"policyName", policy["policyName"]}, {"hasRatePolicyWithApiKey", false}});
    }
    return Ok({{"configId", id}, {"version", version}, {"policies", list}});
  });
  sandbox.Route(At("GET /match-targets"), [this](const Request& request) {
    return Ok({{"matchTargets", Listed(request.IntParam("id"), request.IntParam("version"))}});
  });
  // The set is the same for any version; the two IDs are merely echoed from the path.
  sandbox.Route(At("GET /selectable-hostnames"), [this](const Request& request) {
    return Ok({{"availableSet", Selectable},
               {"configId", request.IntParam("id")},
               {"configVersion", request.IntParam("version")}});
  });
  sandbox.Route("GET /appsec/v1/contracts/{contract}/groups/{group}/selectable-hostnames",
                [this](const Request&) { return Ok({{"availableSet", Selectable}}); });
  sandbox.Route(At("GET /api-endpoints"), [this](const Request&) { return Ok({{"apiEndpoints", Endpoints}}); });
  sandbox.Route(At("GET /security-policies/{policy}/api-endpoints"), [this](const Request& request) {
    json list = json::array();
    // Taken by value because "policies" is erased below; a reference would strip it from Endpoints
    // and the next request would match nothing. An endpoint {"id": 1, "policies": ["ab12_67890"]}
    // is listed for that policy as {"id": 1}.
    for (json endpoint : Endpoints) {
      const json named = endpoint.value("policies", json::array());
      endpoint.erase("policies");
      if (std::find(named.begin(), named.end(), request.Param("policy")) != named.end()) list.push_back(endpoint);
    }
    return Ok({{"apiEndpoints", list}});
  });
  sandbox.Route("GET /appsec/v1/hostname-coverage",
                [this](const Request&) { return Ok({{"hostnameCoverage", Coverage}}); });
  // Filters the website targets by hostname and keeps their sequence order; the list of API
  // targets is always empty here.
  sandbox.Route(At("GET /hostname-coverage/match-targets?hostname"), [this](const Request& request) {
    json listed = Listed(request.IntParam("id"), request.IntParam("version"));
    json website = json::array();
    for (const json& target : listed["websiteTargets"]) {
      if (Covers(target, request.Query("hostname"))) website.push_back(target);
    }
    return Ok({{"matchTargets", {{"websiteTargets", website}, {"apiTargets", json::array()}}}});
  });
  // The other configurations whose latest version selects the hostname.
  sandbox.Route(At("GET /hostname-coverage/overlapping?hostname"), [this](const Request& request) {
    json list = json::array();
    for (auto& [id, configuration] : appsec_.Configurations) {
      if (id == request.IntParam("id")) continue;
      // Versions are ordered by number, so the last key is the newest. This needs a configuration
      // with at least one version.
      const int latest = configuration.versions.rbegin()->first;
      for (const std::string& name : appsec_.Hostnames(id, latest)) {
        if (name != request.Query("hostname")) continue;
        list.push_back({{"configId", id},
                        {"configName", configuration.name},
                        {"configVersion", latest},
                        {"contractId", configuration.contract},
                        {"contractName", "contract " + configuration.contract}});
      }
    }
    return Ok({{"overLappingList", list}});
  });
  sandbox.Route("GET /appsec/v1/export/configs/{id}/versions/{version}", [this](const Request& request) {
    return Ok(Export(request.IntParam("id"), request.IntParam("version")));
  });
}

// The version's match targets, each kind in the order of its sequence.
json AppsecReads::Listed(int config_id, int version) {
  // Both lists are there from the start, so an empty version still answers with two arrays.
  json listed = {{"apiTargets", json::array()}, {"websiteTargets", json::array()}};
  const json& targets = policies_.Targets(config_id, version);
  // The sequences drive the walk, so a target that is in no sequence isn't listed. With "website"
  // as [2001, 2000], target 2001 comes first.
  for (const auto& [type, order] : policies_.Sequences(config_id, version).items()) {
    for (const json& id : order) {
      const std::string key = std::to_string(id.get<int>());
      // An ID in a sequence may have no target, and indexing a const object by a missing key is
      // undefined, so contains() comes first. A type other than "api" counts as website.
      if (targets.contains(key)) listed[type == "api" ? "apiTargets" : "websiteTargets"].push_back(targets[key]);
    }
  }
  return listed;
}

// Makes one hostname, one policy and one website target for each policy asked for, all in version
// 1, and returns the configuration's ID.
int AppsecReads::AddLarge(int policies, int rules) {
  json hostnames = json::array();
  for (int i = 0; i < policies; ++i) hostnames.push_back({{"hostname", "host" + std::to_string(i) + ".example.com"}});
  const int id = appsec_.Add("large", hostnames);
  json listed = json::array();
  for (int i = 0; i < rules; ++i) {
    listed.push_back({{"id", 950000 + i},
                      {"title", "Rule number " + std::to_string(i) + ", with | and , inside"},
                      {"tag", "bench"}});
  }
  Exported[id]["rulesets"] = {{{"id", 1}, {"rulesetVersionId", 7}, {"type", "active"}, {"rules", listed}}};
  for (int i = 0; i < policies; ++i) {
    const std::string policy = policies_.AddPolicy(id, 1, "policy " + std::to_string(i));
    const int target = 3000 + i;
    // Written straight into the version's targets, so the ID must appear both as the key and as
    // "targetId", which Export reads.
    policies_.Targets(id, 1)[std::to_string(target)] = {{"type", "website"},
                                                        {"targetId", target},
                                                        {"hostnames", {"host" + std::to_string(i) + ".example.com"}},
                                                        {"securityPolicy", {{"policyId", policy}}}};
    // Listed finds targets through the sequence, so without this step the target would stay
    // invisible. The first push_back turns a null entry into an array.
    policies_.Sequences(id, 1)["website"].push_back(target);
    json actions = json::array();
    // Each policy acts on every tenth rule, starting at its own number modulo 10. With 25 rules,
    // policy 3 gets 950003, 950013 and 950023, and policy 13 gets the same.
    for (int rule = i % 10; rule < rules; rule += 10) actions.push_back({{"id", 950000 + rule}, {"action", "alert"}});
    Exported[id]["policyRules"][policy] = actions;
  }
  return id;
}

json AppsecReads::Export(int config_id, int version) {
  const json& found = appsec_.Version(config_id, version);
  // Starts from a copy of what was set for the configuration, so extra sections such as "rulesets"
  // pass through, the same for each version. Keys assigned below replace any of the same name.
  json exported = Exported.contains(config_id) ? Exported[config_id] : json::object();
  exported["configId"] = config_id;
  exported["configName"] = appsec_.Configurations.at(config_id).name;
  exported["version"] = version;
  exported["staging"] = {{"status", found["staging"]}};
  exported["production"] = {{"status", found["production"]}};
  exported["selectedHosts"] = appsec_.Hostnames(config_id, version);
  json policies = json::array();
  for (const auto& [id, policy] : policies_.Policies(config_id, version).items()) {
    json firewall = {{"threatIntel", "off"}};
    // The rule actions kept by policy ID move into that policy's firewall; a policy with none gets
    // no "ruleActions" at all.
    if (exported.contains("policyRules") && exported["policyRules"].contains(id)) {
      firewall["ruleActions"] = exported["policyRules"][id];
    }
    policies.push_back({{"id", id}, {"name", policy["policyName"]}, {"webApplicationFirewall", firewall}});
  }
  exported["securityPolicies"] = policies;
  // The policies that evaluate hostnames, with those hostnames.
  json evaluating = json::array();
  for (const auto& [id, lists] : policies_.Vantel(config_id, version).items()) {
    // Policies with no evaluation hostnames are skipped, and if none is left the export has no
    // "evaluating" member.
    if (!lists.value("evalHostnames", json::array()).empty())
      evaluating.push_back({{"id", id}, {"hostnames", lists["evalHostnames"]}});
  }
  if (!evaluating.empty()) exported["evaluating"] = {{"securityPolicies", evaluating}};
  json targets = Listed(config_id, version);
  // An export names a target's ID "id". The renaming works on the copy from Listed, so the stored
  // targets keep "targetId".
  for (json& target : targets["websiteTargets"]) {
    target["id"] = target["targetId"];
    for (const char* key : {"targetId", "configId", "configVersion"}) target.erase(key);
  }
  // API targets gain "id" as well but, unlike website targets, keep "targetId" beside it.
  for (json& target : targets["apiTargets"]) {
    target["id"] = target["targetId"];
    for (const char* key : {"configId", "configVersion"}) target.erase(key);
  }
  exported["matchTargets"] = targets;
  // Only input for the loop over policies, so it is taken out of the copy; the one in Exported
  // stays for the next export.
  exported.erase("policyRules");
  return exported;
}

}  // namespace orbisk::test
