// The seventeen lists of the product as data sources, a family: the platform's catalogues, the coverage report, the
// objects of a configuration's latest version and the actions of one of its policies. Each gives `json`, the list
// under its key as the platform gave it, each element's keys sorted, and null where a filter matched nothing.
#include "apiclient/crawlgate/actions.h"
#include "apiclient/crawlgate/objects.h"
#include "apiclient/crawlgate/policy.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "providers/crawlgate/callback.h"
#include "providers/crawlgate/documents.h"
#include "providers/crawlgate/lookups.h"
#include "providers/crawlgate/product.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using namespace plugin;
using crawlgate::Op;
using crawlgate::Request;

// Locate takes from this what to read and in which order, and Inputs which attributes to declare,
// so a new value needs handling in both. The two policy scopes ask for the same attributes and
// differ in which error comes first when both the policy and the version lookup fail.
enum class Scope {
  kPlatform,     // No configuration.
  kCoverage,     // An optional configuration.
  kVersion,      // The configuration's latest version.
  kPolicy,       // A policy of it, read after the version.
  kPolicyFirst,  // The same, the policy read first.
};

// Kept apart from the scope because rows of one scope differ: under kVersion, some have
// kFilterPair and others kNumber. SourceID turns the form into text.
enum class IdForm {
  kDigest,      // Of `json`.
  kNumber,      // The configuration.
  kPolicyPair,  // "configID:policyID".
  kFilterPair,  // "configID:filter", or the configuration alone without a filter.
  kCoverage,    // The configuration, or without one the digest.
};

using Fetch = Result<std::string> (*)(const Context& ctx, const Meta& meta, const Request& request, const Op* op);

// One row of kSources. A row that fetches with FromList sets `op`, which brings the list's key
// with it; a row with another fetch leaves `op` null and gives `key`, which serves only the
// description of `json`.
struct ListSource {
  std::string_view name;
  std::string_view log;  // The read's name.
  // The name of the optional attribute that narrows the list. Whatever it is called, its value
  // travels in Request::ID.
  std::string_view filter;
  Scope scope;
  IdForm id;
  std::string_view call;  // How a failed call is logged.
  Fetch fetch;
  const Op* op = nullptr;
  std::string_view key = {};  // The member of the answer that holds the list, where no `op` names it.
  // Chooses Entered over Named in ReadList, and so whether the read writes its opening line.
  bool logs_entry = false;
  bool secret = false;  // Its entries may hold a secret, and Terraform shows none of `json`.
};

// `op` is dereferenced without a test, so only rows that set it may use this function. The answer
// is encoded as a whole, with the list still under its key.
Result<std::string> FromList(const Context& ctx, const Meta& meta, const Request& request, const Op* op) {
  return EncodeDocument(TRY(Client(meta).List(ctx, *op, request)).EncodeJson());
}

template <Lookup lookup>
Result<std::string> FromCatalogue(const Context& ctx, const Meta& meta, const Request& request, const Op*) {
  // The lookup is a template argument so that each instance keeps the plain signature of Fetch,
  // and a row can hold it as a function pointer.
  return EncodeDocument(TRY(LookUpCatalogue(ctx, lookup, request, meta)).EncodeJson());
}

Result<std::string> FromCoverage(const Context& ctx, const Meta& meta, const Request& request, const Op*) {
  // Request::ID is the operation here. Where Locate found no config_id, the configuration and
  // version go out as a new Request holds them.
  const crawlgate::ListResponse report = TRY(Client(meta).GetBotEndpointCoverageReport(
      ctx, {.ConfigID = request.ConfigID, .Version = request.Version, .OperationID = request.ID}));
  return EncodeDocument(report.EncodeJson());
}

// Each bot as a record of its two members, in their order.
Result<std::string> FromRecategorized(const Context& ctx, const Meta& meta, const Request& request, const Op*) {
  // Encode keeps the record's own member order. Passing the text through EncodeDocument as well
  // could reorder the keys, and so change `json` for the same answer.
  return Encode(TRY(Client(meta).GetRecategorizedOrbiskDefinedBotList(ctx, request)));
}

