/*
 * Answers the image policy service's requests from two maps: policy sets by ID, and policies by
 * network, set and ID together. A set belongs to a contract, and requests for one set or its
 * policies reach it through Set, which compares the Contract header. Sets are shared by both
 * networks, while each network has its own policies and version numbers. A set must exist before a
 * policy can be saved in it over the wire.
 */
#include "tests/support/sandbox/imaging/imaging.h"

namespace orbisk::test {
namespace {

constexpr std::string_view kRegions[] = {"US", "EMEA", "ASIA", "AUSTRALIA", "JAPAN", "CHINA"};

// Problems of this service carry their status in the body.
[[noreturn]] void Fail(int status, std::string_view detail) { Refuse(status, detail, {{"status", status}}); }

// The policy handlers call this first, because the name becomes part of the key in Policies and a
// misspelt one would open a third network on PUT.
void CheckNetwork(const std::string& network) {
  if (network != "staging" && network != "production") Fail(400, "unknown network " + network);
}

// Takes the set by value, so the stored one keeps the contract that Set compares.
json Public(json set) {
  set.erase("contract");
  return set;
}

}  // namespace

Imaging::Imaging(Sandbox& sandbox) {
  RouteSets(sandbox);
  RoutePolicies(sandbox);
}

// A set of another contract gets the same 404 as one that does not exist. The PUT route changes
// the stored set through this reference.
json& Imaging::Set(const Request& request, const std::string& id) {
  const auto found = Sets.find(id);
  if (found == Sets.end() || found->second["contract"] != request.Header("Contract")) {
    Fail(404, "policy set " + id + " not found");
  }
  return found->second;
}

size_t Imaging::PolicyCount(const std::string& set) const {
  size_t count = 0;
  // Each match adds one, and both networks count: a policy saved on staging and on production
  // makes 2. The one named .auto is passed over, so it does not keep a set from being deleted.
  for (const auto& [key, policy] : Policies) count += std::get<1>(key) == set && std::get<2>(key) != ".auto";
  return count;
}

std::string Imaging::AddSet(const std::string& contract, const std::string& name, const std::string& type) {
  return Make(contract, {{"name", name}, {"region", "US"}, {"type", type}});
}

// The body must hold name, region and type, as they are read from a const json without a test.
std::string Imaging::Make(const std::string& contract, const json& body) {
  const std::string id = "ps-" + std::to_string(next_set_++);
  Sets[id] = {{"id", id},
              {"name", body["name"]},
              {"region", body["region"]},
              {"type", body["type"]},
              {"user", "operator"},
              {"properties", json::array()},
              {"lastModified", "2024-01-02 03:04:05+0000"},
              {"contract", contract}};
  return id;
}

void Imaging::RouteSets(Sandbox& sandbox) {
  // Serves both paths, since sets are not kept per network.
  const auto read = [this](const Request& request) { return Ok(Public(Set(request, request.Param("id")))); };
  sandbox.Route("GET /imaging/v2/policysets/{id}", read);
  sandbox.Route("GET /imaging/v2/network/{network}/policysets/{id}", read);
  sandbox.Route("GET /imaging/v2/policysets/", [this](const Request& request) {
    json all = json::array();
    for (const auto& [id, set] : Sets) {
      if (set["contract"] == request.Header("Contract")) all.push_back(Public(set));
    }
    return Ok(all);
  });
  sandbox.Route("POST /imaging/v2/policysets/", [this](const Request& request) {
    const json body = request.Json({"name", "region", "type"}, {"defaultPolicy"});
    if (request.Header("Contract").empty()) Fail(400, "no contract");
    // Make has stored the set by the time its ID is used as the index, so this finds the new
    // entry.
    return Created(Public(Sets[Make(request.Header("Contract"), body)]));
  });
  sandbox.Route("PUT /imaging/v2/policysets/{id}", [this](const Request& request) {
    json& set = Set(request, request.Param("id"));
    const json body = request.Json({"name", "region"});
    // Checked before either member is written, so a refused region leaves the name as it was.
    if (std::ranges::find(kRegions, body["region"].get<std::string>()) == std::end(kRegions)) {
      Fail(400, "unknown region");
    }
    set["name"] = body["name"];
    set["region"] = body["region"];
    return Ok(Public(set));
  });
  sandbox.Route("DELETE /imaging/v2/policysets/{id}", [this](const Request& request) {
    const std::string id = request.Param("id");
    Set(request, id);
    if (const size_t count = PolicyCount(id); count > 0) {
      Fail(409, "Policy set " + id + " cannot be deleted: it holds " + std::to_string(count) + " policies");
    }
    Sets.erase(id);
    std::erase_if(Policies, [&](const auto& entry) { return std::get<1>(entry.first) == id; });  // Its automatic ones.
    return NoContent();
  });
}

// Doubles as the check that a policy exists, since Fail does not return. The two durations stay in
// the stored policy and are missing from reads only.
json Imaging::PolicyOf(const std::string& network, const std::string& set, const std::string& id) const {
  const auto found = Policies.find({network, set, id});
  if (found == Policies.end()) Fail(404, "policy " + id + " not found");
  json policy = found->second;
  policy.erase("rolloutDuration");
  policy.erase("serveStaleDuration");
  return policy;
}

void Imaging::RoutePolicies(Sandbox& sandbox) {
  sandbox.Route("GET /imaging/v2/network/{network}/policies/", [this](const Request& request) {
    CheckNetwork(request.Param("network"));
    const std::string set = request.Header("Policy-Set");
    Set(request, set);
    json items = json::array();
    for (const auto& [key, policy] : Policies) {
      const auto& [network, in_set, id] = key;
      // Goes through PolicyOf to leave out the same members as a single read. The .auto policy is
      // listed too, unlike in PolicyCount.
      if (network == request.Param("network") && in_set == set) items.push_back(PolicyOf(network, set, id));
    }
    return Ok({{"itemKind", "POLICY"}, {"items", items}, {"totalItems", items.size()}});
  });
  sandbox.Route("GET /imaging/v2/network/{network}/policies/{id}", [this](const Request& request) {
    CheckNetwork(request.Param("network"));
    Set(request, request.Header("Policy-Set"));
    return Ok(PolicyOf(request.Param("network"), request.Header("Policy-Set"), request.Param("id")));
  });
  sandbox.Route("PUT /imaging/v2/network/{network}/policies/{id}", [this](const Request& request) {
    CheckNetwork(request.Param("network"));
    const json& set = Set(request, request.Header("Policy-Set"));
    const std::string id = request.Param("id");
    // Read before the next line, where operator[] adds a null entry for a new key; a body that
    // fails to parse must not leave one behind.
    json policy = request.Json();
    json& held = Policies[{request.Param("network"), request.Header("Policy-Set"), id}];
    // Null marks a new policy. The first PUT gives version 1 and previousVersion 0, the third
    // gives 3 and 2; after a deletion the count starts again at 1.
    const int version = held.is_null() ? 1 : held["version"].get<int>() + 1;
    policy["id"] = id;
    policy["version"] = version;
    policy["previousVersion"] = version - 1;
    policy["user"] = "operator";
    policy["dateCreated"] = "2024-01-02 03:04:05+0000";
    policy["video"] = set["type"] == "VIDEO";
    held = policy;
    return Reply(version == 1 ? 201 : 200, {{"id", id},
                                            {"operationPerformed", version == 1 ? "CREATED" : "UPDATED"},
                                            {"description", "Policy " + id + " saved"}});
  });
  sandbox.Route("DELETE /imaging/v2/network/{network}/policies/{id}", [this](const Request& request) {
    CheckNetwork(request.Param("network"));
    Set(request, request.Header("Policy-Set"));
    const std::string id = request.Param("id");
    // Called for its 404 alone, as erase says nothing of a missing key.
    PolicyOf(request.Param("network"), request.Header("Policy-Set"), id);
    Policies.erase({request.Param("network"), request.Header("Policy-Set"), id});
    return Ok({{"id", id}, {"operationPerformed", "DELETED"}, {"description", "Policy " + id + " deleted"}});
  });
}

}  // namespace orbisk::test
