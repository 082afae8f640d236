/*
 * Answers requests about a policy's firewall, a version's custom denies and a configuration's
 * custom rules from JSON held in memory. The constructor fills `Catalogue` and registers handlers
 * that capture `this`, so the object must stay at its address while requests are served. Handlers
 * reach version data through Firewall and CustomDenies, which create a missing record on first
 * use, and a write to a version asks Writable before it changes anything. Custom rules sit in a
 * separate map, but the two stores meet in "customRuleActions": the actions there decide whether a
 * rule counts as used, and so whether it can be deleted.
 */
#include "tests/support/sandbox/appsec/rules.h"

#include <algorithm>

namespace orbisk::test {
namespace {

constexpr char kPolicyPath[] = "/appsec/v1/configs/{id}/versions/{version}/security-policies/{policy}";

// Splices the policy's path in after the method, so "GET /mode" becomes "GET
// /appsec/v1/configs/{id}/versions/{version}/security-policies/{policy}/mode". The route needs its
// space: without one, find gives npos, npos + 1 wraps to 0, and the path lands before the whole
// text.
std::string AtPolicy(std::string_view route) { return std::string(route).insert(route.find(' ') + 1, kPolicyPath); }

std::string AtVersion(std::string_view route) {
  return std::string(route).insert(route.find(' ') + 1, "/appsec/v1/configs/{id}/versions/{version}");
}

// The objects whose action and conditions a policy sets: where they are routed, kept and listed.
struct Kind {
  // The URL segment under the policy; `key` is the member of the firewall that holds the objects,
  // and `list` the member of the reply that carries them.
  const char* path;
  const char* key;
  const char* list;
  const char* id;  // The member that names an entry of the list.
  // Whether the ID goes out as a number. The firewall keys its objects by text either way.
  bool numbered;
};

// The handlers in RouteActions keep references to these entries, so the table needs static
// storage. Both kinds of group answer under the same list name and differ in path and key.
constexpr Kind kKinds[] = {
    {"rules", "rules", "ruleActions", "id", true},
    {"eval-rules", "evalRules", "evalRuleActions", "id", true},
    {"attack-groups", "attackGroups", "attackGroupActions", "group", false},
    {"eval-groups", "evalGroups", "attackGroupActions", "group", false},
};

// Turns a keyed object into a list entry: "1001" with {"action": "alert"} becomes {"action":
// "alert", "id": 1001}. For a numbered kind the name must start with digits, or stoll throws.
json Entry(const Kind& kind, const std::string& name, const json& stored) {
  json entry = stored;
  entry[kind.id] = kind.numbered ? json(std::stoll(name)) : json(name);
  return entry;
}

json Objects(std::initializer_list<std::pair<const char*, const char*>> actions) {
  json objects = json::object();
  for (const auto& [name, action] : actions) objects[name] = {{"action", action}};
  return objects;
}

// Gives a reference into the object, so that a caller can overwrite the member in place. The check
// has to come first, because operator[] on a json that is not const would add a null member for an
// unknown key.
json& Member(json& object, const std::string& key, std::string_view kind) {
  if (!object.contains(key)) Refuse(404, std::string(kind) + " " + json(key).dump() + " does not exist");
  return object[key];
}

// Gives a text without the quotes that dump would add, and any other value as its JSON, so names
// of mixed types can be compared without a type error.
std::string Text(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The documents of a policy's firewall that are read and replaced whole.
std::vector<Setting> Documents() {
  // The keys are checked before the values, since operator[] on a const json must not be given a
  // missing key. Only the action's value is checked here; that of penaltyBoxProtection is not.
  const auto penalty_box = [](const json& body) {
    CheckKeys(body, {"action", "penaltyBoxProtection"});
    if (body["action"] != "alert" && body["action"] != "deny" && body["action"] != "none") {
      Refuse(400, "action must be alert, deny or none");
    }
  };
  return {{.Path = std::string(kPolicyPath) + "/eval-penalty-box", .Key = "evalPenaltyBox", .Check = penalty_box}};
}

}  // namespace

// The callback spells out its json& return type: a deduced one would be a plain json, a copy, and
// writes would not reach the version's record. It uses appsec_ and policies_, which are declared
// before settings_ and so are set by then.
AppsecRules::AppsecRules(Sandbox& sandbox, Appsec& appsec, AppsecPolicies& policies)
    : appsec_(appsec),
      policies_(policies),
      settings_(sandbox, Documents(),
                [this](const Request& request, bool write) -> json& { return Firewall(request, write); }) {
  const json rules = Objects({{"1001", "alert"}, {"1002", "deny"}, {"1003", "alert"}});
  const json groups = Objects({{"SQL", "deny"}, {"XSS", "alert"}, {"CMD", "alert"}});
  // "rules" and "evalRules" start equal but are separate copies, as are the two sets of groups, so
  // a change to one leaves the other alone. CustomRuleStatus and the upgrade route read
  // "customRuleActions" and "upgradeDetails" without checking that they exist, so a test that
  // replaces the catalogue must keep them.
  Catalogue = {{"rules", rules},
               {"evalRules", rules},
               {"attackGroups", groups},
               {"evalGroups", groups},
               {"mode", {{"current", "ZRS_2.1"}, {"mode", "ZRS"}}},
               {"threatIntel", "off"},
               {"evalPenaltyBox", {{"action", "alert"}, {"penaltyBoxProtection", false}}},
               {"customRuleActions", json::object()},
               {"upgradeDetails",
                {{"current", "ZRS_2.1"},
                 {"latest", "ZRS_2.2"},
                 {"ZRSToLatestUpdates", {{"newRules", {{{"id", 1004}, {"title", "New <rule> & more"}}}}}}}}};
  RouteActions(sandbox);
  RouteSettings(sandbox);
  RouteCustomDenies(sandbox);
  RouteCustomRules(sandbox);
  RouteRecommendations(sandbox);
}

// Reaches only the firewalls made afterwards, as those already made hold their own copy of the
// catalogue. An existing rule with this ID is replaced whole, its conditionException included.
void AppsecRules::AddRule(int64_t rule_id, const std::string& action) {
  for (const char* key : {"rules", "evalRules"}) Catalogue[key][std::to_string(rule_id)] = {{"action", action}};
}

// Stores the rule as its version 1. The counter for new rules does not move, so pick an ID that
// the POST route will not hand out: it counts up from 42.
void AppsecRules::AddCustomRule(int config_id, int64_t rule_id, json rule) {
  appsec_.Version(config_id, 1);
  StoreRule(config_id, rule_id, 1, std::move(rule));
}

// Does not ask Writable, so a test can also plant a deny in a version that refuses changes.
void AppsecRules::AddCustomDeny(int config_id, int version, int64_t deny_id, const json& deny) {
  const std::string id = std::to_string(deny_id);
  CustomDenies(config_id, version)[id] = StoreDeny(deny, id);
}

void AppsecRules::AddRecommendation(const std::string& group, const json& recommendation) {
  Recommendations["attackGroups"][group] = recommendation;
}

// The policy is checked before anything is created, so asking for an unknown one leaves no
// firewall behind. Even a read may add to the version's record, because the first use stores the
// copy.
json& AppsecRules::Firewall(int config_id, int version, const std::string& policy) {
  if (!policies_.Policies(config_id, version).contains(policy)) {
    Refuse(404, "security policy " + json(policy).dump() + " does not exist");
  }
  json& record = appsec_.Version(config_id, version);
  if (!record.contains("firewall")) record["firewall"] = json::object();
  // Copied once per policy and version; from here on the policy's actions part from the catalogue
  // and from those of other policies.
  if (!record["firewall"].contains(policy)) record["firewall"][policy] = Catalogue;
  return record["firewall"][policy];
}

json& AppsecRules::Firewall(const Request& request, bool writable) {
  const int config_id = request.IntParam("id");
  const int version = request.IntParam("version");
  // Comes before the lookup, so a refused write does not even create the firewall.
  if (writable) appsec_.Writable(config_id, version);
  return Firewall(config_id, version, request.Param("policy"));
}

json& AppsecRules::CustomDenies(int config_id, int version) {
  json& record = appsec_.Version(config_id, version);
  if (!record.contains("customDeny")) record["customDeny"] = json::object();
  return record["customDeny"];
}

void AppsecRules::RouteActions(Sandbox& sandbox) {
  for (const Kind& kind : kKinds) {
    const std::string base = std::string("/") + kind.path;
    // Captures `kind` by reference, to an element of kKinds and not to a local copy, so it still
    // holds when the handler runs after the loop has ended.
    sandbox.Route(AtPolicy("GET " + base + "?includeConditionException"), [this, &kind](const Request& request) {
      json list = json::array();
      for (const auto& [name, stored] : Firewall(request, false)[kind.key].items()) {
        list.push_back(Entry(kind, name, stored));
      }
      return Ok({{kind.list, list}});
    });
    sandbox.Route(AtPolicy("GET " + base + "/{object}?includeConditionException"),
                  [this, &kind](const Request& request) {
                    return Ok(Member(Firewall(request, false)[kind.key], request.Param("object"), kind.key));
                  });
    sandbox.Route(AtPolicy("PUT " + base + "/{object}/action-condition-exception"),
                  [this, &kind](const Request& request) {
                    const json body = request.Json({"action"}, {"conditionException"});
                    if (!body["action"].is_string()) Complain("the action is not a text");
                    // Member refuses an ID that the firewall lacks, so a PUT changes existing
                    // objects and never adds one.
                    json& stored = Member(Firewall(request, true)[kind.key], request.Param("object"), kind.key);
                    // Replaces the whole object: a body without conditionException removes the one
                    // stored before.
                    stored = body;
                    return Ok(stored);
                  });
  }
}

void AppsecRules::RouteSettings(Sandbox& sandbox) {
  sandbox.Route(AtPolicy("GET /mode"), [this](const Request& request) { return Ok(Firewall(request, false)["mode"]); });
  sandbox.Route(AtPolicy("PUT /mode"), [this](const Request& request) {
    const json body = request.Json({"mode"});
    json& mode = Firewall(request, true)["mode"];
    // Changes the one member and leaves the rest of the object, because the version of the rules
    // and the state of the evaluation are kept in it too.
    mode["mode"] = body["mode"];
    return Ok({{"current", mode["current"]}, {"mode", mode["mode"]}});
  });
  sandbox.Route(AtPolicy("POST /eval"), [this](const Request& request) {
    const std::string step = request.Json({"eval"})["eval"];
    json& mode = Firewall(request, true)["mode"];
    // Starting and restarting do the same. UPDATE passes through all the branches and changes
    // nothing, and any other step is refused.
    if (step == "START" || step == "RESTART") {
      mode.update({{"eval", "enabled"}, {"evaluating", "ZRS_2.2"}, {"expires", "2027-01-28T00:00:00Z"}});
    } else if (step == "STOP" || step == "COMPLETE") {
      // COMPLETE ends the evaluation just as STOP does: "current" stays at ZRS_2.1, and only PUT
      // /rules moves it.
      mode["eval"] = "disabled";
      mode.erase("evaluating");
      mode.erase("expires");
    } else if (step != "UPDATE") {
      Refuse(400, "unknown evaluation step " + step);
    }
    // "eval" is absent until an evaluation has first been started, so it falls back to an empty
    // text, for instance when UPDATE comes first.
    return Ok({{"current", mode["current"]}, {"eval", mode.value("eval", "")}, {"mode", mode["mode"]}});
  });
  sandbox.Route(AtPolicy("PUT /rules"), [this](const Request& request) {
    const json body = request.Json({"upgrade"}, {"mode"});
    if (body["upgrade"] != true) Complain("an upgrade that is not one");
    json& firewall = Firewall(request, true);
    json& mode = firewall["mode"];
    // Takes the version from upgradeDetails, so ZRS_2.1 becomes ZRS_2.2. The details themselves
    // stay as they were, and a second upgrade gives the same result.
    mode["current"] = firewall["upgradeDetails"]["latest"];
    if (body.contains("mode")) mode["mode"] = body["mode"];
    return Ok({{"current", mode["current"]}, {"mode", mode["mode"]}, {"eval", mode.value("eval", "")}});
  });
  sandbox.Route(AtPolicy("GET /rules/upgrade-details"),
                [this](const Request& request) { return Ok(Firewall(request, false)["upgradeDetails"]); });
  sandbox.Route(AtPolicy("GET /threat-intel"), [this](const Request& request) {
    return Ok({{"threatIntel", Firewall(request, false)["threatIntel"]}});
  });
  sandbox.Route(AtPolicy("PUT /threat-intel"), [this](const Request& request) {
    const json body = request.Json({"threatIntel"});
    // Checked before the firewall is fetched, so a bad value leaves the stored one unchanged.
    if (body["threatIntel"] != "on" && body["threatIntel"] != "off") Refuse(400, "threatIntel must be on or off");
    Firewall(request, true)["threatIntel"] = body["threatIntel"];
    return Ok(body);
  });
}

// Works on its own copy of the body and returns it; storing it is up to the caller. The ID comes
// from the argument and overrides any that the body carries.
json AppsecRules::StoreDeny(json body, const std::string& id) {
  CheckKeys(body, {"name", "parameters"}, {"description", "id"});
  json& parameters = body["parameters"];
  // Checks each parameter before the sort, whose comparison reads "name" from const values and so
  // needs it to be there.
  for (const json& parameter : parameters) CheckKeys(parameter, {"name", "value"}, {"displayName"});
  // Parameters named "b" and "a" come back as "a", "b". The sort is not stable, so the order of
  // two with the same name is not fixed.
  std::sort(parameters.begin(), parameters.end(),
            [](const json& a, const json& b) { return Text(a["name"]) < Text(b["name"]); });
  body["id"] = std::stoll(id);  // The platform sends the ID as a number.
  return body;
}

void AppsecRules::RouteCustomDenies(Sandbox& sandbox) {
  sandbox.Route(AtVersion("GET /custom-deny"), [this](const Request& request) {
    json list = json::array();
    for (const auto& [id, deny] : CustomDenies(request.IntParam("id"), request.IntParam("version")).items()) {
      list.push_back(deny);
    }
    return Ok({{"customDenyList", list}});
  });
  sandbox.Route(AtVersion("GET /custom-deny/{deny}"), [this](const Request& request) {
    return Ok(Member(CustomDenies(request.IntParam("id"), request.IntParam("version")), request.Param("deny"),
                     "custom deny"));
  });
  sandbox.Route(AtVersion("POST /custom-deny"), [this](const Request& request) {
    appsec_.Writable(request.IntParam("id"), request.IntParam("version"));
    // The number is taken before the body is checked, so a refused body still uses it up and the
    // IDs may have gaps.
    const std::string id = std::to_string(next_deny_++);
    json& denies = CustomDenies(request.IntParam("id"), request.IntParam("version"));
    // The right side is evaluated first, so if StoreDeny throws, no empty entry is left under the
    // new ID.
    denies[id] = StoreDeny(request.Json(), id);
    return Created(denies[id]);
  });
  sandbox.Route(AtVersion("PUT /custom-deny/{deny}"), [this](const Request& request) {
    appsec_.Writable(request.IntParam("id"), request.IntParam("version"));
    json& deny =
        Member(CustomDenies(request.IntParam("id"), request.IntParam("version")), request.Param("deny"), "custom deny");
    deny = StoreDeny(request.Json(), request.Param("deny"));
    return Ok(deny);
  });
  sandbox.Route(AtVersion("DELETE /custom-deny/{deny}"), [this](const Request& request) {
    appsec_.Writable(request.IntParam("id"), request.IntParam("version"));
    json& denies = CustomDenies(request.IntParam("id"), request.IntParam("version"));
    // Called for its refusal alone: erase would pass silently over an ID that does not exist.
    Member(denies, request.Param("deny"), "custom deny");
    denies.erase(request.Param("deny"));
    return NoContent();
  });
}

// "unused" unless a policy of some version gives the rule an action, or a test has said otherwise.
std::string AppsecRules::CustomRuleStatus(int config_id, int64_t rule) {
  // The rule must exist, because these lookups would otherwise add an empty entry for it. The list
  // takes its IDs from the map itself, and DELETE calls Find first.
  const json& stored = CustomRules[config_id][rule];
  if (stored.contains("status")) return stored["status"];
  // Looks through every version of the configuration, so an action in an old version keeps the
  // rule in use. A policy whose firewall has not been made yet is not counted.
  for (const auto& [version, record] : appsec_.Configurations[config_id].versions) {
    const json firewalls = record.value("firewall", json::object());
    for (const auto& [policy, firewall] : firewalls.items()) {
      const json& actions = firewall["customRuleActions"];
      const std::string key = std::to_string(rule);
      // An action of "none" counts as no action: {"42": "none"} leaves rule 42 unused, {"42":
      // "deny"} makes it used.
      if (actions.contains(key) && actions[key] != "none") return "used";
    }
  }
  return "unused";
}

json AppsecRules::StoreRule(int config_id, int64_t id, int version, json body) {
  CheckKeys(body, {"name", "conditions"},
            {"description", "tag", "effectiveTimePeriod", "samplingRate", "loggingOptions", "operation", "id",
             "version", "ruleActivated", "structured"});
  // Overwrites what the body says of these four members, so a client cannot choose its own ID or
  // version.
  body.update({{"id", id}, {"version", version}, {"ruleActivated", false}, {"structured", true}});
  json& stored = CustomRules[config_id][id];
  // A status set by a test outlives an update, though the rest of the stored rule is replaced.
  if (stored.contains("status")) body["status"] = stored["status"];
  stored = body;
  return body;
}

void AppsecRules::RouteCustomRules(Sandbox& sandbox) {
  // Shared by POST and PUT, which copy it into their handlers because this local is gone by the
  // time they run.
  const auto store = [this](const Request& request, int64_t id, int version) {
    json body = request.Json();
    appsec_.Version(request.IntParam("id"), 1);  // The configuration must exist.
    return StoreRule(request.IntParam("id"), id, version, std::move(body));
  };
  sandbox.Route("GET /appsec/v1/configs/{id}/custom-rules", [this](const Request& request) {
    const int config_id = request.IntParam("id");
    json list = json::array();
    for (const auto& [id, rule] : CustomRules[config_id]) {
      list.push_back(
          {{"id", id},
           {"link", "/appsec/v1/configs/" + std::to_string(config_id) + "/custom-rules/" + std::to_string(id)},
           {"name", rule["name"]},
           {"status", CustomRuleStatus(config_id, id)},
           {"version", rule["version"]}});
    }
    return Ok({{"customRules", list}});
  });
  sandbox.Route("GET /appsec/v1/configs/{id}/custom-rules/{rule}", [this](const Request& request) {
    return Ok(Find(CustomRules[request.IntParam("id")], request.IntParam("rule"), "custom rule"));
  });
  // The ID is drawn before `store` reads the body, so a refused body uses up a number here too.
  sandbox.Route("POST /appsec/v1/configs/{id}/custom-rules",
                [this, store](const Request& request) { return Created(store(request, next_rule_++, 1)); });
  sandbox.Route("PUT /appsec/v1/configs/{id}/custom-rules/{rule}", [this, store](const Request& request) {
    const json& old = Find(CustomRules[request.IntParam("id")], request.IntParam("rule"), "custom rule");
    // `old` refers to the very entry that StoreRule replaces, so its version is read out as an int
    // before the call: version 1 is stored again as 2.
    return Ok(store(request, request.IntParam("rule"), old["version"].get<int>() + 1));
  });
  sandbox.Route("DELETE /appsec/v1/configs/{id}/custom-rules/{rule}", [this](const Request& request) {
    auto& rules = CustomRules[request.IntParam("id")];
    // Has to come before the status check, which would add an empty rule under an unknown ID.
    Find(rules, request.IntParam("rule"), "custom rule");
    // A status that a test has set counts as well: any but "unused" blocks the deletion.
    if (CustomRuleStatus(request.IntParam("id"), request.IntParam("rule")) != "unused") {
      Refuse(409, "the custom rule is in use");
    }
    rules.erase(request.IntParam("rule"));
    return NoContent();
  });
  sandbox.Route(AtPolicy("GET /custom-rules"), [this](const Request& request) {
    const int config_id = request.IntParam("id");
    // Fetched before the list is built, so an unknown policy is refused even where the
    // configuration has no custom rules.
    const json& actions = Firewall(request, false)["customRuleActions"];
    json list = json::array();
    // Lists every rule of the configuration, not just those the policy acts on: with rules 42 and
    // 43 and the actions {"42": "deny"}, rule 43 appears with "none".
    for (const auto& [id, rule] : CustomRules[config_id]) {
      list.push_back(
          {{"ruleId", id},
           {"name", rule["name"]},
           {"action", actions.value(std::to_string(id), "none")},
           {"link", "/appsec/v1/configs/" + std::to_string(config_id) + "/custom-rules/" + std::to_string(id)},
           {"canUseAdvancedActions", false}});
    }
    return Ok(list);
  });
  sandbox.Route(AtPolicy("PUT /custom-rules/{rule}"), [this](const Request& request) {
    const json body = request.Json({"action"});
    // The rule must exist in the configuration before the policy is given an action for it; a
    // missing one leaves the firewall untouched.
    const json& rule = Find(CustomRules[request.IntParam("id")], request.IntParam("rule"), "custom rule");
    Firewall(request, true)["customRuleActions"][request.Param("rule")] = body["action"];
    return Ok({{"action", body["action"]},
               {"canUseAdvancedActions", false},
               {"link", ""},
               {"name", rule["name"]},
               {"ruleId", request.IntParam("rule")}});
  });
}

void AppsecRules::RouteRecommendations(Sandbox& sandbox) {
  // Checks the query and nothing more: the answer is the same for active and for evaluation.
  const auto type = [](const Request& request) {
    const std::string asked = request.Query("type");
    if (asked != "active" && asked != "evaluation") Refuse(400, "type must be active or evaluation");
    if (request.Query("standardException") != "true") Complain("recommendations without standard exceptions");
  };
  sandbox.Route(AtPolicy("GET /recommendations?standardException&type"), [this, type](const Request& request) {
    type(request);
    // The result is dropped; the call is there to refuse an unknown policy. What is recommended
    // does not depend on which policy asks.
    Firewall(request, false);
    return Ok(Recommendations.value("policy", json::object()));
  });
  sandbox.Route(AtPolicy("GET /recommendations/attack-groups/{group}?standardException&type"),
                [this, type](const Request& request) {
                  type(request);
                  Firewall(request, false);
                  // With no recommendations set, operator[] adds a null here, which contains no
                  // key, so Member answers 404 as for any unknown group.
                  return Ok(Member(Recommendations["attackGroups"], request.Param("group"), "attack group"));
                });
  sandbox.Route(AtPolicy("GET /recommendations/rules/{rule}?standardException&type"),
                [this, type](const Request& request) {
                  type(request);
                  Firewall(request, false);
                  return Ok(Member(Recommendations["rules"], request.Param("rule"), "rule"));
                });
}

}  // namespace orbisk::test
