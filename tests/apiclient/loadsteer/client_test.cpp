/*
 * Runs the client's operations against a scripted HTTP sandbox and checks both sides of the
 * exchange: the request that leaves, and the value, error and log lines that come back. The
 * fixture holds a client and complete records; Answer sets the reply and forgets earlier requests,
 * so that Sent shows what has arrived since. Much of the work is done by tables whose rows are
 * built with CALL, which pairs the text of a call with a lambda that makes it. The lambdas capture
 * by reference and run later in the loops, so the reply must be set before a row is called.
 */
#include "apiclient/loadsteer/client.h"

#include <gmock/gmock.h>

#include "apiclient/loadsteer/domain.h"
#include "apiclient/loadsteer/null_fields.h"
#include "base/text.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"

namespace orbisk::loadsteer {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// Both the Accept and the Content-Type checks compare with this, so a new version of the media
// type in the client has to be entered here.
constexpr char kMedia[] = "application/vnd.config-loadsteer.v1.4+json";

// googletest makes a new fixture object for each test, so the records below start afresh. They are
// const; a test that needs a variation changes a copy.
class LoadsteerClient : public test::ClientTest {
 protected:
  // Every request since is answered so.
  void Answer(int status, std::string body = "{}") {
    sandbox.ClearRequests();
    // The route takes any method and path, with or without the two query parameters. The lambda
    // copies status and body because it is called after Answer has returned.
    sandbox.Route("* /**?contractId&gid", [=](const test::Request&) { return test::Response{status, body}; });
  }

  // The requests since Answer, without the API's root.
  std::string Sent() const {
    std::vector<std::string> lines;
    for (const test::Request& request : sandbox.Requests()) {
      // A space and the body follow only where there is a body. A list of domains has nothing
      // after the root, so its line is "GET " with the space at its end, and a query stays part of
      // the target.
      lines.push_back(fmt::format("{} {}{}{}", request.Method,
                                  TrimPrefix(request.Target, "/config-loadsteer/v1/domains"),
                                  request.Body.empty() ? "" : " ", request.Body));
    }
    return Join(lines, "\n");
  }

