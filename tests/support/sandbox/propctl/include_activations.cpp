/*
 * Serves the activations of includes on top of Ledger, as Create, List and Get. Unlike a malformed
 * request, a production activation without a compliance record is accepted and then marked as
 * failed, and a client learns the reason from the validations of a single read.
 */
#include "tests/support/sandbox/propctl/include_activations.h"

namespace orbisk::test::delivery {
namespace {

// One that a test entered has no request, and so lacks nothing.
bool LacksComplianceRecord(const Activation& it) {
  // Only production needs the record. A body for another network passes without one.
  return it.Body.value("network", "") == "PRODUCTION" && !it.Body.contains("complianceRecord");
}

json Describe(const Include& include, const std::vector<Activation>& activations) {
  std::vector<json> items;
  for (const Activation& activation : activations) {
    items.push_back(include.Identify(activation.Describe()));
    items.back()["includeVersion"] = activation.Version;
  }
  return include.Where.With({{"activations", Items(items)}});
}

json ValidationsOf(const Activation& activation) {
  // The validation counts as finished even when it found an error, which only the members added
  // below tell.
  json summary = {{"completePercent", 100}, {"messageState", "VALIDATED"}};
  if (LacksComplianceRecord(activation)) {
    const json error = {{"title", "Bad Request"}, {"status", 400}, {"messageId", "missing_compliance_record"}};
    // The error is JSON inside a string, after the text "400 Bad Request: ", so a client has to
    // cut it out to read its messageId.
    summary.update({{"hasClientError", true}, {"errorMessage", "400 Bad Request: " + error.dump()}});
  }
  return {{"validationSummary", summary}, {"network", activation.Network}};
}

}  // namespace

// The ledger reaches an include's versions through this captured reference, so includes must
// outlive this object.
IncludeActivations::IncludeActivations(Account& account, Includes& includes)
    : Ledger(account, [&includes](const std::string& id) -> History& { return includes.At(id).Versions; }),
      includes_(includes) {
  const std::string all = " /propctl/v1/includes/{include}/activations";
  account.Route("POST" + all, std::bind_front(&IncludeActivations::Create, this));
  // Only the list declares the contract and group in its query. The other two routes name the
  // include by the path alone.
  account.Route("GET" + all + "?contractId&groupId", std::bind_front(&IncludeActivations::List, this));
  account.Route("GET" + all + "/{activation}", std::bind_front(&IncludeActivations::Get, this));
}

Response IncludeActivations::Create(const Request& request) {
  const Include& include = includes_.Of(request);
  // The compliance record is among the optional members, so that its absence gets as far as the
  // check after Submit.
  const json body = request.Json({"activationType", "includeVersion", "network", "note", "notifyEmails",
                                  "acknowledgeAllWarnings", "ignoreHttpErrors"},
                                 {"complianceRecord", "acknowledgeWarnings"});
  CheckActivationRequest(body);
  Activation& activation = Submit({include.ID, body["includeVersion"], body["network"], body["activationType"], body});
  // Set through the reference that Submit returns, because a copy would leave the submitted
  // activation unchanged. The answer is still a link, as for one that succeeds.
  if (LacksComplianceRecord(activation)) activation.Status = "FAILED";
  return Created({{"activationLink", "/propctl/v1/includes/" + include.ID + "/activations/" + activation.ID}});
}

Response IncludeActivations::List(const Request& request) {
  const Include& include = includes_.Of(request);
  return Ok(Describe(include, Of(include.ID)));
}

Response IncludeActivations::Get(const Request& request) {
  const Include& include = includes_.Of(request);
  // Polled once, and both the description and the validations are made from that one result.
  const Activation& activation = Poll(include.ID, request.Param("activation"));
  json answer = Describe(include, {activation});
  // Only the single read carries validations. The list leaves them out.
  answer["validations"] = ValidationsOf(activation);
  return Ok(answer);
}

}  // namespace orbisk::test::delivery
