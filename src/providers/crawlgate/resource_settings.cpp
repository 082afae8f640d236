// The settings documents that a configuration version holds once, or once for each of its security policies: the bot
// analytics cookie, the challenge injection and interception rules, client-side security, custom code and
// transactional endpoint protection; and, per policy, the rows that say `policy`. The platform can neither create nor
// remove them, so a create writes the document as it is typed, and a destroy only forgets it. The ID is the
// configuration's number, or "configID:securityPolicyID"; writes go to the version that getModifiableConfigVersion
// chooses, reads to the latest, which stores the whole document in one form.
#include "apiclient/crawlgate/policy.h"
#include "apiclient/crawlgate/settings.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/crawlgate/callback.h"
#include "providers/crawlgate/documents.h"
#include "providers/crawlgate/product.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using namespace plugin;

struct Setting {
  std::string_view name;
  std::string_view log;              // The callbacks' names begin with it.
  std::string_view delete_log = {};  // The Delete's name, where it is not the others' with "Delete".
  std::string_view attribute;        // Of the document.
  std::string_view label;            // For the version helper's log.
  bool policy = false;               // One document for each security policy.
  const crawlgate::Op* get = nullptr;
  const crawlgate::Op* update = nullptr;
  std::string_view create_call = "request";  // How a failed call is logged.
  std::string_view update_call = "request";
  std::string_view read_call = "request";
  bool resets_id = false;     // Read writes the ID again, in plain decimal.
  std::string_view deletion;  // What a destroy says it cannot delete.
};

constexpr Setting kSettings[] = {
    {.name = "orbisk_crawlgate_bot_analytics_cookie",
     .log = "resourceBotAnalyticsCookie",
     // INTENDED: the Delete's name leaves out "Cookie".
     .delete_log = "resourceBotAnalyticsDelete",
     .attribute = "bot_analytics_cookie",
     .label = "botAnalyticsCookie",
     .get = &crawlgate::kGetBotAnalyticsCookie,
     .update = &crawlgate::kUpdateBotAnalyticsCookie,
     .deletion = "bot analytics cookie settings"},
    {.name = "orbisk_crawlgate_challenge_injection_rules",
     .log = "resourceChallengeInjectionRules",
     .attribute = "challenge_injection_rules",
     .label = "challengeInjectionRules",
     .get = &crawlgate::kGetChallengeInjectionRules,
     .update = &crawlgate::kUpdateChallengeInjectionRules,
     .update_call = "UpdateChallengeInjectionRules",
     .resets_id = true,
     .deletion = "challenge injection rules"},
    {.name = "orbisk_crawlgate_challenge_interception_rules",
     .log = "resourceChallengeInterceptionRules",
     .attribute = "challenge_interception_rules",
     .label = "challengeInterceptionRules",
     .get = &crawlgate::kGetChallengeInterceptionRules,
     .update = &crawlgate::kUpdateChallengeInterceptionRules,
     .update_call = "UpdateChallengeInterceptionRules",
     .resets_id = true,
     .deletion = "challenge interception rules"},
    {.name = "orbisk_crawlgate_client_side_security",
     .log = "resourceClientSideSecurity",
     .attribute = "client_side_security",
     .label = "clientSideSecurity",
     .get = &crawlgate::kGetClientSideSecurity,
     .update = &crawlgate::kUpdateClientSideSecurity,
     .update_call = "UpdateClientSideSecurity",
     .resets_id = true,
     .deletion = "client side security settings"},
    {.name = "orbisk_crawlgate_custom_code",
     .log = "resourceCustomCode",
     .attribute = "custom_code",
     .label = "customCode",
     .get = &crawlgate::kGetCustomCode,
     .update = &crawlgate::kUpdateCustomCode,
     .update_call = "UpdateCustomCode",
     .resets_id = true,
     .deletion = "custom code"},
    {.name = "orbisk_crawlgate_transactional_endpoint_protection",
     .log = "resourceTransactionalEndpointProtection",
     // INTENDED: the Delete's name says "Transaction".
     .delete_log = "resourceTransactionEndpointProtectionDelete",
     .attribute = "transactional_endpoint_protection",
     .label = "transactionalEndpointProtection",
     .get = &crawlgate::kGetTransactionalEndpointProtection,
     .update = &crawlgate::kUpdateTransactionalEndpointProtection,
     .create_call = "UpdateTransactionalEndpointProtection",
     .update_call = "UpdateTransactionalEndpointProtection",
     .read_call = "GetTransactionalEndpointProtection",
     .deletion = "transactional endpoint protection"},
    {.name = "orbisk_crawlgate_bot_category_exception",
     .log = "resourceBotCategoryException",
     .attribute = "bot_category_exception",
     .label = "botCategoryException",
     .policy = true,
     .get = &crawlgate::kGetBotCategoryException,
     .update = &crawlgate::kUpdateBotCategoryException,
     .deletion = "bot category exception"},
    {.name = "orbisk_crawlgate_bot_management_settings",
     .log = "resourceBotManagementSettings",
     .attribute = "bot_management_settings",
     .label = "botManagementSettings",
     .policy = true,
     .get = &crawlgate::kGetBotManagementSetting,
     .update = &crawlgate::kUpdateBotManagementSetting,
     .deletion = "bot management settings"},
    {.name = "orbisk_crawlgate_javascript_injection",
     .log = "resourceJavascriptInjection",
     .attribute = "javascript_injection",
     .label = "javascriptInjection",
     .policy = true,
     .get = &crawlgate::kGetJavascriptInjection,
     .update = &crawlgate::kUpdateJavascriptInjection,
     .create_call = "UpdateJavascriptInjection",
     .update_call = "UpdateJavascriptInjection",
     .read_call = "GetJavascriptInjection",
     .deletion = "javascript injection"},
};

