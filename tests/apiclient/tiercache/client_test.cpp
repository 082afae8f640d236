// What the product's tests do not see: exact requests, the operations that no resource uses, and the errors.
#include "apiclient/tiercache/client.h"

#include <gmock/gmock.h>

#include "apiclient/tiercache/configuration.h"
#include "apiclient/tiercache/property.h"
#include "base/text.h"
#include "tests/support/client/fixture.h"

namespace orbisk::tiercache {
namespace {

using test::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Settings that pass validation, for the cases of RulesOfABody to break one at a time. The CDN
// counts as having an authentication method because IPACLCIDRs is set, even though its list is
// empty; resetting it makes the settings invalid.
MultiCDNSettings ValidSettings() {
  return {.SWDK = SWDK{},
          .CDNs = {{{.CDNCode = "dn1", .Enabled = true, .IPACLCIDRs = std::vector<std::string>()}}},
          .LogPipes = LogPipes{},
          .Origins = {{"origin.example.com", "o1", 11}}};
}

// The capacity sits exactly on the upper limit of 10000000000, so adding one is enough to break
// that rule.
UpdateConfigurationBody ValidBody() {
  return {.Comments = "c", .Locations = {{"east", 1, {10'000'000'000, "GB"}}}, .PropertyIDs = {"11"}};
}

// Tests inject the sandbox's next answer, call the client and then compare the recorded request or
// the resulting error with an exact text.
class TierCacheClient : public test::ClientTest {
 protected:
  // The pattern covers every method and path. Call it before each client call; tests that make
  // several calls on one answer inject it themselves with Always().
  void Answer(int status, std::string body = "{}") {
    sandbox.Inject("* /**", Fault::Answer({.Status = status, .Body = std::move(body)}));
  }

  // Gives the latest request as "METHOD target body". Trimming drops the space that an empty body
  // would leave at the end. At least one request must have been recorded, since back() on an empty
  // list is undefined.
  std::string Sent() const {
    const test::Request request = sandbox.Requests().back();
    return std::string(TrimSpace(fmt::format("{} {} {}", request.Method, request.Target, request.Body)));
  }

  // An unexpected success becomes the error "accepted", which matches no sentinel, so the
  // expectation fails instead of the test panicking on reading the error of a successful result.
  Error Refusal(int status, std::string body) {
    Answer(status, std::move(body));
    const auto result = client.GetConfiguration(ctx, {1});
    return result.ok() ? Error("accepted") : result.error();
  }

  const Client client{session};
};

TEST_F(TierCacheClient, BodiesKeepTheirOrderAndLeaveOutWhatIsUnset) {
  // The number is 2^53 + 1, the first whole number that a double cannot hold. It comes back intact
  // only if the ID is never parsed through floating point.
  Answer(201, R"({"configId": 9007199254740993})");
  const CreateConfigurationBody body{.Comments = "c",
                                     .ContractID = "C-1",
                                     .Locations = {{"east", 1, {2, "TB"}}},
                                     .ConfigName = "n",
                                     .PropertyIDs = {"11"}};
  // On failure ValueOr supplies an empty Configuration, whose ID differs, so the expectation
  // reports a mismatch instead of panicking.
  EXPECT_EQ(client.CreateConfiguration(ctx, {.Body = body}).ValueOr(Configuration()).ConfigID, 9007199254740993);
  EXPECT_EQ(Sent(),
            R"(POST /tier-cache/v1/configurations?activate=false {"comments":"c","contractId":"C-1","locations":)"
            R"([{"comments":"east","trafficTypeId":1,"capacity":{"value":2,"unit":"TB"}}],"configName":"n",)"
            R"("propertyIds":["11"]})");

  Answer(200);
  // The initialisers are positional and depend on the order in which the fields are declared.
  const UpdateConfigurationBody full{75, "c", body.Locations, ValidSettings(), {"a@example.com"}, {"11"}, true};
  EXPECT_TRUE(client.UpdateConfiguration(ctx, {.ConfigID = 5, .Activate = true, .Body = full}).ok());
  // False flags are written out, as in "swdk":{"enabled":false}, but the empty IPACLCIDRs list is
  // left out of the CDN, although validation tells it apart from an unset one.
  EXPECT_EQ(Sent(), R"(PUT /tier-cache/v1/configurations/5?activate=true {"capacityAlertsThreshold":75,"comments":"c",)"
                    R"("locations":[{"comments":"east","trafficTypeId":1,"capacity":{"value":2,"unit":"TB"}}],)"
                    R"("multiCdnSettings":{"swdk":{"enabled":false},"cdns":[{"cdnCode":"dn1","enabled":true}],)"
                    R"("logPipes":{"enabled":false},"origins":[{"hostname":"origin.example.com","originId":"o1",)"
                    R"("propertyId":11}]},"notificationEmails":["a@example.com"],"propertyIds":["11"],)"
                    R"("retainIdleObjects":true})");
}

TEST_F(TierCacheClient, ContractFiltersRepeatTheirKey) {
  // Two calls follow, so the answer has to last beyond the first.
  sandbox.Inject("GET /**", Fault::Answer({.Body = "{}"}).Always());
  EXPECT_TRUE(client.ListCapacities(ctx, {}).ok());
  EXPECT_EQ(Sent(), "GET /tier-cache/v1/capacity");
  // The contracts keep the order given, and the ampersand inside "C&1" is escaped as %26 so that
  // it does not start a new parameter. The unused flag is sent even when it was not set, whereas
  // the capacity request above has no query at all.
  EXPECT_TRUE(client.ListProperties(ctx, {.ContractIDs = {"C-2", "C&1"}}).ok());
  EXPECT_EQ(Sent(), "GET /tier-cache/v1/properties?contractIds=C-2&contractIds=C%261&unused=false");
}

TEST_F(TierCacheClient, ListsOriginsKeysAndProviders) {
  Answer(200, R"({"default": [{"hostname": "a", "originType": "CUSTOMER"}],
                  "children": [{"name": "images", "behaviors": [{"hostname": "b"}]}]})");
  const auto origins = client.ListOrigins(ctx, {42, "C-1", 7}).ValueOr(ListOriginsResponse());
  EXPECT_EQ(Sent(), "GET /tier-cache/v1/properties/42/origins?contractId=C-1&groupId=7");
  // DeepEqual compares whole records, so a field that the JSON lacks, such as the origin type of
  // "b", must come out as its default.
  EXPECT_TRUE(DeepEqual(origins, {.Children = {{"images", {{"b"}}}}, .Default = {{"a", "CUSTOMER"}}}));

  Answer(200, R"({"cdnAuthKeys": [{"authKeyName": "k", "expiryDate": "2030-01-01", "headerName": "X-Key"}]})");
  const auto keys = client.ListAuthKeys(ctx, {"C-1", "dn1"}).ValueOr(ListAuthKeysResponse());
  // In the query cdnCode precedes contractId, although the request takes the contract first.
  EXPECT_EQ(Sent(), "GET /tier-cache/v1/multi-cdn/auth-keys?cdnCode=dn1&contractId=C-1");
  EXPECT_TRUE(DeepEqual(keys, {{{"k", "2030-01-01", "X-Key"}}}));

  Answer(200, R"({"cdnProviders": [{"cdnCode": "dn1", "cdnName": "First"}]})");
  const auto providers = client.ListCDNProviders(ctx).ValueOr(ListCDNProvidersResponse());
  EXPECT_EQ(Sent(), "GET /tier-cache/v1/multi-cdn/providers");
  EXPECT_TRUE(DeepEqual(providers, {{{"dn1", "First"}}}));
}

TEST_F(TierCacheClient, AnotherSuccessStatusIsARefusal) {
  // Both 204 and 200 are successes in HTTP, but each operation takes only the status it expects.
  // As<Problem>() gives a pointer, which is null if the error holds no Problem.
  Answer(204, "");
  EXPECT_TRUE(client.DeleteConfiguration(ctx, {1}).As<Problem>());
  Answer(200);
  EXPECT_TRUE(client.ActivateConfiguration(ctx, {.ConfigurationIDs = {1}}).As<Problem>());
}

TEST_F(TierCacheClient, SentinelsNeedTheBodysOwnStatusAndItsWholeType) {
  const Error gone = Refusal(404, R"({"status": 404, "type": "/tier-cache/error-types/not-found"})");
  EXPECT_TRUE(gone.Is(ErrConfigurationNotFound) && gone.Is(api::ErrNotFound));
  EXPECT_FALSE(gone.Is(ErrDeletionNotAllowed));
  // Once the API has answered, the error is the Problem alone. The operation's sentinel appears
  // only when no answer came, as AFailureBeforeAnyAnswerWrapsTheOperation shows.
  EXPECT_FALSE(gone.Is(ErrGetConfiguration));
  EXPECT_TRUE(gone.Is(Error::Of(Problem{.Type = "/tier-cache/error-types/not-found", .Status = 404})));
  // A Problem used as a target is compared with its detail too: the answer had none, so a target
  // with "x" does not match.
  EXPECT_FALSE(gone.Is(Error::Of(Problem{.Type = "/tier-cache/error-types/not-found", .Status = 404, .Detail = "x"})));

  // Each body comes with HTTP status 404 and still matches neither sentinel: the first gives no
  // status of its own, the second has a type that merely ends in the expected one, and the third
  // is not JSON.
  for (const char* body : {R"({"type": "/tier-cache/error-types/not-found"})",
                           R"({"status": 404, "type": "/v2/tier-cache/error-types/not-found"})", "<p>gone</p>"}) {
    const Error elsewhere = Refusal(404, body);
    EXPECT_FALSE(elsewhere.Is(ErrConfigurationNotFound) || elsewhere.Is(api::ErrNotFound)) << body;
  }
  EXPECT_TRUE(
      Refusal(403, R"({"status": 403, "type": "/tier-cache/error-types/forbidden"})").Is(ErrDeletionNotAllowed));
}

TEST_F(TierCacheClient, AnUnreadableRefusalShowsItsBodyAndTheHttpStatus) {
  // The detail changes twice: the entity &quot; is decoded to a quotation mark, which the JSON
  // output then escapes as \". The remaining fields stay in the text, empty, because the whole
  // text is compared.
  EXPECT_EQ(Refusal(502, "Bad &quot;gateway&quot;").Text(), R"(get configuration: API error: )"
                                                            R"(
{
	"title": "Failed to unmarshal error body. Tier Cache API failed. Check details for more information.",
	"instance": "",
	"status": 502,
	"detail": "Bad \"gateway\"",
	"errors": null,
	"method": "",
	"serverIp": "",
	"clientIp": "",
	"requestId": "",
	"requestTime": ""
})");
}

TEST_F(TierCacheClient, AFailureBeforeAnyAnswerWrapsTheOperation) {
  sandbox.Inject("GET /**", Fault::Drop().Always());
  const auto locations = client.ListLocations(ctx);
  ASSERT_TRUE(locations.Is(ErrListLocations));
  // The separators differ between the operations: a newline follows "request failed:" here, but a
  // space does for configurations below.
  EXPECT_THAT(locations.error().Text(), StartsWith("list locations: request failed:\nGet "));
  const auto configurations = client.ListConfigurations(ctx);
  ASSERT_TRUE(configurations.Is(ErrListConfigurations));
  EXPECT_THAT(configurations.error().Text(), StartsWith("list configurations: request failed: Get "));
}

TEST_F(TierCacheClient, AnInvalidRequestIsNotSent) {
  UpdateConfigurationBody body = ValidBody();
  body.Locations[0].Capacity.Unit = "PB";
  // Most of these requests leave out required fields, and an ID of 0 counts as blank. Deleting and
  // activating return a Status directly, so they need no status() call.
  const std::vector<Status> outcomes = {
      client.UpdateConfiguration(ctx, {.ConfigID = 1, .Body = body}).status(),
      client.CreateConfiguration(ctx, {}).status(),
      client.GetConfiguration(ctx, {}).status(),
      client.DeleteConfiguration(ctx, {}),
      client.ActivateConfiguration(ctx, {}),
      client.ListOrigins(ctx, {.PropertyID = 1}).status(),
      client.ListAuthKeys(ctx, {.ContractID = "C-1"}).status(),
  };
  std::vector<std::string> texts;
  // Any outcome other than a validation error turns into "", which equals none of the expected
  // texts.
  for (const Status& it : outcomes) texts.push_back(it.Is(api::ErrStructValidation) ? it.error().Text() : "");
  // Messages for several fields come sorted by field name, not in the order of the body:
  // ConfigName precedes ContractID here, though the JSON body has contractId first.
  EXPECT_THAT(texts,
              ElementsAre("update configuration: struct validation: Locations[0]: {\n"
                          "\tUnit: value 'PB' is invalid. Must be one of: 'GB', 'TB'\n}",
                          "create configuration: struct validation: Comments: cannot be blank\n"
                          "ConfigName: cannot be blank\nContractID: cannot be blank\n"
                          "Locations: cannot be blank\nPropertyIDs: cannot be blank",
                          "get configuration: struct validation: ConfigID: cannot be blank",
                          "delete configuration: struct validation: ConfigID: cannot be blank",
                          "activate configuration: struct validation: ConfigurationIDs: cannot be blank",
                          "list origins: struct validation: ContractID: cannot be blank\nGroupID: cannot be blank",
                          "list auth keys: struct validation: CDNCode: cannot be blank"));
  // Validation has to stop the call before anything reaches the network.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST(TierCacheRecords, RulesOfABody) {
  using Body = UpdateConfigurationBody;
  // Each case pairs one change to a valid body with the whole text expected, "" meaning still
  // valid. A threshold of 0 counts as unset and passes, 50 is the lowest value allowed, and 49 and
  // 101 give differently worded messages. Errors inside list elements are nested under their
  // index, as in CDNs[0], while those of LogPipes and SWDK appear without the name of their
  // parent.
  const std::vector<std::pair<void (*)(Body&), std::string>> cases = {
      {[](Body& it) { it.CapacityAlertsThreshold = 0; }, ""},
      {[](Body& it) { it.CapacityAlertsThreshold = 50; }, ""},
      {[](Body& it) { it.CapacityAlertsThreshold = 49; }, "CapacityAlertsThreshold: must be no less than 50"},
      {[](Body& it) { it.CapacityAlertsThreshold = 101; },
       "CapacityAlertsThreshold: value '101' is invalid. Must be between 50 and 100"},
      {[](Body& it) { ++it.Locations[0].Capacity.Value; },
       "Locations[0]: {\n\tValue: must be no greater than 10000000000\n}"},
      {[](Body& it) { it.MultiCDNSettings.emplace(); },
       "CDNs: cannot be blank\nLogPipes: cannot be blank\nOrigins: cannot be blank\nSWDK: cannot be blank"},
      {[](Body& it) { it.MultiCDNSettings->CDNs->clear(); }, "CDNs: at least one of CDNs must be enabled"},
      {[](Body& it) { it.MultiCDNSettings->CDNs->front().IPACLCIDRs.reset(); },
       "CDNs: at least one authentication method is required for CDN. Either IP ACL or header authentication must be "
       "enabled"},
      {[](Body& it) { it.MultiCDNSettings->CDNs->front().CDNAuthKeys = {{{.AuthKeyName = "k", .Secret = "short"}}}; },
       "CDNs[0]: {\n\tCDNAuthKeys[0]: {\n\t\tSecret: the length must be exactly 24\n\t}\n}"},
      {[](Body& it) { it.MultiCDNSettings->LogPipes->SamplingRate = 101; },
       "SamplingRate: value '101' is invalid. Must be between 1 and 100"},
      {[](Body& it) { it.MultiCDNSettings->SWDK->SamplingFrequency = "HALF"; },
       "SamplingFrequency: value 'HALF' is invalid. Must be one of: 'ZERO', 'ONE_TENTH'"},
      {[](Body& it) { it.MultiCDNSettings->SWDK = {"ZERO", true, "ORIGIN_ONLY"}; },
       "RequestType: cannot be blank\nSamplingFrequency: cannot be blank"},
  };
  for (const auto& [change, expected] : cases) {
    // Every case starts from a fresh body, so changes do not add up. The settings are filled in
    // first because most changes dereference that optional.
    Body body = ValidBody();
    body.MultiCDNSettings = ValidSettings();
    change(body);
    const Status valid = ParseValidationErrors(Validate(body));
    EXPECT_EQ(valid.ok() ? "" : valid.error().Text(), expected);
  }
}

}  // namespace
}  // namespace orbisk::tiercache
