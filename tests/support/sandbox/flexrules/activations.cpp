// The activations of both APIs: legacy ones per property, shared ones per network.
#include "tests/support/sandbox/flexrules/flexrules.h"

namespace orbisk::test {
namespace {

constexpr char kLegacy[] = "/flexrules/api/v2/policies/{id}";
constexpr char kShared[] = "/flexrules/v3/policies/{id}";

void SetStatus(json& record, const std::string& status) {
  record["policyInfo"]["status"] = status;
  record["propertyInfo"]["status"] = status;
}

bool Attached(const json& record) {
  const std::string status = record["policyInfo"]["status"];
  return status == "active" || status == "pending";
}

// "staging" or "production", as the policy's current activations are kept.
std::string SharedKey(const std::string& network) { return network == "STAGING" ? "staging" : "production"; }

}  // namespace

json Flexrules::LegacyRecord(const Policy& policy, const std::string& network, int64_t version,
                             const std::string& property, const std::string& status, int64_t date) const {
  return {{"apiVersion", "2.0"},
          {"network", network},
          {"policyInfo",
           {{"policyId", policy.ID},
            {"name", policy.Name},
            {"version", version},
            {"status", status},
            {"activatedBy", "tester"},
            {"activationDate", date}}},
          {"propertyInfo",
           {{"name", property},
            {"version", 1},
            {"groupId", policy.GroupID},
            {"status", status},
            {"activatedBy", "tester"},
            {"activationDate", date}}}};
}

json Flexrules::VersionActivations(const Policy& policy, const Version& version) const {
  json activations = version.Activations;
  for (const json& record : policy.LegacyActivations) {
    if (record["policyInfo"]["version"] == version.Number) activations.push_back(record);
  }
  return activations;
}

void Flexrules::Finish(Policy& policy) {
  policy.PollsLeft = 0;
  json& records = policy.LegacyActivations;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i]["policyInfo"]["status"] != "pending") continue;
    SetStatus(records[i], LegacyOutcome);
    if (LegacyOutcome == "failed") records[i]["policyInfo"]["statusDetail"] = FailureDetail;
    if (LegacyOutcome != "active") continue;
    for (size_t earlier = 0; earlier < i; ++earlier) {
      json& old = records[earlier];
      if (old["network"] == records[i]["network"] &&
          old["propertyInfo"]["name"] == records[i]["propertyInfo"]["name"] &&
          old["policyInfo"]["status"] == "active") {
        SetStatus(old, "inactive");
      }
    }
  }
}

void Flexrules::Finish(SharedActivation& activation) {
  activation.PollsLeft = 0;
  json& record = activation.Record;
  const bool deactivation = record["operation"] == "DEACTIVATION";
  record["status"] = deactivation ? "SUCCESS" : SharedOutcome;
  record["finishDate"] = "2026-01-01T00:10:00Z";
  const auto policy = Policies.find(record["policyId"].get<int64_t>());
  if (policy == Policies.end()) return;
  json& current = policy->second.Current[SharedKey(record["network"])];
  current["latest"] = record;
  if (record["status"] != "SUCCESS") return;
  current["effective"] = record;
  if (!deactivation) policy->second.Versions.at(record["policyVersion"]).Immutable = true;
}

void Flexrules::RouteLegacyActivations(Sandbox& sandbox) {
  const std::string policy = kLegacy;
  sandbox.Route("POST " + policy + "/versions/{version}/activations", [this](const Request& request) {
    Policy& found = Existing(request, false);
    const int64_t version = Find(found.Versions, request.IntParam("version"), "version").Number;
    const json body = request.Json({"network", "additionalPropertyNames"});
    const std::string network = body["network"];
    if (network != "staging" && network != "prod") Refuse(400, "unknown network " + network);
    json made = json::array();
    const int64_t date = next_date_ += 1000;
    for (const std::string name : body["additionalPropertyNames"]) {
      if (!found.Properties.contains(name)) found.Properties[name] = next_property_++;
      made.push_back(LegacyRecord(found, network, version, name, "pending", date));
      found.LegacyActivations.push_back(made.back());
    }
    found.PollsLeft = PendingPolls;
    if (PendingPolls == 0) Finish(found);
    return Ok(made);
  });
  sandbox.Route("GET " + policy + "/activations?network&propertyName", [this](const Request& request) {
    Policy& found = Existing(request, false);
    if (found.PollsLeft > 0 && --found.PollsLeft == 0) Finish(found);
    const std::string network = request.QueryOr("network"), property = request.QueryOr("propertyName");
    json listed = json::array();
    for (const json& record : found.LegacyActivations) {
      if (!network.empty() && record["network"] != network) continue;
      if (!property.empty() && record["propertyInfo"]["name"] != property) continue;
      listed.push_back(record);
    }
    return Ok(listed);
  });
  sandbox.Route("GET " + policy + "/properties", [this](const Request& request) {
    const Policy& found = Existing(request, false);
    json properties = json::object();
    for (const auto& [name, id] : found.Properties) {
      properties[name] = {{"groupId", found.GroupID}, {"id", id}, {"name", name}};
    }
    return Ok(properties);
  });
  sandbox.Route("DELETE " + policy + "/properties/{property}?async&network", [this](const Request& request) {
    Policy& found = Existing(request, false);
    const auto named = std::ranges::find_if(
        found.Properties, [&](const auto& entry) { return entry.second == request.IntParam("property"); });
    if (named == found.Properties.end()) Refuse(404, "the policy has no such property");
    const std::string name = named->first, network = request.QueryOr("network");
    bool still_attached = false;
    for (json& record : found.LegacyActivations) {
      if (record["propertyInfo"]["name"] != name || !Attached(record)) continue;
      if (network.empty() || record["network"] == network) {
        SetStatus(record, "inactive");
      } else {
        still_attached = true;
      }
    }
    if (!still_attached) found.Properties.erase(name);
    return NoContent();
  });
}

void Flexrules::RouteSharedActivations(Sandbox& sandbox) {
  const std::string policy = kShared;
  sandbox.Route("POST " + policy + "/activations", [this](const Request& request) {
    Policy& found = Existing(request, true);
    const json body = request.Json({"operation", "network", "policyVersion"});
    Find(found.Versions, body["policyVersion"].get<int64_t>(), "version");
    const bool deactivation = body["operation"] == "DEACTIVATION";
    if (deactivation) found.DeactivatedPolls = DeactivationPolls;
    const int64_t id = next_activation_++;
    SharedActivation& made = SharedActivations[id] = {{{"id", id},
                                                       {"operation", body["operation"]},
                                                       {"status", "IN_PROGRESS"},
                                                       {"network", body["network"]},
                                                       {"policyId", found.ID},
                                                       {"policyVersion", body["policyVersion"]},
                                                       {"createdBy", "tester"},
                                                       {"createdDate", "2026-01-01T00:00:00Z"}},
                                                      SharedPolls};
    found.Current[SharedKey(body["network"])]["latest"] = made.Record;
    const json answer = made.Record;
    if (SharedPolls == 0) Finish(made);
    return Reply(202, answer);
  });
  sandbox.Route("GET " + policy + "/activations/{activation}", [this](const Request& request) {
    Existing(request, true);
    SharedActivation& found = Find(SharedActivations, request.IntParam("activation"), "activation");
    if (found.PollsLeft > 0 && --found.PollsLeft == 0) Finish(found);
    return Ok(found.Record);
  });
}

}  // namespace orbisk::test
