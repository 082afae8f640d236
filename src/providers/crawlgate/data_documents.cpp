// The twelve settings documents of the product as data sources, a family: those of a configuration's latest version
// and of its policies as `json`, the two orders of its categories and clients as lists, and the account's analytics
// cookie values, whose ID is the digest of `json`.
#include "apiclient/crawlgate/catalogues.h"
#include "apiclient/crawlgate/policy.h"
#include "apiclient/crawlgate/settings.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "providers/crawlgate/callback.h"
#include "providers/crawlgate/documents.h"
#include "providers/crawlgate/product.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using namespace plugin;
using crawlgate::Op;
using crawlgate::Request;

// The scope settles three things that have to agree: which attributes Inputs declares, what
// ReadDocument reads before the fetch, and the form of the ID.
enum class Scope {
  kAccount,  // Of no configuration.
  kVersion,  // Of the configuration's latest version.
  kPolicy,   // Of a policy in it, read after the version.
};

// What a read stores, besides the ID.
using Fetch = Result<tf::Value::Member> (*)(const Context& ctx, const Meta& meta, const Request& request, const Op* op);

// One row of kSources. `op` is set where FromDocument does the fetching; the two sequences leave
// it null and name their attribute in `list` instead. An empty `list` means that the result is one
// JSON string called "json", and any other value makes it a list of strings under that name.
struct DocumentSource {
  std::string_view name;
  std::string_view log;  // The read's name.
  Scope scope;
  std::string_view call;
  Fetch fetch;
  const Op* op = nullptr;
  std::string_view list = {};  // The attribute of a sequence.
};

// Serves each document that an Op describes. It dereferences `op`, so a row that uses it must set
// one.
Result<tf::Value::Member> FromDocument(const Context& ctx, const Meta& meta, const Request& request, const Op* op) {
  return tf::Value::Member{"json", EncodeDocument(TRY(Client(meta).Document(ctx, *op, request)))};
}

Result<tf::Value::Member> FromCategories(const Context& ctx, const Meta& meta, const Request& request, const Op*) {
  // The attribute's name stands both here and in the row's `list`. The two must match, since the
  // schema is built from `list` and the state is set under this name.
  return tf::Value::Member{"category_ids", TRY(Client(meta).GetCustomBotCategorySequence(ctx, request)).Sequence};
}

Result<tf::Value::Member> FromClients(const Context& ctx, const Meta& meta, const Request& request, const Op*) {
  return tf::Value::Member{"custom_client_ids", TRY(Client(meta).GetCustomClientSequence(ctx, request)).Sequence};
}

// The row keeps the address of `op`, so the argument must be an object of static storage;
// otherwise the constexpr table below would not compile.
constexpr DocumentSource InVersion(std::string_view name, std::string_view log, const Op& op) {
  return {.name = name, .log = log, .scope = Scope::kVersion, .call = op.name, .fetch = FromDocument, .op = &op};
}

constexpr DocumentSource InPolicy(std::string_view name, std::string_view log, const Op& op) {
  return {.name = name, .log = log, .scope = Scope::kPolicy, .call = op.name, .fetch = FromDocument, .op = &op};
}

// The rows written out in full are those the two helpers cannot express: the account's document,
// which has another scope, and the two sequences, which are fetched without an Op.
constexpr DocumentSource kSources[] = {
    InVersion("orbisk_crawlgate_bot_analytics_cookie", "dataSourceBotAnalyticsCookieRead",
              crawlgate::kGetBotAnalyticsCookie),
    {.name = "orbisk_crawlgate_bot_analytics_cookie_values",
     .log = "dataSourceBotAnalyticsCookieValuesRead",
     .scope = Scope::kAccount,
     .call = "GetBotAnalyticsCookieValues",
     .fetch = FromDocument,
     .op = &crawlgate::kGetBotAnalyticsCookieValues},
    InPolicy("orbisk_crawlgate_bot_category_exception", "dataSourceBotCategoryExceptionRead",
             crawlgate::kGetBotCategoryException),
    InPolicy("orbisk_crawlgate_bot_management_settings", "dataSourceBotManagementSettingsRead",
             crawlgate::kGetBotManagementSetting),
    InVersion("orbisk_crawlgate_challenge_injection_rules", "dataSourceChallengeInjectionRulesRead",
              crawlgate::kGetChallengeInjectionRules),
    InVersion("orbisk_crawlgate_challenge_interception_rules", "dataSourceChallengeInterceptionRulesRead",
              crawlgate::kGetChallengeInterceptionRules),
    InVersion("orbisk_crawlgate_client_side_security", "dataSourceClientSideSecurityRead",
              crawlgate::kGetClientSideSecurity),
    {.name = "orbisk_crawlgate_custom_bot_category_sequence",
     .log = "dataSourceCustomBotCategorySequenceRead",
     .scope = Scope::kVersion,
     .call = "GetCustomBotCategorySequence",
     .fetch = FromCategories,
     .list = "category_ids"},
    {.name = "orbisk_crawlgate_custom_client_sequence",
     .log = "dataSourceCustomClientSequenceRead",
     .scope = Scope::kVersion,
     .call = "GetCustomClientSequence",
     .fetch = FromClients,
     .list = "custom_client_ids"},
    InVersion("orbisk_crawlgate_custom_code", "dataSourceCustomCodeRead", crawlgate::kGetCustomCode),
    InPolicy("orbisk_crawlgate_javascript_injection", "dataSourceJavascriptInjectionRead",
             crawlgate::kGetJavascriptInjection),
    InVersion("orbisk_crawlgate_transactional_endpoint_protection", "dataSourceTransactionalEndpointProtectionRead",
              crawlgate::kGetTransactionalEndpointProtection),
};

