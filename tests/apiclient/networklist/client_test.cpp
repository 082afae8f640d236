// What the product's tests do not see: exact requests, the operations that no resource uses, and the errors.
#include "apiclient/networklist/client.h"

#include <gmock/gmock.h>

#include "apiclient/networklist/activations.h"
#include "apiclient/networklist/lists.h"
#include "apiclient/networklist/subscriptions.h"
#include "tests/support/client/fixture.h"

namespace orbisk::networklist {
namespace {

using test::Fault;
using testing::ElementsAre;
using testing::IsEmpty;

class NetworkListClient : public test::ClientTest {
 protected:
  // Clears the record before it sets the route, so that Sent() can't report a request from an
  // earlier answer. A 204 goes out without a body whatever the caller passed, so an operation that
  // accepts it must cope with nothing to decode.
  void Answer(int status, std::string body = "{}") {
    sandbox.ClearRequests();
    sandbox.Route("* /**", [=](const test::Request&) { return test::Response{status, status == 204 ? "" : body}; });
  }

  // The latest request.
  std::string Sent() const {
    const auto requests = sandbox.Requests();
    if (requests.empty()) return "nothing";
    const test::Request& request = requests.back();
    return fmt::format("{} {}{}{}", request.Method, request.Target, request.Body.empty() ? "" : " ", request.Body);
  }

  // Gives the error's text, or "accepted" for a success, so that one string comparison covers both
  // outcomes and error() is read only on a failure.
  template <class T>
  static std::string Failure(const Result<T>& result) {
    return result.ok() ? "accepted" : result.error().Text();
  }

  const Client client{session};
};

// Each near miss differs from "abc" in one way: letter case in list 2, a trailing blank in list 3
// and the type in list 4. An exact filter on the name therefore leaves 1_ABC and 4.
constexpr char kLists[] = R"({"links": {"create": {"href": "/network-list/v2/network-lists", "method": "POST"}},
  "networkLists": [{"name": "abc", "type": "IP", "uniqueId": "1_ABC"}, {"name": "ABC", "type": "IP", "uniqueId": "2"},
                   {"name": "abc ", "type": "IP", "uniqueId": "3"}, {"name": "abc", "type": "GEO", "uniqueId": "4"}]})";

TEST_F(NetworkListClient, FiltersListsExactlyAndSendsNoQuery) {
  const auto ids = [&](GetNetworkListsRequest filter) {
    Answer(200, kLists);
    std::vector<std::string> found;
    const auto lists = client.GetNetworkLists(ctx, filter).ValueOr(GetNetworkListsResponse());
    for (const auto& list : lists.NetworkLists.value_or(std::vector<GetNetworkListsResponseListElement>()))
      found.push_back(list.UniqueID);
    EXPECT_EQ(Sent(), "GET /network-list/v2/network-lists");
    return found;
  };
  EXPECT_THAT(ids({.Name = "abc"}), ElementsAre("1_ABC", "4"));
  // The type is matched by exact case too: "ip" finds none of the three lists of type "IP".
  EXPECT_THAT(ids({.Type = "ip"}), IsEmpty());
  EXPECT_THAT(ids({.Name = "abc", .Type = "GEO"}), ElementsAre("4"));
  EXPECT_THAT(ids({}), ElementsAre("1_ABC", "2", "3", "4"));

  Answer(200, kLists);
  // With no match the links of the answer stay and the list is encoded as null, not as [].
  const auto none = *client.GetNetworkLists(ctx, {.Name = "none"});
  EXPECT_EQ(*Encode(none), R"({"links":{"create":{"href":"/network-list/v2/network-lists","method":"POST"}},)"
                           R"("networkLists":null})");
}

// Two routes with different IDs tell which answer is returned: the POST gives 1 and the status
// read gives 9, so 9 proves that the client made the second request and returned its result.
TEST_F(NetworkListClient, ActivatingGivesTheStatusReadAfterIt) {
  sandbox.Route("POST /network-list/v2/network-lists/{id}/environments/{network}/activate",
                [](const test::Request&) { return test::Ok({{"activationId", 1}, {"activationStatus", "POSTED"}}); });
  sandbox.Route("GET /network-list/v2/network-lists/{id}/environments/{network}/status",
                [](const test::Request&) { return test::Ok({{"activationId", 9}, {"activationStatus", "PENDING"}}); });
  const auto status = client.CreateActivations(ctx, {.UniqueID = "1_A B", .Network = "STAGING", .Comments = "c"});
  ASSERT_TRUE(status.ok()) << status.error().Text();
  EXPECT_EQ(status->ActivationID, 9);
  // The POST comes first, so front() is that request. The blank in "1_A B" must be escaped in the
  // path, and recipients that were not set are sent as null.
  EXPECT_EQ(sandbox.Requests().front().Target, "/network-list/v2/network-lists/1_A%20B/environments/STAGING/activate");
  EXPECT_EQ(sandbox.Requests().front().Body, R"({"network":"STAGING","comments":"c","notificationRecipients":null})");

  // A 202 counts as a refusal although it is a 2xx status: the client turns it into a Problem that
  // keeps the status.
  sandbox.Inject("POST /**", Fault::Answer({.Status = 202, .Body = "{}"}));
  const auto refused = client.CreateActivations(ctx, {.UniqueID = "1", .Network = "STAGING"});
  ASSERT_NE(refused.As<Problem>(), nullptr);
  EXPECT_EQ(refused.As<Problem>()->StatusCode, 202);
}

