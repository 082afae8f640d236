/*
 * Serves the bot-management API largely from a table: each row describes a collection, and
 * RouteCollection turns it into routes whose behaviour depends on the row's two flags. Objects and
 * documents are kept under the "bots" member of a version owned by Appsec, reached through Bots,
 * which tells reads from writes. A handler that changes something must therefore pass through Bots
 * as a write before it touches the array that Objects gives. The settings documents go through
 * SettingsStore, and a few routes that fit neither pattern are written out in RouteLists.
 */
#include "tests/support/sandbox/crawlgate/crawlgate.h"

namespace orbisk::test {
namespace {

constexpr char kVersionPath[] = "/appsec/v1/configs/{id}/versions/{version}/";

// Leaves the placeholders in, so the result is a route pattern and not a real path:
// "custom-clients" gives "/appsec/v1/configs/{id}/versions/{version}/custom-clients".
std::string At(std::string_view path) { return kVersionPath + std::string(path); }

// The documents of a version, or of one of its policies, that are read and replaced whole.
std::vector<test::Setting> Documents() {
  const auto sequence = [](const json& body) { CheckKeys(body, {"sequence"}); };
  std::vector<test::Setting> documents;
  for (const char* path :
       {"advanced-settings/bot-analytics-cookie", "response-actions/challenge-injection-rules",
        "response-actions/challenge-interception-rules", "advanced-settings/client-side-security",
        "advanced-settings/transactional-endpoint-protection",
        "advanced-settings/transactional-endpoint-protection/custom-code",
        "security-policies/{policy}/transactional-endpoints/bot-protection-exceptions",
        "security-policies/{policy}/bot-management-settings", "security-policies/{policy}/javascript-injection"}) {
    documents.push_back({.Path = At(path)});
  }
  // Unlike the documents above, these two name a default, an empty sequence, and a check on the
  // members of the body.
  for (const char* path : {"custom-bot-category-sequence", "custom-client-sequence"}) {
    documents.push_back({.Path = At(path), .Default = {{"sequence", json::array()}}, .Check = sequence});
  }
  return documents;
}

// An ID as the platform compares it: a number by its text.
std::string IDText(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

}  // namespace

// Keeps a reference to appsec, which must outlive this object. The function given to settings_
// picks where a document lives: under "settings" for the version itself, or under "policies" and
// the policy's name when the path has a policy, so that two policies never share one.
Crawlgate::Crawlgate(Sandbox& sandbox, Appsec& appsec)
    : appsec_(appsec), settings_(sandbox, Documents(), [this](const Request& request, bool write) -> json& {
        json& bots = Bots(request, write);
        if (!request.Parameters.contains("policy")) return bots["settings"];
        return bots["policies"][request.Param("policy")];
      }) {
  // Static because the route handlers keep references to these rows and run long after the
  // constructor has returned.
  static const Collection collections[] = {
      {.path = "response-actions/challenge-actions", .id_key = "actionId", .list_key = "challengeActions"},
      {.path = "response-actions/conditional-actions", .id_key = "actionId", .list_key = "conditionalActions"},
      {.path = "response-actions/custom-deny-actions", .id_key = "actionId", .list_key = "customDenyActions"},
      {.path = "response-actions/serve-alternate-actions", .id_key = "actionId", .list_key = "serveAlternateActions"},
      {.path = "custom-bot-categories", .id_key = "categoryId", .list_key = "categories"},
      {.path = "custom-clients", .id_key = "customClientId", .list_key = "customClients"},
      {.path = "custom-defined-bots", .id_key = "botId", .list_key = "bots"},
      {.path = "recategorized-orbisk-defined-bots",
       .id_key = "botId",
       .list_key = "recategorizedBots",
       .id_in_body = true},
      {.path = "security-policies/{policy}/transactional-endpoints/bot-protection",
       .id_key = "operationId",
       .list_key = "operations",
       .id_in_body = true},
      {.path = "security-policies/{policy}/orbisk-bot-category-actions",
       .id_key = "categoryId",
       .list_key = "actions",
       .created = false},
      {.path = "security-policies/{policy}/bot-detection-actions",
       .id_key = "detectionId",
       .list_key = "actions",
       .created = false},
      {.path = "security-policies/{policy}/custom-bot-category-actions",
       .id_key = "categoryId",
       .list_key = "actions",
       .created = false},
  };
  for (const Collection& collection : collections) RouteCollection(sandbox, collection);
  RouteLists(sandbox);
}

json& Crawlgate::Setting(const std::string& path) { return settings_.At("/appsec/v1/" + path); }

json& Crawlgate::Objects(int config_id, int version, const std::string& collection) {
  // The whole path is a single key, not a nesting of its parts. Indexing a member that does not
  // exist yet gives null, which becomes an empty array, so a collection nobody has written to is
  // listed as [] and can be looped over.
  json& objects = appsec_.Version(config_id, version)["bots"]["objects"][collection];
  if (objects.is_null()) objects = json::array();
  return objects;
}

// The flag chooses between Writable and Version. Callers that go on to use Objects, which always
// reads through Version, rely on this call to have a write refused.
json& Crawlgate::Bots(const Request& request, bool write) {
  const int config_id = request.IntParam("id"), version = request.IntParam("version");
  json& found = write ? appsec_.Writable(config_id, version) : appsec_.Version(config_id, version);
  return found["bots"];
}

json& Crawlgate::Stored(const Request& request, const Collection& collection, bool write) {
  // The result is dropped: the call is here for the check that the version may be written.
  Bots(request, write);
  std::string path(collection.path);
  // The 8 is the length of "{policy}". For policy ab12_1,
  // "security-policies/{policy}/bot-detection-actions" becomes
  // "security-policies/ab12_1/bot-detection-actions", the same key a test passes to Objects, and
  // each policy gets an array of its own.
  if (const size_t policy = path.find("{policy}"); policy != std::string::npos) {
    path.replace(policy, 8, request.Param("policy"));
  }
  return Objects(request.IntParam("id"), request.IntParam("version"), path);
}

// The reference points into the array and holds until the array grows or shrinks.
json& Crawlgate::Existing(json& objects, const Collection& collection, const std::string& id) {
  for (json& object : objects) {
    // An ID from the path is always text, so a stored number 3001 must match "3001". The test for
    // the key comes first because indexing an object that lacks it would add a null member.
    if (object.contains(collection.id_key) && IDText(object[collection.id_key]) == id) return object;
  }
  Refuse(404, std::string(collection.id_key) + " " + json(id).dump() + " does not exist");
}

json Crawlgate::Create(const Request& request, const Collection& collection) {
  json body = request.Json();
  if (!body.is_object()) Complain("the body is not an object");
  json& objects = Stored(request, collection, true);
  const std::string key(collection.id_key);
  // The ID comes from one of three places: the body, which must then hold a non-empty text;
  // NextID, if a test has set it; or the counter, as text. In the last two cases an ID in the body
  // is overwritten. The counter is shared by the collections, so a client created as "3001" may be
  // followed by a category "3002".
  if (collection.id_in_body) {
    if (!body.contains(key) || !body[key].is_string() || body[key].get<std::string>().empty()) {
      Refuse(400, key + " is required");
    }
  } else if (!NextID.is_null()) {
    // The exchange clears NextID, so it serves a single create. The counter does not move.
    body[key] = std::exchange(NextID, json());
  } else {
    body[key] = std::to_string(next_object_++);
  }
  // Checked before the object is added, so a refused create leaves the collection as it was.
  for (const json& object : objects) {
    if (object.contains(key) && object[key] == body[key]) Refuse(409, key + " " + body[key].dump() + " exists");
  }
  objects.push_back(body);
  return body;
}

void Crawlgate::RouteCollection(Sandbox& sandbox, const Collection& collection) {
  const std::string list = At(collection.path), one = list + "/{object}";
  sandbox.Route("GET " + list, [this, &collection](const Request& request) {
    return Ok({{collection.list_key, Stored(request, collection, false)}});
  });
  sandbox.Route("GET " + one, [this, &collection](const Request& request) {
    return Ok(Existing(Stored(request, collection, false), collection, request.Param("object")));
  });
  sandbox.Route("PUT " + one, [this, &collection](const Request& request) {
    json body = request.Json();
    if (!body.is_object()) Complain("the body is not an object");
    json& objects = Stored(request, collection, true);
    const std::string& id = request.Param("object");
    // The comparison is with a text, so a body that gives the ID as a number does not match the
    // path.
    if (collection.id_in_body && (!body.contains(collection.id_key) || body[collection.id_key] != id)) {
      Complain("the body names another object than the path");
    }
    // Such a collection has no POST, so a PUT for an ID that has no object yet adds one where the
    // others would answer 404.
    if (!collection.created) {
      for (json& object : objects) {
        if (IDText(object[collection.id_key]) == id) return Ok(object = body);
      }
      objects.push_back(body);
      return Ok(body);
    }
    json& object = Existing(objects, collection, id);
    // The stored ID wins over the one in the body. A PUT therefore cannot rename an object, and an
    // ID kept as a number stays a number although the path gives it as text.
    body[collection.id_key] = object[collection.id_key];
    return Ok(object = body);
  });
  if (!collection.created) return;
  sandbox.Route("POST " + list,
                [this, &collection](const Request& request) { return Created(Create(request, collection)); });
  sandbox.Route("DELETE " + one, [this, &collection](const Request& request) {
    json& objects = Stored(request, collection, true);
    const json& object = Existing(objects, collection, request.Param("object"));
    // An array's elements lie side by side, so the distance between addresses is the index: for
    // the second object it is 1. Existing has refused an unknown ID by now, so the array is not
    // empty when its first element is read.
    objects.erase(objects.begin() + (&object - &objects[0]));
    return NoContent();
  });
}

// The catalogue handlers read the members at each request, so what a test puts there after
// construction is served.
void Crawlgate::RouteLists(Sandbox& sandbox) {
  sandbox.Route("GET /appsec/v1/orbisk-bot-categories", [this](const Request&) { return Ok(Categories); });
  sandbox.Route("GET /appsec/v1/orbisk-defined-bots", [this](const Request&) { return Ok(DefinedBots); });
  sandbox.Route("GET /appsec/v1/bot-detections", [this](const Request&) { return Ok(Detections); });
  sandbox.Route("GET /appsec/v1/bot-analytics-cookie/values", [this](const Request&) { return Ok(CookieValues); });
  sandbox.Route("GET /appsec/v1/bot-endpoint-coverage-report", [this](const Request&) { return Ok(CoverageReport); });
  sandbox.Route("GET " + At("bot-endpoint-coverage-report"), [this](const Request& request) {
    Bots(request, false);
    // No row of the table has the key "coverage" and no route here writes it: a test fills it
    // through Objects.
    return Ok({{"operations", Objects(request.IntParam("id"), request.IntParam("version"), "coverage")}});
  });
  sandbox.Route("GET " + At("response-actions"), [this](const Request& request) {
    // Joined kind by kind in the order below, so a conditional action comes after the challenge
    // actions even if it was created first.
    json actions = json::array();
    for (const char* kind :
         {"challenge-actions", "conditional-actions", "custom-deny-actions", "serve-alternate-actions"}) {
      Bots(request, false);
      for (const json& action :
           Objects(request.IntParam("id"), request.IntParam("version"), std::string("response-actions/") + kind)) {
        actions.push_back(action);
      }
    }
    return Ok({{"responseActions", actions}});
  });
  sandbox.Route("PUT " + At("response-actions/challenge-actions/{object}/google-recaptcha-secret-key"),
                [this](const Request& request) {
                  const json body = request.Json({"googleReCaptchaSecretKey"});
                  // Objects alone would not refuse a version that must not change, so the write is
                  // announced here.
                  Bots(request, true);
                  json& actions = Objects(request.IntParam("id"), request.IntParam("version"),
                                          "response-actions/challenge-actions");
                  // Existing uses nothing of the collection but its id_key, so the other members
                  // can stay unset.
                  static const Collection challenge = {.id_key = "actionId"};
                  // The key becomes a member of the action itself. A later PUT of that action
                  // replaces the object whole and drops the key unless its body repeats it.
                  Existing(actions, challenge, request.Param("object"))["googleReCaptchaSecretKey"] =
                      body["googleReCaptchaSecretKey"];
                  return NoContent();
                });
}

}  // namespace orbisk::test
