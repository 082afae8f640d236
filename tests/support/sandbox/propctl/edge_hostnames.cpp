/*
 * Keeps the edge hostnames and serves them through two APIs. The delivery one lists, reads and
 * creates them, and the other changes their IP version behaviour by a patch. A patch does not
 * touch the hostname: it records a Change, and the read of that change which finds it succeeded
 * writes the new behaviour. A client must therefore poll the change before the delivery API shows
 * it.
 */
#include "tests/support/sandbox/propctl/edge_hostnames.h"

namespace orbisk::test::delivery {
namespace {

json Describe(const std::string& id, const EdgeHostname& hostname) {
  json item = {{"edgeHostnameId", id},
               {"edgeHostnameDomain", hostname.Domain()},
               {"productId", hostname.ProductID},
               {"domainPrefix", hostname.Prefix},
               {"domainSuffix", hostname.Suffix},
               {"ipVersionBehavior", hostname.IPVersionBehavior}};
  if (!hostname.UseCases.empty()) item["useCases"] = hostname.UseCases;
  return item;
}

// The behaviour that a patch asks for, as the delivery-configuration API calls it.
std::string PatchedBehavior(const Request& request) {
  if (request.Header("content-type") != "application/json-patch+json") Complain("the body is not a JSON patch");
  const json patch = request.Json();
  // An empty array throws here, before its size is looked at.
  const json& entry = CheckKeys(patch.at(0), {"op", "path", "value"});
  // As a complaint does not end the call, the value of the first entry is still used below.
  if (patch.size() != 1 || entry["op"] != "replace" || entry["path"] != "/ipVersionBehavior") {
    Complain("only the IP version behaviour can be replaced");
  }
  const std::string value = entry["value"];
  // Only this value has another name in the delivery API. The other two are the same in both.
  if (value == "IPV6_IPV4_DUALSTACK") return "IPV6_COMPLIANCE";
  if (value != "IPV4" && value != "IPV6_PERFORMANCE") Refuse(400, "there is no IP version behaviour " + value);
  return value;
}

}  // namespace

EdgeHostnames::EdgeHostnames(Sandbox& sandbox, Account& account) : account_(account) {
  const std::string all = " /propctl/v1/edgehostnames", scope = "?contractId&groupId";
  account.Route("GET" + all + scope, std::bind_front(&EdgeHostnames::List, this));
  account.Route("POST" + all + scope, std::bind_front(&EdgeHostnames::Create, this));
  account.Route("GET" + all + "/{hostname}" + scope, std::bind_front(&EdgeHostnames::Get, this));
  // The patch and the change requests bypass Account::Route, and with it the demand for the header
  // about prefixed IDs.
  sandbox.Route("PATCH /hostctl/v1/dns-zones/{zone}/edge-hostnames/{record}?comments&statusUpdateEmail",
                std::bind_front(&EdgeHostnames::Patch, this));
  sandbox.Route("GET /hostctl/v1/change-requests/{change}", std::bind_front(&EdgeHostnames::GetChange, this));
}

EdgeHostname& EdgeHostnames::Add(const std::string& prefix, const std::string& suffix) {
  return All[account_.NextID("ehn_")] = {.Prefix = prefix, .Suffix = suffix};
}

std::string EdgeHostnames::IDOf(const std::string& domain) const {
  // The comparison is exact, case included. Should two hostnames share a domain, the first in the
  // order of the map's string keys is found, where "ehn_10" comes before "ehn_2".
  for (const auto& [id, hostname] : All) {
    if (hostname.Domain() == domain) return id;
  }
  return "";
}

Response EdgeHostnames::List(const Request& request) {
  const Scope scope = account_.ScopeOf(request);
  std::vector<json> items;
  for (const auto& [id, hostname] : All) {
    if (hostname.Where == scope) items.push_back(Describe(id, hostname));
  }
  return Ok(scope.With({{"edgeHostnames", Items(items)}}));
}

Response EdgeHostnames::Get(const Request& request) {
  const std::string id = Prefixed("ehn_", request.Param("hostname"));
  const EdgeHostname& hostname = Find(All, id, "edge hostname");
  // The hostname's own scope is the measure, so a request that names no contract or group passes.
  hostname.Where.Check(request);
  return Ok(hostname.Where.With({{"edgeHostnames", Items({Describe(id, hostname)})}}));
}

Response EdgeHostnames::Create(const Request& request) {
  const json body = request.Json({"productId", "domainPrefix", "domainSuffix", "ipVersionBehavior"},
                                 {"secureNetwork", "slotNumber", "certEnrollmentId", "useCases"});
  // The prefix is stored in lower case, so "WWW" is refused as a duplicate when "www" exists under
  // the same suffix.
  const EdgeHostname hostname{.Prefix = Lower(body["domainPrefix"].get<std::string>()),
                              .Suffix = body["domainSuffix"],
                              .Where = account_.ScopeOf(request),
                              .ProductID = account_.ProductOf(body["productId"]),
                              .IPVersionBehavior = body["ipVersionBehavior"],
                              .UseCases = body.value("useCases", json::array())};
  // Refused before an ID is drawn, so a conflict leaves no gap in the numbers.
  if (!IDOf(hostname.Domain()).empty()) Refuse(409, hostname.Domain() + " exists");
  const std::string id = account_.NextID("ehn_");
  All[id] = hostname;
  return Created({{"edgeHostnameLink", "/propctl/v1/edgehostnames/" + id + hostname.Where.Query()}});
}

Response EdgeHostnames::Patch(const Request& request) {
  const std::string id = IDOf(request.Param("record") + "." + request.Param("zone"));
  // The joined name can match with the dot in the wrong place: prefix "a.b" and suffix "c" also
  // fit record "a" in zone "b.c", and the test of the suffix refuses that. The empty ID must be
  // ruled out first, because All[id] would add a hostname under it.
  if (id.empty() || All[id].Suffix != request.Param("zone"))
    Refuse(404, "zone " + request.Param("zone") + " has no record " + request.Param("record"));
  // The change takes its own copy of PendingReads, so a test that sets another number later
  // affects only later patches.
  const Change change{id, PatchedBehavior(request), PendingReads};
  // Changes are not erased, so the size plus one is a free number, and the first is 1.
  const int64_t number = std::ssize(changes_) + 1;
  changes_[number] = change;
  return Reply(202, {{"action", "EDIT"}, {"changeId", number}, {"status", "PENDING"}});
}

Response EdgeHostnames::GetChange(const Request& request) {
  Change& change = Find(changes_, request.IntParam("change"), "change request");
  // Compared before it is counted down: with 2 pending reads, the first and second read give
  // "PENDING" and the third gives ChangeOutcome.
  const std::string status = change.PendingReads-- > 0 ? "PENDING" : ChangeOutcome;
  // Any other outcome leaves the hostname as it was.
  if (status == "SUCCEEDED") All.at(change.EdgeHostnameID).IPVersionBehavior = change.IPVersionBehavior;
  return Ok({{"action", "EDIT"}, {"changeId", request.IntParam("change")}, {"status", status}});
}

}  // namespace orbisk::test::delivery
