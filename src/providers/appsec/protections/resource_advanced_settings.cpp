// The advanced settings that a configuration version holds and each policy may override: HTTP header logging, attack
// payload logging, evasive path match, the Pragma header and the request body inspection limit. A callback works on a
// policy's override when it has a policy, else on the version's setting; writes go to the version that
// getModifiableConfigVersion chooses, reads to the latest. A destroy writes the setting's neutral value at the same
// level: nothing can be removed.
//
// Three take the level from the ID, "configID" or "configID:policyID", so that the ID alone says where they write: the
// plan warns of a change that would move one to the other level, and the update refuses it before any request. Attack
// payload logging and the request body follow their attributes, and their IDs always end in the policy, empty at the
// configuration level ("configID:").
#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "core/getters.h"
#include "core/refusal.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/common/written_places.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;
using namespace appsec;

using WriteSetting = Status (*)(const Context&, const Meta&, const Target&, const ResourceData&);
using ReadSetting = Result<tf::Value> (*)(const Context&, const Meta&, const Target&);
using ResetSetting = Status (*)(const Context&, const Meta&, const Target&);

struct Setting {
  std::string_view name;
  std::string_view what;    // "The HTTP header logging settings", for the description.
  std::string_view log;     // The callbacks' names begin with it.
  std::string_view writer;  // For getModifiableConfigVersion's log.
  std::string_view key;     // The attribute that holds the setting.
  Attribute attribute;
  bool level_from_id;         // Read, Update and Delete take the level from the ID, not from the attributes.
  bool id_warned = false;     // A plan that moves it to another configuration or policy is warned of, not refused.
  bool id_ends_in_policy;     // Also at the configuration level, where the ID ends in a colon.
  bool update_sets_id;        // An update may move the resource to where its attributes point.
  std::string_view importer;  // The first log line of its own importer; without one, the ID is imported as it is.
  // How a failed create, read, update and delete are logged, of the error's text; empty for no line.
  std::array<std::string_view, 4> failures;
  std::string_view import_failure;
  WriteSetting write;
  ReadSetting read;
  ResetSetting reset;
};

Result<RawJson> Document(const ResourceData& d, std::string_view key) { return RawJson{TRY(GetStringValue(key, d))}; }

Result<tf::Value> Encoded(record::Ref answer) { return tf::Value(TRY(Encode(answer))); }

Status WriteLogging(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d) {
  return Client(meta)
      .UpdateAdvancedSettingsLogging(ctx, {.ConfigID = t.config,
                                           .Version = t.version,
                                           .PolicyID = t.policy,
                                           .JsonPayloadRaw = TRY(Document(d, "logging"))})
      .status();
}

Result<tf::Value> ReadLogging(const Context& ctx, const Meta& meta, const Target& t) {
  return Encoded(TRY(Client(meta).GetAdvancedSettingsLogging(
      ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})));
}

Status ResetLogging(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta)
      .RemoveAdvancedSettingsLogging(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})
      .status();
}

Status WriteAttackPayload(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d) {
  return Client(meta)
      .UpdateAdvancedSettingsAttackPayloadLogging(ctx, {.ConfigID = t.config,
                                                        .Version = t.version,
                                                        .PolicyID = t.policy,
                                                        .JSONPayloadRaw = TRY(Document(d, "attack_payload_logging"))})
      .status();
}

Result<tf::Value> ReadAttackPayload(const Context& ctx, const Meta& meta, const Target& t) {
  return Encoded(TRY(Client(meta).GetAdvancedSettingsAttackPayloadLogging(
      ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})));
}

// INTENDED: the neutral value logs attack payloads, as the platform does by default.
Status ResetAttackPayload(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta)
      .RemoveAdvancedSettingsAttackPayloadLogging(ctx, {.ConfigID = t.config,
                                                        .Version = t.version,
                                                        .PolicyID = t.policy,
                                                        .Enabled = true,
                                                        .RequestBody = {.Type = "ATTACK_PAYLOAD"},
                                                        .ResponseBody = {.Type = "ATTACK_PAYLOAD"}})
      .status();
}

Status WriteEvasivePathMatch(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d) {
  return Client(meta)
      .UpdateAdvancedSettingsEvasivePathMatch(ctx, {.ConfigID = t.config,
                                                    .Version = t.version,
                                                    .PolicyID = t.policy,
                                                    .EnablePathMatch = TRY(GetBoolValue("enable_path_match", d))})
      .status();
}

Result<tf::Value> ReadEvasivePathMatch(const Context& ctx, const Meta& meta, const Target& t) {
  const auto answer = TRY(Client(meta).GetAdvancedSettingsEvasivePathMatch(
      ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}));
  return tf::Value(answer.EnablePathMatch);
}

