#include "providers/logpipe/connectors.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/getters.h"
#include "providers/logpipe/descriptions.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::logpipe_provider {
namespace {

using logpipe::Destination;
using logpipe::MemberRule;
using plugin::Attribute;

// An optional text defaults to "", which it is stored as when it is left out: so the plan foresees the state, and
// Terraform never logs an element, secrets and all, as a value that the plan did not foresee.
enum class Presence : uint8_t {
  kRequired,
  kOptional,
};

// What a member's value in the state is.
enum class Back : uint8_t {
  kReturned,  // The platform's, from the field `from` of the destination.
  kSecret,    // Never returned: the state keeps what was configured.
  kCompress,  // The platform's CompressLogs, whose presence the kind gives.
  kMTLS,      // True for exactly "Enabled"; never sent.
};

struct Row {
  std::string_view attribute;
  std::string_view key;  // In JSON; the rows of a kind are in the order of its members there.
  std::string_view description;
  Presence presence = Presence::kOptional;
  MemberRule rule = MemberRule::kNone;
  bool omit_empty = false;
  bool sensitive = false;
  Back back = Back::kReturned;
  std::string Destination::* from = nullptr;
};

// How a kind has compress_logs.
enum class Compress : uint8_t {
  kAbsent,    // The kind has no such row.
  kComputed,  // Only the platform's, and never sent.
  kOff,       // Optional, false unless configured.
  kOn,        // Optional, true unless configured.
};

struct Kind {
  std::string_view block;
  std::string_view type;         // The destination type that the client writes.
  std::string_view destination;  // For the block's description.
  Compress compress;
  std::vector<Row> rows;
};

constexpr Row Required(std::string_view attribute, std::string_view key, std::string_view description,
                       std::string Destination::* from) {
  return {attribute, key, description, Presence::kRequired, MemberRule::kRequired, false, false, Back::kReturned, from};
}

constexpr Row Secret(std::string_view attribute, std::string_view key, std::string_view description) {
  return {attribute, key, description, Presence::kRequired, MemberRule::kRequired, false, true, Back::kSecret};
}

constexpr Row Optional(std::string_view attribute, std::string_view key, std::string_view description,
                       std::string Destination::* from) {
  return {attribute, key, description, Presence::kOptional, MemberRule::kNone, true, false, Back::kReturned, from};
}

constexpr Row kCompressLogs{"compress_logs",
                            "compressLogs",
                            "Indicates whether the logs should be compressed",
                            Presence::kOptional,
                            MemberRule::kNone,
                            false,
                            false,
                            Back::kCompress};

Row DisplayName(std::string_view description = "The name of the connector") {
  return Required("display_name", "displayName", description, &Destination::DisplayName);
}

std::vector<Row> HeaderPair(std::string_view name_description, std::string_view value_description) {
  return {{"custom_header_name", "customHeaderName", name_description, Presence::kOptional, MemberRule::kHeaderName,
           true, false, Back::kReturned, &Destination::CustomHeaderName},
          {"custom_header_value", "customHeaderValue", value_description, Presence::kOptional, MemberRule::kHeaderValue,
           true, false, Back::kReturned, &Destination::CustomHeaderValue}};
}

std::vector<Row> FirstHeaderPair() {
  return HeaderPair("The name of custom header passed with the request to the destination",
                    "The custom header's contents passed with the request to the destination");
}

std::vector<Row> LaterHeaderPair() {
  return HeaderPair(
      "A human-readable name for the request's custom header, containing only alphanumeric, dash, and underscore "
      "characters.",
      "The custom header's contents passed with the request that contains information about the client connection.");
}

Row ContentType(bool later) {
  return Optional("content_type", "contentType",
                  later ? "The type of the resource passed in the request's custom header."
                        : "Content type to pass in the log file header",
                  &Destination::ContentType);
}

Row OptionalSecret(std::string_view attribute, std::string_view key, std::string_view description) {
  return {attribute, key, description, Presence::kOptional, MemberRule::kNone, true, true, Back::kSecret};
}

std::vector<Row> TLSGroup() {
  return {
      Optional("tls_hostname", "tlsHostname",
               "The hostname that verifies the server's certificate and matches the Subject Alternative Names (SANs) "
               "in the certificate. If not provided, the service retrieves the hostname from the endpoint URL.",
               &Destination::TLSHostname),
      OptionalSecret("ca_cert", "caCert",
                     "The certification authority (CA) certificate used to verify the origin server's certificate. If "
                     "the certificate is not signed by a well-known certification authority, enter the CA "
                     "certificate in the PEM format for verification."),
      OptionalSecret("client_cert", "clientCert",
                     "The PEM-formatted digital certificate you want to authenticate requests to your destination "
                     "with. If you want to use mutual authentication, you need to provide both the client "
                     "certificate and the client key."),
      OptionalSecret("client_key", "clientKey",
                     "The private key in the non-encrypted PKCS8 format that authenticates with the back-end server. "
                     "If you want to use mutual authentication, you need to provide both the client certificate and "
                     "the client key."),
      {"m_tls", "", "Indicates whether mTLS is enabled or not.", Presence::kOptional, MemberRule::kNone, false, false,
       Back::kMTLS},
  };
}

std::vector<Row> Joined(std::initializer_list<std::vector<Row>> groups) {
  std::vector<Row> rows;
  for (const auto& group : groups) rows.insert(rows.end(), group.begin(), group.end());
  return rows;
}

Kind S3() {
  return {"s3_connector",
          "S3",
          "An Amazon S3 bucket",
          Compress::kComputed,
          {Secret("access_key", "accessKey",
                  "The access key identifier used to authenticate requests to the Amazon S3 account"),
           Required("bucket", "bucket", "The name of the Amazon S3 bucket", &Destination::Bucket), DisplayName(),
           Required("path", "path", "The path to the folder within Amazon S3 bucket where logs will be stored",
                    &Destination::Path),
           Required("region", "region", "The AWS region where Amazon S3 bucket resides", &Destination::Region),
           Secret("secret_access_key", "secretAccessKey",
                  "The secret access key identifier used to authenticate requests to the Amazon S3 account"),
           kCompressLogs}};
}

Kind Azure() {
  return {
      "azure_connector",
      "AZURE",
      "An Azure Storage container",
      Compress::kComputed,
      {Secret("access_key", "accessKey", "Access keys associated with Azure Storage account"),
       Required("account_name", "accountName", "Specifies the Azure Storage account name", &Destination::AccountName),
       DisplayName(),
       Required("container_name", "containerName", "Specifies the Azure Storage container name",
                &Destination::ContainerName),
       Required("path", "path", "The path to the folder within Azure Storage container where logs will be stored",
                &Destination::Path),
       kCompressLogs}};
}

Kind Datadog() {
  return {"datadog_connector",
          "DATADOG",
          "A Datadog account",
          Compress::kOff,
          {Secret("auth_token", "authToken", "The API key associated with Datadog account"), kCompressLogs,
           DisplayName(), Optional("service", "service", "The service of the Datadog connector", &Destination::Service),
           Optional("source", "source", "The source of the Datadog connector", &Destination::Source),
           Optional("tags", "tags", "The tags of the Datadog connector", &Destination::Tags),
           Required("endpoint", "endpoint", "The Datadog endpoint where logs will be stored", &Destination::Endpoint)}};
}

Kind Splunk() {
  return {"splunk_connector", "SPLUNK", "A Splunk event collector", Compress::kOn,
          Joined({{kCompressLogs, DisplayName(),
                   Secret("event_collector_token", "eventCollectorToken",
                          "The Event Collector token associated with Splunk account"),
                   Required("endpoint", "endpoint", "The raw event Splunk URL where logs will be stored",
                            &Destination::Endpoint)},
                  FirstHeaderPair(),
                  TLSGroup()})};
}

Kind GCS() {
  return {"gcs_connector",
          "GCS",
          "A Google Cloud Storage bucket",
          Compress::kComputed,
          {Required("bucket", "bucket", "The name of the storage bucket created in Google Cloud account",
                    &Destination::Bucket),
           DisplayName(),
           Optional("path", "path", "The path to the folder within Google Cloud bucket where logs will be stored",
                    &Destination::Path),
           Secret("private_key", "privateKey",
                  "The contents of the JSON private key generated and downloaded in Google Cloud Storage account"),
           Required("project_id", "projectId", "The unique ID of Google Cloud project", &Destination::ProjectID),
           Required("service_account_name", "serviceAccountName",
                    "The name of the service account with the storage.object.create permission or Storage Object "
                    "Creator role",
                    &Destination::ServiceAccountName),
           kCompressLogs}};
}

// Only here do the user name and password depend on another member; they are written only when given.
Kind HTTPS() {
  return {"https_connector", "HTTPS", "A custom HTTPS endpoint", Compress::kOff,
          Joined({{{"authentication_type", "authenticationType",
                    "Either NONE for no authentication, or BASIC for username and password authentication",
                    Presence::kRequired, MemberRule::kAuthentication, false, false, Back::kReturned,
                    &Destination::AuthenticationType},
                   kCompressLogs,
                   DisplayName(),
                   {"password", "password", "Password set for custom HTTPS endpoint for authentication",
                    Presence::kOptional, MemberRule::kBasicCredential, true, true, Back::kSecret},
                   Required("endpoint", "endpoint", "URL where logs will be stored", &Destination::Endpoint),
                   {"user_name", "userName", "Username used for authentication", Presence::kOptional,
                    MemberRule::kBasicCredential, true, true, Back::kSecret},
                   ContentType(false)},
                  FirstHeaderPair(),
                  TLSGroup()})};
}

Kind SumoLogic() {
  return {"sumologic_connector", "SUMO_LOGIC", "A Sumo Logic HTTP collector", Compress::kOn,
          Joined({{Secret("collector_code", "collectorCode", "The unique HTTP collector code of Sumo Logic endpoint"),
                   kCompressLogs, DisplayName(),
                   Required("endpoint", "endpoint", "The Sumo Logic collection endpoint where logs will be stored",
                            &Destination::Endpoint),
                   ContentType(false)},
                  FirstHeaderPair()})};
}

Kind Oracle() {
  return {
      "oracle_connector",
      "Oracle_Cloud_Storage",
      "An Oracle Cloud Storage bucket",
      Compress::kComputed,
      {Secret("access_key", "accessKey",
              "The access key identifier used to authenticate requests to the Oracle Cloud account"),
       Required("bucket", "bucket", "The name of the Oracle Cloud Storage bucket", &Destination::Bucket), DisplayName(),
       Required("namespace", "namespace", "The namespace of Oracle Cloud Storage account", &Destination::Namespace),
       Required("path", "path",
                "The path to the folder within your Oracle Cloud Storage bucket where logs will be stored",
                &Destination::Path),
       Required("region", "region", "The Oracle Cloud Storage region where bucket resides", &Destination::Region),
       Secret("secret_access_key", "secretAccessKey",
              "The secret access key identifier used to authenticate requests to the Oracle Cloud account"),
       kCompressLogs}};
}

Kind Loggly() {
  return {"loggly_connector", "LOGGLY", "A Loggly bulk endpoint", Compress::kAbsent,
          Joined({{DisplayName(about::kConnectorName),
                   Required("endpoint", "endpoint",
                            "The Loggly bulk endpoint URL in the https://hostname.loggly.com/bulk/ format. Set the "
                            "endpoint code in the authToken field instead of providing it in the URL. You can use "
                            "property hostnames served by the platform as endpoint URLs.",
                            &Destination::Endpoint),
                   Secret("auth_token", "authToken", "The unique HTTP code for your Loggly bulk endpoint."),
                   Optional("tags", "tags",
                            "The tags you can use to segment and filter log events in Loggly. See Tags in the Loggly "
                            "documentation.",
                            &Destination::Tags),
                   ContentType(true)},
                  LaterHeaderPair()})};
}

Kind NewRelic() {
  return {"new_relic_connector", "NEWRELIC", "A New Relic log endpoint", Compress::kAbsent,
          Joined({{DisplayName(about::kConnectorName),
                   Required("endpoint", "endpoint",
                            "A New Relic endpoint URL you want to send your logs to. The endpoint URL should follow "
                            "the https://<newrelic.com>/log/v1/ format shown in the Introduction to the Log API "
                            "New Relic documentation.",
                            &Destination::Endpoint),
                   Secret("auth_token", "authToken", "Your Log API token for your account in New Relic."),
                   ContentType(true)},
                  LaterHeaderPair()})};
}

Kind Elasticsearch() {
  return {"elasticsearch_connector", "ELASTICSEARCH", "An Elasticsearch index", Compress::kAbsent,
          Joined({{DisplayName(about::kConnectorName),
                   Required("endpoint", "endpoint",
                            "The Elasticsearch bulk endpoint URL in the https://hostname.elastic-cloud.com:9243/_bulk/ "
                            "format. Set indexName in the appropriate field instead of providing it in the URL. You "
                            "can use property hostnames served by the platform as endpoint URLs.",
                            &Destination::Endpoint),
                   // INTENDED: sensitive, although the platform returns it.
                   {"index_name", "indexName", "The index name of the Elastic cloud where you want to store log files.",
                    Presence::kRequired, MemberRule::kRequired, false, true, Back::kReturned, &Destination::IndexName},
                   Secret("user_name", "userName", "The Elasticsearch basic access authentication username."),
                   Secret("password", "password", "The Elasticsearch basic access authentication password."),
                   ContentType(true)},
                  LaterHeaderPair(),
                  TLSGroup()})};
}

// In the order of ConnectorBlockNames.
std::span<const Kind> Kinds() {
  static const Kind kinds[] = {Azure(),  Datadog(), Elasticsearch(), GCS(),      HTTPS(), Loggly(), NewRelic(),
                               Oracle(), S3(),      Splunk(),        SumoLogic()};
  return kinds;
}

const Kind* KindOfBlock(std::string_view block) {
  const auto kinds = Kinds();
  const auto found = std::ranges::find(kinds, block, &Kind::block);
  return found == kinds.end() ? nullptr : &*found;
}

const Kind* KindOfType(std::string_view type) {
  const auto kinds = Kinds();
  const auto found = std::ranges::find(kinds, type, &Kind::type);
  return found == kinds.end() ? nullptr : &*found;
}

// "project_id" as the platform's findings name it: "ProjectID".
std::string FieldName(std::string_view attribute) {
  std::string name;
  for (size_t start = 0; start <= attribute.size();) {
    const size_t end = std::min(attribute.find('_', start), attribute.size());
    std::string part(attribute.substr(start, end - start));
    if (part == "id" || part == "tls" || part == "ca") {
      std::ranges::transform(part, part.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    } else if (!part.empty()) {
      part[0] = static_cast<char>(std::toupper(part[0]));
    }
    name += part;
    start = end + 1;
  }
  return name;
}

// What the client's rule of a member takes, as the page says it, in the client's words. The values of the
// authentication type are listed, and Terraform takes no other.
std::string RuleNote(const Kind& kind, MemberRule rule) {
  if (rule == MemberRule::kAuthentication) return "";
  const auto named = [&kind](MemberRule other) {
    const auto row = std::ranges::find(kind.rows, other, &Row::rule);
    if (row == kind.rows.end()) Panic(fmt::format("{}: a rule reads a member that the kind has not", kind.block));
    return fmt::format("`{}`", row->attribute);
  };
  const std::string taken = record::AskedOf(logpipe::RulesOf(rule, named));
  return taken.empty() ? "" : record::TakesOnly("apply", taken);
}

Attribute AttributeOf(const Kind& kind, const Row& row) {
  if (row.back == Back::kMTLS) return plugin::Bool().Computed().Description(std::string(row.description));
  if (row.back == Back::kCompress) {
    const Attribute flag = plugin::Bool().Description(std::string(row.description));
    if (kind.compress == Compress::kComputed) return flag.Computed();
    return flag.Optional().Default(kind.compress == Compress::kOn);
  }
  Attribute text = plugin::String().Description(std::string(row.description));
  text = row.presence == Presence::kRequired ? text.Required() : text.Optional().Default("");
  if (row.rule == MemberRule::kAuthentication) {
    text = text.Validate(
        tf::StringInSlice({std::string(logpipe::kAuthenticationNone), std::string(logpipe::kAuthenticationBasic)}));
  }
  if (const std::string note = RuleNote(kind, row.rule); !note.empty()) text = text.PageNote(note);
  return row.sensitive ? text.Sensitive() : text;
}

logpipe::Connector ConnectorOf(const Kind& kind, const tf::Value& block) {
  logpipe::Connector connector(kind.type);
  for (const Row& row : kind.rows) {
    if (row.key.empty() || (row.back == Back::kCompress && kind.compress == Compress::kComputed)) continue;
    logpipe::ConnectorMember member{.name = FieldName(row.attribute),
                                    .key = std::string(row.key),
                                    .rule = row.rule,
                                    .omit_empty = row.omit_empty,
                                    .flag = row.back == Back::kCompress};
    if (member.flag) {
      connector.Set(member, block[row.attribute].Bool());
    } else {
      connector.Set(member, block[row.attribute].String());
    }
  }
  return connector;
}

tf::Value ValueOf(const Row& row, const Destination& destination, const std::optional<tf::Value>& prior) {
  switch (row.back) {
    case Back::kReturned:
      return tf::Value(destination.*row.from);
    case Back::kCompress:
      return tf::Value(destination.CompressLogs);
    case Back::kMTLS:
      return tf::Value(destination.MTLS == "Enabled");
    case Back::kSecret:
      break;
  }
  if (prior && !(*prior)[row.attribute].IsNull()) return (*prior)[row.attribute];
  return tf::Value("");
}

}  // namespace

std::span<const std::string_view> ConnectorBlockNames() {
  static constexpr std::string_view names[] = {"azure_connector",     "datadog_connector",  "elasticsearch_connector",
                                               "gcs_connector",       "https_connector",    "loggly_connector",
                                               "new_relic_connector", "oracle_connector",   "s3_connector",
                                               "splunk_connector",    "sumologic_connector"};
  return names;
}

std::span<const std::string_view> ConnectorBlocksWithoutFileNames() {
  static constexpr std::string_view names[] = {"datadog_connector",  "elasticsearch_connector", "https_connector",
                                               "loggly_connector",   "new_relic_connector",     "splunk_connector",
                                               "sumologic_connector"};
  return names;
}

std::string_view ConnectorBlockOfType(std::string_view type) {
  const Kind* kind = KindOfType(type);
  return kind ? kind->block : std::string_view();
}

std::vector<ConnectorSchema> ConnectorBlocks() {
  std::vector<ConnectorSchema> blocks;
  for (const Kind& kind : Kinds()) {
    std::vector<plugin::Block::Member> members;
    for (const Row& row : kind.rows) members.emplace_back(std::string(row.attribute), AttributeOf(kind, row));
    blocks.push_back({kind.block, kind.destination, plugin::Block(std::move(members))});
  }
  return blocks;
}

std::string_view ConnectorAttributeOf(std::string_view block, std::string_view member) {
  const Kind* kind = KindOfBlock(block);
  if (!kind) return {};
  for (const Row& row : kind->rows) {
    if (!row.key.empty() && FieldName(row.attribute) == member) return row.attribute;
  }
  return {};
}

Result<logpipe::Connector> GetConnectors(const plugin::ResourceView& d, std::span<const std::string_view> names) {
  const Result<tf::Value::Member> found = GetExactlyOneOf(d, {names.begin(), names.end()});
  if (!found.ok()) return Error("missing connector definition");
  const auto& [name, set] = *found;
  if (set.kind() != tf::Value::Kind::kSet && set.kind() != tf::Value::Kind::kList) {
    return Errorf("invalid connector data ({})", name);
  }
  if (set.Elements().empty()) return Errorf("no connectors for {}", name);
  const Kind* kind = KindOfBlock(name);
  if (!kind) return Errorf("cannot find getter function for {} connector", name);
  return ConnectorOf(*kind, set.Elements().front());
}

Result<ConnectorBlock> ConnectorToMap(const Destination& destination, const plugin::ResourceView& d) {
  const Kind* kind = KindOfType(destination.DestinationType);
  if (!kind) return Errorf("cannot find resource name for connector type: {}", destination.DestinationType);
  std::optional<tf::Value> prior;
  const tf::Value set = TRY(OrZero(GetSetValue(kind->block, d)));
  if (!set.Elements().empty()) prior = set.Elements().front();
  std::vector<tf::Value::Member> members;
  for (const Row& row : kind->rows) members.emplace_back(std::string(row.attribute), ValueOf(row, destination, prior));
  return ConnectorBlock{kind->block, tf::Value::Object(std::move(members))};
}

}  // namespace orbisk::logpipe_provider
