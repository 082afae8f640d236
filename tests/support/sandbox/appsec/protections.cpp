/*
 * Registers the routes that read and write a version's protections, firewall, request constraints,
 * advanced settings and SIEM settings, and keeps what they write inside the version's record. A
 * write handler checks the body, calls Writable, and only then changes the record through the
 * public accessors. The accessors for a policy pass through OfPolicy, which refuses an unknown
 * policy, and Member, which makes the containing object on first use. Store shapes a setting for
 * keeping and Answer picks what a read gives back; the settings that no policy can override go to
 * the SettingsStore instead, in the same "settings" object.
 */
#include "tests/support/sandbox/appsec/protections.h"

#include <algorithm>
#include <set>

namespace orbisk::test {
namespace {

constexpr char kVersionPath[] = "/appsec/v1/configs/{id}/versions/{version}";
constexpr char kPolicyPath[] = "/appsec/v1/configs/{id}/versions/{version}/security-policies/{policy}";

// Puts the path after the first space of the route, between method and suffix: with kVersionPath,
// "GET /siem" becomes "GET /appsec/v1/configs/{id}/versions/{version}/siem".
std::string At(std::string_view path, std::string_view route) {
  return std::string(route).insert(route.find(' ') + 1, path);
}

// The only keys a PUT of the protections may carry; a new flag has to be added here before the
// route takes it.
const std::set<std::string> kFlags = {
    "applyApiConstraints",    "applyApplicationLayerControls", "applyBotmanControls",
    "applyCrawlgateControls", "applyMalwareControls",          "applyNetworkLayerControls",
    "applyRateControls",      "applyReputationControls",       "applySlowPostControls"};

// The settings that a policy may override. Those of the version alone are documents of the settings store.
const std::string kPolicySettings[] = {"logging", "logging/attack-payload", "evasive-path-match", "pragma-header",
                                       "request-body"};

// What the platform answers for a setting never written.
json Default(const std::string& name) {
  // Needs an entry for each name in kPolicySettings, since at() throws on a missing one. The
  // caller gets a copy, so it can add members to its answer without changing the default.
  static const json defaults = {
      {"logging",
       {{"allowSampling", false},
        {"cookies", {{"type", "all"}}},
        {"customHeaders", {{"type", "all"}}},
        {"standardHeaders", {{"type", "all"}}}}},
      {"logging/attack-payload",
       {{"enabled", true},
        {"requestBody", {{"type", "ATTACK_PAYLOAD"}}},
        {"responseBody", {{"type", "ATTACK_PAYLOAD"}}}}},
      {"evasive-path-match", {{"enablePathMatch", false}}},
      {"pragma-header", {{"action", "REMOVE"}}},
      {"request-body", {{"requestBodyInspectionLimitInKB", "default"}}},
  };
  return defaults.at(name);
}

// These two have no route per policy; the constructor hands them to the SettingsStore, which
// serves them with the defaults and checks given here.
std::vector<test::Setting> VersionSettings() {
  const std::string base = std::string(kVersionPath) + "/advanced-settings/";
  return {{.Path = base + "prefetch",
           .Key = "prefetch",
           .Default = {{"allExtensions", false}, {"enableAppLayer", false}, {"enableRateControls", false}},
           .Check =
               [](const json& body) {
                 CheckKeys(body, {"allExtensions", "enableAppLayer", "enableRateControls"}, {"extensions"});
               }},
          {.Path = base + "pii-learning",
           .Key = "pii-learning",
           .Default = {{"enablePiiLearning", false}},
           .Check = [](const json& body) { CheckKeys(body, {"enablePiiLearning"}); }}};
}

// The type is tested first because converting a number or null to a string would throw. Custom
// denies are told by the "deny_custom_" in their text, so "deny_custom_123" passes without a list
// of known ones.
bool IsAction(const json& action) {
  if (!action.is_string()) return false;
  const std::string text = action;
  return text == "alert" || text == "deny" || text == "none" || text.find("deny_custom_") != std::string::npos;
}

// Sorts in place, so values written as ["b", "a"] are kept as ["a", "b"]. A section that is
// absent, or has no "values", as with {"type": "all"}, is left alone.
void SortValues(json& document) {
  for (const char* section : {"cookies", "customHeaders", "standardHeaders"}) {
    if (document.contains(section) && document[section].contains("values")) {
      json& values = document[section]["values"];
      std::sort(values.begin(), values.end());
    }
  }
}

// Lays the given members over a full set of eight, so {"name": "x"} comes back with that name and
// the other seven at their defaults, "value" being null.
json FullCondition(const json& condition) {
  json full = {{"type", ""}, {"positiveMatch", false}, {"header", ""},           {"value", nullptr},
               {"name", ""}, {"valueCase", false},     {"valueWildcard", false}, {"useHeaders", false}};
  full.update(condition);
  return full;
}

}  // namespace

// The routes and the settings callback capture this, so the object has to outlive their use and
// stay at its address.
AppsecProtections::AppsecProtections(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies)
    : appsec_(appsec),
      policies_(policies),
      settings_(sandbox, VersionSettings(), [this](const Request& request, bool write) -> json& {
        // Comes before the member is reached, so a write to a version that refuses changes is
        // stopped before the store gets a reference to change.
        if (write) Writable(request);
        return Member(request.IntParam("id"), request.IntParam("version"), "settings");
      }) {
  RouteProtections(sandbox);
  RouteFirewall(sandbox);
  RouteSettings(sandbox);
  RouteSiem(sandbox);
}

// Returns a reference into the record itself, so what is assigned through it is stored. A mere
// read adds the empty object too, and does so without asking Writable.
json& AppsecProtections::Member(int config_id, int version, const std::string& key) {
  json& record = appsec_.Version(config_id, version);
  if (!record.contains(key)) record[key] = json::object();
  return record[key];
}

// The policy is looked up before indexing, since operator[] would otherwise add an entry for a
// policy that the version lacks. A policy with nothing written yields null, which the callers
// either replace with an object or pass on.
json& AppsecProtections::OfPolicy(int config_id, int version, const std::string& key, const std::string& policy) {
  if (!policies_.Policies(config_id, version).contains(policy)) {
    Refuse(404, "security policy " + json(policy).dump() + " does not exist");
  }
  return Member(config_id, version, key)[policy];
}

// Null becomes an object here so that a GET before the first write answers {} and not null.
json& AppsecProtections::Protections(int config_id, int version, const std::string& policy) {
  json& flags = OfPolicy(config_id, version, "protections", policy);
  if (flags.is_null()) flags = json::object();
  return flags;
}

// Unlike Protections and Constraints, this leaves null in place, because the GET route needs it to
// tell a firewall never written from one that was.
json& AppsecProtections::IPGeo(int config_id, int version, const std::string& policy) {
  return OfPolicy(config_id, version, "ipGeo", policy);
}

json& AppsecProtections::Constraints(int config_id, int version, const std::string& policy) {
  json& constraints = OfPolicy(config_id, version, "constraints", policy);
  if (constraints.is_null()) constraints = json::object();
  return constraints;
}

// Indexing by name adds a null member when the setting was never written, even on a read. Callers
// must therefore test is_null(); contains() would be true after the first look.
json& AppsecProtections::Setting(int config_id, int version, const std::string& name, const std::string& policy) {
  if (policy.empty()) return Member(config_id, version, "settings")[name];
  return OfPolicy(config_id, version, "policySettings", policy)[name];
}

json& AppsecProtections::Siem(int config_id, int version) { return Member(config_id, version, "siem"); }

json& AppsecProtections::Writable(const Request& request) {
  return appsec_.Writable(request.IntParam("id"), request.IntParam("version"));
}

void AppsecProtections::RouteProtections(Sandbox& sandbox) {
  sandbox.Route(At(kPolicyPath, "GET /protections"), [this](const Request& request) {
    return Ok(Protections(request.IntParam("id"), request.IntParam("version"), request.Param("policy")));
  });
  // The answer is the merged set, not just the flags sent: with applyRateControls kept as true, a
  // body of {"applyBotmanControls": false} gives back both.
  sandbox.Route(At(kPolicyPath, "PUT /protections"), [this](const Request& request) {
    const json body = request.Json();
    if (!body.is_object() || body.empty()) Complain("no protection to switch");
    for (const auto& [key, value] : body.items()) {
      if (!kFlags.contains(key) || !value.is_boolean()) Complain("not a protection flag: " + key);
    }
    Writable(request);
    json& flags = Protections(request.IntParam("id"), request.IntParam("version"), request.Param("policy"));
    flags.update(body);
    return Ok(flags);
  });
}

void AppsecProtections::RouteFirewall(Sandbox& sandbox) {
  sandbox.Route(At(kPolicyPath, "GET /ip-geo-firewall"), [this](const Request& request) {
    const json& firewall = IPGeo(request.IntParam("id"), request.IntParam("version"), request.Param("policy"));
    // The default mode is only reported, never stored, so IPGeo stays null until a PUT.
    return Ok(firewall.is_null() ? json{{"block", "blockSpecificIPGeo"}} : firewall);
  });
  sandbox.Route(At(kPolicyPath, "PUT /ip-geo-firewall"), [this](const Request& request) {
    const json body = request.Json({"block"}, {"geoControls", "ipControls", "asnControls", "ukraineGeoControl"});
    if (body["block"] != "blockSpecificIPGeo" && body["block"] != "blockAllTrafficExceptAllowedIPs") {
      Refuse(400, "unknown firewall mode");
    }
    Writable(request);
    // Replaces the whole firewall, in contrast to the protection flags: a "geoControls" left out
    // of the body is gone afterwards.
    IPGeo(request.IntParam("id"), request.IntParam("version"), request.Param("policy")) = body;
    return Ok(body);
  });
  sandbox.Route(At(kPolicyPath, "GET /api-request-constraints"), [this](const Request& request) {
    json endpoints = json::array();
    for (const auto& [id, action] :
         Constraints(request.IntParam("id"), request.IntParam("version"), request.Param("policy")).items()) {
      // The "" key holds the action for the whole policy. It has no endpoint ID to list, and stoi
      // would throw on it. So {"": "alert", "42": "deny"} lists only endpoint 42, and with ""
      // alone the answer is {}.
      if (!id.empty()) endpoints.push_back({{"id", std::stoi(id)}, {"action", action}});
    }
    return Ok(endpoints.empty() ? json::object() : json{{"apiEndpoints", endpoints}});
  });
  // Shared by the two PUT routes, which differ only in the key they write under. They capture it
  // by value because this local is gone by the time a request arrives.
  const auto constrain = [this](const Request& request, const std::string& endpoint) {
    const json body = request.Json({"action"});
    if (!IsAction(body["action"])) Refuse(400, "unknown action " + body["action"].dump());
    Writable(request);
    Constraints(request.IntParam("id"), request.IntParam("version"), request.Param("policy"))[endpoint] =
        body["action"];
    return Ok(body);
  };
  sandbox.Route(At(kPolicyPath, "PUT /api-request-constraints"),
                [constrain](const Request& request) { return constrain(request, ""); });
  // The ID goes through a number and back, so the key is plain decimal text that the GET route can
  // read with stoi.
  sandbox.Route(At(kPolicyPath, "PUT /api-request-constraints/{api}"), [constrain](const Request& request) {
    return constrain(request, std::to_string(request.IntParam("api")));
  });
}

// Checks the body and gives back the form to keep, but writes nothing itself; the PUT handler does
// that once Writable has passed. A name not tested for falls to the last branch, which is meant
// for "request-body", so a new setting needs a branch of its own.
json AppsecProtections::Store(const std::string& name, json body) {
  if (name == "logging") {
    CheckKeys(body, {"allowSampling"}, {"override", "cookies", "customHeaders", "standardHeaders"});
    SortValues(body);
  } else if (name == "logging/attack-payload") {
    CheckKeys(body, {"enabled", "requestBody", "responseBody"}, {"override", "ConfigID", "Version", "PolicyID"});
    // The IDs may be sent but are dropped, so a later read, or a clone of the version, doesn't
    // carry the numbers of the version first written to.
    for (const char* key : {"ConfigID", "Version", "PolicyID"}) body.erase(key);
  } else if (name == "evasive-path-match") {
    CheckKeys(body, {"enablePathMatch"});
  } else if (name == "pragma-header") {
    CheckKeys(body, {}, {"action", "conditionOperator", "excludeCondition"});
    if (body.contains("excludeCondition")) {
      for (json& condition : body["excludeCondition"]) condition = FullCondition(condition);
    }
  } else {
    CheckKeys(body, {"requestBodyInspectionLimitInKB"}, {"ConfigID", "Version", "PolicyID"});
    static const std::set<std::string> limits = {"default", "8", "16", "32"};
    // The limit is compared as text: "8" is accepted, while a JSON number 8 makes
    // get<std::string>() throw.
    if (!limits.contains(body["requestBodyInspectionLimitInKB"].get<std::string>())) {
      Refuse(400, "requestBodyInspectionLimitInKB must be default, 8, 16 or 32");
    }
    // Rebuilds the body from its one real member, which drops ConfigID, Version and PolicyID.
    body = {{"requestBodyInspectionLimitInKB", body["requestBodyInspectionLimitInKB"]}};
  }
  return body;
}

// Looks in three places in turn: the policy's override, the version's setting, then Default. If
// only the version has {"enablePathMatch": true}, the policy's route answers that too. The policy
// lookup comes first, so an unknown policy is refused even where the version has a value.
json AppsecProtections::Answer(const std::string& name, const Request& request, bool at_policy) {
  const int config_id = request.IntParam("id");
  const int version = request.IntParam("version");
  if (at_policy) {
    const json& override = Setting(config_id, version, name, request.Param("policy"));
    if (!override.is_null()) return override;
  }
  json answer = Setting(config_id, version, name);
  if (answer.is_null()) answer = Default(name);
  // Reached only when the policy has no override of its own. The flag goes into a copy, so the
  // version's stored setting doesn't gain it; the other three settings are answered without it.
  if (at_policy && (name == "logging" || name == "logging/attack-payload")) answer["override"] = false;
  return answer;
}

void AppsecProtections::RouteSettings(Sandbox& sandbox) {
  // Registers a GET and a PUT for one setting at one level. The handlers copy name and at_policy,
  // as they run long after this call has returned.
  const auto route = [this, &sandbox](const std::string& name, bool at_policy) {
    const char* base = at_policy ? kPolicyPath : kVersionPath;
    sandbox.Route(At(base, "GET /advanced-settings/" + name),
                  [this, name, at_policy](const Request& request) { return Ok(Answer(name, request, at_policy)); });
    sandbox.Route(At(base, "PUT /advanced-settings/" + name), [this, name, at_policy](const Request& request) {
      json stored = Store(name, request.Json());
      Writable(request);
      // An empty policy makes Setting choose the version's own value, so one handler serves both
      // levels.
      Setting(request.IntParam("id"), request.IntParam("version"), name, at_policy ? request.Param("policy") : "") =
          std::move(stored);
      // Read back through Answer, so the reply shows the stored form, with values sorted and
      // conditions filled in, and not the body as sent.
      return Ok(Answer(name, request, at_policy));
    });
  };
  for (const std::string& name : kPolicySettings) {
    route(name, false);
    route(name, true);
  }
}

void AppsecProtections::RouteSiem(Sandbox& sandbox) {
  sandbox.Route("GET /appsec/v1/siem-definitions",
                [this](const Request&) { return Ok({{"siemDefinitions", SiemDefinitions}}); });
  sandbox.Route(At(kVersionPath, "GET /siem"), [this](const Request& request) {
    json settings = {{"enableForAllPolicies", false},
                     {"enableSiem", false},
                     {"enabledCrawlgateSiemEvents", false},
                     {"firewallPolicyIds", json::array()}};
    // Stored members win over the defaults. siemDefinitionId has no default, so it is absent until
    // written.
    settings.update(Siem(request.IntParam("id"), request.IntParam("version")));
    return Ok(settings);
  });
  sandbox.Route(At(kVersionPath, "PUT /siem"), [this](const Request& request) {
    const int config_id = request.IntParam("id");
    const int version = request.IntParam("version");
    const json body = request.Json();
    // A body of one member is a bare switch: {"enableSiem": false} is merged below and leaves the
    // definition and policy list as they were. A body of another size must have the five members.
    if (body.size() == 1) {
      CheckKeys(body, {"enableSiem"});
    } else {
      CheckKeys(body, {"enableSiem", "enableForAllPolicies", "enabledCrawlgateSiemEvents", "siemDefinitionId",
                       "firewallPolicyIds"});
      const bool known =
          std::ranges::any_of(SiemDefinitions, [&](const json& d) { return d["id"] == body["siemDefinitionId"]; });
      // An unknown definition is refused only when SIEM is being turned on; with enableSiem false
      // its ID is stored as sent.
      if (body["enableSiem"] == true && !known) Refuse(400, "unknown SIEM definition");
      // The listed policies must exist in this very version, and the check runs before anything is
      // stored, so one bad ID leaves the settings unchanged.
      for (const json& policy : body["firewallPolicyIds"]) {
        if (!policies_.Policies(config_id, version).contains(policy.get<std::string>())) {
          Refuse(400, "security policy " + policy.dump() + " does not exist");
        }
      }
    }
    Writable(request);
    json& settings = Siem(config_id, version);
    settings.update(body);
    return Ok(settings);
  });
}

}  // namespace orbisk::test
