// What the product's tests do not see: exact requests, the operations that no resource uses, the checks of every
// request and destination, and the errors.
#include "apiclient/logpipe/client.h"

#include <gmock/gmock.h>

#include "tests/support/client/fixture.h"

namespace orbisk::logpipe {
namespace {

using test::Fault;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// These member descriptions stand in for a product's own. The cases below show what the first flag
// does: an empty "path" is left out of the JSON, while an empty "bucket", which lacks the flag, is
// written as "".
const ConnectorMember kBucket{"Bucket", "bucket", MemberRule::kRequired};
const ConnectorMember kPath{"Path", "path", MemberRule::kNone, true};
// The second flag goes with a bool value. Because the first flag is false here, compressLogs:false
// is written rather than dropped.
const ConnectorMember kCompress{"CompressLogs", "compressLogs", MemberRule::kNone, false, true};
const ConnectorMember kAuthentication{"AuthenticationType", "authenticationType", MemberRule::kAuthentication};
const ConnectorMember kUserName{"UserName", "userName", MemberRule::kBasicCredential, true};
const ConnectorMember kPassword{"Password", "password", MemberRule::kBasicCredential, true};
const ConnectorMember kHeaderName{"CustomHeaderName", "customHeaderName", MemberRule::kHeaderName, true};
const ConnectorMember kHeaderValue{"CustomHeaderValue", "customHeaderValue", MemberRule::kHeaderValue, true};

// Builds a connector whose destination type is still unset, so a caller that validates or encodes
// it directly must call SetDestinationType first. The expected JSON lists the members in the order
// in which they are set here.
Connector Storage(std::string bucket, std::string path = "") {
  Connector connector("GCS");
  connector.Set(kBucket, std::move(bucket));
  connector.Set(kPath, std::move(path));
  connector.Set(kCompress, false);
  return connector;
}

// Sets all five members even when they are empty, so one helper covers missing credentials and
// half-filled header pairs. Empty credentials and headers then vanish from the JSON, but an empty
// authenticationType stays.
Connector Endpoint(std::string authentication, std::string user = "", std::string password = "",
                   std::string header_name = "", std::string header_value = "") {
  Connector connector("HTTPS");
  connector.Set(kAuthentication, std::move(authentication));
  connector.Set(kUserName, std::move(user));
  connector.Set(kPassword, std::move(password));
  connector.Set(kHeaderName, std::move(header_name));
  connector.Set(kHeaderValue, std::move(header_value));
  return connector;
}

// A configuration that passes the checks for a create; tests alter one part of it at a time. An
// update needs GroupID set to 0 first. The destination type is left unset here, yet the expected
// request bodies contain "GCS", so the client has to fill it in before it validates and sends.
StreamConfiguration Valid() {
  return {.ContractID = "C-1",
          .DatasetFields = {{1002}, {1003}},
          .Destination = Storage("logs"),
          .DeliveryConfiguration = {.Format = "JSON", .Frequency = {30}},
          .GroupID = 12,
          .Properties = {{7}},
          .StreamName = "edge"};
}

std::string Findings(const Connector& connector) {
  // Works on a copy because the argument is const and SetDestinationType changes the connector.
  // Without that call the findings would also report a blank DestinationType.
  Connector set = connector;
  set.SetDestinationType();
  const Status checked = JoinValidationErrors(Validate(set));
  return checked.ok() ? "valid" : checked.error().Text();
}

// Gives each test a client bound to the fixture's session, and a sandbox whose answer is chosen
// with Answer and whose traffic is read with Sent. Call Answer before the operation it is meant
// for, since it also discards the requests recorded so far.
class LogpipeClient : public test::ClientTest {
 protected:
  void Answer(int status, std::string body = "{}") {
    sandbox.ClearRequests();
    // One route serves any method and path, and names the query parameters that the operations
    // send. The handler captures status and body by value because it runs after Answer has
    // returned. A 204 gets an empty body whatever the caller passed.
    sandbox.Route("* /**?activate&version&groupId&productId",
                  [=](const test::Request&) { return test::Response{status, status == 204 ? "" : body}; });
  }