Status ResetEvasivePathMatch(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta)
      .RemoveAdvancedSettingsEvasivePathMatch(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})
      .status();
}

Status WritePragma(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d) {
  return Client(meta)
      .UpdateAdvancedSettingsPragma(ctx, {.ConfigID = t.config,
                                          .Version = t.version,
                                          .PolicyID = t.policy,
                                          .JsonPayloadRaw = TRY(Document(d, "pragma_header"))})
      .status();
}

Result<tf::Value> ReadPragma(const Context& ctx, const Meta& meta, const Target& t) {
  return Encoded(TRY(
      Client(meta).GetAdvancedSettingsPragma(ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy})));
}

Status ResetPragma(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta)
      .UpdateAdvancedSettingsPragma(
          ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .JsonPayloadRaw = {"{}"}})
      .status();
}

Status WriteRequestBody(const Context& ctx, const Meta& meta, const Target& t, const ResourceData& d) {
  return Client(meta)
      .UpdateAdvancedSettingsRequestBody(
          ctx, {.ConfigID = t.config,
                .Version = t.version,
                .PolicyID = t.policy,
                .RequestBodyInspectionLimitInKB = TRY(GetStringValue("request_body_inspection_limit", d))})
      .status();
}

Result<tf::Value> ReadRequestBody(const Context& ctx, const Meta& meta, const Target& t) {
  const auto answer = TRY(Client(meta).GetAdvancedSettingsRequestBody(
      ctx, {.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy}));
  return tf::Value(answer.RequestBodyInspectionLimitInKB);
}

Status ResetRequestBody(const Context& ctx, const Meta& meta, const Target& t) {
  return Client(meta)
      .RemoveAdvancedSettingsRequestBody(ctx, {.ConfigID = t.config,
                                               .Version = t.version,
                                               .PolicyID = t.policy,
                                               .RequestBodyInspectionLimitInKB = "default"})
      .status();
}

Attribute JsonDocument(TextComparison equivalent, std::string description) {
  return String()
      .Required()
      .Validate(tf::StringIsJSON)
      .Suppress(Suppressing(equivalent))
      .Description(std::move(description));
}

std::span<const Setting> Settings() {
  static const Setting settings[] = {
      {.name = "orbisk_appsec_advanced_settings_logging",
       .what = "The HTTP header logging settings",
       .log = "resourceAdvancedSettingsLogging",
       .writer = "loggingSetting",
       .key = "logging",
       .attribute = JsonDocument(suppressEquivalentLoggingSettingsDiffs,
                                 "Whether to enable, disable, or update HTTP header logging settings"),
       .level_from_id = true,
       .failures = {"calling 'UpdateAdvancedSettingsLogging': {}", "calling 'getAdvancedSettingsLogging': {}",
                    "calling 'updateAdvancedSettingsLogging': {}", "calling 'removeAdvancedSettingsLogging': {}"},
       .write = WriteLogging,
       .read = ReadLogging,
       .reset = ResetLogging},
      {.name = "orbisk_appsec_advanced_settings_attack_payload_logging",
       .what = "The attack payload logging settings",
       .log = "resourceAdvancedSettingsAttackPayloadLogging",
       .writer = "attackPayloadLoggingSetting",
       .key = "attack_payload_logging",
       .attribute = JsonDocument(suppressEquivalentAttackPayloadLoggingSettingsDiffs,
                                 "Whether to enable, disable, or update attack payload logging settings"),
       .id_ends_in_policy = true,
       .importer = "Import AdvancedSettingsAttackPayloadLogging",
       .failures = {"", "calling 'getAdvancedSettingsAttackPayloadLogging': {}", "", ""},
       .import_failure = "calling 'advancedSettingsAttackPayloadLogging': {}",
       .write = WriteAttackPayload,
       .read = ReadAttackPayload,
       .reset = ResetAttackPayload},
      {.name = "orbisk_appsec_advanced_settings_evasive_path_match",
       .what = "The evasive path match setting",
       .log = "resourceAdvancedSettingsEvasivePathMatch",
       .writer = "evasivePathMatchSetting",
       .key = "enable_path_match",
       .attribute = Bool().Required().Description("Whether to enable the evasive path match setting"),
       .level_from_id = true,
       .failures = {"calling 'createAdvancedSettingsEvasivePathMatch': {}",
                    "calling 'getAdvancedSettingsEvasivePathMatch': {}",
                    "calling 'updateAdvancedSettingsEvasivePathMatch': {}",
                    "calling 'removeAdvancedSettingsEvasivePathMatch': {}"},
       .write = WriteEvasivePathMatch,
       .read = ReadEvasivePathMatch,
       .reset = ResetEvasivePathMatch},
      {.name = "orbisk_appsec_advanced_settings_pragma_header",
       .what = "The pragma header settings",
       .log = "resourceAdvancedSettingsPragmaHeader",
       .writer = "pragmaSetting",
       .key = "pragma_header",
       .attribute = JsonDocument(
           suppressEquivalentJSONDiffsGeneric,
           "JSON-formatted information describing the conditions to exclude from the default remove action"),
       .level_from_id = true,
       .id_warned = true,
       // INTENDED: the read's log names the callback.
       .failures = {"calling 'createAdvancedSettingsPragma': {}", "calling 'getAdvancedSettingsPragmaRead': {}",
                    "calling 'updateAdvancedSettingsPragma': {}", "{}"},
       .write = WritePragma,
       .read = ReadPragma,
       .reset = ResetPragma},
      {.name = "orbisk_appsec_advanced_settings_request_body",
       .what = "The request body inspection limit",
       .log = "resourceAdvancedSettingsRequestBody",
       .writer = "requestBodySetting",
       .key = "request_body_inspection_limit",
       // The platform judges the limit.
       .attribute = String().Required().Description(
           "Request body inspection size limit in KB allowed values are 'default', 8, 16, 32"),
       .id_ends_in_policy = true,
       .update_sets_id = true,
       .importer = "Import AdvancedSettingsRequestBody",
       .failures = {"", "calling 'getAdvancedSettingsRequestBody': {}", "", ""},
       .import_failure = "calling 'getAdvancedSettingsRequestBody': {}",
       .write = WriteRequestBody,
       .read = ReadRequestBody,
       .reset = ResetRequestBody},
  };
  return settings;
}