// Each row is a complete data source: its schema, read, ID and description all derive from it. A
// row whose answer can contain challenge actions must set `secret`, or their reCAPTCHA keys would
// show in Terraform's output.
constexpr ListSource kSources[] = {
    {.name = "orbisk_crawlgate_orbisk_bot_category",
     .log = "dataSourceOrbiskBotCategoryRead",
     .filter = "category_name",
     .scope = Scope::kPlatform,
     .id = IdForm::kDigest,
     .call = "GetOrbiskBotCategoryList",
     .fetch = FromCatalogue<Lookup::getOrbiskBotCategoryList>,
     .key = "categories"},
    {.name = "orbisk_crawlgate_orbisk_defined_bot",
     .log = "dataSourceOrbiskDefinedBotRead",
     .filter = "bot_name",
     .scope = Scope::kPlatform,
     .id = IdForm::kDigest,
     .call = "GetOrbiskDefinedBotList",
     .fetch = FromCatalogue<Lookup::getOrbiskDefinedBotList>,
     .key = "bots"},
    {.name = "orbisk_crawlgate_bot_detection",
     .log = "dataSourceBotDetectionRead",
     .filter = "detection_name",
     .scope = Scope::kPlatform,
     .id = IdForm::kDigest,
     .call = "GetBotDetectionList",
     .fetch = FromCatalogue<Lookup::getBotDetectionList>,
     .key = "detections"},
    {.name = "orbisk_crawlgate_bot_endpoint_coverage_report",
     .log = "dataSourceBotEndpointCoverageReportRead",
     .filter = "operation_id",
     .scope = Scope::kCoverage,
     .id = IdForm::kCoverage,
     .call = "GetBotEndpointCoverageReport",
     .fetch = FromCoverage,
     .key = "operations",
     .logs_entry = true},
    {.name = "orbisk_crawlgate_challenge_action",
     .log = "dataSourceChallengeActionRead",
     .filter = "action_id",
     .scope = Scope::kVersion,
     .id = IdForm::kFilterPair,
     .call = "GetChallengeActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetChallengeActionList,
     .secret = true},  // Each action's reCAPTCHA secret key.
    {.name = "orbisk_crawlgate_conditional_action",
     .log = "dataSourceConditionalActionRead",
     .filter = "action_id",
     .scope = Scope::kVersion,
     .id = IdForm::kFilterPair,
     .call = "GetConditionalActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetConditionalActionList},
    {.name = "orbisk_crawlgate_custom_deny_action",
     .log = "dataSourceCustomDenyActionRead",
     .filter = "action_id",
     .scope = Scope::kVersion,
     .id = IdForm::kFilterPair,
     .call = "GetCustomDenyActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetCustomDenyActionList},
    {.name = "orbisk_crawlgate_serve_alternate_action",
     .log = "dataSourceServeAlternateActionRead",
     .filter = "action_id",
     .scope = Scope::kVersion,
     .id = IdForm::kFilterPair,
     .call = "GetServeAlternateActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetServeAlternateActionList},
    {.name = "orbisk_crawlgate_response_action",
     .log = "dataSourceResponseActionRead",
     .filter = "action_id",
     .scope = Scope::kVersion,
     .id = IdForm::kNumber,
     .call = "GetResponseActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetResponseActionList,
     .logs_entry = true,
     .secret = true},  // The challenge actions' reCAPTCHA secret keys.
    {.name = "orbisk_crawlgate_custom_bot_category",
     .log = "dataSourceCustomBotCategoryRead",
     .filter = "category_id",
     .scope = Scope::kVersion,
     .id = IdForm::kNumber,
     .call = "GetCustomBotCategoryList",
     .fetch = FromList,
     .op = &crawlgate::kGetCustomBotCategoryList},
    {.name = "orbisk_crawlgate_custom_client",
     .log = "dataSourceCustomClientRead",
     .filter = "custom_client_id",
     .scope = Scope::kVersion,
     .id = IdForm::kNumber,
     .call = "GetCustomClientList",
     .fetch = FromList,
     .op = &crawlgate::kGetCustomClientList,
     .logs_entry = true},
    {.name = "orbisk_crawlgate_custom_defined_bot",
     .log = "dataSourceCustomDefinedBotRead",
     .filter = "bot_id",
     .scope = Scope::kVersion,
     .id = IdForm::kNumber,
     // INTENDED: the log names the call with a small g.
     .call = "getCustomDefinedBotList",
     .fetch = FromList,
     .op = &crawlgate::kGetCustomDefinedBotList},
    {.name = "orbisk_crawlgate_recategorized_orbisk_defined_bot",
     .log = "dataSourceRecategorizedOrbiskDefinedBotRead",
     .filter = "bot_id",
     .scope = Scope::kVersion,
     .id = IdForm::kNumber,
     .call = "GetRecategorizedOrbiskDefinedBotList",
     .fetch = FromRecategorized,
     .key = "recategorizedBots",
     .logs_entry = true},
    {.name = "orbisk_crawlgate_orbisk_bot_category_action",
     .log = "dataSourceOrbiskBotCategoryActionRead",
     .filter = "category_id",
     .scope = Scope::kPolicy,
     .id = IdForm::kPolicyPair,
     .call = "GetOrbiskBotCategoryActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetOrbiskBotCategoryActionList},
    {.name = "orbisk_crawlgate_bot_detection_action",
     .log = "dataSourceBotDetectionActionRead",
     .filter = "detection_id",
     .scope = Scope::kPolicy,
     .id = IdForm::kPolicyPair,
     .call = "GetBotDetectionActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetBotDetectionActionList,
     .logs_entry = true},
    // INTENDED: the ID is the configuration's alone, and the read's name is in the plural.
    {.name = "orbisk_crawlgate_custom_bot_category_action",
     .log = "dataSourceCustomBotCategoryActionsRead",
     .filter = "category_id",
     .scope = Scope::kPolicy,
     .id = IdForm::kNumber,
     .call = "GetCustomBotCategoryActionList",
     .fetch = FromList,
     .op = &crawlgate::kGetCustomBotCategoryActionList},
    {.name = "orbisk_crawlgate_transactional_endpoint",
     .log = "dataSourceTransactionalEndpointRead",
     .filter = "operation_id",
     .scope = Scope::kPolicyFirst,
     .id = IdForm::kPolicyPair,
     .call = "GetTransactionalEndpointList",
     .fetch = FromList,
     .op = &crawlgate::kGetTransactionalEndpointList,
     .logs_entry = true},
};

// The configuration, its latest version and the policy, read in the order that the source's scope gives.
Status Locate(const ListSource& source, const Context& ctx, const ResourceData& d, const Meta& meta, Request& request) {
  // The catalogues belong to no configuration, so `request` is left as it came.
  if (source.scope == Scope::kPlatform) return {};
  Result<int> config = GetConfigID(d);
  // Only an absent config_id is excused, and only for the coverage report; any other failure goes
  // on to the TRY below. That is why the result is not unwrapped at once. ConfigID then stays 0,
  // which SourceID takes to mean no configuration.
  if (source.scope == Scope::kCoverage && config.Is(ErrAttributeAbsent)) return {};
  request.ConfigID = TRY(std::move(config));
  // Read ahead of the version, so that a bad policy ID is reported without looking the version up.
  if (source.scope == Scope::kPolicyFirst) request.SecurityPolicyID = TRY(GetPolicyID(d));
  // The lookup needs ConfigID, which has to be set by now.
  request.Version = TRY(getLatestConfigVersion(ctx, static_cast<int>(request.ConfigID), meta));
  // Here the version lookup comes first, and its failure hides a bad policy ID.
  if (source.scope == Scope::kPolicy) request.SecurityPolicyID = TRY(GetPolicyID(d));
  return {};
}

// Expects `request` as ReadList leaves it, with the filter filled in. For configuration 42, policy
// "abc" and filter "7", kNumber gives "42", kPolicyPair "42:abc" and kFilterPair "42:7".
std::string SourceID(const ListSource& source, const Request& request, const std::string& json) {
  switch (source.id) {
    case IdForm::kDigest:
      // The text is all that identifies a catalogue, so the ID changes whenever the list or what
      // the filter leaves of it does.
      return GetSHAString(json);
    case IdForm::kNumber:
      return std::to_string(request.ConfigID);
    case IdForm::kPolicyPair:
      return fmt::format("{}:{}", request.ConfigID, request.SecurityPolicyID);
    case IdForm::kFilterPair:
      // Without a filter the ID is "42" and not "42:", so no separator is left hanging.
      if (request.ID.empty()) return std::to_string(request.ConfigID);
      return fmt::format("{}:{}", request.ConfigID, request.ID);
    case IdForm::kCoverage:
      // ConfigID is 0 only where Locate returned early, so the digest stands in for the missing
      // configuration.
      return request.ConfigID != 0 ? std::to_string(request.ConfigID) : GetSHAString(json);
  }
  // Each named form returns above; this is reached only by a value outside the enum.
  return {};
}

// Locate and the filter complete `request`, the fetch turns it into text, and only then is the
// state touched. The ID comes last because it may be a digest of that text.
Status ReadList(const ListSource& source, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = source.logs_entry ? Entered(call, meta, source.log) : Named(call, meta, source.log);
  Request request;
  TRY(Locate(source, ctx, d, meta, request));
  // The schema binds the filter to Request::ID, so this one line serves "bot_id" and "action_id"
  // alike. Only ID is taken from the record; assigning all of it would overwrite the configuration
  // and version that Locate has just set.
  request.ID = d.Record<Request>().ID;
  const std::string json = TRY(Logged(ctx, source.call, source.fetch(ctx, meta, request, source.op)));
  TRY(SetAttrs(d, {{"json", json}}));
  d.SetId(SourceID(source, request, json));
  return {};
}

// "custom_client_id" as "custom client ID".
std::string FilterWords(std::string_view filter) {
  std::string words(filter);
  // Underscores go first because the test below looks for a blank before "id".
  for (char& c : words) c = c == '_' ? ' ' : c;
  // The blank limits this to a separate last word, so a word that merely ends in "id" stays as it
  // is. In "custom client id", 16 letters long, the two from index 14 are replaced;
  // "category_name" just becomes "category name".
  if (words.ends_with(" id")) words.replace(words.size() - 2, 2, "ID");
  return words;
}

// A list that may hold a secret is shown by Terraform nowhere; the page says how to see the rest of it.
Attribute ListJson(const ListSource& source) {
  // The key is taken from the Op where there is one, so the description names the same key that
  // the call uses.
  const std::string_view key = source.op ? source.op->list_key : source.key;
  if (!source.secret) {
    // Doubled braces are how fmt writes a literal one: for the key "bots" the text reads {"bots":
    // [...]}.
    return String().Computed().Description(fmt::format(
        R"(The list, as compact JSON text of one object that holds it under its key, {{"{}": [...]}}: each entry )"
        R"(with its keys sorted, and null in place of the list where the filter matches nothing)",
        key));
  }
  // `json` is a single string, so Terraform can hide all of it or nothing. Marking it sensitive
  // therefore hides the harmless entries too.
  return String().Computed().Sensitive().Description(fmt::format(
      R"(The list, as JSON text of one object that holds it under its key, {{"{}": [...]}}. A challenge action in )"
      "it may hold its reCAPTCHA secret key under `googleReCaptchaSecretKey`, so Terraform shows none of `json`, and "
      "an output of it must be marked sensitive. The state holds it whole, and `terraform show -json` prints it so. "
      "To see the rest, take the key out in an output with `nonsensitive`, as the example does.",
      key));
}

// Declares the filter and `json` for each source, then adds what the scope calls for. The
// additions must match what Locate reads, since it looks the attributes up by name.
Block Inputs(const ListSource& source) {
  // For the filter "bot_id" this reads "The bot ID of the entry to give; without it, every entry".
  const std::string filter =
      fmt::format("The {} of the entry to give; without it, every entry", FilterWords(source.filter));
  // The filter is bound only towards the request: the read takes it from the configuration and
  // never writes it back.
  Block inputs = {
      {std::string(source.filter), String().Optional().Field(&Request::ID, Only::kToRecord).Description(filter)},
      {"json", ListJson(source)}};
  switch (source.scope) {
    case Scope::kPlatform:
      return inputs;
    // config_id is optional in this scope alone, which is what lets Locate meet an absent one.
    case Scope::kCoverage:
      return inputs.With(
          {{"config_id", Int().Optional().Description("The security configuration whose report to give; without it, "
                                                      "the report that belongs to no configuration")}});
    case Scope::kVersion:
      return inputs.With({{"config_id", Int().Required().RefusesBlank().Description(kConfigIDText)}});
    case Scope::kPolicy:
      // The policy is read once the version is known, and so is checked after a read.
      return inputs.With({{"config_id", Int().Required().RefusesBlank().Description(kConfigIDText)},
                          {"security_policy_id", String()
                                                     .Required()
                                                     .Field(&Request::SecurityPolicyID, kPolicyReadAfterTheVersion)
                                                     .Description(kPolicyIDText)}});
    // The policy is read before anything is looked up in this scope, so a blank one is refused
    // like a blank config_id, without the later check that kPolicy needs.
    case Scope::kPolicyFirst:
      return inputs.With({{"config_id", Int().Required().RefusesBlank().Description(kConfigIDText)},
                          {"security_policy_id", String().Required().RefusesBlank().Description(kPolicyIDText)}});
  }
  return inputs;
}

// The read refers to `source` instead of copying it, which holds because the rows have static
// storage. As the log's name is `log` less its last four letters, "dataSourceBotDetectionRead"
// becoming "dataSourceBotDetection", each row's `log` must end in "Read".
DataSource Define(const ListSource& source) {
  return {
      .schema = Inputs(source),
      .read = [&source](const Context& ctx, ResourceData& d,
                        const Meta& meta) { return ReadList(source, ctx, d, meta); },
      .description = fmt::format("The {} list, as JSON in `json` whose members are the platform's; `{}` narrows it to "
                                 "the entries it names, and null is what a filter that matches nothing gives.",
                                 Words(source.name), source.filter),
      .log = {kLogTag, source.log.substr(0, source.log.size() - std::string_view("Read").size())},
  };
}

}  // namespace

// The listing is made from kSources through Define, so a list that an Op describes is added with a
// row and no further function.
constinit const tf::Listing<tf::DataSourceType> kListDataSources = plugin::kFamily<kSources, Define>;

}  // namespace orbisk::crawlgate_provider