  const Client client{session};
  const Domain domain{.Name = "shop.example", .Type = "weighted"};
  const Datacenter datacenter{.Nickname = "east", .DatacenterId = 17};
  const Property property{.Name = "www", .Type = "weighted", .ScoreAggregationType = "mean", .HandoutMode = "normal"};
  const Resource resource{.Type = "XML load object via HTTP", .Name = "load"};
  // Must stay above the three maps: members are initialized in the order of their declaration, and
  // the maps copy this one.
  const DatacenterBase default_dc{.DatacenterId = 5400};
  const AsMap as_map{.DefaultDatacenter = default_dc, .Name = "as"};
  const CidrMap cidr_map{.DefaultDatacenter = default_dc, .Name = "cidr"};
  const GeoMap geo_map{.DefaultDatacenter = default_dc, .Name = "geo"};
};

// The call as written, and the call.
#define CALL(...) #__VA_ARGS__, [&] { return client.__VA_ARGS__.status(); }

TEST_F(LoadsteerClient, EachOperationSendsItsRequestAndAcceptsOnlyItsStatuses) {
  // The bodies are compared as text, so order counts and so does what is left out. False flags and
  // zero numbers are written here, while the strings that the record leaves unset do not appear.
  const std::string domain_json = R"({"name":"shop.example","type":"weighted","cnameCoalescingEnabled":false,)"
                                  R"("loadFeedback":false,"defaultMaxUnreachablePenalty":0,)"
                                  R"("endUserMappingEnabled":false})";
  const std::string dc_json = R"({"cloudServerHostHeaderOverride":false,"cloudServerTargeting":false,)"
                              R"("nickname":"east","datacenterId":17,"virtual":false})";
  const std::string property_json = R"({"name":"www","type":"weighted","ipv6":false,"scoreAggregationType":"mean",)"
                                    R"("useComputedTargets":false,"balanceByDownloadScore":false,"lastModified":"",)"
                                    R"("handoutLimit":0,"handoutMode":"normal","vexelDemandReporting":false})";
  const std::string resource_json = R"({"type":"XML load object via HTTP","name":"load"})";
  const auto map_json = [](std::string_view name) {
    return fmt::format(R"({{"defaultDatacenter":{{"datacenterId":5400}},"name":"{}"}})", name);
  };
  // One prefix is taken off a value, so "ctr_ctr_1" is sent as ctr_1 and "grp_2" as 2. The key
  // other is not sent at all.
  const QueryArgs query{{"contractId", "ctr_ctr_1"}, {"gid", "grp_2"}, {"other", "x"}};
  // CALL fills the first two places of a row. The accepted statuses must ascend, because the loop
  // takes the last one to learn whether 201 is among them. Domains and datacenters are created
  // with POST, but properties, resources and maps with PUT to their own name, the same request as
  // their update.
  const std::tuple<std::string_view, std::function<Status()>, std::vector<int>, std::string> operations[] = {
      {CALL(ListDomains(ctx)), {200}, "GET "},
      {CALL(GetDomain(ctx, "shop.example")), {200}, "GET /shop.example"},
      {CALL(GetDomainStatus(ctx, "shop.example")), {200}, "GET /shop.example/status/current"},
      {CALL(CreateDomain(ctx, domain, query)), {200, 201}, "POST /?contractId=ctr_1&gid=2 " + domain_json},
      {CALL(CreateDomain(ctx, domain, {{"gid", ""}})), {200, 201}, "POST /?gid= " + domain_json},
      {CALL(UpdateDomain(ctx, domain, {})), {200, 201}, "PUT /shop.example " + domain_json},
      {CALL(DeleteDomain(ctx, domain)), {200}, "DELETE /shop.example"},
      {CALL(NullFieldMap(ctx, domain)), {200}, "GET /shop.example"},
      {CALL(ListDatacenters(ctx, "d")), {200}, "GET /d/datacenters"},
      {CALL(GetDatacenter(ctx, 17, "d")), {200}, "GET /d/datacenters/17"},
      {CALL(CreateDatacenter(ctx, datacenter, "d")), {201}, "POST /d/datacenters " + dc_json},
      {CALL(UpdateDatacenter(ctx, datacenter, "d")), {200}, "PUT /d/datacenters/17 " + dc_json},
      {CALL(DeleteDatacenter(ctx, datacenter, "d")), {200}, "DELETE /d/datacenters/17"},
      {CALL(CreateMapsDefaultDatacenter(ctx, "d")), {200}, "GET /d/datacenters/5400"},
      {CALL(ListProperties(ctx, "d")), {200}, "GET /d/properties"},
      {CALL(GetProperty(ctx, "www", "d")), {200}, "GET /d/properties/www"},
      {CALL(CreateProperty(ctx, property, "d")), {200, 201}, "PUT /d/properties/www " + property_json},
      {CALL(UpdateProperty(ctx, property, "d")), {200, 201}, "PUT /d/properties/www " + property_json},
      {CALL(DeleteProperty(ctx, property, "d")), {200}, "DELETE /d/properties/www"},
      {CALL(ListResources(ctx, "d")), {200}, "GET /d/resources"},
      {CALL(GetResource(ctx, "load", "d")), {200}, "GET /d/resources/load"},
      {CALL(CreateResource(ctx, resource, "d")), {200, 201}, "PUT /d/resources/load " + resource_json},
      {CALL(UpdateResource(ctx, resource, "d")), {200, 201}, "PUT /d/resources/load " + resource_json},
      {CALL(DeleteResource(ctx, resource, "d")), {200}, "DELETE /d/resources/load"},
      {CALL(ListAsMaps(ctx, "d")), {200}, "GET /d/as-maps"},
      {CALL(GetAsMap(ctx, "as", "d")), {200}, "GET /d/as-maps/as"},
      {CALL(CreateAsMap(ctx, as_map, "d")), {200, 201}, "PUT /d/as-maps/as " + map_json("as")},
      {CALL(UpdateAsMap(ctx, as_map, "d")), {200, 201}, "PUT /d/as-maps/as " + map_json("as")},
      {CALL(DeleteAsMap(ctx, as_map, "d")), {200}, "DELETE /d/as-maps/as"},
      {CALL(ListCidrMaps(ctx, "d")), {200}, "GET /d/cidr-maps"},
      {CALL(GetCidrMap(ctx, "cidr", "d")), {200}, "GET /d/cidr-maps/cidr"},
      {CALL(CreateCidrMap(ctx, cidr_map, "d")), {200, 201}, "PUT /d/cidr-maps/cidr " + map_json("cidr")},
      {CALL(UpdateCidrMap(ctx, cidr_map, "d")), {200, 201}, "PUT /d/cidr-maps/cidr " + map_json("cidr")},
      {CALL(DeleteCidrMap(ctx, cidr_map, "d")), {200}, "DELETE /d/cidr-maps/cidr"},
      {CALL(ListGeoMaps(ctx, "d")), {200}, "GET /d/geographic-maps"},
      {CALL(GetGeoMap(ctx, "geo", "d")), {200}, "GET /d/geographic-maps/geo"},
      {CALL(CreateGeoMap(ctx, geo_map, "d")), {200, 201}, "PUT /d/geographic-maps/geo " + map_json("geo")},
      {CALL(UpdateGeoMap(ctx, geo_map, "d")), {200, 201}, "PUT /d/geographic-maps/geo " + map_json("geo")},
      {CALL(DeleteGeoMap(ctx, geo_map, "d")), {200}, "DELETE /d/geographic-maps/geo"},
  };
  for (const auto& [written, call, statuses, request] : operations) {
    for (const int status : statuses) {
      Answer(status);
      // Each logs its own name once, and the maps' default datacenter the read that it starts with.
      const std::string log = test::CapturedLog("debug", [&] { EXPECT_TRUE(call().ok()) << request << " " << status; });
      // The operation's name is the text before the first parenthesis: GetDomain(ctx,
      // "shop.example") gives GetDomain.
      const std::string_view name = written.substr(0, written.find('('));
      EXPECT_EQ(log, fmt::format("[DEBUG] T {}\n{}", name,
                                 name == "CreateMapsDefaultDatacenter" ? "[DEBUG] T GetDatacenter\n" : ""));
      EXPECT_EQ(Sent(), request);
    }
    // Answer cleared the record before the last status was tried, so one request is left to look
    // at, even where two statuses are accepted.
    const auto requests = sandbox.Requests();
    ASSERT_THAT(requests, SizeIs(1)) << request;
    EXPECT_EQ(requests[0].Header("Accept"), kMedia) << request;
    // Compares two truths: the media type is sent as Content-Type exactly when the method is not
    // GET, which includes a DELETE without a body.
    EXPECT_EQ(requests[0].Header("Content-Type") == kMedia, requests[0].Method != "GET") << request;
    // Tries 202 and whichever of 200 and 201 is not accepted. A row with {200} is tried with 201
    // and one with {201} with 200; for {200, 201} the choice falls on 200, which the next line
    // skips.
    for (const int refused : {202, statuses.back() == 201 ? 200 : 201}) {
      if (std::ranges::find(statuses, refused) != statuses.end()) continue;
      Answer(refused);
      const Status outcome = call();
      const Problem* problem = outcome.ok() ? nullptr : outcome.error().As<Problem>();
      ASSERT_NE(problem, nullptr) << request << " " << refused;
      EXPECT_EQ(problem->StatusCode, refused) << request;
      EXPECT_FALSE(outcome.Is(ErrStatusNotFound)) << request;
    }
    if (request == "GET /d/datacenters/5400") continue;  // A 404 makes it.
    Answer(404);
    // A 404 matches the sentinel of this package and the general one of the API, so callers may
    // test for either.
    EXPECT_TRUE(call().Is(ErrStatusNotFound)) << request;
    EXPECT_TRUE(call().Is(api::ErrNotFound)) << request;
  }
}

TEST_F(LoadsteerClient, IncompleteRecordsAreNeverSent) {
  // Copied from the complete property, so that the mode is the one member missing.
  Property no_mode = property;
  no_mode.HandoutMode.clear();
  const AsMap no_default{.Name = "as"};
  const CidrMap no_default_cidr{.Name = "cidr"};
  const GeoMap no_default_geo{.Name = "geo"};
  // The refusal, and whether the operation logs it too.
  const std::tuple<std::string_view, std::function<Status()>, std::string, bool> cases[] = {
      {CALL(CreateDomain(ctx, {.Type = "basic"}, {})), "Domain validation failed. Domain is missing Name", true},
      {CALL(UpdateDomain(ctx, {.Name = "d"}, {})), "Domain validation failed. Domain is missing Type", true},
      {CALL(NullFieldMap(ctx, {.Name = "d"})), "Domain validation failed. Domain is missing Type", true},
      {CALL(CreateProperty(ctx, no_mode, "d")), "Property validation failed. Property is missing HandoutMode", false},
      {CALL(DeleteProperty(ctx, no_mode, "d")), "Property validation failed. Property is missing HandoutMode", true},
      {CALL(UpdateProperty(ctx, {.Type = "x"}, "d")), "Property validation failed. Property is missing Name", false},
      {CALL(CreateResource(ctx, {.Name = "r"}, "d")), "Resource validation failed. Resource is missing Type", false},
      {CALL(UpdateResource(ctx, {.Type = "x"}, "d")), "Resource validation failed. Resource is missing Name", false},
      {CALL(DeleteResource(ctx, {.Name = "r"}, "d")), "Resource validation failed. Resource is missing Type", true},
      {CALL(CreateAsMap(ctx, no_default, "d")), "AsMap validation failed. AsMap is missing DefaultDatacenter", false},
      {CALL(DeleteAsMap(ctx, no_default, "d")), "AsMap validation failed. AsMap is missing DefaultDatacenter", false},
      {CALL(UpdateCidrMap(ctx, {}, "d")), "CidrMap validation failed. CidrMap is missing Name", false},
      {CALL(DeleteCidrMap(ctx, no_default_cidr, "d")),
       "CidrMap validation failed. CidrMap is missing DefaultDatacenter", true},
      {CALL(CreateGeoMap(ctx, no_default_geo, "d")), "GeoMap validation failed. GeoMap is missing DefaultDatacenter",
       false},
      {CALL(DeleteGeoMap(ctx, no_default_geo, "d")), "GeoMap validation failed. GeoMap is missing DefaultDatacenter",
       true},
  };
  // One missing member is named even where more are: an empty CidrMap has neither Name nor
  // DefaultDatacenter, and Name is reported. Logging goes by operation, not by record:
  // DeleteCidrMap and DeleteGeoMap log the refusal, DeleteAsMap does not.
  for (const auto& [written, call, message, logged] : cases) {
    Status outcome;
    // Captured at error level, so the names that operations log at debug level stay out of the
    // comparison.
    const std::string log = test::CapturedLog("error", [&] { outcome = call(); });
    EXPECT_EQ(outcome.ok() ? "success" : outcome.error().Text(), message) << written;
    EXPECT_EQ(log, logged ? fmt::format("[ERROR] T {}\n", message) : "") << written;
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(LoadsteerClient, FailuresBeforeAnAnswerAreWordedByTheOperation) {
  // As a path segment, ".." would climb out of the collection. The records are otherwise complete,
  // so they pass validation and fail where the request is built.
  Domain odd = domain;
  odd.Name = "..";
  Datacenter unnamed = datacenter;
  Property odd_property = property;
  odd_property.Name = "..";
  Resource odd_resource = resource;
  odd_resource.Name = "..";
  AsMap odd_map = as_map;
  odd_map.Name = "..";
  // No request can be made of a path that leaves its place.
  const std::tuple<std::string_view, std::function<Status()>, std::string> unbuilt[] = {
      {CALL(GetDomain(ctx, "..")), "failed to create GetDomain request: "},
      {CALL(GetDomainStatus(ctx, "..")), "failed to create GetDomain request: "},
      {CALL(UpdateDomain(ctx, odd, {})), "failed to create UpdateDomain request: "},
      {CALL(DeleteDomain(ctx, odd)), "failed to create DeleteDomain request: "},
      {CALL(NullFieldMap(ctx, odd)), "failed to create GetDomain request: "},
      {CALL(ListDatacenters(ctx, "..")), "failed to create ListDatacenters request: "},
      {CALL(GetDatacenter(ctx, 17, "..")), "failed to create GetDatacenter request: "},
      {CALL(CreateDatacenter(ctx, unnamed, "..")), "failed to create Datacenter request: "},
      {CALL(UpdateDatacenter(ctx, unnamed, "..")), "failed to create Update Datacenter request: "},
      {CALL(DeleteDatacenter(ctx, unnamed, "..")), "failed to create Delete Datacenter request: "},
      {CALL(CreateIPv4DefaultDatacenter(ctx, "..")), "failed to create GetDatacenter request: "},
      {CALL(ListProperties(ctx, "..")), "failed to create ListProperties request: "},
      {CALL(GetProperty(ctx, "..", "d")), "failed to create GetProperty request: "},
      {CALL(CreateProperty(ctx, odd_property, "d")), "failed to create Property request: "},
      {CALL(UpdateProperty(ctx, odd_property, "d")), "failed to create Property request: "},
      {CALL(DeleteProperty(ctx, odd_property, "d")), "failed to create Property request: "},
      {CALL(ListResources(ctx, "..")), "failed to create ListResources request: "},
      {CALL(GetResource(ctx, "..", "d")), "failed to create GetResource request: "},
      {CALL(CreateResource(ctx, odd_resource, "d")), "failed to create Resource request: "},
      {CALL(DeleteResource(ctx, odd_resource, "d")), "failed to create Delete request: "},
      {CALL(ListAsMaps(ctx, "..")), "failed to create ListAsMaps request: "},
      {CALL(GetCidrMap(ctx, "..", "d")), "failed to create GetCidrMap request: "},
      {CALL(UpdateAsMap(ctx, odd_map, "d")), "failed to create AsMap request: "},
      {CALL(DeleteAsMap(ctx, odd_map, "d")), "failed to create Delete request: "},
  };
  // The wording is pinned per operation and cannot be derived from its name: GetDomainStatus and
  // NullFieldMap both speak of a GetDomain request, and creating a datacenter of a "Datacenter
  // request". The cause follows these words, so the start alone is compared.
  for (const auto& [written, call, words] : unbuilt) {
    const Status outcome = call();
    EXPECT_THAT(outcome.ok() ? "success" : outcome.error().Text(), testing::StartsWith(words)) << written;
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // An answer that cannot be read fails as the request does.
  const std::tuple<std::string_view, std::function<Status()>, std::string> unread[] = {
      {CALL(ListDomains(ctx)), "ListDomains request failed: "},
      {CALL(GetDomainStatus(ctx, "d")), "GetDomain request failed: "},
      {CALL(CreateDomain(ctx, domain, {})), "Domain request failed: "},
      {CALL(UpdateDomain(ctx, domain, {})), "Domain request failed: "},
      {CALL(DeleteDomain(ctx, domain)), "Delete Domain request failed: "},
      {CALL(GetDatacenter(ctx, 17, "d")), "GetDatacenter request failed: "},
      {CALL(UpdateDatacenter(ctx, datacenter, "d")), "Datacenter request failed: "},
      {CALL(DeleteDatacenter(ctx, datacenter, "d")), "Datacenter request failed: "},
      {CALL(ListProperties(ctx, "d")), "ListProperties request failed: "},
      {CALL(UpdateProperty(ctx, property, "d")), "Property request failed: "},
      {CALL(DeleteProperty(ctx, property, "d")), "Property request failed: "},
      {CALL(GetResource(ctx, "load", "d")), "GetResource request failed: "},
      {CALL(CreateResource(ctx, resource, "d")), "Resource request failed: "},
      {CALL(DeleteResource(ctx, resource, "d")), "Resource request failed: "},
      {CALL(ListGeoMaps(ctx, "d")), "ListGeoMaps request failed: "},
      {CALL(GetAsMap(ctx, "as", "d")), "GetAsMap request failed: "},
      {CALL(CreateCidrMap(ctx, cidr_map, "d")), "CidrMap request failed: "},
      {CALL(DeleteGeoMap(ctx, geo_map, "d")), "GeoMap request failed: "},
  };
  // 200 is a status that the rows above accept, so the failure comes from reading the body and not
  // from the status.
  Answer(200, "not json");
  for (const auto& [written, call, words] : unread) {
    const Status outcome = call();
    EXPECT_THAT(outcome.ok() ? "success" : outcome.error().Text(), testing::StartsWith(words)) << written;
  }
  // Creating a datacenter accepts 201 alone and would refuse the 200 used above before its body
  // mattered, so it is tried apart.
  Answer(201, "not json");
  EXPECT_THAT(client.CreateDatacenter(ctx, datacenter, "d").error().Text(),
              testing::StartsWith("Datacenter request failed: "));
  // Nor can a number too wide for its member.
  Answer(200, R"({"datacenterId":2147483648})");
  // 2147483648 is one more than a signed 32-bit integer holds; it must fail instead of wrapping to
  // a negative id.
  EXPECT_THAT(client.GetDatacenter(ctx, 17, "d").error().Text(), testing::StartsWith("GetDatacenter request failed: "));
}

TEST_F(LoadsteerClient, ADefaultDatacenterIsMadeOnlyWhereTheDomainLacksIt) {
  int posts = 0;
  // The three ids take the three ways open to the client: 5400 is found and returned as read, 5402
  // fails with a 500, and another id, such as 5401, is missing and has to be made.
  sandbox.Route("GET /config-loadsteer/v1/domains/{domain}/datacenters/{id}", [&](const test::Request& request) {
    if (request.Param("id") == "5400") return test::Response{200, R"({"datacenterId":5400,"nickname":"maps"})"};
    if (request.Param("id") == "5402") return test::Response{500, R"({"title":"broken"})"};
    return test::Response{404, "{}"};
  });
  sandbox.Route("POST /config-loadsteer/v1/domains/{domain}/datacenters/{kind}", [&](const test::Request& request) {
    ++posts;
    EXPECT_EQ(request.Body, R"("")");
    EXPECT_EQ(request.Header("Content-Type"), kMedia);
    // The new datacenter comes wrapped in "resource", unlike the plain record of a read. Its
    // nickname repeats the last part of the path, so the nickname checked below also proves where
    // the POST went.
    return test::Response{
        201, fmt::format(R"({{"resource":{{"datacenterId":5401,"nickname":"{}"}}}})", request.Param("kind"))};
  });
  EXPECT_EQ(client.CreateMapsDefaultDatacenter(ctx, "d")->Nickname, "maps");
  EXPECT_EQ(client.CreateIPv4DefaultDatacenter(ctx, "d")->Nickname, "datacenter-for-ip-version-selector-ipv4");
  // A 500 does not say that the datacenter is absent, so it is returned as it is and nothing is
  // made.
  EXPECT_EQ(client.CreateIPv6DefaultDatacenter(ctx, "d").error().As<Problem>()->StatusCode, 500);
  // The one POST is for IPv4, whose read got the 404.
  EXPECT_EQ(posts, 1);
}

TEST_F(LoadsteerClient, RecordsTravelAsThePlatformWritesThem) {
  Answer(200, R"({"items":[{"name":"a","type":"static","asMaps":[{"name":"m","assignments":[)"
              R"({"datacenterId":3,"nickname":"n","asNumbers":[5000000000]}]}],)"
              R"("properties":[{"name":"p","livenessTests":[{"name":"t","testTimeout":0.1}]}]}]})");
  Answer(200, R"({"name":"a","type":"static","asMaps":[{"name":"m","assignments":[)"
              R"({"datacenterId":3,"nickname":"n","asNumbers":[5000000000]}]}],)"
              R"("properties":[{"name":"p","livenessTests":[{"name":"t","testTimeout":0.1}]}]})");
  const Domain read = *client.GetDomain(ctx, "a");
  // 5000000000 does not fit in 32 bits, so AS numbers have to be held in 64.
  EXPECT_EQ(read.AsMaps.at(0).Assignments.at(0).AsNumbers, std::vector<int64_t>{5000000000});
  // In JSON the nickname and id lie beside asNumbers; in the record they belong to a nested
  // Datacenter.
  EXPECT_EQ(read.AsMaps.at(0).Assignments.at(0).Datacenter.Nickname, "n");
  EXPECT_FLOAT_EQ(read.Properties.at(0).LivenessTests.at(0).TestTimeout, 0.1F);

  // Forgets the read above, so that the request at index 0 is the update.
  Answer(200);
  Property written = property;
  // Enabled false is written and Weight 0 is left out, as the body below shows: zero values are
  // not treated alike.
  written.TrafficTargets = {{.DatacenterId = 3, .Enabled = false, .Weight = 0}};
  written.LivenessTests = {client.NewLivenessTest(ctx, "t", "HTTP", 60, 0.1F)};
  written.StaticRRSets = {client.NewStaticRRSet(ctx)};
  ASSERT_TRUE(client.UpdateProperty(ctx, written, "d").ok());
  const std::string body = sandbox.Requests().at(0).Body;
  EXPECT_THAT(body, HasSubstr(R"("trafficTargets":[{"datacenterId":3,"enabled":false}])"));
  EXPECT_THAT(body, HasSubstr(R"("testInterval":60,)"));
  // The float must be written by its own shortest digits. Widened to a double first, 0.1F would
  // come out as 0.10000000149011612.
  EXPECT_THAT(body, HasSubstr(R"("testTimeout":0.1,)"));
  // A new set writes its empty members too, and a list that was not filled becomes null, not [].
  EXPECT_THAT(body, HasSubstr(R"("staticRRSets":[{"type":"","ttl":0,"rdata":null}])"));

  Answer(200);
  AsMap map = as_map;
  // The empty nickname is left out of the body, while the missing AS numbers are sent as null.
  map.Assignments = {client.NewASAssignment(ctx, map, 3, "")};
  Resource loaded = resource;
  // The members of Load are written beside datacenterId, without an object of their own.
  loaded.ResourceInstances = {
      {.DatacenterId = 3, .Load = {.LoadObject = "/load", .LoadServers = std::vector<std::string>{"s"}}}};
  ASSERT_TRUE(client.CreateAsMap(ctx, map, "d").ok());
  ASSERT_TRUE(client.CreateResource(ctx, loaded, "d").ok());
  EXPECT_EQ(Sent(), R"(PUT /d/as-maps/as {"defaultDatacenter":{"datacenterId":5400},)"
                    R"("assignments":[{"datacenterId":3,"asNumbers":null}],"name":"as"})"
                    "\n"
                    R"(PUT /d/resources/load {"type":"XML load object via HTTP","resourceInstances":[)"
                    R"({"datacenterId":3,"useDefaultLoadObject":false,"loadObject":"/load","loadServers":["s"]}],)"
                    R"("name":"load"})");
}

TEST_F(LoadsteerClient, AMapsNullEntriesTravelOnlyWhereTheyAreSet) {
  Answer(200);
  AsMap fresh = as_map;
  // The number is a count of null entries to send: 1 turns a list that would have been left out
  // into [null].
  fresh.NullAssignments = 1;
  fresh.NullLinks = 1;
  CidrMap listed = cidr_map;
  listed.Assignments = {client.NewCidrAssignment(ctx, listed, 3, "")};
  listed.NullLinks = 1;
  ASSERT_TRUE(client.CreateAsMap(ctx, fresh, "d").ok());
  ASSERT_TRUE(client.CreateCidrMap(ctx, listed, "d").ok());
  ASSERT_TRUE(client.UpdateGeoMap(ctx, geo_map, "d").ok());
  // The CIDR map sends its real assignment and a null link, and the geographic map, with no counts
  // set, sends neither key. The name stands between assignments and links because the text follows
  // the record's own order.
  EXPECT_EQ(Sent(), R"(PUT /d/as-maps/as {"defaultDatacenter":{"datacenterId":5400},"assignments":[null],)"
                    R"("name":"as","links":[null]})"
                    "\n"
                    R"(PUT /d/cidr-maps/cidr {"defaultDatacenter":{"datacenterId":5400},)"
                    R"("assignments":[{"datacenterId":3,"blocks":null}],"name":"cidr","links":[null]})"
                    "\n"
                    R"(PUT /d/geographic-maps/geo {"defaultDatacenter":{"datacenterId":5400},"name":"geo"})");

  // What the platform sends has none, and an absent list of load servers stays apart from an empty one.
  Answer(200, R"({"name":"as","assignments":[{"datacenterId":3,"asNumbers":[1]}],"links":[{"rel":"self"}]})");
  const AsMap read = *client.GetAsMap(ctx, "as", "d");
  EXPECT_EQ(read.NullAssignments + read.NullLinks, 0);
  Answer(200, R"({"name":"load","type":"XML","resourceInstances":[{"datacenterId":1},)"
              R"({"datacenterId":2,"loadServers":[]},{"datacenterId":3,"loadServers":["s"]}]})");
  const Resource loaded = *client.GetResource(ctx, "load", "d");
  ASSERT_THAT(loaded.ResourceInstances, SizeIs(3));
  // An absent list is nullopt and [] is an empty vector. Folding the two together would lose the
  // difference when a record is read and sent back.
  EXPECT_EQ(loaded.ResourceInstances[0].Load.LoadServers, std::nullopt);
  EXPECT_EQ(loaded.ResourceInstances[1].Load.LoadServers, std::vector<std::string>{});
  EXPECT_EQ(loaded.ResourceInstances[2].Load.LoadServers, std::vector<std::string>{"s"});
}

TEST_F(LoadsteerClient, RefusalsKeepWhatThePlatformSaid) {
  Answer(400, R"({"type":"bad","title":"Bad <input>","detail":"no & yes","instance":"i"})");
  const Error refused = client.GetDomain(ctx, "d").error();
  // The text is the problem as JSON indented with tabs, with <, > and & escaped. The status code
  // is not part of it.
  EXPECT_EQ(refused.Text(),
            "API error: \n{\n\t\"type\": \"bad\",\n\t\"title\": \"Bad \\u003cinput\\u003e\",\n\t\"detail\": "
            "\"no \\u0026 yes\",\n\t\"instance\": \"i\"\n}");
  // Two refusals match by their contents, although they come from separate requests. The 500 below
  // has the same body and does not match, so the status counts as well.
  EXPECT_TRUE(client.GetDomain(ctx, "d").status().Is(refused));
  Answer(500, R"({"type":"bad","title":"Bad <input>","detail":"no & yes","instance":"i"})");
  EXPECT_FALSE(client.GetDomain(ctx, "d").status().Is(refused));

  Answer(502, "gateway &amp; more");
  const Problem unreadable = *client.GetDomain(ctx, "d").error().As<Problem>();
  // The body is not JSON, so a fixed title stands in and the body becomes the detail, with its
  // HTML entity &amp; turned into a plain &.
  EXPECT_EQ(unreadable.Title,
            "Failed to unmarshal error body. LOADSTEER API failed. Check details for more information.");
  EXPECT_EQ(unreadable.Detail, "gateway & more");
  EXPECT_EQ(unreadable.Type, "");
  EXPECT_EQ(unreadable.StatusCode, 502);
}

TEST_F(LoadsteerClient, NullMembersAreListedPerObject) {
  Answer(200, R"({"name":"d","type":"basic","roundRobinPrefix":null,"cnameCoalescingEnabled":false,"links":[],
    "emailNotificationList":null,
    "properties":[{"name":"www","cname":null,"backupIp":null,"servers":["a"],
                   "livenessTests":[{"name":"t","testObject":null}]}],
    "datacenters":[{"datacenterId":3131,"nickname":"east","city":null,"defaultLoadObject":{"loadObject":null}},
                   {"datacenterId":2000000,"city":null}],
    "asMaps":[{"assignments":null},{"links":null}], "cidrMaps":[{"name":true,"assignments":null}]})");
  const NullFieldMapStruct nulls = *client.NullFieldMap(ctx, domain);
  // A std::map gives its keys in ascending order, so the expected names are listed alphabetically
  // and not as they stand in the answer.
  const auto names = [](const std::map<std::string, std::string>& fields) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields) keys.push_back(key);
    return keys;
  };
  // A false flag and an empty list are values, not nulls, and so are not listed.
  EXPECT_THAT(names(nulls.Domain.CoreObjectFields), ElementsAre("EmailNotificationList", "RoundRobinPrefix"));
  EXPECT_THAT(names(nulls.Properties.at("www").CoreObjectFields), ElementsAre("BackupIp", "CName"));
  // Children are found by the name of their list and then by their own, here LivenessTests and
  // "t".
  EXPECT_THAT(names(nulls.Properties.at("www").ChildObjectFields.at("LivenessTests").at("t").CoreObjectFields),
              ElementsAre("TestObject"));
  EXPECT_THAT(nulls.Properties.at("www").ChildObjectFields, SizeIs(1));
  // LoadObject is null inside defaultLoadObject, yet it is listed among the datacenter's own
  // fields.
  EXPECT_THAT(names(nulls.Datacenters.at("3131").CoreObjectFields), ElementsAre("City", "LoadObject"));
  EXPECT_THAT(nulls.Datacenters, SizeIs(2));
  // Ids become keys in the short form of a floating-point number: 3131 stays as it is, but 2000000
  // turns into "2e+06". A lookup by the plain digits would miss it.
  EXPECT_TRUE(nulls.Datacenters.contains("2e+06"));
  // Neither AS map has a name, so both go under "unknown". The second replaces the first, which
  // leaves Links without Assignments.
  EXPECT_THAT(names(nulls.AsMaps.at("unknown").CoreObjectFields), ElementsAre("Links"));
  // A name that is not a string is still turned into a key, here true into "true".
  EXPECT_THAT(names(nulls.CidrMaps.at("true").CoreObjectFields), ElementsAre("Assignments"));
  EXPECT_THAT(nulls.Resources, IsEmpty());

  // An answer that is no domain is a failure to read it; a null one names nothing.
  Answer(200, R"([{"name":null}])");
  EXPECT_THAT(client.NullFieldMap(ctx, domain).error().Text(), testing::StartsWith("GetDomain request failed: "));
  Answer(200, "null");
  EXPECT_THAT(client.NullFieldMap(ctx, domain)->Domain.CoreObjectFields, IsEmpty());
}

TEST(LoadsteerNullFields, MemberNamesTakeTheirFirstLetterInUpperCase) {
  // "cname" is an exception as a whole word; "cnameTTL" follows the rule. The first letter is a
  // code point, not a byte: U+01C6 becomes the capital U+01C4, and U+0131 shrinks from two bytes
  // to a plain I. A later sigma keeps its case, and a byte that is not UTF-8 passes unchanged. Its
  // literal is split because a hex escape would take the following a as another digit.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"asMaps", "AsMaps"},
      {"cname", "CName"},
      {"cnameTTL", "CnameTTL"},
      {"\u00E9tat", "\u00C9tat"},
      {"\u01C6x", "\u01C4x"},
      {"\u0131d", "Id"},
      {"\u03C3\u03C3", "\u03A3\u03C3"},
      {"\xFF"
       "a",
       "\xFF"
       "a"},
      {"", ""},
  };
  for (const auto& [name, upper] : cases) EXPECT_EQ(MakeFirstCharUpperCase(name), upper) << name;
}

TEST_F(LoadsteerClient, ConstructorsLogTheirNames) {
  const std::string log = test::CapturedLog("debug", [&] {
    (void)client.NewASAssignment(ctx, as_map, 3, "n");
    (void)client.NewGeoAssignment(ctx, geo_map, 3, "n");
    (void)client.NewDomain(ctx, "d", "basic");
  });
  // NewASAssignment logs the shorter name. NewGeoAssignment cannot satisfy this check by accident,
  // since Geo parts the two words, and the last line rules out the method's full name.
  EXPECT_THAT(log, HasSubstr("NewAssignment"));
  EXPECT_THAT(log, HasSubstr("NewGeoAssignment"));
  EXPECT_THAT(log, HasSubstr("NewDomain"));
  EXPECT_THAT(log, Not(HasSubstr("NewASAssignment")));
}

}  // namespace
}  // namespace orbisk::loadsteer
