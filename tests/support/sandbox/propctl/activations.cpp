/*
 * Serves the creation, the list and the single read of a property's activations on top of Ledger.
 * Each handler first finds the property that the request names, then passes its ID to the ledger's
 * Submit, Of or Poll, and both kinds of read end in Describe.
 */
#include "tests/support/sandbox/propctl/activations.h"

namespace orbisk::test::delivery {

// The ledger finds the versions of a property through this function. It captures the parameter and
// not properties_, since the base is built before the members, and properties must outlive this
// object.
Activations::Activations(Account& account, Properties& properties)
    : Ledger(account, [&properties](const std::string& id) -> History& { return properties.At(id).Versions; }),
      properties_(properties) {
  const std::string all = " /propctl/v1/properties/{property}/activations", scope = "?contractId&groupId";
  account.Route("POST" + all + scope, std::bind_front(&Activations::Create, this));
  account.Route("GET" + all + scope, std::bind_front(&Activations::List, this));
  account.Route("GET" + all + "/{activation}" + scope, std::bind_front(&Activations::Get, this));
}

Response Activations::Create(const Request& request) {
  Property& property = properties_.Of(request);
  const json body = request.Json(
      {"activationType", "propertyVersion", "network", "notifyEmails", "acknowledgeAllWarnings", "useFastFallback"},
      {"note", "complianceRecord", "acknowledgeWarnings", "fastPush", "ignoreHttpErrors"});
  CheckActivationRequest(body);
  // The whole body goes along, because Describe later takes the compliance record from it.
  const Activation wanted{property.ID, body["propertyVersion"], body["network"], body["activationType"], body};
  const std::string link = "/propctl/v1/properties/" + property.ID + "/activations/" + Submit(wanted).ID;
  return Created({{"activationLink", link + property.Where.Query()}});
}

Response Activations::List(const Request& request) {
  const Property& property = properties_.Of(request);
  return Describe(property, Of(property.ID));
}

Response Activations::Get(const Request& request) {
  const Property& property = properties_.Of(request);
  // A single read is answered as a list of one, in the same shape as List.
  return Describe(property, {Poll(property.ID, request.Param("activation"))});
}

Response Activations::Describe(const Property& property, const std::vector<Activation>& activations) const {
  std::vector<json> items;
  for (const Activation& activation : activations) {
    items.push_back(activation.Describe());
    // These members are the property's own, added to what the activation says of itself.
    items.back().update(
        {{"propertyId", property.ID}, {"propertyName", property.Name}, {"propertyVersion", activation.Version}});
    // The record with which it was asked for comes back with it.
    if (activation.Body.contains("complianceRecord"))
      items.back()["complianceRecord"] = activation.Body["complianceRecord"];
  }
  return Ok(property.Where.With({{"activations", Items(items)}, {"errors", Errors}, {"warnings", Warnings}}));
}

}  // namespace orbisk::test::delivery