enum Step { kCreate, kRead, kUpdate, kDelete };

template <class T>
Result<T> Reported(const Context& ctx, std::string_view failure, Result<T> result) {
  if (!result.ok() && !failure.empty()) ctx.Log().Error("{}", fmt::format(fmt::runtime(failure), result.error()));
  return result;
}

// "configID" or "configID:policyID"; the target's policy is empty at the configuration level.
Result<Target> FromID(std::string_view id) {
  if (id.find(':') == std::string_view::npos) return TargetOf(id, {.text = "configID[:policyID]", .policy = false});
  return TargetOf(id, {.text = "configID:policyID"});
}

Result<Target> FromAttributes(const ResourceData& d) {
  return Target{.config = static_cast<int>(TRY(GetIntValue("config_id", d))),
                .policy = TRY(OrZero(GetStringValue("security_policy_id", d)))};
}

Result<Target> Where(const Setting& s, const ResourceData& d) {
  return s.level_from_id ? FromID(d.Id()) : FromAttributes(d);
}

std::string IdOf(const Setting& s, const Target& t) {
  if (t.policy.empty() && !s.id_ends_in_policy) return std::to_string(t.config);
  return fmt::format("{}:{}", t.config, t.policy);
}

Status SetRead(const Setting& s, ResourceData& d, const Target& t, tf::Value value) {
  TRY(d.SetRecord(t));
  return SetAttrs(d, {{std::string(s.key), std::move(value)}});
}

Status Read(const Setting& s, const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in {}Read", s.log);
  Target t = TRY(Where(s, d));
  t.version = TRY(getLatestConfigVersion(ctx, t.config, meta));
  return SetRead(s, d, t, TRY(Reported(ctx, s.failures[kRead], s.read(ctx, meta, t))));
}

// The version is chosen before the policy is read.
Status Create(const Setting& s, const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in {}Create", s.log);
  Target t{.config = static_cast<int>(TRY(AsWritten(GetIntValue("config_id", d), "config_id", d)))};
  t.version = TRY(getModifiableConfigVersion(ctx, t.config, s.writer, meta));
  t.policy = TRY(OrZero(GetStringValue("security_policy_id", d)));
  TRY(Reported(ctx, s.failures[kCreate], s.write(ctx, meta, t, d)));
  d.SetId(IdOf(s, t));
  return Read(s, ctx, d, meta);
}

// A setting that takes its level from the ID writes where the ID says, whatever its attributes say.
std::optional<IDChange> Moved(const Setting& s, const ResourceView& d) {
  if (!s.level_from_id) return std::nullopt;
  if (s.id_warned) {
    if (auto change = ChangedID(d)) return change;
  }
  return ChangedLevel(d);
}

