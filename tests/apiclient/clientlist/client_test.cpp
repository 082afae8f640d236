// What the product's tests do not see: exact requests, the operations that no resource uses, and the errors.
#include "apiclient/clientlist/client.h"

#include <gmock/gmock.h>

#include "apiclient/clientlist/activations.h"
#include "apiclient/clientlist/lists.h"
#include "tests/support/client/fixture.h"

namespace orbisk::clientlist {
namespace {

using testing::IsEmpty;

// The base fixture with a client, a way to set the next answer, and helpers that turn requests and
// failures into text for comparison.
class ClientListClient : public test::ClientTest {
 protected:
  void Answer(int status, std::string body = "{}") {
    // Forgets earlier requests, so that Sent() can report "nothing" when no request follows this
    // answer.
    sandbox.ClearRequests();
    sandbox.Route("* /**?name&type&search&includeItems&includeDeprecated&includeNetworkList&page&pageSize&sort",
                  [=](const test::Request&) { return test::Response{status, status == 204 ? "" : body}; });
  }

  // The latest request.
  std::string Sent() const {
    // Kept in a local variable so that the reference taken from it below stays valid.
    const auto requests = sandbox.Requests();
    if (requests.empty()) return "nothing";
    const test::Request& request = requests.back();
    return fmt::format("{} {}{}{}", request.Method, request.Target, request.Body.empty() ? "" : " ", request.Body);
  }

  // Gives "accepted" for a success, so that a request that should have failed shows up as a
  // readable mismatch.
  template <class T>
  static std::string Failure(const Result<T>& result) {
    return result.ok() ? "accepted" : result.error().Text();
  }

  const Client client{session};
};

TEST_F(ClientListClient, ListsWithTheQueryThatTheRequestAsks) {
  // A page of 0 is sent because it was set, while an unset page is left out. The types repeat
  // their parameter in the given order, and an empty type is allowed. In values, a space becomes
  // "+" and a colon "%3A".
  const struct {
    GetClientListsRequest request;
    std::string sent;
  } cases[] = {
      {{}, "GET /client-list/v1/lists"},
      {{.Page = 0}, "GET /client-list/v1/lists?page=0"},
      {{.Type = {"IP", "GEO", ""}, .Name = "a b", .IncludeItems = true, .PageSize = 5, .Sort = {"name:ASC"}},
       "GET /client-list/v1/lists?includeItems=true&name=a+b&pageSize=5&sort=name%3AASC&type=IP&type=GEO&type="},
  };
  for (const auto& [request, sent] : cases) {
    Answer(200, R"({"content": []})");
    EXPECT_TRUE(client.GetClientLists(ctx, request).ok());
    EXPECT_EQ(Sent(), sent);
  }
  // The "1" is the index of the value at fault: "IP" passes, and "ip" is refused for its case.
  EXPECT_EQ(Failure(client.GetClientLists(ctx, {.Type = {"IP", "ip"}})),
            "struct validation: 1: Invalid 'type' value(s) provided. Valid values are: "
            "[IP GEO ASN TLS_FINGERPRINT FILE_HASH]");
}

// These GET requests carry a JSON body that repeats the values already in the path, under the
// names of the record's members.
TEST_F(ClientListClient, ActivationReadsSendTheirRecordAsTheBody) {
  Answer(200, R"({"activationId": 7, "activationStatus": "ACTIVE", "network": "STAGING", "comments": "c"})");
  const auto activation = client.GetActivation(ctx, {.ActivationID = 7});
  ASSERT_TRUE(activation.ok()) << activation.error().Text();
  // "network" stands at the top level of the answer but is read into the nested Params.
  EXPECT_EQ(activation->Params.Network, "STAGING");
  EXPECT_EQ(Sent(), R"(GET /client-list/v1/activations/7 {"ActivationID":7})");

  Answer(200, "{}");
  EXPECT_TRUE(client.GetActivationStatus(ctx, {.ListID = "1_A", .Network = "PRODUCTION"}).ok());
  EXPECT_EQ(Sent(),
            R"(GET /client-list/v1/lists/1_A/environments/PRODUCTION/status {"ListID":"1_A","Network":"PRODUCTION"})");
}

TEST_F(ClientListClient, ChecksRequestsBeforeSending) {
  sandbox.ClearRequests();
  EXPECT_EQ(Failure(client.GetActivation(ctx, {})), "struct validation: ActivationID: cannot be blank");
  // Here the findings are separated by line breaks, and the error begins with "struct validation"
  // without an operation's name.
  EXPECT_EQ(Failure(client.UpdateClientList(ctx, {})),
            "struct validation: ListID: cannot be blank\nName: cannot be blank");
  EXPECT_EQ(Failure(client.CreateActivation(ctx, {.ListID = "1", .Params = {.Network = "staging"}})),
            "struct validation: Network: must be a valid value");
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(ClientListClient, AcceptsOnlyItsOwnStatus) {
  Answer(200);
  // A 200 is a refusal for deleting and for creating a list, and the problem carries that very
  // status.
  EXPECT_EQ(client.DeleteClientList(ctx, {"1"}).As<Problem>()->StatusCode, 200);
  EXPECT_EQ(client.CreateClientList(ctx, {.Name = "n", .Type = "IP"}).As<Problem>()->StatusCode, 200);
  // Members that were not set are still written: empty strings, a zero group, and null for the two
  // lists.
  EXPECT_EQ(Sent(), R"(POST /client-list/v1/lists {"contractId":"","groupId":0,"name":"n","type":"IP","notes":"",)"
                    R"("tags":null,"items":null})");

  Answer(404, "<html><body>Not &amp; found</body></html>");
  EXPECT_TRUE(client.GetClientList(ctx, {.ListID = "1"}).Is(api::ErrNotFound));
  // A page that is not JSON becomes the detail of the problem. Its entities are decoded, so
  // "&amp;" reads "&", but its tags are kept.
  EXPECT_EQ(Failure(client.GetClientList(ctx, {.ListID = "1", .IncludeItems = true})),
            "Title: Failed to unmarshal error body. Client Lists API failed. Check details for more information.; "
            "Type: ; Detail: <html><body>Not & found</body></html>");
  EXPECT_EQ(Sent(), "GET /client-list/v1/lists/1?includeItems=true");

  // Valid JSON with an accepted status, but an array where an object is expected. The failure
  // therefore comes from decoding and begins with the operation's name.
  Answer(200, "[1]");
  EXPECT_THAT(Failure(client.GetClientList(ctx, {.ListID = "1"})),
              testing::StartsWith("getClientList request failed: "));
}

}  // namespace
}  // namespace orbisk::clientlist
