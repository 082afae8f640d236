/*
 * Serves the security policies of a configuration version, its match targets with their order, its
 * notes, and two lists kept for each policy. Everything sits in the record from Appsec::Version,
 * one member per subject, which Member creates on first use. Handlers that change something reach
 * it through Writable, which refuses an active version, while reads go straight to the accessors.
 * Targets and sequences must change together: a target is stored under its ID, and its place is
 * held only in the sequence of its type.
 */
#include "tests/support/sandbox/appsec/policies.h"

#include <algorithm>

namespace orbisk::test {
namespace {

constexpr char kVersionPath[] = "/appsec/v1/configs/{id}/versions/{version}";

// Inserts the version path after the space behind the HTTP method, so "GET /version-notes" becomes
// "GET " + kVersionPath + "/version-notes".
std::string At(std::string_view route) { return std::string(route).insert(route.find(' ') + 1, kVersionPath); }

// The keys of a match target that the platform stores; it answers with the others besides.
const Keys kTargetKeys = {"apis",
                          "defaultFile",
                          "hostnames",
                          "isNegativeFileExtensionMatch",
                          "isNegativePathMatch",
                          "filePaths",
                          "fileExtensions",
                          "bypassNetworkLists",
                          "sequence",
                          "configId",
                          "configVersion",
                          "targetId"};

// An absent key stays absent; indexing it without the check would add a null to the stored target.
// Strings sort as text, so ["b", "a"] is kept and answered as ["a", "b"], whatever order the
// client sent.
void SortList(json& target, const std::string& key) {
  if (target.contains(key)) std::sort(target[key].begin(), target[key].end());
}

// The comparison indexes const entries, so each one must have an "id".
void SortByID(json& target, const std::string& key) {
  if (!target.contains(key)) return;
  std::sort(target[key].begin(), target[key].end(), [](const json& a, const json& b) { return a["id"] < b["id"]; });
}

// The check keeps a lookup from inserting a null under an unknown key. The result refers to the
// stored entry, so it must not be used once that entry is erased.
json& Entry(json& object, const std::string& key, std::string_view kind) {
  if (!object.contains(key)) Refuse(404, std::string(kind) + " " + json(key).dump() + " does not exist");
  return object[key];
}

bool Holds(const json& list, const json& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

AppsecPolicies::AppsecPolicies(Sandbox& sandbox, Appsec& appsec) : appsec_(appsec) {
  RoutePolicies(sandbox);
  RouteTargets(sandbox);
  RouteSequences(sandbox);
  RoutePolicyLists(sandbox);
}

json& AppsecPolicies::Member(int config_id, int version, const std::string& key) {
  json& found = appsec_.Version(config_id, version);
  // Notes are a string and the other members are objects, so each starts as the right kind of
  // empty value. Even a read leaves the member in the record.
  if (!found.contains(key)) found[key] = key == "notes" ? json("") : json::object();
  return found[key];
}

json& AppsecPolicies::Policies(int config_id, int version) { return Member(config_id, version, "policies"); }
json& AppsecPolicies::Targets(int config_id, int version) { return Member(config_id, version, "targets"); }
json& AppsecPolicies::Sequences(int config_id, int version) { return Member(config_id, version, "sequences"); }
json& AppsecPolicies::Vantel(int config_id, int version) { return Member(config_id, version, "vantel"); }
json& AppsecPolicies::Bypass(int config_id, int version) { return Member(config_id, version, "bypass"); }
std::string AppsecPolicies::Notes(int config_id, int version) { return Member(config_id, version, "notes"); }

std::string AppsecPolicies::AddPolicy(int config_id, int version, const std::string& name, const std::string& prefix) {
  // One counter serves all prefixes, configurations and versions, so no two IDs made here are the
  // same. With the counter at 7 and the prefix "abcd", the ID is "abcd_7" and the next policy gets
  // 8. Neither an active version nor a name in use is refused here; CreatePolicy checks those for
  // the routes.
  const std::string id = prefix + "_" + std::to_string(next_policy_++);
  Policies(config_id, version)[id] = {{"policyId", id}, {"policyName", name}, {"defaultSettings", true}};
  return id;
}

// The refusal comes before Member, so a refused write does not add even an empty member to the
// version.
json& AppsecPolicies::Writable(const Request& request, const std::string& key) {
  const int config_id = request.IntParam("id");
  const int version = request.IntParam("version");
  appsec_.Writable(config_id, version);
  return Member(config_id, version, key);
}

// Gives the stored policy named in the path or refuses with a 404. Several handlers call it for
// that refusal alone and ignore the result.
json& AppsecPolicies::Policy(const Request& request, bool writable) {
  json& policies =
      writable ? Writable(request, "policies") : Policies(request.IntParam("id"), request.IntParam("version"));
  return Entry(policies, request.Param("policy"), "security policy");
}

json AppsecPolicies::CreatePolicy(const Request& request, const json& body, const std::string& name,
                                  const std::string& prefix) {
  json& policies = Writable(request, "policies");
  // Names are unique within one version only, and the comparison is exact, so case counts.
  for (const auto& [id, policy] : policies.items()) {
    if (policy["policyName"] == name) Refuse(400, "name in use");
  }
  const std::string id = AddPolicy(request.IntParam("id"), request.IntParam("version"), name, prefix);
  json& created = policies[id];
  // AddPolicy has set this to true; a value in the body replaces it.
  if (body.contains("defaultSettings")) created["defaultSettings"] = body["defaultSettings"];
  if (body.contains("createFromSecurityPolicy")) {
    Entry(policies, body["createFromSecurityPolicy"].get<std::string>(), "security policy");
    // Only the source's ID is noted. None of its settings are copied to the new policy.
    created["createdFrom"] = body["createFromSecurityPolicy"];
  }
  return {{"configId", request.IntParam("id")},
          {"version", request.IntParam("version")},
          {"policyId", id},
          {"policyName", name}};
}

void AppsecPolicies::RoutePolicies(Sandbox& sandbox) {
  sandbox.Route(At("POST /security-policies"), [this](const Request& request) {
    json body = request.Json();
    // The two forms need different keys: a copy must also name the configuration and version,
    // while a fresh policy may carry "defaultSettings". The form is therefore settled before the
    // keys are checked.
    if (body.contains("createFromSecurityPolicy")) {
      CheckKeys(body, {"configId", "version", "createFromSecurityPolicy", "policyName", "policyPrefix"});
    } else {
      CheckKeys(body, {"policyName", "policyPrefix"}, {"defaultSettings"});
    }
    return Ok(CreatePolicy(request, body, body["policyName"], body["policyPrefix"]));
  });
  sandbox.Route(At("POST /security-policies/protections"), [this](const Request& request) {
    const json body = request.Json({"ConfigID", "Version", "policyName", "policyPrefix"});
    // Compared before anything is created, so a mismatch stores no policy.
    if (body["ConfigID"] != request.IntParam("id") || body["Version"] != request.IntParam("version")) {
      Refuse(400, "the body names another configuration version");
    }
    json created = CreatePolicy(request, body, body["policyName"], body["policyPrefix"]);
    // Set on the stored policy, not on the answer, so a test can see which route made it.
    Policies(request.IntParam("id"),
             request.IntParam("version"))[created["policyId"].get<std::string>()]["defaultProtections"] = true;
    return Ok(created);
  });
  sandbox.Route(At("GET /security-policies/{policy}"), [this](const Request& request) {
    // A copy, so that removing the two bookkeeping members and adding the version's numbers leaves
    // the stored policy alone.
    json answer = Policy(request, false);
    answer.erase("createdFrom");
    answer.erase("defaultProtections");
    answer["configId"] = request.IntParam("id");
    answer["version"] = request.IntParam("version");
    return Ok(answer);
  });
  sandbox.Route(At("PUT /security-policies/{policy}"), [this](const Request& request) {
    const json body = request.Json({"policyName"});
    json& policy = Policy(request, true);
    for (const auto& [id, other] : Policies(request.IntParam("id"), request.IntParam("version")).items()) {
      // The policy itself is skipped, so writing its present name again succeeds.
      if (id != request.Param("policy") && other["policyName"] == body["policyName"]) Refuse(400, "name in use");
    }
    policy["policyName"] = body["policyName"];
    return Ok({{"policyId", policy["policyId"]}, {"policyName", policy["policyName"]}});
  });
  sandbox.Route(At("DELETE /security-policies/{policy}"), [this](const Request& request) {
    // Erasing a missing key would do nothing and still answer as a success, so this lookup
    // supplies the 404.
    Policy(request, true);
    Writable(request, "policies").erase(request.Param("policy"));
    return NoContent();
  });
}

// The one way in for targets, shared by POST, PUT and AddTarget, so that all three get the same
// checks and the same normal form. It takes the body by value because it rewrites it, and returns
// what was stored. Nothing is stored until the type, the keys and the policy have passed.
json AppsecPolicies::StoreTarget(int config_id, int version, json body, int target_id) {
  appsec_.Writable(config_id, version);
  const std::string type = body.value("type", "");
  if (type != "website" && type != "api") Refuse(400, "type must be website or api");
  Keys required = {"type", "securityPolicy"};
  // Must come before the indexing below: the body is not const, so reading a missing
  // "securityPolicy" would insert a null.
  CheckKeys(body, required, kTargetKeys);
  const json& policy = CheckKeys(body["securityPolicy"], {"policyId"});
  Entry(Policies(config_id, version), policy["policyId"].get<std::string>(), "security policy");
  for (const char* key : {"hostnames", "filePaths", "fileExtensions"}) SortList(body, key);
  SortByID(body, "apis");
  SortByID(body, "bypassNetworkLists");
  // A client may send a sequence number, but it is dropped: the place comes from the list of the
  // type, and a second copy here could disagree with it. The three members set next overwrite
  // whatever the client sent for them.
  body.erase("sequence");
  body["configId"] = config_id;
  body["configVersion"] = version;
  body["targetId"] = target_id;
  Targets(config_id, version)[std::to_string(target_id)] = body;
  // For the first target of a type this is a null, which Holds searches as empty and push_back
  // turns into an array. A target already listed keeps its place, so a PUT does not reorder; a new
  // one goes to the end.
  json& order = Sequences(config_id, version)[type];
  if (!Holds(order, target_id)) order.push_back(target_id);
  return body;
}

// The caller picks the number, and next_target_ does not move. Storing under a number already in
// use replaces that target, so it should be one that the POST route will not reach. Like the
// routes, this refuses an active version.
int AppsecPolicies::AddTarget(int config_id, int version, int target_id, const json& target) {
  StoreTarget(config_id, version, target, target_id);
  return target_id;
}

void AppsecPolicies::RouteTargets(Sandbox& sandbox) {
  sandbox.Route(At("POST /match-targets"), [this](const Request& request) {
    // The counter goes up before StoreTarget runs, so a refused POST uses up its number too.
    return Created(StoreTarget(request.IntParam("id"), request.IntParam("version"), request.Json(), next_target_++));
  });
  sandbox.Route(At("GET /match-targets/{target}?includeChildObjectName"), [this](const Request& request) {
    return Ok(
        Entry(Targets(request.IntParam("id"), request.IntParam("version")), request.Param("target"), "match target"));
  });
  sandbox.Route(At("PUT /match-targets/{target}"), [this](const Request& request) {
    const json& old = Entry(Writable(request, "targets"), request.Param("target"), "match target");
    json body = request.Json();
    // The type decides which sequence lists the target, so a change would leave its ID in the old
    // sequence as well as the new. A body without a type reads as "" and is refused here.
    if (body.value("type", "") != old["type"]) Refuse(400, "the type of a match target cannot change");
    return Ok(
        StoreTarget(request.IntParam("id"), request.IntParam("version"), std::move(body), request.IntParam("target")));
  });
  sandbox.Route(At("DELETE /match-targets/{target}"), [this](const Request& request) {
    json& targets = Writable(request, "targets");
    // Copied out before the erase, which destroys the entry it comes from, because the type is
    // still needed to find the sequence.
    const std::string type = Entry(targets, request.Param("target"), "match target")["type"];
    targets.erase(request.Param("target"));
    json& order = Writable(request, "sequences")[type];
    // The ID has to leave the sequence too, or the sequence would go on listing a deleted target,
    // and a reordering that left it out would be refused for its length.
    if (const auto at = std::find(order.begin(), order.end(), request.IntParam("target")); at != order.end()) {
      order.erase(at);
    }
    return NoContent();
  });
}

void AppsecPolicies::RouteSequences(Sandbox& sandbox) {
  sandbox.Route(At("GET /match-targets/sequence?type"), [this](const Request& request) {
    const std::string type = request.Query("type");
    const json& sequences = Sequences(request.IntParam("id"), request.IntParam("version"));
    json listed = json::array();
    // Indexing a const object with a missing key is undefined, so a type without targets is tested
    // for and gives an empty list. Positions are counted from 1 as the list grows: stored IDs 5
    // and 3 come out as sequence 1 for 5 and sequence 2 for 3.
    if (sequences.contains(type)) {
      for (const json& target : sequences[type])
        listed.push_back({{"sequence", listed.size() + 1}, {"targetId", target}});
    }
    return Ok({{"type", type}, {"targetSequence", listed}});
  });
  sandbox.Route(At("PUT /match-targets/sequence"), [this](const Request& request) {
    const json body = request.Json({"targetSequence", "type"});
    const std::string type = body["type"];
    json& order = Writable(request, "sequences")[type];
    // A copy is sorted, so the answer can return the body in the order it was sent.
    json items = body["targetSequence"];
    // The numbers count only relative to one another: target 5 with sequence 20 and target 8 with
    // sequence 10 are stored as [8, 5], and a later GET numbers them 2 and 1.
    std::sort(items.begin(), items.end(), [](const json& a, const json& b) { return a["sequence"] < b["sequence"]; });
    json reordered = json::array();
    for (const json& item : items) {
      CheckKeys(item, {"sequence", "targetId"});
      if (!Holds(order, item["targetId"])) {
        Refuse(400, "target " + item["targetId"].dump() + " is no " + type + " match target");
      }
      reordered.push_back(item["targetId"]);
    }
    if (reordered.size() != order.size()) Refuse(400, "the sequence must list every " + type + " match target");
    // Assigned only after each item and the length have passed, so a refused reordering leaves the
    // old one in force.
    order = reordered;
    return Ok(body);
  });
}

void AppsecPolicies::RoutePolicyLists(Sandbox& sandbox) {
  sandbox.Route(At("GET /version-notes"), [this](const Request& request) {
    return Ok({{"notes", Notes(request.IntParam("id"), request.IntParam("version"))}});
  });
  sandbox.Route(At("PUT /version-notes"), [this](const Request& request) {
    const json body = request.Json({"notes"});
    Writable(request, "notes") = body["notes"];
    return Ok(body);
  });
  sandbox.Route(At("GET /security-policies/{policy}/vantel-selected-hostnames"), [this](const Request& request) {
    Policy(request, false);
    const json& all = Vantel(request.IntParam("id"), request.IntParam("version"));
    // A policy for which nothing was written answers with two empty lists; this default is not
    // stored.
    const json none = {{"protectedHostnames", json::array()}, {"evalHostnames", json::array()}};
    return Ok(all.value(request.Param("policy"), none));
  });
  sandbox.Route(At("PUT /security-policies/{policy}/vantel-selected-hostnames"), [this](const Request& request) {
    // The identifiers are optional and go unused, since the path names the version and the policy.
    // Only the two lists are stored, though the answer repeats the whole body.
    const json body =
        request.Json({"protectedHostnames", "evalHostnames"}, {"configId", "version", "securityPolicyID"});
    Policy(request, true);
    Writable(request, "vantel")[request.Param("policy")] = {{"protectedHostnames", body["protectedHostnames"]},
                                                            {"evalHostnames", body["evalHostnames"]}};
    return Ok(body);
  });
  sandbox.Route(At("GET /security-policies/{policy}/bypass-network-lists"), [this](const Request& request) {
    Policy(request, false);
    json lists = json::array();
    for (const json& id :
         Bypass(request.IntParam("id"), request.IntParam("version")).value(request.Param("policy"), json::array())) {
      // Only IDs are stored, so the name is made from the ID: "7_AB" is listed as "list 7_AB". The
      // conversion throws for an ID that is not a string.
      lists.push_back({{"name", "list " + id.get<std::string>()}, {"id", id}});
    }
    return Ok({{"networkLists", lists}});
  });
  sandbox.Route(At("PUT /security-policies/{policy}/bypass-network-lists"), [this](const Request& request) {
    const json body = request.Json({"policyId", "networkLists"});
    if (body["policyId"] != request.Param("policy")) Refuse(400, "the body names another policy");
    // The GET route walks the stored value as a list of IDs, so any other shape has to be stopped
    // before it is stored.
    if (!body["networkLists"].is_array()) Refuse(400, "networkLists must be a list");
    Policy(request, true);
    // Replaces the policy's list whole, so an empty list clears it. The answer does not repeat the
    // list; a GET shows what is stored.
    Writable(request, "bypass")[request.Param("policy")] = body["networkLists"];
    return Ok({{"block", "blockSpecificIPGeo"}});
  });
}

}  // namespace orbisk::test