// A replacement restores the default where the ID says, then writes the setting where the attributes say, unless the
// block asks for the reverse order; the two places are apart, so either order works.
Error MoveRefusal(const IDChange& change) {
  return Failure(change.reason,
                 fmt::format("{} to keep this setting where it is. To write it where the configuration now says, "
                             "replace it with `terraform apply -replace=<its address>`: that restores the default "
                             "where it is, then writes the setting there, so a write that fails there leaves the "
                             "default here and the setting out of the state; with `lifecycle {{ create_before_destroy "
                             "= true }}` in its block the setting is written there first, and the default is restored "
                             "here only once that has succeeded. The block keeps that order for a replacement where "
                             "the setting is, too: the new one is written first, and the old one's destroy then leaves "
                             "the setting as written. {}",
                             SetBack(change), kReplacementWarnsToo))
      .At(change.attribute);
}

Status WarnOfMove(const Setting& s, ResourceDiff& d) {
  if (const auto change = Moved(s, d)) WarnOfRefusal(d, MoveRefusal(*change));
  return {};
}

// Refuses a move before the version is chosen, which may clone one.
Status Update(const Setting& s, const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in {}Update", s.log);
  if (const auto change = Moved(s, d)) return MoveRefusal(*change);
  Target t = TRY(Where(s, d));
  t.version = TRY(getModifiableConfigVersion(ctx, t.config, s.writer, meta));
  TRY(Reported(ctx, s.failures[kUpdate], s.write(ctx, meta, t, d)));
  if (s.update_sets_id) d.SetId(IdOf(s, t));
  return Read(s, ctx, d, meta);
}

Status Delete(const Setting& s, const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in {}Delete", s.log);
  Target t = TRY(Where(s, d));
  t.version = TRY(getModifiableConfigVersion(ctx, t.config, s.writer, meta));
  return Reported(ctx, s.failures[kDelete], s.reset(ctx, meta, t));
}

// Reads the setting in, so that the ID may name the configuration alone and still end in its colon.
Status Import(const Setting& s, const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("{}", s.importer);
  Target t = TRY(FromID(d.Id()));
  t.version = TRY(getLatestConfigVersion(ctx, t.config, meta));
  d.SetId(IdOf(s, t));
  return SetRead(s, d, t, TRY(Reported(ctx, s.import_failure, s.read(ctx, meta, t))));
}

Resource Define(const Setting& s) {
  const auto bind = RowCallbacks(s);
  constexpr std::string_view kMoveRefused =
      "The apply refuses {} before it sends anything, as the plan warns: replace the setting to move it.";
  Attribute config = ConfigIDRow().RefusesBlank().Field(&Target::config, Only::kToState);
  Attribute policy = String().Optional().Field(&Target::policy, Only::kToState).Description(about::kPolicyID);
  if (s.id_warned) config = config.PageNote(fmt::format(fmt::runtime(kMoveRefused), "a change of it"));
  if (s.level_from_id) {
    policy = policy.PageNote(fmt::format(fmt::runtime(kMoveRefused),
                                         s.id_warned ? "a change of it, setting it where it was left out, or leaving "
                                                       "it out where it was set,"
                                                     : "setting it where it was left out, or leaving it out where it "
                                                       "was set,"));
  }
  const Block ids = {{"config_id", config}, {"security_policy_id", policy}};
  std::vector<CustomizeDiff> checks;
  if (!s.id_warned) checks.push_back(VerifyIDUnchanged);
  if (s.level_from_id) {
    checks.push_back([&s](const Context&, ResourceDiff& d, const Meta&) { return WarnOfMove(s, d); });
  }
  return {
      .schema = ids.With({{std::string(s.key), s.attribute}}),
      .create = NotingCreate(std::string(s.log), bind(Create)),
      .read = bind(Read),
      .update = bind(Update),
      .remove = SparingDestroy(std::string(s.log), bind(Delete)),
      .import = s.importer.empty() ? plugin::Callback(ImportStatePassthrough) : bind(Import),
      .customize_diff = plugin::All(std::move(checks)),
      .description =
          fmt::format("{} of a security configuration, or of one of its security policies where "
                      "`security_policy_id` is given; a destroy restores the default, unless the replacement "
                      "that it serves has just written the setting at the same place.",
                      s.what),
      .log = {kLogTag, s.log},
  };
}

// The names of the rows of Settings(), in their order.
constexpr std::string_view kNames[] = {
    "orbisk_appsec_advanced_settings_logging", "orbisk_appsec_advanced_settings_attack_payload_logging",
    "orbisk_appsec_advanced_settings_evasive_path_match", "orbisk_appsec_advanced_settings_pragma_header",
    "orbisk_appsec_advanced_settings_request_body"};

}  // namespace

constinit const tf::Listing<tf::ResourceType> kAdvancedSettingResources =
    plugin::kNamedFamily<kNames, Settings, Define>;

}  // namespace orbisk::appsec_provider