struct Target {
  int config = 0;
  std::string policy;  // Of a per-policy document.
};

constexpr std::string_view kPolicyForm = "configID:securityPolicyID";

void LogEntry(const Context& ctx, const Setting& setting, std::string_view callback) {
  ctx.Log().Debug("in {}{}", setting.log, callback);
}

Result<Target> FromID(const Setting& setting, std::string_view id) {
  if (!setting.policy) return Target{.config = TRY(ParseNumber(id, "configID"))};
  std::vector<std::string> parts = TRY(splitID(id, 2, kPolicyForm));
  return Target{.config = TRY(ParseNumber(parts[0], kPolicyForm)), .policy = std::move(parts[1])};
}

std::string IdOf(const Setting& setting, const Target& target) {
  return setting.policy ? fmt::format("{}:{}", target.config, target.policy) : std::to_string(target.config);
}

// The document goes as it is typed: the session compacts it and escapes <, > and &, and keeps its order and numbers.
// The document as the user wrote it, refused before any request where it is empty.
Result<std::string> Document(const Setting& setting, const ResourceData& d) {
  return AsWritten(GetStringValue(setting.attribute, d), setting.attribute, d);
}

Status Send(const Setting& setting, const Context& ctx, const Meta& meta, const Target& target, int version,
            std::string document, std::string_view call) {
  const crawlgate::Request request{.ConfigID = target.config,
                                   .Version = version,
                                   .SecurityPolicyID = target.policy,
                                   .JsonPayload = std::move(document)};
  return Logged(ctx, call, Client(meta).Document(ctx, *setting.update, request)).status();
}

// Under the Read's name also where it ends a create or an update.
Status Read(const Setting& setting, const Context& call, ResourceData& d, const Meta& meta) {
  const Context ctx = Named(call, meta, fmt::format("{}Read", setting.log));
  LogEntry(ctx, setting, "Read");
  const Target target = TRY(FromID(setting, d.Id()));
  const int version = TRY(getLatestConfigVersion(ctx, target.config, meta));
  const crawlgate::Request request{.ConfigID = target.config, .Version = version, .SecurityPolicyID = target.policy};
  const Json document = TRY(Logged(ctx, setting.read_call, Client(meta).Document(ctx, *setting.get, request)));
  TRY(d.SetRecord(request));
  TRY(SetAttrs(d, {{std::string(setting.attribute), EncodeDocument(document)}}));
  if (setting.resets_id) d.SetId(IdOf(setting, target));
  return {};
}

// The policy is read before the version is chosen, which may clone one.
Status Create(const Setting& setting, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, setting, "Create");
  Target target{.config = TRY(GetConfigID(d))};
  if (setting.policy) target.policy = TRY(AsWritten(GetStringValue("security_policy_id", d), "security_policy_id", d));
  std::string document = TRY(Document(setting, d));
  const int version = TRY(getModifiableConfigVersion(ctx, target.config, setting.label, meta));
  TRY(Send(setting, ctx, meta, target, version, std::move(document), setting.create_call));
  d.SetId(IdOf(setting, target));  // The document is written: the next apply reads it back.
  return Read(setting, ctx, d, meta);
}

// The configuration and the policy come from the ID, which the plan's checks keep equal to the attributes.
Status Update(const Setting& setting, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntry(ctx, setting, "Update");
  const Target target = TRY(FromID(setting, d.Id()));
  std::string document = TRY(Document(setting, d));
  const int version = TRY(getModifiableConfigVersion(ctx, target.config, setting.label, meta));
  TRY(Send(setting, ctx, meta, target, version, std::move(document), setting.update_call));
  return Read(setting, ctx, d, meta);
}

// The two Deletes whose names differ from their resource's log under their own.
Status Delete(const Setting& setting, const Context& call, ResourceData&, const Meta& meta) {
  const Context ctx = setting.delete_log.empty() ? call : Entered(call, meta, setting.delete_log);
  if (setting.delete_log.empty()) LogEntry(ctx, setting, "Delete");
  ctx.Log().Info("Crawlgate API does not support {} deletion - resource will only be removed from state",
                 setting.deletion);
  return {};
}

Resource Define(const Setting& setting) {
  const auto bind = RowCallbacks(setting);
  Block schema = {{"config_id", Int()
                                    .Required()
                                    .RefusesBlank()
                                    .Field(&crawlgate::Request::ConfigID, Only::kToState)
                                    .Description(kConfigIDText)}};
  if (setting.policy) {
    schema = schema.With({{"security_policy_id", String()
                                                     .Required()
                                                     .RefusesBlank()
                                                     .Field(&crawlgate::Request::SecurityPolicyID, Only::kToState)
                                                     .Description(kPolicyIDText)}});
  }
  return {
      .schema = schema.With(
          {{std::string(setting.attribute), DocumentAttribute().Description("The document, as JSON text")}}),
      .create = bind(Create),
      .read = bind(Read),
      .update = bind(Update),
      .remove = bind(Delete),
      .import = ImportStatePassthrough,
      .customize_diff = setting.policy ? VerifyIDsUnchanged({"config_id", "security_policy_id"}, Destroy::kForgets)
                                       : VerifyIDsUnchanged({"config_id"}, Destroy::kForgets),
      .description = fmt::format("The {} of a security {}, as one JSON document whose members are the platform's, {}; "
                                 "a destroy only forgets it.",
                                 setting.deletion, setting.policy ? "policy" : "configuration", kVersionsText),
      .log = {kLogTag, setting.log},
  };
}

}  // namespace

constinit const tf::Listing<tf::ResourceType> kSettingsResources = plugin::kFamily<kSettings, Define>;

}  // namespace orbisk::crawlgate_provider