TEST_F(NetworkListClient, EachOperationAcceptsItsOwnStatuses) {
  // The accepted statuses belong to the operation, not to the kind of call: 204 is good for
  // UpdateNetworkListDescription but refused by UpdateNetworkList, and 201 is good for a create
  // but refused by RemoveNetworkList.
  const struct {
    int status;
    std::function<Status()> call;
    bool accepted;
  } cases[] = {
      {204, [&] { return client.RemoveNetworkList(ctx, {"1"}).status(); }, true},
      {201, [&] { return client.RemoveNetworkList(ctx, {"1"}).status(); }, false},
      {204, [&] { return client.UpdateNetworkListDescription(ctx, {"1", "n", "d"}).status(); }, true},
      {201, [&] { return client.UpdateNetworkListSubscription(ctx, {}).status(); }, true},
      {204, [&] { return client.RemoveNetworkListSubscription(ctx, {}).status(); }, true},
      {201, [&] { return client.CreateNetworkList(ctx, {.Name = "n"}).status(); }, true},
      {204, [&] { return client.CreateNetworkList(ctx, {.Name = "n"}).status(); }, false},
      {204, [&] { return client.UpdateNetworkList(ctx, {.Name = "n"}).status(); }, false},
      {204, [&] { return client.RemoveActivations(ctx, {.UniqueID = "1", .Network = "STAGING"}).status(); }, true},
  };
  for (const auto& [status, call, accepted] : cases) {
    Answer(status);
    EXPECT_EQ(call().ok(), accepted) << status << " " << Sent();
  }
}

TEST_F(NetworkListClient, WordsEachFailureAsTheApiDoes) {
  EXPECT_EQ(Failure(client.GetNetworkList(ctx, {})), "struct validation: UniqueID: cannot be blank.");
  EXPECT_EQ(Failure(client.GetActivation(ctx, {})), "struct validation: ActivationID: cannot be blank.");
  EXPECT_EQ(Failure(client.UpdateNetworkList(ctx, {.UniqueID = "1"})), "struct validation: Name: cannot be blank.");
  // The blank fields are found before anything is sent, so the sandbox has seen no request up to
  // here; this check must stay ahead of the calls below.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  Answer(200, "not json");
  EXPECT_THAT(Failure(client.UpdateNetworkListDescription(ctx, {.UniqueID = "1"})),
              testing::StartsWith("create NetworkListDescription request failed: "));
  EXPECT_THAT(Failure(client.GetNetworkListDescription(ctx, {.UniqueID = "1"})),
              testing::StartsWith("getnetworklistdescription  request failed: "));
  EXPECT_EQ(Sent(), "GET /network-list/v2/network-lists/1");

  // The body is not JSON, so the problem gets a fixed title and carries the raw body as its
  // detail; the status comes from the response.
  Answer(500, "plain words");
  const auto refused = client.GetNetworkList(ctx, {.UniqueID = "1"});
  ASSERT_NE(refused.As<Problem>(), nullptr);
  EXPECT_EQ(refused.As<Problem>()->StatusCode, 500);
  EXPECT_EQ(Failure(refused),
            "Title: Failed to unmarshal error body. Network Lists API failed. Check details for more information.; "
            "Type: ; Detail: plain words");
}

TEST_F(NetworkListClient, ProblemsAreEqualByStatusAndText) {
  const Problem a{.Type = "t", .Title = "x", .Detail = "d", .Instance = "1", .StatusCode = 404};
  Problem b = a;
  // Instance differs and the two still match; a different status, set further down, ends the
  // match. A 404 also matches the general not-found sentinel, which a 500 does not.
  b.Instance = "2";
  EXPECT_TRUE(Error::Of(a).Is(Error::Of(b)));
  EXPECT_TRUE(Error::Of(a).Is(api::ErrNotFound));
  b.StatusCode = 500;
  EXPECT_FALSE(Error::Of(a).Is(Error::Of(b)));
  EXPECT_FALSE(Error::Of(b).Is(api::ErrNotFound));
}

}  // namespace
}  // namespace orbisk::networklist
