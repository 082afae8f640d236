/*
 * Runs the edge hostname client against a sandbox server and checks the requests it sends, what it
 * keeps of the answers and how it words failures. Reading expects status 200, while deleting and
 * updating open a change request and expect 202. Invalid input is refused before anything is sent.
 * Each test sets its answer first, then calls the client and looks at the last request recorded.
 */
#include "apiclient/hostctl/client.h"

#include <gmock/gmock.h>

#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::hostctl {
namespace {

using test::Outcome;
using testing::StartsWith;

// The scalar members have values other than their defaults, so one that is lost in decoding shows
// up when the result is encoded again.
constexpr char kEdgeHostname[] = R"({"edgeHostnameId":1,"recordName":"www","dnsZone":"z","securityType":"s",
  "useDefaultTtl":true,"useDefaultMap":true,"ttl":2,"map":"m","slotNumber":3,"ipVersionBehavior":"IPV4","comments":"c",
  "tessaline":{"isTessaline":true,"customTessalineMap":"t"},"customTarget":"g","isEdgeIPBindingEnabled":true,
  "mapAlias":"a","productId":"p","serialNumber":4,"useCases":[{"type":"GLOBAL","option":"o","useCase":"u"}]})";

// The change id is too large for 32 bits, so a narrower type would not give it back.
constexpr char kChange[] = R"({"action":"EDIT","changeId":5000000000,"comments":"c","edgeHostnames":[],
  "status":"PENDING","statusMessage":"m","statusUpdateEmail":"e","statusUpdateDate":"u","submitDate":"d",
  "submitter":"s","submitterEmail":"f"})";

class Hostctl : public test::ClientTest {
 protected:
  void Answer(int status, std::string body) {
    // Status and body are captured by value, since the handler runs after this method has
    // returned.
    sandbox.Route("* /**?comments&statusUpdateEmail",
                  [=](const test::Request&) { return test::Response{status, body}; });
  }

  // The call must have sent that request, and kept every member of that answer.
  template <class T>
  void Expect(const Result<T>& result, std::string_view request, std::string_view answer) {
    // Ends this helper before the result is dereferenced; the calling test goes on to its next
    // line.
    ASSERT_TRUE(result.ok()) << Outcome(result);
    const test::Request sent = sandbox.Requests().back();
    EXPECT_EQ(sent.Method + " " + sent.Target, request);
    EXPECT_EQ(sent.Header("PROPCTL-Use-Prefixes"), "");
    // Both sides are parsed before comparing, so the order of members and the white space don't
    // matter.
    EXPECT_EQ(test::json::parse(*Encode(*result)), test::json::parse(answer));
  }

  const Client client{session};
};

TEST_F(Hostctl, Reads) {
  Answer(200, kEdgeHostname);
  Expect(client.GetEdgeHostname(ctx, 1), "GET /hostctl/v1/edge-hostnames/1", kEdgeHostname);
  Answer(200, kChange);
  Expect(client.GetChangeRequest(ctx, 5000000000), "GET /hostctl/v1/change-requests/5000000000", kChange);
}

TEST_F(Hostctl, OpensChangeRequests) {
  Answer(202, kChange);
  // The slash in the record name becomes %2F; left as it is, it would split the name into two path
  // segments.
  Expect(client.DeleteEdgeHostname(ctx, {"z", "a/b"}), "DELETE /hostctl/v1/dns-zones/z/edge-hostnames/a%2Fb", kChange);
  // The two addresses go into one parameter, joined by a comma that is escaped as %2C.
  Expect(client.UpdateEdgeHostname(ctx, {"z", "www", {"a@x", "b@x"}, "why", {{"replace", "/ttl", "60"}}}),
         "PATCH /hostctl/v1/dns-zones/z/edge-hostnames/www?comments=why&statusUpdateEmail=a%40x%2Cb%40x", kChange);
  const test::Request patch = sandbox.Requests().back();
  // The body is a list of patch operations, so it needs this type instead of plain JSON.
  EXPECT_EQ(patch.Header("Content-Type"), "application/json-patch+json");
  EXPECT_EQ(patch.Body, R"([{"op":"replace","path":"/ttl","value":"60"}])");
}

TEST_F(Hostctl, RefusesInvalidRequests) {
  // Here the findings stand on one line, separated by semicolons and closed by a full stop. The
  // update below breaks them into lines and nests those of a patch operation under its index.
  const auto deleted = client.DeleteEdgeHostname(ctx, {});
  EXPECT_EQ(Outcome(deleted),
            "delete edge hostname: struct validation: DNSZone: cannot be blank; RecordName: cannot be blank.");
  EXPECT_TRUE(deleted.Is(ErrStructValidation));

  const auto updated = client.UpdateEdgeHostname(ctx, {.Body = {{"add", "/dnsZone", ""}}});
  EXPECT_EQ(Outcome(updated),
            "update edge hostname: struct validation: Body[0]: {\n"
            "\tOp: value 'add' is invalid. Must use 'replace'\n"
            "\tPath: value '/dnsZone' is invalid. Must be one of: '/ttl' or '/ipVersionBehavior'\n"
            "\tValue: cannot be blank\n}\nDNSZone: cannot be blank\nRecordName: cannot be blank");
  // A failed update can be recognised by its own sentinel, also when it never left the client.
  EXPECT_TRUE(updated.Is(ErrUpdateEdgeHostname));
  // Covers both calls above: neither may have reached the server.
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(Hostctl, ReportsProblems) {
  // The body claims status 1, but the problem takes the 404 of the reply, which is also what makes
  // it match ErrNotFound.
  Answer(404, R"({"title":"t","status":1,"errors":[{"key":"k"}]})");
  const auto change = client.GetChangeRequest(ctx, 1);
  EXPECT_EQ(Outcome(change),
            "get change request: API error: \n{\n\t\"type\": \"\",\n\t\"title\": \"t\",\n\t\"detail\": \"\",\n"
            "\t\"status\": 404,\n\t\"errors\": [\n\t\t{\n\t\t\t\"key\": \"k\"\n\t\t}\n\t]\n}");
  ASSERT_TRUE(change.As<Problem>());
  EXPECT_EQ(change.As<Problem>()->StatusCode, 404);
  EXPECT_TRUE(change.Is(api::ErrNotFound));

  // The body is not JSON, so a fixed title is used and the text goes into the detail with its HTML
  // entity turned back into "<".
  Answer(500, "a &lt; b");
  EXPECT_TRUE(client.GetEdgeHostname(ctx, 1).Is(Error::Of(
      Problem{.Title = "Failed to unmarshal error body. HOSTCTL API failed. Check details for more information.",
              .Detail = "a < b",
              .StatusCode = 500})));

  // A 200 is no success for operations that expect 202. The result is an API error without a
  // Problem, but the update keeps its sentinel.
  Answer(200, "{}");
  EXPECT_THAT(Outcome(client.DeleteEdgeHostname(ctx, {"z", "www"})), StartsWith("delete edge hostname: API error: "));
  const auto updated = client.UpdateEdgeHostname(ctx, {"z", "www"});
  EXPECT_THAT(Outcome(updated), StartsWith("update edge hostname: API error: "));
  EXPECT_TRUE(updated.Is(ErrUpdateEdgeHostname));
  EXPECT_FALSE(updated.As<Problem>());
}

}  // namespace
}  // namespace orbisk::hostctl
