/*
 * Drives the DNS client against the fixture's sandbox server and compares exact requests, decoded
 * answers and error texts. A test first calls Answer, which sets the reply and empties the request
 * log, then calls the client, and then reads the request back through Sent; another Answer in
 * between would erase what Sent should see. Further tests cover arguments refused before anything
 * is sent, a secret kept out of the log, and two effects that reach from one call to the next:
 * closed idle connections and the lock that makes record writes wait.
 */
#include "apiclient/dns/client.h"

#include <gmock/gmock.h>

#include <future>

#include "apiclient/dns/account.h"
#include "apiclient/dns/bulk.h"
#include "apiclient/dns/new_records.h"
#include "apiclient/dns/recordset.h"
#include "apiclient/dns/tsig.h"
#include "apiclient/dns/zone.h"
#include "base/text.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"

namespace orbisk::dns {
namespace {

using test::Fault;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class DnsClient : public test::ClientTest {
 protected:
  // Replies to any method and path with the same status and body. A 204 gets an empty body
  // whatever was passed, since HTTP allows none there. A later call takes over from the earlier
  // one, which lets one test step through several statuses.
  void Answer(int status, std::string body = "{}") {
    sandbox.ClearRequests();
    sandbox.Route("* /**?contractId&contractIds&gid&page&pageSize&search&showAll&sortBy&types&zone&bypassSafetyChecks",
                  [=](const test::Request&) { return test::Response{status, status == 204 ? "" : body}; });
  }

  // The one request since Answer, without the API's root.
  std::string Sent() const {
    // With no request or more than one, the result is a count such as "2 requests", which matches
    // no expected request, so a comparison fails and shows the number.
    const auto requests = sandbox.Requests();
    if (requests.size() != 1) return fmt::format("{} requests", requests.size());
    const test::Request& request = requests.front();
    return fmt::format("{} {}{}{}", request.Method, TrimPrefix(request.Target, "/config-dns/v2"),
                       request.Body.empty() ? "" : " ", request.Body);
  }

  const Client client{session};
  const TSIGKey key{"k", "hmac-sha256", "s"};
  // The asterisk in the name shows in the table below that a wildcard goes into the path
  // unescaped.
  const RecordBody record{.Name = "*.z", .RecordType = "A", .TTL = 60, .Target = {"192.0.2.1"}};
  const std::vector<Recordset> sets{{"z", "NS", 60, {"ns."}}};
};

// Wraps the call in a lambda so that a table row can run it several times, each time against a
// different answer, and reduces its result to a Status so that operations with different result
// types fit one table.
#define CALL(...) [&] { return client.__VA_ARGS__.status(); }

// Each row runs against its own status, against 202 and, apart from DeleteZone, against 404. The
// request is compared in the first run only; the later runs look at how the outcome is classified.
TEST_F(DnsClient, EachOperationSendsItsRequestAndAcceptsOnlyItsStatus) {
  const std::string key_json = R"({"name":"k","algorithm":"hmac-sha256","secret":"s"})";
  const std::string record_json = R"({"name":"*.z","type":"A","ttl":60,"rdata":["192.0.2.1"]})";
  const std::string sets_json = R"({"recordsets":[{"name":"z","type":"NS","ttl":60,"rdata":["ns."]}]})";
  // A row holds the call, the status it accepts and the expected request. Rows in pairs show what
  // is left out: ListZones without arguments sends no query, while an argument object with page -1
  // drops the page but still sends showAll=false. An empty group, as in {"c", ""}, leaves no gid.
  // Reserved characters in a path segment are escaped, so "a/../b?" becomes a%2F..%2Fb%3F and
  // stays one segment.
  const std::tuple<std::function<Status()>, int, std::string> operations[] = {
      {CALL(GetAuthorities(ctx, "c")), 200, "GET /data/authorities?contractIds=c"},
      {CALL(ListGroups(ctx)), 200, "GET /data/groups/"},
      {CALL(ListGroups(ctx, {"123"})), 200, "GET /data/groups/?gid=123"},
      {CALL(ListZones(ctx)), 200, "GET /zones"},
      {CALL(ListZones(ctx, ZoneListQueryArgs{.List = {.Page = -1}})), 200, "GET /zones?showAll=false"},
      {CALL(ListZones(ctx, ZoneListQueryArgs{{2, 9, "s", true, "zone", "ALIAS"}, "c"})), 200,
       "GET /zones?contractIds=c&page=2&pageSize=9&search=s&showAll=true&sortBy=zone&types=ALIAS"},
      {CALL(GetZone(ctx, "a/../b?")), 200, "GET /zones/a%2F..%2Fb%3F"},
      {CALL(CreateZone(ctx, {.Zone = "z", .Type = "alias", .Target = "t"}, {"c", ""})), 201,
       R"(POST /zones/?contractId=c {"comment":"","contractId":"","endCustomerId":"","target":"t","type":"alias",)"
       R"("zone":"z"})"},
      {CALL(UpdateZone(ctx, {.Zone = "z", .Type = "SECONDARY"})), 200,
       R"(PUT /zones/z {"comment":"","contractId":"","endCustomerId":"","masters":null,"signAndServe":false,)"
       R"("signAndServeAlgorithm":"","tsigKey":null,"type":"SECONDARY","zone":"z"})"},
      {CALL(DeleteZone(ctx, "z")), 204, "DELETE /zones/z"},
      {CALL(DeleteZone(ctx, "z")), 404, "DELETE /zones/z"},
      {CALL(GetChangeList(ctx, "z")), 200, "GET /changelists/z"},
      {CALL(SaveChangelist(ctx, "z")), 201, R"(POST /changelists/?zone=z "")"},
      {CALL(SubmitChangelist(ctx, "z")), 204, R"(POST /changelists/z/submit "")"},
      {CALL(GetZoneNames(ctx, "z")), 200, "GET /zones/z/names"},
      {CALL(GetZoneNameTypes(ctx, "z", "n")), 200, "GET /zones/z/names/n/types"},
      {CALL(GetRecord(ctx, "z", "_n", "A")), 200, "GET /zones/z/names/_n/types/A"},
      {CALL(CreateRecord(ctx, "z", record)), 201, "POST /zones/z/names/*.z/types/A " + record_json},
      {CALL(UpdateRecord(ctx, "z", record)), 200, "PUT /zones/z/names/*.z/types/A " + record_json},
      {CALL(DeleteRecord(ctx, "z", "n", "A")), 204, "DELETE /zones/z/names/n/types/A"},
      {CALL(GetRecordList(ctx, "z", "A")), 200, "GET /zones/z/recordsets?showAll=true&types=A"},
      {CALL(GetRecordsets(ctx, "z")), 200, "GET /zones/z/recordsets"},
      {CALL(CreateRecordsets(ctx, "z", sets)), 204, "POST /zones/z/recordsets " + sets_json},
      {CALL(UpdateRecordsets(ctx, "z", sets)), 204, "PUT /zones/z/recordsets " + sets_json},
      {CALL(CreateBulkZones(ctx, {{{.Zone = "z", .Type = "primary"}}}, {"c", "7"})), 201,
       R"(POST /zones/create-requests?contractId=c&gid=7 )"
       R"({"zones":[{"zone":"z","type":"primary","signAndServe":false}]})"},
      {CALL(DeleteBulkZones(ctx, {{"z"}})), 201, R"(POST /zones/delete-requests {"zones":["z"]})"},
      {CALL(DeleteBulkZones(ctx, {{"z"}}, false)), 201,
       R"(POST /zones/delete-requests?bypassSafetyChecks=false {"zones":["z"]})"},
      {CALL(GetBulkZoneCreateStatus(ctx, "r")), 200, "GET /zones/create-requests/r"},
      {CALL(GetBulkZoneDeleteStatus(ctx, "r")), 200, "GET /zones/delete-requests/r"},
      {CALL(GetBulkZoneCreateResult(ctx, "r")), 200, "GET /zones/create-requests/r/result"},
      {CALL(GetBulkZoneDeleteResult(ctx, "r")), 200, "GET /zones/delete-requests/r/result"},
      {CALL(ListTsigKeys(ctx, {})), 200, "GET /keys"},
      {CALL(ListTsigKeys(ctx, {{"a", "b"}, "x&y", {"name"}, 7})), 200,
       "GET /keys?contractIds=a%2Cb&gid=7&search=x%26y&sortBy=name"},
      {CALL(GetTsigKey(ctx, "z")), 200, "GET /zones/z/key"},
      {CALL(UpdateTsigKey(ctx, "z", key)), 204, "PUT /zones/z/key " + key_json},
      {CALL(DeleteTsigKey(ctx, "z")), 204, "DELETE /zones/z/key"},
      {CALL(GetTsigKeyZones(ctx, key)), 200, "POST /keys/used-by " + key_json},
      {CALL(GetTsigKeyAliases(ctx, "z")), 200, "GET /zones/z/key/used-by"},
      {CALL(TsigKeyBulkUpdate(ctx, {key, {"z"}})), 204,
       R"(POST /keys/bulk-update {"key":)" + key_json + R"(,"zones":["z"]})"},
  };
  for (const auto& [call, status, request] : operations) {
    Answer(status);
    EXPECT_TRUE(call().ok()) << request;
    // This has to come before the next Answer, which empties the log, and before a second call,
    // which would turn the result into "2 requests".
    EXPECT_EQ(Sent(), request);
    // 202 is a success code in HTTP, yet no row accepts it, so this tells a check for the exact
    // status from a check for the 2xx range.
    Answer(202);
    EXPECT_TRUE(AnsweredWith(call(), 202)) << request;
    EXPECT_FALSE(call().Is(api::ErrNotFound)) << request;
    // DeleteZone has two rows, for 204 and 404, and both end here because they share the same
    // request text.
    if (request == "DELETE /zones/z") continue;  // It accepts a 404.
    Answer(404);
    EXPECT_TRUE(call().Is(api::ErrNotFound)) << request;
  }
}

// No Answer is needed, as no call should reach the server; the empty request log at the end
// confirms it for all cases together.
TEST_F(DnsClient, IncompleteRequestsAreNeverSent) {
  const auto create = [&](ZoneCreate zone) { return client.CreateZone(ctx, zone, {"c"}); };
  // The calls run while this array is being built, and the loop only compares their outcomes. Some
  // rows break more than one rule to fix which is reported: the alias zone with a TSIG key also
  // has no target, but the key is named. Zone types are matched without regard to case, as
  // "alias", "secondary" and "Primary" show.
  const std::pair<Status, std::string> cases[] = {
      {client.GetNameServerRecordList(ctx, "").status(), "missing argument: GetAuthorities reqs valid contractId"},
      {create({.Type = "primary"}), "Zone name is required"},
      {create({.Zone = "z", .Type = "other"}), "Invalid zone type"},
      {create({.Zone = "z", .Type = "alias", .TsigKey = key}), "TsigKey is invalid for ALIAS zone type"},
      {create({.Zone = "z", .Type = "alias"}), "Target is required for Alias zone type"},
      {create({.Zone = "z", .Type = "alias", .SignAndServeAlgorithm = "a", .Target = "t"}),
       "SignAndServeAlgorithm is invalid for Alias zone type"},
      {create({.Zone = "z", .Type = "secondary", .Target = "t"}), "Target is invalid for SECONDARY zone type"},
      {client.UpdateZone(ctx, {.Zone = "z", .Type = "Primary", .Masters = {"m"}}),
       "Masters is invalid for Primary zone type"},
      {client.DeleteZone(ctx, ""), "Zone name missing"},
      {client.CreateRecord(ctx, "z", {"n", "A"}), "Record content not valid. [Record body is missing TTL]"},
      {client.UpdateRecord(ctx, "z", {"n", "A", 60}), "Record content not valid. [Record body is missing Target]"},
      {RecordToMap(ctx.Log(), {"n"}).status(), "Record body is missing RecordType"},
      {client.CreateRecordsets(ctx, "z", {}), "Request initiated with empty recordsets list"},
      {client.UpdateRecordsets(ctx, "z", {sets[0], {"n", "A"}, {}}), "Rdata: cannot be blank; TTL: cannot be blank."},
      {client.UpdateTsigKey(ctx, "z", {"k", "a"}), "Secret: cannot be blank."},
      {client.TsigKeyBulkUpdate(ctx, {TSIGKey{"k", "", "s"}}),
       "Key: (Algorithm: cannot be blank.); Zones: cannot be blank."},
  };
  for (const auto& [outcome, message] : cases) EXPECT_EQ(outcome.ok() ? "success" : outcome.error().Text(), message);
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(DnsClient, AnswersAreDecoded) {
  Answer(200, R"({"contracts": [{"authorities": ["a", "b"]}, {"authorities": ["a"]}]})");
  // Authorities of all contracts are joined in the order received, and the repeated "a" is kept.
  EXPECT_THAT(*client.GetNameServerRecordList(ctx, "c"), testing::ElementsAre("a", "b", "a"));

  // A null metadata must not fail the decoding. The count is above 4294967295, the largest
  // unsigned 32-bit value, so a narrower field would not hold it.
  Answer(200, R"({"metadata": null, "keys": [{"name": "k", "secret": "s", "zonesCount": 5000000000}]})");
  // Copies the entry, because the list belongs to a temporary result that is gone after this
  // statement.
  const TSIGKeyResponse listed = client.ListTsigKeys(ctx, {})->Keys.at(0);
  // The JSON object is flat, but its name and secret end up in the nested Key member.
  EXPECT_EQ(listed.Key.Secret, "s");
  EXPECT_EQ(listed.ZoneCount, 5000000000);

  Answer(409, R"({"type": "conflict", "title": "Busy", "detail": "Try again"})");
  EXPECT_EQ(client.GetZone(ctx, "z").error().Text(), "Title: Busy; Type: conflict; Detail: Try again");
  // A body that is not JSON is kept as the detail, under a fixed title and with an empty type.
  Answer(502, "gateway");
  EXPECT_EQ(client.GetZone(ctx, "z").error().Text(),
            "Title: Failed to unmarshal error body. DNS API failed. Check details for more information.; Type: ; "
            "Detail: gateway");
}

TEST_F(DnsClient, ZoneFilesTravelAsPlainText) {
  // The quotes and the newline would be escaped if the file were sent as a JSON string, so an
  // exact match shows that it is passed through as it is.
  const std::string file = "z. 60 IN TXT \"<a>\"\n";
  Answer(200, file);
  EXPECT_EQ(*client.GetMasterZoneFile(ctx, "z"), file);
  // The filter takes the full path with the API's root, which Sent would have removed.
  EXPECT_EQ(sandbox.Requests("GET /config-dns/v2/zones/z/zone-file").at(0).Header("Accept"), "text/dns");

  // Also drops the download from the log, so that the upload is the single request Sent expects
  // and the one at index 0.
  Answer(204);
  EXPECT_TRUE(client.PostMasterZoneFile(ctx, "z", file).ok());
  EXPECT_EQ(Sent(), "POST /zones/z/zone-file " + file);
  EXPECT_EQ(sandbox.Requests().at(0).Header("Content-Type"), "text/dns");
}

TEST_F(DnsClient, ANewZoneIsLoggedWithoutItsSecret) {
  const ZoneCreate zone{.Zone = "z", .TsigKey = TSIGKey{"k", "a", "c2VjcmV0"}};
  // The check inside the lambda runs while the log is captured. It makes sure the secret is hidden
  // in the log text only and still present in the returned zone.
  const std::string log =
      test::CapturedLog("debug", [&] { EXPECT_EQ(NewZone(ctx.Log(), zone).TsigKey->Secret, "c2VjcmV0"); });
  EXPECT_THAT(log, AllOf(HasSubstr("Created zone: {z"), Not(HasSubstr("c2VjcmV0"))));
}

TEST_F(DnsClient, OnlyCreatingAPrimaryZoneClosesIdleConnections) {
  // Both calls of the helper below accept 201, so one answer serves them.
  Answer(201);
  // The changelist request follows the creation because closing idle connections shows only when
  // the next request has to open a new one.
  const auto connections_after = [&](const std::string& type, IdleConnections idle) {
    EXPECT_TRUE(client.CreateZone(ctx, {.Zone = "z", .Type = type}, {"c"}, idle).ok());
    EXPECT_TRUE(client.SaveChangelist(ctx, "z").ok());
    return sandbox.Connections();
  };
  // The connection count adds up over the three calls: the first two share one connection, and the
  // last closes it and needs a second. Changing the order changes the expected numbers.
  EXPECT_EQ(connections_after("primary", IdleConnections::kKeep), 1);
  EXPECT_EQ(connections_after("secondary", IdleConnections::kClose), 1);
  EXPECT_EQ(connections_after("primary", IdleConnections::kClose), 2);
}

TEST_F(DnsClient, ARecordWriteWaitsForAnotherUnlessItSkipsTheLock) {
  Answer(201);
  // The stall holds the first POST only; the later ones are answered with 201.
  sandbox.Inject("POST /**", Fault::Stall());
  std::stop_source stop;
  const auto create = [&](const Context& context) { return client.CreateRecord(context, "z", record).ok(); };
  // An async launch is required, as a deferred one would not start before get. The token gives the
  // test a way to end the stalled call.
  auto stalled = std::async(std::launch::async, create, Context().WithCancel(stop.get_token()));
  // Once the request has arrived, the first call is known to hold the lock. Without this wait the
  // second call could take it first.
  sandbox.AwaitRequests("POST /**");

  auto waiting = std::async(std::launch::async, create, ctx);
  EXPECT_TRUE(client.CreateRecord(ctx, "z", record, Lock::kSkip).ok());
  // A timeout means the second write is still blocked, although the one that skips the lock has
  // already finished.
  EXPECT_EQ(waiting.wait_for(200ms), std::future_status::timeout);
  // The two requests are the stalled one and the one that skipped the lock; the waiting write has
  // sent nothing yet.
  EXPECT_THAT(sandbox.Requests(), SizeIs(2));

  // Cancelling makes the stalled call fail and give up the lock, which lets the waiting one
  // through. It must precede both get calls, which would otherwise block.
  stop.request_stop();
  EXPECT_FALSE(stalled.get());
  EXPECT_TRUE(waiting.get());
}

}  // namespace
}  // namespace orbisk::dns