// The one read behind all the rows. Each step fills `request` for the next: the configuration,
// then its latest version, then the policy, then the fetch. A failure at any step returns before
// an attribute or the ID is set.
Status ReadDocument(const DocumentSource& source, const Context& call, ResourceData& d, const Meta& meta) {
  // INTENDED: the account's document alone is read without the line that names the read.
  const Context ctx = source.scope == Scope::kAccount ? Named(call, meta, source.log) : Entered(call, meta, source.log);
  // For the account's document this stays as constructed, since no input narrows it.
  Request request;
  if (source.scope != Scope::kAccount) {
    // The version is looked up by the configuration's ID, so this has to come first.
    request.ConfigID = TRY(GetConfigID(d));
    request.Version = TRY(getLatestConfigVersion(ctx, static_cast<int>(request.ConfigID), meta));
  }
  // Of a failed version lookup and a bad policy ID, the lookup's error is therefore the one
  // reported. Inputs declares the attribute to match this order, so the two change together.
  if (source.scope == Scope::kPolicy) request.SecurityPolicyID = TRY(GetPolicyID(d));
  const tf::Value::Member read = TRY(Logged(ctx, source.call, source.fetch(ctx, meta, request, source.op)));
  TRY(SetAttrs(d, {read}));
  if (source.scope == Scope::kAccount) {
    // No configuration identifies this document, so its text does, and the ID changes whenever the
    // document does. The value is text here because the account's row fetches with FromDocument.
    d.SetId(GetSHAString(read.second.String()));
  } else if (source.scope == Scope::kPolicy) {
    // Configuration 42 with policy "abc" gives "42:abc".
    d.SetId(fmt::format("{}:{}", request.ConfigID, request.SecurityPolicyID));
  } else {
    // The version is left out, so a newer version of configuration 42 still has the ID "42".
    d.SetId(std::to_string(request.ConfigID));
  }
  return {};
}

// Grows the schema by scope: the result alone for the account, config_id added for a version, and
// security_policy_id added to both for a policy. These are the attributes that ReadDocument asks
// for under the same conditions.
Block Inputs(const DocumentSource& source) {
  const Attribute result =
      source.list.empty()
          ? String().Computed().Description("The document, as compact JSON text with its keys sorted at every depth")
          : ListOf(String()).Computed().Description(SequenceText(source.name));
  Block inputs = {{std::string(source.list.empty() ? "json" : source.list), result}};
  if (source.scope == Scope::kAccount) return inputs;
  inputs = inputs.With({{"config_id", Int().Required().RefusesBlank().Description(kConfigIDText)}});
  if (source.scope == Scope::kVersion) return inputs;
  // Read once the version is known, and so checked after a read.
  return inputs.With(
      {{"security_policy_id",
        String().Required().Field(&Request::SecurityPolicyID, kPolicyReadAfterTheVersion).Description(kPolicyIDText)}});
}

// The read keeps a reference to `source` and not a copy, so the row must live as long as the data
// source; those in kSources last for the whole program. The log's name is `log` without its last
// four letters, "dataSourceCustomCodeRead" giving "dataSourceCustomCode", so each row's `log` has
// to end in "Read".
DataSource Define(const DocumentSource& source) {
  return {
      .schema = Inputs(source),
      .read = [&source](const Context& ctx, ResourceData& d,
                        const Meta& meta) { return ReadDocument(source, ctx, d, meta); },
      .description =
          source.list.empty()
              ? fmt::format("The {} document, as JSON in `json` whose members are the platform's.", Words(source.name))
              : fmt::format("The {} of a security configuration's latest version, in `{}`.", Words(source.name),
                            source.list),
      .log = {kLogTag, source.log.substr(0, source.log.size() - std::string_view("Read").size())},
  };
}

}  // namespace

// Define is applied to the rows of kSources, so a further document that an Op describes takes only
// a row there.
constinit const tf::Listing<tf::DataSourceType> kDocumentDataSources = plugin::kFamily<kSources, Define>;

}  // namespace orbisk::crawlgate_provider
