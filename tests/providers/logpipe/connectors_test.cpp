// Each kind of destination through create, an empty plan, import and destroy: the members that the platform gets,
// in their order, and the block that comes back.
#include "tests/providers/logpipe/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

// One row for each destination. The test puts body between the braces of block, applies the result
// and checks it against the other members.
struct Kind {
  std::string block;
  std::string body;         // Of the block, in Terraform's language.
  // Compared as text, so the order of the members counts, and a member too many or too few fails.
  std::string destination;  // What the platform gets, exactly.
  // Also names values that the body does not set, such as compress_logs for azure, and so pins the
  // defaults.
  json state;               // Some members of the block in the state.
  // Names of attributes, not their values. An import is expected to bring each of them back empty.
  // Some are not set by the body, such as ca_cert for elasticsearch, and are empty before the
  // import too.
  std::vector<std::string> secrets;
};

// The rows differ in ways that the block name does not tell. The storage kinds (azure, gcs,
// oracle, s3) have compress_logs true in the state but do not send it, while datadog sends false
// and sumologic sends true. m_tls is derived: true for elasticsearch, which has a client
// certificate and key, and false for https with its ca_cert alone. destinationType follows no
// single pattern either, as NEWRELIC, SUMO_LOGIC and Oracle_Cloud_Storage show.
const Kind kKinds[] = {
    {"azure_connector",
     R"(access_key = "az-key"
        account_name = "acct"
        display_name = "d"
        container_name = "c"
        path = "p")",
     R"({"destinationType":"AZURE","accessKey":"az-key","accountName":"acct","displayName":"d","containerName":"c",)"
     R"("path":"p"})",
     {{"access_key", "az-key"}, {"compress_logs", true}, {"path", "p"}},
     {"access_key"}},
    {"datadog_connector",
     R"(auth_token = "dd-token"
        display_name = "d"
        endpoint = "https://dd.example.com"
        tags = "env:prod")",
     R"({"destinationType":"DATADOG","authToken":"dd-token","compressLogs":false,"displayName":"d",)"
     R"("tags":"env:prod","endpoint":"https://dd.example.com"})",
     {{"auth_token", "dd-token"}, {"compress_logs", false}, {"service", ""}, {"tags", "env:prod"}},
     {"auth_token"}},
    {"elasticsearch_connector",
     R"(display_name = "d"
        endpoint = "https://es.example.com"
        index_name = "idx"
        user_name = "es-user"
        password = "es-pass"
        client_cert = "es-cert"
        client_key = "es-key")",
     R"({"destinationType":"ELASTICSEARCH","displayName":"d","endpoint":"https://es.example.com","indexName":"idx",)"
     R"("userName":"es-user","password":"es-pass","clientCert":"es-cert","clientKey":"es-key"})",
     {{"index_name", "idx"}, {"password", "es-pass"}, {"client_key", "es-key"}, {"m_tls", true}, {"ca_cert", ""}},
     {"user_name", "password", "ca_cert", "client_cert", "client_key"}},
    {"gcs_connector",
     R"(bucket = "b"
        display_name = "d"
        private_key = "gcs-key"
        project_id = "proj"
        service_account_name = "sa")",
     R"({"destinationType":"GCS","bucket":"b","displayName":"d","privateKey":"gcs-key","projectId":"proj",)"
     R"("serviceAccountName":"sa"})",
     {{"private_key", "gcs-key"}, {"path", ""}, {"compress_logs", true}},
     {"private_key"}},
    {"https_connector",
     R"(authentication_type = "NONE"
        display_name = "d"
        endpoint = "https://logs.example.com"
        content_type = "application/json"
        custom_header_name = "X-Id"
        custom_header_value = "v"
        ca_cert = "https-ca")",
     R"({"destinationType":"HTTPS","authenticationType":"NONE","compressLogs":false,"displayName":"d",)"
     R"("endpoint":"https://logs.example.com","contentType":"application/json","customHeaderName":"X-Id",)"
     R"("customHeaderValue":"v","caCert":"https-ca"})",
     {{"ca_cert", "https-ca"}, {"user_name", ""}, {"m_tls", false}, {"custom_header_value", "v"}},
     {"password", "user_name", "ca_cert", "client_cert", "client_key"}},
    {"loggly_connector",
     R"(display_name = "d"
        endpoint = "https://loggly.example.com/bulk/"
        auth_token = "loggly-token"
        tags = "edge")",
     R"({"destinationType":"LOGGLY","displayName":"d","endpoint":"https://loggly.example.com/bulk/",)"
     R"("authToken":"loggly-token","tags":"edge"})",
     {{"auth_token", "loggly-token"}, {"tags", "edge"}},
     {"auth_token"}},
    {"new_relic_connector",
     R"(display_name = "d"
        endpoint = "https://nr.example.com/log/v1"
        auth_token = "nr-token")",
     R"({"destinationType":"NEWRELIC","displayName":"d","endpoint":"https://nr.example.com/log/v1",)"
     R"("authToken":"nr-token"})",
     {{"auth_token", "nr-token"}},
     {"auth_token"}},
    {"oracle_connector",
     R"(access_key = "oc-key"
        bucket = "b"
        display_name = "d"
        namespace = "ns"
        path = "p"
        region = "r"
        secret_access_key = "oc-secret")",
     R"({"destinationType":"Oracle_Cloud_Storage","accessKey":"oc-key","bucket":"b","displayName":"d",)"
     R"("namespace":"ns","path":"p","region":"r","secretAccessKey":"oc-secret"})",
     {{"secret_access_key", "oc-secret"}, {"namespace", "ns"}, {"compress_logs", true}},
     {"access_key", "secret_access_key"}},
    {"s3_connector",
     R"(access_key = "s3-key"
        secret_access_key = "s3-secret"
        bucket = "b"
        display_name = "d"
        path = "p"
        region = "r")",
     R"({"destinationType":"S3","accessKey":"s3-key","bucket":"b","displayName":"d","path":"p","region":"r",)"
     R"("secretAccessKey":"s3-secret"})",
     {{"access_key", "s3-key"}, {"compress_logs", true}},
     {"access_key", "secret_access_key"}},
    {"splunk_connector",
     R"(display_name = "d"
        event_collector_token = "splunk-token"
        endpoint = "https://splunk.example.com"
        compress_logs = false
        tls_hostname = "logs.example.com")",
     R"({"destinationType":"SPLUNK","compressLogs":false,"displayName":"d","eventCollectorToken":"splunk-token",)"
     R"("endpoint":"https://splunk.example.com","tlsHostname":"logs.example.com"})",
     {{"event_collector_token", "splunk-token"}, {"m_tls", false}, {"tls_hostname", "logs.example.com"}},
     {"event_collector_token", "ca_cert", "client_cert", "client_key"}},
    {"sumologic_connector",
     R"(collector_code = "sumo-code"
        display_name = "d"
        endpoint = "https://sumo.example.com")",
     R"({"destinationType":"SUMO_LOGIC","collectorCode":"sumo-code","compressLogs":true,"displayName":"d",)"
     R"("endpoint":"https://sumo.example.com"})",
     {{"collector_code", "sumo-code"}, {"compress_logs", true}},
     {"collector_code"}},
};