  // The latest request.
  std::string Sent() const {
    // Holds the list in a local so that the reference taken from it below stays valid until the
    // text is built.
    const auto requests = sandbox.Requests();
    if (requests.empty()) return "nothing";
    const test::Request& request = requests.back();
    // The space before the body appears only when there is a body, so a GET compares equal to just
    // its method and target.
    return fmt::format("{} {}{}{}", request.Method, request.Target, request.Body.empty() ? "" : " ", request.Body);
  }

  // Turns success into a fixed word, so that one text comparison covers both outcomes and a
  // mismatch prints the actual error.
  static std::string Failure(const Status& status) { return status.ok() ? "accepted" : status.error().Text(); }

  const Client client{session};
};

TEST_F(LogpipeClient, EachOperationSendsItsRequestAndAcceptsOnlyItsStatus) {
  // The part that create and update bodies share, up to the comma after deliveryConfiguration.
  // Bodies are compared as text, so the order of the fields matters as well as their values.
  constexpr char kBody[] = R"({"contractId":"C-1","datasetFields":[{"datasetFieldId":1002},{"datasetFieldId":1003}],)"
                           R"("destination":{"destinationType":"GCS","bucket":"logs","compressLogs":false},)"
                           R"("deliveryConfiguration":{"format":"JSON","frequency":{"intervalInSeconds":30}},)";
  const std::string created =
      std::string(kBody) + R"("groupId":12,"properties":[{"propertyId":7}],"streamName":"edge"})";
  const std::string updated = std::string(kBody) + R"("properties":[{"propertyId":7}],"streamName":"edge"})";
  StreamConfiguration update = Valid();
  // An update refuses a set GroupID, and zero is left out of the body, which is why "updated" has
  // no groupId while "created" has 12.
  update.GroupID = 0;
  // Each row holds a call, the exact request it must produce and the one status it takes as
  // success.
  const struct {
    std::function<Status()> call;
    std::string sent;
    int accepted;
  } cases[] = {
      {[&] { return client.ActivateStream(ctx, {7}).status(); }, "POST /logpipe-config-api/v2/log/streams/7/activate",
       200},
      {[&] { return client.CreateStream(ctx, {Valid(), false}).status(); },
       "POST /logpipe-config-api/v2/log/streams?activate=false " + created, 201},
      {[&] { return client.CreateStream(ctx, {Valid(), true}).status(); },
       "POST /logpipe-config-api/v2/log/streams?activate=true " + created, 201},
      {[&] { return client.DeactivateStream(ctx, {7}).status(); },
       "POST /logpipe-config-api/v2/log/streams/7/deactivate", 200},
      {[&] { return client.DeleteStream(ctx, {7}); }, "DELETE /logpipe-config-api/v2/log/streams/7", 204},
      {[&] { return client.GetActivationHistory(ctx, {7}).status(); },
       "GET /logpipe-config-api/v2/log/streams/7/activation-history", 200},
      {[&] { return client.GetDatasetFields(ctx, {}).status(); }, "GET /logpipe-config-api/v2/log/datasets-fields",
       200},
      {[&] { return client.GetDatasetFields(ctx, {"PRD 1"}).status(); },
       "GET /logpipe-config-api/v2/log/datasets-fields?productId=PRD+1", 200},
      {[&] { return client.GetProperties(ctx, {12}).status(); }, "GET /logpipe-config-api/v2/log/groups/12/properties",
       200},
      {[&] { return client.GetStream(ctx, {7}).status(); }, "GET /logpipe-config-api/v2/log/streams/7", 200},
      {[&] { return client.GetStream(ctx, {7, 3}).status(); }, "GET /logpipe-config-api/v2/log/streams/7?version=3",
       200},
      {[&] { return client.ListStreams(ctx, {}).status(); }, "GET /logpipe-config-api/v2/log/streams", 200},
      {[&] { return client.ListStreams(ctx, {1234}).status(); }, "GET /logpipe-config-api/v2/log/streams?groupId=1234",
       200},
      {[&] { return client.UpdateStream(ctx, {7, update, true}).status(); },
       "PUT /logpipe-config-api/v2/log/streams/7?activate=true " + updated, 200},
  };
  for (const auto& [call, sent, accepted] : cases) {
    // Picks the operations that decode a JSON array, since "{}" would not suit them. The plain
    // listing is the only request that ends in /log/streams; a create has a query and body after
    // it. A create body contains "groupId": with a colon, so the search for groupId= finds only
    // the filtered listing.
    const bool list = sent.find("activation-history") != std::string::npos || sent.ends_with("/log/streams") ||
                      sent.find("groupId=") != std::string::npos;
    Answer(accepted, list ? "[]" : "{}");
    EXPECT_EQ(Failure(call()), "accepted") << sent;
    EXPECT_EQ(Sent(), sent);
    // Even another success code must be refused: a create accepts 201, so 200 and 204 each have to
    // come back as a Problem carrying that status.
    for (const int other : {200, 201, 204}) {
      if (other == accepted) continue;
      Answer(other, list ? "[]" : "{}");
      // Calls again, because the answer was just replaced and the earlier result belongs to the
      // accepted status.
      const Status refused = call();
      ASSERT_FALSE(refused.ok()) << sent << " " << other;
      ASSERT_NE(refused.As<Problem>(), nullptr) << sent;
      EXPECT_EQ(refused.As<Problem>()->StatusCode, other);
    }
  }
}

TEST_F(LogpipeClient, DecodesAnswers) {
  Answer(200, R"([{"streamId": 9, "streamName": "a", "properties": [{"propertyId": 4, "propertyName": "p"}]}])");
  const auto streams = client.ListStreams(ctx, {});
  ASSERT_TRUE(streams.ok()) << streams.error().Text();
  ASSERT_EQ(streams->size(), 1);
  EXPECT_EQ((*streams)[0].StreamID, 9);
  EXPECT_EQ((*streams)[0].Properties[0].PropertyName, "p");

  // The id 5000000001 is above 4294967295, so it would be cut short if it were decoded into 32
  // bits. The status has to be 201, or the create would fail before its body is of use.
  Answer(201, R"({"streamId": 5000000001, "streamStatus": "ACTIVATING",
                  "destination": {"destinationType": "SPLUNK", "mTLS": "Enabled", "compressLogs": true}})");
  const auto stream = client.CreateStream(ctx, {Valid(), true});
  ASSERT_TRUE(stream.ok()) << stream.error().Text();
  EXPECT_EQ(stream->StreamID, 5000000001);
  EXPECT_EQ(stream->Destination.MTLS, "Enabled");
  EXPECT_TRUE(stream->Destination.CompressLogs);
}

TEST_F(LogpipeClient, ChecksEveryRequestBeforeSendingIt) {
  // 200 suits the one update below that passes its checks. A create that wrongly passed would be
  // refused for its status, so its text would not match the expected validation message.
  Answer(200);
  // Starts from a fresh Valid() on each call, so a change made for one check cannot leak into the
  // next.
  const auto create = [&](auto change) {
    StreamConfiguration configuration = Valid();
    change(configuration);
    return Failure(client.CreateStream(ctx, {configuration, false}).status());
  };
  // Clears GroupID before applying the change, so that a change can still set it to test the
  // refusal.
  const auto update = [&](auto change) {
    StreamConfiguration configuration = Valid();
    configuration.GroupID = 0;
    change(configuration);
    return Failure(client.UpdateStream(ctx, {7, configuration, false}).status());
  };
  using C = StreamConfiguration&;
  const std::string prefix = "creating stream: struct validation: StreamConfiguration.";
  // Two faults in one request show that findings are joined with "; " and that only the last ends
  // in a full stop.
  EXPECT_EQ(create([](C c) { c.ContractID = c.StreamName = ""; }),
            prefix + "ContractId: cannot be blank; StreamConfiguration.StreamName: cannot be blank.");
  EXPECT_EQ(create([](C c) { c.DeliveryConfiguration.Format = "STRUCTURED"; }),
            prefix + "DeliveryConfiguration.Delimiter: cannot be blank.");
  // A delimiter with JSON gives two findings: the delimiter must be absent, and the format is not
  // one that takes a delimiter.
  EXPECT_EQ(create([](C c) { c.DeliveryConfiguration.Delimiter = "SPACE"; }),
            prefix +
                "DeliveryConfiguration.Delimiter: must be blank; "
                "StreamConfiguration.DeliveryConfiguration.Format: must be a valid value.");
  // A delimiter that is set but empty counts as present and gives the same findings as "SPACE".
  // Only an unset one is blank, as in the STRUCTURED check above.
  EXPECT_EQ(create([](C c) { c.DeliveryConfiguration.Delimiter = ""; }),
            prefix +
                "DeliveryConfiguration.Delimiter: must be blank; "
                "StreamConfiguration.DeliveryConfiguration.Format: must be a valid value.");
  EXPECT_EQ(
      create([](C c) { c.DeliveryConfiguration = {.Delimiter = "TAB", .Format = "STRUCTURED", .Frequency = {60}}; }),
      prefix + "DeliveryConfiguration.Delimiter: must be a valid value.");
  EXPECT_EQ(create([](C c) { c.DeliveryConfiguration.Format = "json"; }),
            prefix + "DeliveryConfiguration.Format: must be a valid value.");
  EXPECT_EQ(create([](C c) { c.DeliveryConfiguration.Format = ""; }),
            prefix + "DeliveryConfiguration.Format: cannot be blank.");
  // 45 lies between 30 and 60, which both pass, so the interval is checked against set values and
  // not as a range. Zero, next, counts as blank instead.
  EXPECT_EQ(create([](C c) { c.DeliveryConfiguration.Frequency.IntervalInSeconds = 45; }),
            prefix + "DeliveryConfiguration.Frequency.IntervalInSeconds: must be a valid value.");
  EXPECT_EQ(create([](C c) { c.DeliveryConfiguration.Frequency.IntervalInSeconds = 0; }),
            prefix + "DeliveryConfiguration.Frequency.IntervalInSeconds: cannot be blank.");
  EXPECT_EQ(create([](C c) { c.GroupID = 0; }), prefix + "GroupID: cannot be blank.");
  // Zero is reported as blank, so the lower bound shows only with a negative number.
  EXPECT_EQ(create([](C c) { c.GroupID = -5; }), prefix + "GroupID: must be no less than 1.");
  EXPECT_EQ(create([](C c) { c.Destination.reset(); }), prefix + "Destination: cannot be blank.");
  EXPECT_EQ(create([](C c) { c.DatasetFields.clear(), c.Properties.clear(); }),
            prefix + "DatasetFields: cannot be blank; StreamConfiguration.Properties: cannot be blank.");
  // Findings from inside the destination are nested in parentheses and keep their own full stop,
  // hence the ".)." at the end.
  EXPECT_EQ(create([](C c) { c.Destination = Storage(""); }), prefix + "Destination: (Bucket: cannot be blank.).");

  const std::string updating = "updating stream: struct validation: StreamConfiguration.";
  EXPECT_EQ(update([](C c) { c.GroupID = 7; }), updating + "GroupID: must be a valid value.");
  // An update may leave the format blank, which a create refuses. In the same way, a delimiter
  // with JSON gives only the delimiter finding on an update.
  EXPECT_EQ(update([](C c) { c.DeliveryConfiguration.Format = ""; }), "accepted");
  EXPECT_EQ(update([](C c) { c.DeliveryConfiguration.Delimiter = "SPACE"; }),
            updating + "DeliveryConfiguration.Delimiter: must be blank.");
  // The accepted update above did reach the sandbox. Its request has to be dropped here, or the
  // check at the end that nothing was sent would fail.
  sandbox.ClearRequests();

  const std::string blank_id = "struct validation: streamId: cannot be blank.";
  EXPECT_EQ(Failure(client.GetStream(ctx, {0}).status()), "fetching stream information: " + blank_id);
  EXPECT_EQ(Failure(client.DeleteStream(ctx, {0})), "deleting stream: " + blank_id);
  EXPECT_EQ(Failure(client.ActivateStream(ctx, {0}).status()), "activate stream: " + blank_id);
  EXPECT_EQ(Failure(client.DeactivateStream(ctx, {0}).status()), "deactivate stream: " + blank_id);
  EXPECT_EQ(Failure(client.GetActivationHistory(ctx, {0}).status()), "view activation history: " + blank_id);
  EXPECT_EQ(Failure(client.GetProperties(ctx, {0}).status()),
            "list properties: struct validation: GroupId: cannot be blank.");
  const Status invalid = client.GetStream(ctx, {0}).status();
  EXPECT_TRUE(invalid.error().Is(api::ErrStructValidation));
  // The operation's words come first in the text, but the error does not match the operation's own
  // error value, only the validation one. A failed transfer differs: it does match, as the dropped
  // DELETE in a later test shows.
  EXPECT_FALSE(invalid.error().Is(ErrGetStream));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(LogpipeClient, DestinationsAreCheckedAndWrittenByTheirMembers) {
  // Findings and JSON are checked separately, because a connector with findings still encodes:
  // BASIC without credentials is invalid, yet it is written without them. Findings come out by
  // name, so Password precedes UserName although Endpoint sets them the other way round. A header
  // name and value each require the other, and "X-Id_2" passes as a name while a space, a dot or a
  // non-ASCII letter does not.
  const struct {
    Connector connector;
    std::string findings;
    std::string json;
  } cases[] = {
      {Storage("logs"), "valid", R"({"destinationType":"GCS","bucket":"logs","compressLogs":false})"},
      {Storage("", "a/b"), "Bucket: cannot be blank.",
       R"({"destinationType":"GCS","bucket":"","path":"a/b","compressLogs":false})"},
      {Endpoint("NONE"), "valid", R"({"destinationType":"HTTPS","authenticationType":"NONE"})"},
      {Endpoint("BASIC"), "Password: cannot be blank; UserName: cannot be blank.",
       R"({"destinationType":"HTTPS","authenticationType":"BASIC"})"},
      {Endpoint("BASIC", "u", "p"), "valid",
       R"({"destinationType":"HTTPS","authenticationType":"BASIC","userName":"u","password":"p"})"},
      {Endpoint("basic"), "AuthenticationType: must be a valid value.",
       R"({"destinationType":"HTTPS","authenticationType":"basic"})"},
      {Endpoint(""), "AuthenticationType: cannot be blank.", R"({"destinationType":"HTTPS","authenticationType":""})"},
      {Endpoint("NONE", "", "", "", "v"), "CustomHeaderName: cannot be blank.",
       R"({"destinationType":"HTTPS","authenticationType":"NONE","customHeaderValue":"v"})"},
      {Endpoint("NONE", "", "", "X-Id_2", ""), "CustomHeaderValue: cannot be blank.",
       R"({"destinationType":"HTTPS","authenticationType":"NONE","customHeaderName":"X-Id_2"})"},
      {Endpoint("NONE", "", "", "X Id", "v"), "CustomHeaderName: must be in a valid format.",
       R"({"destinationType":"HTTPS","authenticationType":"NONE","customHeaderName":"X Id","customHeaderValue":"v"})"},
      {Endpoint("NONE", "", "", "X.Id", "v"), "CustomHeaderName: must be in a valid format.", ""},
      {Endpoint("NONE", "", "", "Zähler", "v"), "CustomHeaderName: must be in a valid format.", ""},
  };
  for (const auto& [connector, findings, json] : cases) {
    EXPECT_EQ(Findings(connector), findings) << json;
    Connector set = connector;
    set.SetDestinationType();
    // An empty expected text means that the row tests only the findings.
    if (!json.empty()) {
      EXPECT_EQ(*Encode(set), json);
    }
  }

  // Validates without SetDestinationType, which the loop above always calls, to reach the check of
  // the type itself. The second case shows that the type is case-sensitive: "gcs" is not "GCS".
  EXPECT_EQ(JoinValidationErrors(Validate(Storage("logs"))).error().Text(), "DestinationType: cannot be blank.");
  Connector other = Storage("logs");
  other.DestinationType = "gcs";
  EXPECT_EQ(JoinValidationErrors(Validate(other)).error().Text(), "DestinationType: must be a valid value.");
}

TEST_F(LogpipeClient, WordsEachFailureWithItsOperation) {
  // The body claims status 500 while the response has 400. The status of the response must win,
  // both in the Problem and in its text.
  Answer(400, R"({"type": "bad", "title": "Bad <Request>", "detail": "d", "statusCode": 500,
                  "errors": [{"type": "t", "title": "x", "detail": "y"}]})");
  const Status refused = client.GetStream(ctx, {7}).status();
  ASSERT_NE(refused.As<Problem>(), nullptr);
  EXPECT_EQ(refused.As<Problem>()->StatusCode, 400);
  // The text is the operation's words followed by the problem as tab-indented JSON, with angle
  // brackets escaped. The missing instance is still written as an empty string.
  EXPECT_EQ(Failure(refused),
            "fetching stream information: API error: \n"
            "{\n\t\"type\": \"bad\",\n\t\"title\": \"Bad \\u003cRequest\\u003e\",\n"
            "\t\"detail\": \"d\",\n\t\"instance\": \"\",\n\t\"statusCode\": 400,\n"
            "\t\"errors\": [\n\t\t{\n\t\t\t\"type\": \"t\",\n\t\t\t\"title\": \"x\",\n"
            "\t\t\t\"detail\": \"y\"\n\t\t}\n\t]\n}");

  // A body that is not JSON becomes the detail under a fixed title. Its HTML entities are decoded,
  // so &amp; turns into &, but its tags stay. With no errors to list, the text shows null.
  Answer(502, "<html>a &amp; b</html>");
  const Status page = client.DeleteStream(ctx, {7});
  ASSERT_NE(page.As<Problem>(), nullptr);
  EXPECT_EQ(page.As<Problem>()->Title,
            "Failed to unmarshal error body. LogPipe2 API failed. Check details for more information.");
  EXPECT_EQ(page.As<Problem>()->Detail, "<html>a & b</html>");
  EXPECT_EQ(page.As<Problem>()->StatusCode, 502);
  EXPECT_THAT(Failure(page), HasSubstr("\"errors\": null"));

  // An empty body is not valid JSON either, so it takes the same path and leaves an empty detail.
  Answer(500, "");
  const Status empty = client.ActivateStream(ctx, {7}).status();
  ASSERT_NE(empty.As<Problem>(), nullptr);
  EXPECT_EQ(empty.As<Problem>()->Detail, "");
  EXPECT_THAT(empty.As<Problem>()->Title, StartsWith("Failed to unmarshal error body."));

  // No response arrives at all, so there is no Problem to find. The caller recognises the failure
  // by the operation's error value instead.
  sandbox.Inject("DELETE /**", Fault::Drop());
  const Status dropped = client.DeleteStream(ctx, {7});
  EXPECT_THAT(Failure(dropped), StartsWith("deleting stream: request failed: "));
  EXPECT_TRUE(dropped.error().Is(ErrDeleteStream));
  EXPECT_EQ(dropped.As<Problem>(), nullptr);
}

TEST_F(LogpipeClient, ProblemsAreEqualByStatusAndText) {
  const Problem a{.Type = "t", .Title = "x", .Detail = "d", .StatusCode = 404};
  Problem b = a;
  EXPECT_TRUE(Error::Of(a).Is(Error::Of(b)));
  b.Detail = "e";
  EXPECT_FALSE(Error::Of(a).Is(Error::Of(b)));
  // Restores b before the next change, so that each comparison differs in one field only: first
  // the detail, then the status.
  b = a;
  b.StatusCode = 400;
  EXPECT_FALSE(Error::Of(a).Is(Error::Of(b)));
  EXPECT_FALSE(Error::Of(a).Is(Error("something else")));
}

}  // namespace
}  // namespace orbisk::logpipe
