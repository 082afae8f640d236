#include "tests/support/sandbox/flexrules/flexrules.h"

#include <algorithm>

namespace orbisk::test {
namespace {

constexpr char kLegacy[] = "/flexrules/api/v2/policies";
constexpr char kShared[] = "/flexrules/v3/policies";

const std::map<int64_t, std::string> kLegacyCodes = {{0, "QM"},  {1, "TW"},   {3, "OD"},  {4, "KS"},
                                                     {5, "BX"},  {6, "ZV"},   {7, "HG"},  {8, "LW"},
                                                     {9, "JVN"}, {10, "UKB"}, {11, "UKA"}};
const std::vector<std::string> kSharedCodes = {"BX", "ZV", "HG", "QM", "OD", "KS"};

// Newest first, from `offset` on.
template <class Each>
json Listed(const std::map<int64_t, Flexrules::Version>& versions, size_t offset, size_t size, Each each) {
  json listed = json::array();
  size_t skipped = 0;
  for (auto it = versions.rbegin(); it != versions.rend() && listed.size() < size; ++it) {
    if (skipped++ < offset) continue;
    listed.push_back(each(it->second));
  }
  return listed;
}

size_t Size(const Request& request, const char* name) { return std::stoul(request.QueryOr(name, "1000")); }

}  // namespace

Flexrules::Flexrules(Sandbox& sandbox) {
  RouteLegacy(sandbox);
  RouteLegacyVersions(sandbox);
  RouteShared(sandbox);
  RouteSharedVersions(sandbox);
  RouteLegacyActivations(sandbox);
  RouteSharedActivations(sandbox);
}

Flexrules::Policy& Flexrules::Named(const std::string& name) {
  for (auto& [id, policy] : Policies) {
    if (policy.Name == name) return policy;
  }
  throw std::runtime_error("no policy named " + name);
}

void Flexrules::AddWhatTheExamplesName() {
  const json rules = json::array({{{"name", "old shop"},
                                   {"type", "qmMatchRule"},
                                   {"matchURL", "/shop/*"},
                                   {"statusCode", 301},
                                   {"redirectURL", "/store"},
                                   {"useIncomingQueryString", true},
                                   {"useIncomingSchemeAndHost", true}}});
  Policy& legacy = Policies[123456] = {.ID = 123456, .Name = "redirects", .GroupID = 12345, .Code = "QM"};
  for (int64_t number = 1; number <= 3; ++number) {
    legacy.Versions[number] = {.Number = number,
                               .Description = "Redirects, draft " + std::to_string(number),
                               .MatchRuleFormat = "1.0",
                               .MatchRules = rules};
  }
  legacy.Properties["www.example.com"] = next_property_++;
  legacy.LegacyActivations.push_back(LegacyRecord(legacy, "prod", 2, "www.example.com", "active", next_date_ += 1000));

  Policy& shared =
      Policies[234567] = {.ID = 234567, .Name = "shared_redirects", .GroupID = 12345, .Code = "QM", .Shared = true};
  shared.Versions[1] = {.Number = 1, .Description = "Redirects of every shop", .MatchRules = rules};
  const int64_t id = next_activation_++;
  SharedActivation& activation = SharedActivations[id] = {{{"id", id},
                                                           {"operation", "ACTIVATION"},
                                                           {"status", "IN_PROGRESS"},
                                                           {"network", "STAGING"},
                                                           {"policyId", shared.ID},
                                                           {"policyVersion", 1},
                                                           {"createdBy", "tester"},
                                                           {"createdDate", "2026-01-01T00:00:00Z"}}};
  Finish(activation);
}

void Flexrules::Activate(Policy& policy, const std::string& network, int64_t version) {
  const json activation = {{"id", 77},
                           {"network", network == "staging" ? "STAGING" : "PRODUCTION"},
                           {"operation", "ACTIVATION"},
                           {"status", "SUCCESS"},
                           {"policyId", policy.ID},
                           {"policyVersion", version}};
  policy.Current[network] = {{"effective", activation}, {"latest", activation}};
  policy.Versions.at(version).Immutable = true;
}

Flexrules::Policy& Flexrules::Existing(const Request& request, bool shared) {
  Policy& policy = Find(Policies, request.IntParam("id"), "policy");
  if (policy.Shared != shared) Refuse(404, "policy " + std::to_string(policy.ID) + " does not exist");
  return policy;
}

json Flexrules::LegacyPolicy(const Policy& policy) const {
  return {{"location", std::string(kLegacy) + "/" + std::to_string(policy.ID)},
          {"policyId", policy.ID},
          {"groupId", policy.GroupID},
          {"name", policy.Name},
          {"description", ""},
          {"activations", json::array()},
          {"flexruleId",
           std::ranges::find_if(kLegacyCodes, [&](const auto& row) { return row.second == policy.Code; })->first},
          {"flexruleCode", policy.Code},
          {"deleted", false}};
}

json Flexrules::LegacyVersion(const Policy& policy, const Version& version, bool rules) const {
  const json activations = VersionActivations(policy, version);
  json answer = {{"policyId", policy.ID},
                 {"version", version.Number},
                 {"description", version.Description.is_null() ? json("") : version.Description},
                 {"activations", activations},
                 {"rulesLocked", !activations.empty()}};
  if (!version.MatchRuleFormat.is_null()) answer["matchRuleFormat"] = version.MatchRuleFormat;
  if (rules) answer["matchRules"] = version.MatchRules;
  return answer;
}

void Flexrules::RouteLegacy(Sandbox& sandbox) {
  const std::string policy = std::string(kLegacy) + "/{id}";
  sandbox.Route(std::string("GET ") + kLegacy + "?flexruleId&includeDeleted&offset&pageSize",
                [this](const Request& request) {
                  json listed = json::array();
                  size_t skipped = 0;
                  const size_t offset = std::stoul(request.QueryOr("offset", "0"));
                  for (const auto& [id, found] : Policies) {
                    if (found.Shared || skipped++ < offset || listed.size() >= Size(request, "pageSize")) continue;
                    listed.push_back(LegacyPolicy(found));
                  }
                  return Ok(listed);
                });
  sandbox.Route(std::string("POST ") + kLegacy, [this](const Request& request) {
    const json body = request.Json({"name", "flexruleId", "groupId"}, {"description", "propertyName"});
    const auto code = kLegacyCodes.find(body["flexruleId"].get<int64_t>());
    if (code == kLegacyCodes.end()) Refuse(400, "unknown flexrule id");
    const int64_t id = next_policy_++;
    Policy& made = Policies[id] = {
        .ID = id, .Name = body["name"], .GroupID = body["groupId"], .Code = code->second, .Versions = {{1, {1}}}};
    return Created(LegacyPolicy(made));
  });
  sandbox.Route("GET " + policy, [this](const Request& request) { return Ok(LegacyPolicy(Existing(request, false))); });
  sandbox.Route("PUT " + policy, [this](const Request& request) {
    Policy& found = Existing(request, false);
    const json body = request.Json({}, {"name", "groupId", "description", "propertyName", "deleted"});
    found.Name = body.value("name", found.Name);
    found.GroupID = body.value("groupId", found.GroupID);
    return Ok(LegacyPolicy(found));
  });
  sandbox.Route("DELETE " + policy, [this](const Request& request) {
    Policy& found = Existing(request, false);
    if (!found.Versions.empty()) Refuse(400, "Unable to delete policy because it still has versions");
    if (found.PendingRemovals > 0) {
      --found.PendingRemovals;
      Refuse(400, "Unable to delete policy because an activation for this policy is still pending");
    }
    Policies.erase(found.ID);
    return NoContent();
  });
}

void Flexrules::RouteLegacyVersions(Sandbox& sandbox) {
  const std::string versions = std::string(kLegacy) + "/{id}/versions";
  sandbox.Route("GET " + versions + "?offset&includeRules&includeDeleted&includeActivations&pageSize",
                [this](const Request& request) {
                  const Policy& found = Existing(request, false);
                  return Ok(Listed(found.Versions, std::stoul(request.Query("offset")), Size(request, "pageSize"),
                                   [&](const Version& v) { return LegacyVersion(found, v, false); }));
                });
  sandbox.Route("GET " + versions + "/{version}?omitRules", [this](const Request& request) {
    const Policy& found = Existing(request, false);
    const Version& version = Find(found.Versions, request.IntParam("version"), "version");
    return Ok(LegacyVersion(found, version, request.Query("omitRules") != "true"));
  });
  sandbox.Route("POST " + versions, [this](const Request& request) {
    Policy& found = Existing(request, false);
    const json body = request.Json({"matchRules"}, {"description", "matchRuleFormat"});
    const int64_t number = found.Versions.empty() ? 1 : found.Versions.rbegin()->first + 1;
    Version& made = found.Versions[number] = {.Number = number,
                                              .Description = body.value("description", json()),
                                              .MatchRuleFormat = body.value("matchRuleFormat", json()),
                                              .MatchRules = body["matchRules"]};
    return Created(LegacyVersion(found, made, true));
  });
  sandbox.Route("PUT " + versions + "/{version}", [this](const Request& request) {
    Policy& found = Existing(request, false);
    Version& version = Find(found.Versions, request.IntParam("version"), "version");
    if (!VersionActivations(found, version).empty()) Refuse(400, "the version has activations and cannot change");
    const json body = request.Json({"matchRules", "deleted"}, {"description", "matchRuleFormat"});
    version.Description = body.value("description", json());
    version.MatchRuleFormat = body.value("matchRuleFormat", json());
    version.MatchRules = body["matchRules"];
    return Ok(LegacyVersion(found, version, true));
  });
  sandbox.Route("DELETE " + versions + "/{version}", [this](const Request& request) {
    Policy& found = Existing(request, false);
    Find(found.Versions, request.IntParam("version"), "version");
    found.Versions.erase(request.IntParam("version"));
    return NoContent();
  });
}

json Flexrules::SharedPolicy(Policy& policy) {
  json current = json::object();
  for (const char* network : {"staging", "production"}) {
    current[network] = policy.Current.contains(network) ? policy.Current[network] : json::object();
  }
  return {{"id", policy.ID},
          {"name", policy.Name},
          {"groupId", policy.GroupID},
          {"flexruleType", policy.Code},
          {"policyType", "SHARED"},
          {"createdBy", "tester"},
          {"createdDate", "2026-01-01T00:00:00Z"},
          {"currentActivations", current}};
}

json Flexrules::SharedVersion(const Policy& policy, const Version& version) const {
  json answer = {{"id", policy.ID * 100 + version.Number},
                 {"policyId", policy.ID},
                 {"version", version.Number},
                 {"immutable", version.Immutable},
                 {"matchRules", version.MatchRules},
                 {"matchRulesWarnings", json::array()}};
  if (!version.Description.is_null()) answer["description"] = version.Description;
  return answer;
}

void Flexrules::RouteShared(Sandbox& sandbox) {
  const std::string policy = std::string(kShared) + "/{id}";
  sandbox.Route(std::string("GET ") + kShared + "?page&size", [this](const Request& request) {
    json content = json::array();
    const size_t size = Size(request, "size"), skip = std::stoul(request.QueryOr("page", "0")) * size;
    size_t skipped = 0;
    for (auto& [id, found] : Policies) {
      if (!found.Shared || skipped++ < skip || content.size() >= size) continue;
      content.push_back(SharedPolicy(found));
    }
    return Ok({{"content", content}, {"page", {{"number", 0}, {"size", size}}}});
  });
  sandbox.Route(std::string("POST ") + kShared, [this](const Request& request) {
    const json body = request.Json({"flexruleType", "groupId", "name"}, {"description", "policyType"});
    if (std::ranges::find(kSharedCodes, body["flexruleType"].get<std::string>()) == kSharedCodes.end())
      Refuse(400, "unknown type");
    const int64_t id = next_policy_++;
    Policy& made = Policies[id] = {
        .ID = id, .Name = body["name"], .GroupID = body["groupId"], .Code = body["flexruleType"], .Shared = true};
    return Created(SharedPolicy(made));
  });
  sandbox.Route("GET " + policy, [this](const Request& request) {
    Policy& found = Existing(request, true);
    if (found.DeactivatedPolls > 0 && --found.DeactivatedPolls == 0) found.Current.clear();
    return Ok(SharedPolicy(found));
  });
  sandbox.Route("PUT " + policy, [this](const Request& request) {
    Policy& found = Existing(request, true);
    found.GroupID = request.Json({"groupId"}, {"description"})["groupId"];
    return Ok(SharedPolicy(found));
  });
  sandbox.Route("DELETE " + policy, [this](const Request& request) {
    Policy& found = Existing(request, true);
    for (const auto& [network, current] : found.Current) {
      if (current.contains("effective") && current["effective"]["operation"] == "ACTIVATION") {
        Refuse(409, "the policy is active on " + network);
      }
    }
    Policies.erase(found.ID);
    return NoContent();
  });
}

void Flexrules::RouteSharedVersions(Sandbox& sandbox) {
  const std::string versions = std::string(kShared) + "/{id}/versions";
  sandbox.Route("GET " + versions + "?page&size", [this](const Request& request) {
    const Policy& found = Existing(request, true);
    const size_t size = Size(request, "size");
    return Ok({{"content", Listed(found.Versions, std::stoul(request.QueryOr("page", "0")) * size, size,
                                  [&](const Version& v) { return SharedVersion(found, v); })}});
  });
  sandbox.Route("GET " + versions + "/{version}", [this](const Request& request) {
    const Policy& found = Existing(request, true);
    return Ok(SharedVersion(found, Find(found.Versions, request.IntParam("version"), "version")));
  });
  sandbox.Route("POST " + versions, [this](const Request& request) {
    Policy& found = Existing(request, true);
    const json body = request.Json({"matchRules"}, {"description"});
    const int64_t number = found.Versions.empty() ? 1 : found.Versions.rbegin()->first + 1;
    Version& made = found.Versions[number] = {
        .Number = number, .Description = body.value("description", json()), .MatchRules = body["matchRules"]};
    return Created(SharedVersion(found, made));
  });
  sandbox.Route("PUT " + versions + "/{version}", [this](const Request& request) {
    Policy& found = Existing(request, true);
    Version& version = Find(found.Versions, request.IntParam("version"), "version");
    if (version.Immutable) Refuse(409, "the version is immutable");
    const json body = request.Json({"matchRules"}, {"description"});
    version.Description = body.value("description", json());
    version.MatchRules = body["matchRules"];
    return Ok(SharedVersion(found, version));
  });
}

}  // namespace orbisk::test
