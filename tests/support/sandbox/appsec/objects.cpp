/*
 * Serves, over the sandbox's HTTP routes, the numbered objects of a configuration version and the
 * settings that each security policy keeps about them. Both live inside the record that
 * Appsec::Version gives: objects under "objects" by kind and ID, settings under "controls" by
 * policy ID, each made on first use, even by a read. Those two accessors do not ask whether the
 * version is active, so a route that writes must go through Appsec::Writable first. Handlers
 * change the record through references, and tests reach the same data through the public methods.
 */
#include "tests/support/sandbox/appsec/objects.h"

#include <algorithm>

namespace orbisk::test {
namespace {

constexpr char kVersionPath[] = "/appsec/v1/configs/{id}/versions/{version}";
constexpr char kPolicyPath[] = "/appsec/v1/configs/{id}/versions/{version}/security-policies/{policy}";

// Puts the base path right after the space that ends the HTTP method, so "GET /rate-policies"
// becomes "GET " + base + "/rate-policies". A route must therefore have exactly that form, the
// method, one space and the path.
std::string At(const char* base, std::string_view route) {
  return std::string(route).insert(route.find(' ') + 1, base);
}

// The objects and what the platform calls their lists.
struct Kind {
  // Serves three ends: the URL segment, the key under "objects" in the version's record, and the
  // word used in a 404 message.
  const char* path;
  const char* list;
  int64_t first;  // The number of the first one made.
};

constexpr Kind kKinds[] = {
    {"rate-policies", "ratePolicies", AppsecObjects::kFirstRatePolicyID},
    {"reputation-profiles", "reputationProfiles", AppsecObjects::kFirstReputationProfileID},
    {"malware-policies", "malwarePolicies", AppsecObjects::kFirstMalwarePolicyID},
};

// Indexing a JSON object with a missing key would insert a null there, so the check has to come
// first. The result refers to the stored object itself, and assigning to it changes the version.
json& Found(json& objects, const std::string& id, std::string_view kind) {
  if (!objects.contains(id)) Refuse(404, std::string(kind) + " " + id + " does not exist");
  return objects[id];
}

// What the platform stores of a written object: the document, its number, and the dates it keeps.
json Stored(json body, int64_t id) {
  // The number passed in replaces any "id" in the body, so a client cannot choose or change one.
  // Nothing is merged with an older document: what the body leaves out is gone after a PUT.
  if (!body.is_object() || !body.contains("name")) Refuse(400, "name is required");
  body["id"] = id;
  body["createDate"] = "2026-01-02T03:04:05Z";
  return body;
}

// Passes an action that is in the list or is a string starting with "deny_custom_", so
// "deny_custom_7" passes where only "alert", "deny" and "none" are listed. The string test must
// precede the conversion, which throws for a number or null; those go on to the 400.
void CheckAction(const json& action, std::initializer_list<const char*> allowed) {
  for (const char* name : allowed) {
    if (action == name) return;
  }
  if (action.is_string() && action.get<std::string>().starts_with("deny_custom_")) return;
  Refuse(400, "action " + action.dump() + " is not allowed");
}

// The settings of a policy that are read and replaced whole.
std::vector<Setting> Documents() {
  const auto penalty_box = [](const json& body) {
    CheckKeys(body, {"action", "penaltyBoxProtection"});
    CheckAction(body["action"], {"alert", "deny", "none"});
  };
  const auto reputation_analysis = [](const json& body) {
    CheckKeys(body, {"forwardToHTTPHeader", "forwardSharedIPToHTTPHeaderAndSIEM"});
  };
  // Each key must match a member of the defaults that Controls fills in.
  return {{.Path = std::string(kPolicyPath) + "/penalty-box", .Key = "penaltyBox", .Check = penalty_box},
          {.Path = std::string(kPolicyPath) + "/reputation-analysis",
           .Key = "reputationAnalysis",
           .Check = reputation_analysis}};
}

}  // namespace

// The callback and the routes capture this object's address, so it must stay in place for as long
// as the sandbox can call them. The references are declared before settings_ and so are set before
// it is built.
AppsecObjects::AppsecObjects(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies)
    : appsec_(appsec),
      policies_(policies),
      settings_(sandbox, Documents(),
                [this](const Request& request, bool write) -> json& { return Controls(request, write); }) {
  RouteObjects(sandbox);
  RouteActions(sandbox);
  RouteSlowPost(sandbox);
}

// Numbers run per kind across all configurations and versions: the first rate policy is 1001 + 0 =
// 1001, the next 1002, even in another version. The count goes up only once the object is stored,
// so a refused body uses no number, and a deletion never frees one. An active version is not
// refused here, which lets a test prepare one.
int64_t AppsecObjects::Add(int config_id, int version, const std::string& kind, json object) {
  const auto known = std::ranges::find(kKinds, kind, &Kind::path);
  if (known == std::end(kKinds)) Complain("no objects of the kind " + kind);
  const int64_t id = known->first + made_[kind];
  Objects(config_id, version, kind)[std::to_string(id)] = Stored(std::move(object), id);
  ++made_[kind];
  return id;
}

// Fills in the missing levels, so that a version without objects gives an empty object rather than
// a null. The reference points into the version's record.
json& AppsecObjects::Objects(int config_id, int version, const std::string& kind) {
  json& record = appsec_.Version(config_id, version);
  if (!record.contains("objects")) record["objects"] = json::object();
  if (!record["objects"].contains(kind)) record["objects"][kind] = json::object();
  return record["objects"][kind];
}

json& AppsecObjects::Controls(int config_id, int version, const std::string& policy) {
  // The policy is checked before anything is created, so an unknown ID leaves no settings behind.
  if (!policies_.Policies(config_id, version).contains(policy)) {
    Refuse(404, "security policy " + json(policy).dump() + " does not exist");
  }
  json& record = appsec_.Version(config_id, version);
  if (!record.contains("controls")) record["controls"] = json::object();
  if (!record["controls"].contains(policy)) {
    // What a policy has before any write. Rate and reputation actions are objects keyed by object
    // ID, while malware actions are an array whose entries carry their own "id"; the handlers
    // below depend on that difference.
    record["controls"][policy] = {
        {"penaltyBox", {{"action", "none"}, {"penaltyBoxProtection", false}}},
        {"reputationAnalysis", {{"forwardToHTTPHeader", false}, {"forwardSharedIPToHTTPHeaderAndSIEM", false}}},
        {"slowPost", {{"action", "alert"}}},
        {"ratePolicyActions", json::object()},
        {"reputationProfileActions", json::object()},
        {"malwarePolicyActions", json::array()}};
  }
  return record["controls"][policy];
}

json& AppsecObjects::Controls(const Request& request, bool writable) {
  const int config_id = request.IntParam("id");
  const int version = request.IntParam("version");
  // Called only for its refusal. It comes before the policy lookup, so a write to an active
  // version is refused as such even when the policy does not exist.
  if (writable) appsec_.Writable(config_id, version);
  return Controls(config_id, version, request.Param("policy"));
}

void AppsecObjects::RouteObjects(Sandbox& sandbox) {
  for (const Kind& kind : kKinds) {
    const std::string base = std::string("/") + kind.path;
    // The kind is captured by value, since the handlers run long after the loop has ended.
    const auto objects = [this, kind](const Request& request) -> json& {
      return Objects(request.IntParam("id"), request.IntParam("version"), kind.path);
    };
    sandbox.Route(At(kVersionPath, "GET " + base), [objects, kind](const Request& request) {
      json list = json::array();
      for (const auto& [id, object] : objects(request).items()) list.push_back(object);
      return Ok({{kind.list, list}});
    });
    sandbox.Route(At(kVersionPath, "GET " + base + "/{object}"), [objects, kind](const Request& request) {
      return Ok(Found(objects(request), request.Param("object"), kind.path));
    });
    sandbox.Route(At(kVersionPath, "POST " + base), [this, kind](const Request& request) {
      // Add does not refuse an active version, so the check has to be made here.
      appsec_.Writable(request.IntParam("id"), request.IntParam("version"));
      const int64_t id = Add(request.IntParam("id"), request.IntParam("version"), kind.path, request.Json());
      return Created(Objects(request.IntParam("id"), request.IntParam("version"), kind.path)[std::to_string(id)]);
    });
    sandbox.Route(At(kVersionPath, "PUT " + base + "/{object}"), [this, objects, kind](const Request& request) {
      appsec_.Writable(request.IntParam("id"), request.IntParam("version"));
      // Looking up the old object first means that a PUT cannot create one, and that stoll sees
      // only an ID that is a stored key. If Stored refuses the body, the assignment never happens
      // and the old object stays.
      json& stored = Found(objects(request), request.Param("object"), kind.path);
      stored = Stored(request.Json(), std::stoll(request.Param("object")));
      return Ok(stored);
    });
    sandbox.Route(At(kVersionPath, "DELETE " + base + "/{object}"), [this, objects, kind](const Request& request) {
      appsec_.Writable(request.IntParam("id"), request.IntParam("version"));
      // A copy, not a reference: the answer still needs the object after it has been erased.
      json removed = Found(objects(request), request.Param("object"), kind.path);
      objects(request).erase(request.Param("object"));
      return Ok(removed);
    });
  }
  // Reads ContentTypes at each request, so a test can change the list after construction.
  sandbox.Route(At(kVersionPath, "GET /malware-policies/content-types"),
                [this](const Request&) { return Ok({{"malwareContentTypes", ContentTypes}}); });
}

// The routes that set one object's action fetch the policy's controls as writable, then call Found
// just to refuse an object that the version lacks, and only then store. The body is const, and
// indexing a const JSON object with a missing key is undefined, so every key a handler reads must
// be among those it passes to request.Json.
void AppsecObjects::RouteActions(Sandbox& sandbox) {
  // Every rate policy of the version is listed, "none" where the policy set nothing.
  sandbox.Route(At(kPolicyPath, "GET /rate-policies"), [this](const Request& request) {
    const json& actions = Controls(request, false)["ratePolicyActions"];
    json list = json::array();
    for (const auto& [id, object] :
         Objects(request.IntParam("id"), request.IntParam("version"), "rate-policies").items()) {
      // Walking the version's objects, not the stored actions, is what makes unset ones appear:
      // with 1001 set and 1002 not, 1002 is listed with "none" twice. Keys are strings in the
      // record, but the answer gives the ID as a number.
      const json set = actions.value(id, json{{"ipv4Action", "none"}, {"ipv6Action", "none"}});
      list.push_back({{"id", std::stoll(id)}, {"ipv4Action", set["ipv4Action"]}, {"ipv6Action", set["ipv6Action"]}});
    }
    return Ok({{"ratePolicyActions", list}});
  });
  sandbox.Route(At(kPolicyPath, "PUT /rate-policies/{object}"), [this](const Request& request) {
    json& controls = Controls(request, true);
    Found(Objects(request.IntParam("id"), request.IntParam("version"), "rate-policies"), request.Param("object"),
          "rate policy");
    const json body = request.Json({"ipv4Action", "ipv6Action"});
    controls["ratePolicyActions"][request.Param("object")] = body;
    return Ok(body);
  });
  sandbox.Route(At(kPolicyPath, "GET /reputation-profiles"), [this](const Request& request) {
    // Unlike the rate policies, only profiles whose action has been set for this policy are
    // listed.
    json list = json::array();
    for (const auto& [id, action] : Controls(request, false)["reputationProfileActions"].items()) {
      list.push_back({{"action", action}, {"id", std::stoll(id)}});
    }
    return Ok({{"reputationProfiles", list}});
  });
  sandbox.Route(At(kPolicyPath, "GET /reputation-profiles/{object}"), [this](const Request& request) {
    // The lookup is among the actions, so a profile that exists but has no action set here answers
    // 404.
    json& actions = Controls(request, false)["reputationProfileActions"];
    return Ok({{"action", Found(actions, request.Param("object"), "reputation profile action")}});
  });
  sandbox.Route(At(kPolicyPath, "PUT /reputation-profiles/{object}"), [this](const Request& request) {
    json& controls = Controls(request, true);
    Found(Objects(request.IntParam("id"), request.IntParam("version"), "reputation-profiles"), request.Param("object"),
          "reputation profile");
    const json body = request.Json({"action"});
    CheckAction(body["action"], {"alert", "deny", "none"});
    // Only the bare action is kept; the GET routes wrap it in an object again.
    controls["reputationProfileActions"][request.Param("object")] = body["action"];
    return Ok(body);
  });
  sandbox.Route(At(kPolicyPath, "GET /malware-policies"), [this](const Request& request) {
    return Ok({{"malwarePolicyActions", Controls(request, false)["malwarePolicyActions"]}});
  });
  sandbox.Route(At(kPolicyPath, "PUT /malware-policies"), [this](const Request& request) {
    json& controls = Controls(request, true);
    const json body = request.Json({"malwarePolicyActions"});
    for (const json& entry : body["malwarePolicyActions"]) CheckKeys(entry, {"id", "action", "unscannedAction"});
    // The list sent replaces the old one whole, so an entry left out loses its action.
    controls["malwarePolicyActions"] = body["malwarePolicyActions"];
    return Ok(body);
  });
  sandbox.Route(At(kPolicyPath, "PUT /malware-policies/{object}"), [this](const Request& request) {
    json& controls = Controls(request, true);
    const int64_t id = std::stoll(request.Param("object"));
    Found(Objects(request.IntParam("id"), request.IntParam("version"), "malware-policies"), request.Param("object"),
          "malware policy");
    const json body = request.Json({"configID", "version", "policyID", "id", "action", "unscannedAction"});
    CheckAction(body["action"], {"alert", "deny", "none"});
    // The ID comes from the path and is kept as a number, so that it compares equal to the numeric
    // IDs in the list.
    const json entry = {{"id", id}, {"action", body["action"]}, {"unscannedAction", body["unscannedAction"]}};
    json& list = controls["malwarePolicyActions"];
    // An entry already listed is replaced where it stands; otherwise the new one goes to the end.
    // With 3001 and 3002 listed, writing 3001 keeps it first, and writing 3003 makes it third.
    for (json& listed : list) {
      if (listed["id"] == id) return Ok(listed = entry);
    }
    list.push_back(entry);
    return Ok(entry);
  });
}

void AppsecObjects::RouteSlowPost(Sandbox& sandbox) {
  sandbox.Route(At(kPolicyPath, "GET /slow-post"),
                [this](const Request& request) { return Ok(Controls(request, false)["slowPost"]); });
  sandbox.Route(At(kPolicyPath, "PUT /slow-post"), [this](const Request& request) {
    const json body =
        request.Json({"configId", "version", "policyId", "action", "slowRateThreshold", "durationThreshold"});
    // Slow POST has its own two actions, so CheckAction, which would also let "deny_custom_" names
    // through, is not used. The body is judged before the version, so a bad action gets its 400
    // even when the version is active.
    if (body["action"] != "alert" && body["action"] != "abort") Refuse(400, "action must be alert or abort");
    json& stored = Controls(request, true)["slowPost"];
    // The identifiers in the body are dropped. Both thresholds appear from the first write on;
    // until then a GET gives the action alone.
    stored = {{"action", body["action"]},
              {"slowRateThreshold", body["slowRateThreshold"]},
              {"durationThreshold", body["durationThreshold"]}};
    return Ok(stored);
  });
}

}  // namespace orbisk::test