// The destination as it was written into the body of the create.
std::string SentDestination(const Request& create) {
  // The name with its two quotes and the colon is 11 + 2 + 1 = 14 characters long, so begin lands
  // on the opening brace of the value. The raw text is cut, not parsed, to keep the members in the
  // order in which they were sent.
  const size_t begin = create.Body.find(R"("destination":)") + 14;
  // Relies on deliveryConfiguration following destination directly. If it did not follow at all,
  // the count would run past the end, and substr would return the rest of the body.
  return create.Body.substr(begin, create.Body.find(R"(,"deliveryConfiguration")") - begin);
}

class LogpipeConnector : public LogpipeTest {};

// The secrets of every kind are masked in the trace, and Terraform never has a reason to show them.
TEST_F(LogpipeConnector, EachKindIsSentAndReadBackByItsMembers) {
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  std::string log;
  for (const Kind& kind : kKinds) {
    // Names the block in each failure, since all kinds run through the same lines.
    SCOPED_TRACE(kind.block);
    // The doubled braces come out as single ones, so a row becomes its block name followed by the
    // body in braces.
    const std::string config =
        StreamConfig({.active = "false", .connector = fmt::format("{} {{\n{}\n}}", kind.block, kind.body)});
    // Forgets the requests of the kind before, so that the count and index 0 below refer to this
    // kind's create.
    sandbox.ClearRequests();
    log += Apply(config).Log;
    // Ends the test when there is no create, before index 0 is taken from an empty list.
    ASSERT_EQ(sandbox.Requests(kCreate).size(), 1);
    const Request create = sandbox.Requests(kCreate)[0];
    EXPECT_EQ(SentDestination(create), kind.destination);
    // A storage kind is told by compress_logs being true in its row. Rows without that member,
    // such as loggly, need the contains() check first, because operator[] on a const json requires
    // the key to exist. Sumologic is left out by name: it compresses too but takes no file prefix.
    // So azure gives true, and datadog, loggly and sumologic give false.
    const bool storage = kind.state.contains("compress_logs") && kind.state["compress_logs"] == true &&
                         kind.block != "sumologic_connector";
    EXPECT_EQ(create.Json()["deliveryConfiguration"].contains("uploadFilePrefix"), storage);
    EXPECT_THAT(State(kStream)[kind.block][0], HasMembers(kind.state));
    // The state shows the prefix for every kind, also for those whose request leaves it out.
    EXPECT_EQ(State(kStream)["delivery_configuration"][0]["upload_file_prefix"], "ob");

    // Has to be copied before the import, which replaces the state that it is read from.
    const json before = State(kStream)[kind.block][0];
    ImportOnly(config, kStream, State(kStream)["id"].get<std::string>());
    json imported = State(kStream)[kind.block][0];
    for (const std::string& secret : kind.secrets) {
      // An import has no configuration to take a secret from, so the attribute has to be empty.
      // The earlier value is then put back, which lets the whole block be compared below.
      EXPECT_EQ(imported[secret], "") << secret;
      imported[secret] = before[secret];
    }
    // Exact, unlike the check against kind.state: an attribute that the row does not mention must
    // survive the import as well.
    EXPECT_EQ(imported, before);

    // Leaves the platform empty for the next kind, and adds the trace of the delete to the text
    // that is searched at the end.
    log += Destroy().Log;
    EXPECT_THAT(logpipe.Streams, IsEmpty());
  }
  // These values are repeated by hand from the rows above; a secret added to a row is searched for
  // only if it is added here too.
  for (const char* secret :
       {"az-key", "dd-token", "es-user", "es-pass", "es-cert", "es-key", "gcs-key", "https-ca", "loggly-token",
        "nr-token", "oc-key", "oc-secret", "s3-key", "s3-secret", "splunk-token", "sumo-code"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  // The member name has to be in the log while its value is not. This proves that the request
  // bodies were traced, since an empty log would pass the search above.
  EXPECT_NE(log.find("eventCollectorToken"), std::string::npos);
}

}  // namespace
}  // namespace orbisk::test
