// orbisk_appsec_security_policy, orbisk_appsec_security_policy_default_protections and
// orbisk_appsec_security_policy_rename: one implementation for three ways of holding a policy. The first two create
// the policy they hold, the third only names one. The ID of each is "configID:policyID"; writes go to the version that
// getModifiableConfigVersion chooses, reads to the latest.
#include "apiclient/appsec/security_policy.h"

#include "apiclient/appsec/config_version.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// What the three types do differently, beyond their create.
struct PolicyType {
  // The resource type's name in Terraform, under which kTypes lists it.
  std::string_view name;
  std::string_view description;
  std::string_view log;           // The callbacks' names begin with it.
  std::string_view writer;        // For getModifiableConfigVersion's log.
  bool logs_entry;                // Each callback begins by logging "in " and its name.
  bool owns_policy;               // Delete removes the policy; else it only forgets it.
  bool refuses_delete_of_active;  // An owned policy of an active latest version: refuse, or only forget.
  bool writes_default_settings;   // Read stores `default_settings` as true.
  bool always_renames;            // Update sends the name even when it is unchanged.
  bool warns_of_unchanged_name;   // Update logs the name-in-use line when the name is unchanged.
};

// Flags that an initialiser leaves out are false. For this type an update with an unchanged name
// therefore sends nothing and logs no name-in-use line, and a destroy that finds the latest
// version active succeeds while the policy stays on the platform.
constexpr PolicyType kPolicy = {.name = "orbisk_appsec_security_policy",
                                .description =
                                    "A security policy of a security configuration, new or cloned from "
                                    "another; a destroy removes it.",
                                .log = "resourceSecurityPolicy",
                                .writer = "securityPolicy",
                                .logs_entry = true,
                                .owns_policy = true,
                                .refuses_delete_of_active = false,
                                .writes_default_settings = true};
// This type has no `default_settings` attribute in its schema, so `writes_default_settings` must
// stay false, or Read would set an attribute that does not exist.
constexpr PolicyType kDefaultProtections = {.name = "orbisk_appsec_security_policy_default_protections",
                                            .description =
                                                "A security policy made with the platform's default "
                                                "protections; a destroy removes it unless the latest "
                                                "version is active.",
                                            .log = "resourceSecurityPolicyDefaultProtections",
                                            .writer = "securityPolicy",
                                            .logs_entry = false,
                                            .owns_policy = true,
                                            .refuses_delete_of_active = true,
                                            .warns_of_unchanged_name = true};
// `owns_policy` is false, so Delete returns at once and `refuses_delete_of_active` is never looked
// at.
constexpr PolicyType kRename = {.name = "orbisk_appsec_security_policy_rename",
                                .description = "The name of an existing security policy; a destroy only forgets it.",
                                .log = "resourceSecurityPolicyRename",
                                .writer = "securityPolicyRename",
                                .logs_entry = true,
                                .always_renames = true};

// The second part of the ID is the policy, which the callbacks take from Target::policy.
constexpr IDForm kForm = {.text = "configID:policyID"};

void LogEntryOf(const Context& ctx, const PolicyType& type, std::string_view callback) {
  if (type.logs_entry) LogEntry(ctx, type.log, callback);
}

// The text must keep the form of kForm, because later callbacks parse it back: configuration 12
// and policy "ab12_345" give "12:ab12_345".
void SetPolicyID(ResourceData& d, int config_id, std::string_view policy_id) {
  d.SetId(std::to_string(config_id) + ":" + std::string(policy_id));
}

using Place = appsec::GetSecurityPolicyRequest;
using Held = appsec::GetSecurityPolicyResponse;
using Creation = appsec::CreateSecurityPolicyRequest;
using Cloning = appsec::CreateSecurityPolicyCloneRequest;
using Created = appsec::CreateSecurityPolicyResponse;
using DefaultCreation = appsec::CreateSecurityPolicyWithDefaultProtectionsRequest;
using Renaming = appsec::UpdateSecurityPolicyRequest;

// The text before the first "_", or the whole ID.
tf::Value Prefix(const Held& policy) {
  const std::string_view id = policy.PolicyID;
  // "ab12_345" gives "ab12". Without an underscore find returns npos, and substr then takes the
  // whole ID.
  return std::string(id.substr(0, id.find('_')));
}

// The renamed type keeps the policy ID of its own ID; the others take the platform's.
Status Read(const PolicyType& type, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntryOf(ctx, type, "Read");
  // Not const, since the policy ID is moved out of it on the next line. After that `id.policy`
  // must not be used.
  Target id = TRY(ReadTarget(ctx, d, meta, kForm));
  const Place place{.ConfigID = id.config, .Version = id.version, .PolicyID = std::move(id.policy)};
  const auto policy = TRY(Logged(ctx, "getSecurityPolicy", Client(meta).GetSecurityPolicy(ctx, place)));
  // The place fills `config_id` and, for the rename type, `security_policy_id`. The policy's
  // record then fills the name and, for the two creating types, the policy ID and the prefix
  // derived from it.
  TRY(d.SetRecord(place));
  TRY(d.SetRecord(policy));
  // The value is fixed and not taken from the platform's answer. Together with suppressOnceSet
  // this means that a policy created with false is held as true and still plans no change.
  if (type.writes_default_settings) return SetAttrs(d, {{"default_settings", true}});
  return {};
}

// The call's name is a parameter because the rename type's create sends this same request but
// reports it as "createSecurityPolicy". The answer is dropped: callers take the new state from
// Read.
Status Rename(const Context& ctx, std::string_view call, const Renaming& request, const Meta& meta) {
  TRY(Logged(ctx, call, Client(meta).UpdateSecurityPolicy(ctx, request)));
  return {};
}

// Only the name is ever sent: a new prefix, source or default-settings flag changes nothing on the platform.
Status Update(const PolicyType& type, const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntryOf(ctx, type, "Update");
  // The version is chosen before the name is looked at, so an update that goes on to send nothing
  // may still have made a new version.
  const Target id = TRY(WriteTarget(ctx, d, meta, kForm, type.writer));
  // A changed prefix alone brings an update here with the name unchanged. The two creating types
  // then only read the policy again, while the rename type goes on and sends its name.
  if (!type.always_renames && !d.HasChange("security_policy_name")) {
    if (type.warns_of_unchanged_name) {
      // Written to the log only. The update goes on to the read and succeeds if that does.
      ctx.Log().Error(
          "name in use - please specify a unique security_policy_name that is not used in any version of this "
          "security configuration");
    }
    return Read(type, ctx, d, meta);
  }
  // The record supplies the new name. The configuration, version and policy are then set from the
  // parsed ID, because the creating types' schemas tie no attribute to those fields.
  Renaming request = d.Record<Renaming>();
  request.ConfigID = id.config;
  request.Version = id.version;
  request.PolicyID = id.policy;
  TRY(Rename(ctx, "updateSecurityPolicy", request, meta));
  // Stores the name that was sent. The read that follows sets it again from the platform's answer.
  if (type.warns_of_unchanged_name) TRY(d.SetRecord(request));
  return Read(type, ctx, d, meta);
}

// A policy of a version that is live stays: the version cannot change, and its clone is not what the user sees.
Status Delete(const PolicyType& type, const Context& ctx, ResourceData& d, const Meta& meta) {
  // Leaving before WriteTarget matters: forgetting a policy that is not owned must not make a new
  // version of the configuration.
  if (!type.owns_policy) return {};
  LogEntryOf(ctx, type, "Delete");
  const Target id = TRY(WriteTarget(ctx, d, meta, kForm, type.writer));
  const int latest = TRY(getLatestConfigVersion(ctx, id.config, meta));
  const ActiveVersions active = TRY(getActiveConfigVersions(ctx, id.config, meta));
  // Active on either network is enough. With latest version 5, staging 5 and production 4 the
  // policy stays; with latest version 6 and the same active versions the removal goes ahead.
  if (latest == active.staging || latest == active.production) {
    // An error keeps the resource in the state. The quiet return below lets Terraform drop it from
    // the state although the policy still exists on the platform.
    if (type.refuses_delete_of_active) return Errorf("latest version {} is active, DeleteContext is a no-op", latest);
    ctx.Log().Debug("latest version {} is active, DeleteContext is a no-op", latest);
    return {};
  }
  TRY(Logged(
      ctx, "removeSecurityPolicy",
      Client(meta).RemoveSecurityPolicy(ctx, {.ConfigID = id.config, .Version = id.version, .PolicyID = id.policy})));
  return {};
}

// The version to write to, chosen once the configuration is given and before the rest of the record is checked.
Result<appsec::ConfigVersion> WritableVersion(const PolicyType& type, const Context& ctx, const ResourceData& d,
                                              const Meta& meta) {
  // Read by itself, not as part of a request record, so one helper serves all three creates, whose
  // request types differ.
  const auto config_id = static_cast<int>(TRY(GetIntValue("config_id", d)));
  return appsec::ConfigVersion{.ConfigID = config_id,
                               .Version = TRY(getModifiableConfigVersion(ctx, config_id, type.writer, meta))};
}

Status CreatePolicy(const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntryOf(ctx, kPolicy, "Create");
  TRY(CheckPresentFields(d, typeid(Creation)));  // Before the version is chosen, which may make one.
  const int version = TRY(WritableVersion(kPolicy, ctx, d, meta)).Version;
  // Built and checked even when a policy is to be cloned, so the requirements of Creation hold for
  // both ways of creating.
  Creation request = TRY(GetRecord<Creation>(d));
  request.Version = version;
  Cloning clone = d.Record<Cloning>();
  // The source's ID alone decides the path. A clone request has no default-settings field tied to
  // the schema, so `default_settings` plays no part when a policy is cloned.
  if (!clone.CreateFromSecurityPolicy.empty()) {
    clone.Version = version;
    const auto cloned =
        TRY(Logged(ctx, "createSecurityPolicyClone", Client(meta).CreateSecurityPolicyClone(ctx, clone)));
    // The ID is set straight after the call, as on the other path: the cloned policy exists now,
    // and Read needs the ID to find it.
    SetPolicyID(d, clone.ConfigID, cloned.PolicyID);
    return Read(kPolicy, ctx, d, meta);
  }
  const auto created = TRY(Logged(ctx, "createSecurityPolicy", Client(meta).CreateSecurityPolicy(ctx, request)));
  SetPolicyID(d, request.ConfigID, created.PolicyID);  // Before anything else can fail: the policy exists now.
  TRY(d.SetRecord(created));
  return Read(kPolicy, ctx, d, meta);
}

Status CreateWithDefaultProtections(const Context& ctx, ResourceData& d, const Meta& meta) {
  // `config_id` needs its own check here. This type's schema does not tie it to DefaultCreation,
  // whose configuration sits in a nested ConfigVersion, so CheckPresentFields would not report it
  // missing.
  TRY(AsWritten(GetIntValue("config_id", d), "config_id", d));
  TRY(CheckPresentFields(d, typeid(DefaultCreation)));
  const appsec::ConfigVersion version = TRY(WritableVersion(kDefaultProtections, ctx, d, meta));
  DefaultCreation request = TRY(GetRecord<DefaultCreation>(d));
  // The nested pair is set as a whole, so the configuration and the version chosen for it cannot
  // come apart.
  request.ConfigVersion = version;
  const auto created = TRY(Logged(ctx, "createSecurityPolicyWithDefaultProtections",
                                  Client(meta).CreateSecurityPolicyWithDefaultProtections(ctx, request)));
  // Set before the record is stored, so that a failure there cannot lose a policy that has already
  // been made.
  SetPolicyID(d, request.ConfigVersion.ConfigID, created.PolicyID);
  TRY(d.SetRecord(created));
  return Read(kDefaultProtections, ctx, d, meta);
}

// Renames a policy that it does not own; the create's failure keeps the words of a creation.
Status CreateRename(const Context& ctx, ResourceData& d, const Meta& meta) {
  LogEntryOf(ctx, kRename, "Create");
  TRY(CheckPresentFields(d, typeid(Renaming)));
  const int version = TRY(WritableVersion(kRename, ctx, d, meta)).Version;
  Renaming request = TRY(GetRecord<Renaming>(d));
  request.Version = version;
  // No policy is made here. One that does not exist on the platform has to fail in this call,
  // before an ID is set.
  TRY(Rename(ctx, "createSecurityPolicy", request, meta));
  // The policy ID is the one that the user gave, since the platform assigns none. It follows the
  // call, so a refused rename leaves no ID behind.
  SetPolicyID(d, request.ConfigID, request.PolicyID);
  return Read(kRename, ctx, d, meta);
}

// The state's `config_id` comes from the place that Read used. The request types that a create
// fills from it are added by Schema.
Attribute ConfigID() { return ConfigIDRow().Field(&Place::ConfigID, Only::kToState); }

// For fields that a create cannot do without: they go from the attribute to the request, never
// back, and CheckPresentFields and GetRecord insist on them.
constexpr FieldRules kNeeded = {.way = Only::kToRecord, .present = true};

// The ties shared by both creating types: the name goes into a Renaming on update and comes back
// from the platform on read. Schema adds the creation request of each type.
Attribute NewName() {
  return String()
      .Required()
      .Field(&Renaming::PolicyName)
      .Field(&Held::PolicyName, Only::kToState)
      .Description("Name of the new security policy");
}

Attribute NewPrefix() {
  return String()
      .Required()
      .Field(Prefix)
      .PageNote(
          "A value other than the prefix of the policy's ID plans an update on every run, and that update sends "
          "nothing of it; where the configuration's latest version is active, it still makes a new version to write "
          "to.")
      .Description("Four-character alphanumeric string prefix used in creating the security policy ID");
}

// Tied to the creation's answer as well as to the read's, so storing `created` records the ID
// before the read has run.
Attribute NewID() {
  return String()
      .Computed()
      .Field(&Held::PolicyID, Only::kToState)
      .Field(&Created::PolicyID, Only::kToState)
      .Description("Unique identifier of the new security policy");
}

// Counts only while the policy is created.
bool suppressOnceSet(const Difference& difference) { return !difference.old_text.empty(); }

Block Schema(const PolicyType& type) {
  // The type is recognised by its address, so callers must pass the constants themselves. A copy
  // of kRename would fall through to the schema of kPolicy at the end.
  if (&type == &kRename) {
    return {
        {"config_id", ConfigID().Field(&Renaming::ConfigID, kNeeded)},
        {"security_policy_id",
         PolicyIDRow().Field(&Renaming::PolicyID, kNeeded).Field(&Place::PolicyID, Only::kToState)},
        {"security_policy_name",
         String()
             .Required()
             .RefusesBlank(Attribute::BlankRefusedBy::kCreate)  // An update sends it as it stands.
             .Field(&Renaming::PolicyName, kNeeded)
             .Field(&Held::PolicyName, Only::kToState)
             .Description("New name to be given to the security policy")},
    };
  }
  if (&type == &kDefaultProtections) {
    // With no request field tied to this row, blank values are refused on the row itself, in line
    // with the separate `config_id` check in CreateWithDefaultProtections.
    return {{"config_id", ConfigID().RefusesBlank()},
            {"security_policy_name", NewName().Field(&DefaultCreation::PolicyName, kNeeded)},
            {"security_policy_prefix", NewPrefix().Field(&DefaultCreation::PolicyPrefix, kNeeded)},
            {"security_policy_id", NewID()}};
  }
  // CreatePolicy fills both a Creation and a Cloning from this schema, so the shared attributes
  // are tied to both. Presence is demanded through Creation only, which is checked on either path.
  return {
      {"config_id", ConfigID().Field(&Creation::ConfigID, kNeeded).Field(&Cloning::ConfigID, Only::kToRecord)},
      {"security_policy_name", NewName()
                                   .Field(&Creation::PolicyName, kNeeded)
                                   .Field(&Cloning::PolicyName, Only::kToRecord)
                                   .Field(&Created::PolicyName, Only::kToState)},
      {"security_policy_prefix",
       NewPrefix().Field(&Creation::PolicyPrefix, kNeeded).Field(&Cloning::PolicyPrefix, Only::kToRecord)},
      {"default_settings",
       Bool()
           .Optional()
           .Default(true)
           .Suppress(suppressOnceSet)
           .PageNote("It is taken only when the policy is created: a later change of it plans nothing.")
           .Field(&Creation::DefaultSettings, Only::kToRecord)
           .Description("Whether to assign default settings to the new security policy")},
      {"create_from_security_policy_id",
       String()
           .Optional()
           .Field(&Cloning::CreateFromSecurityPolicy, Only::kToRecord)
           .Description("Unique identifier of the existing security policy being cloned")},
      {"security_policy_id", NewID()},
  };
}

// What the create refuses before any request.
Status WarnOfRefusedCreate(const PolicyType& type, const Context& ctx, ResourceDiff& d, const Meta& meta) {
  // Each type is checked against the record that its own create checks, so the plan's warning and
  // the apply's refusal rest on the same fields. For kPolicy that is Creation, even when it
  // clones.
  if (&type == &kRename) return WarnOfRefusedWrite<Renaming>(ctx, d, meta);
  if (&type == &kPolicy) return WarnOfRefusedWrite<Creation>(ctx, d, meta);
  return WarnOfRefusedWrite<DefaultCreation>(ctx, d, meta);
}

// `type` is kept by reference in the callbacks, which outlive this call, so it must be one of the
// constants with static lifetime and never a temporary.
Resource Define(const PolicyType& type, Callback create) {
  const auto bind = RowCallbacks(type);
  return {
      .schema = Schema(type),
      .create = std::move(create),
      .read = bind(Read),
      .update = bind(Update),
      .remove = bind(Delete),
      .import = &type == &kRename ? Callback() : Callback(ImportStatePassthrough),
      .customize_diff = plugin::All({VerifyIDUnchangedOf(type.owns_policy ? Destroy::kDeletes : Destroy::kForgets),
                                     [&type](const Context& ctx, ResourceDiff& d, const Meta& meta) {
                                       return WarnOfRefusedCreate(type, ctx, d, meta);
                                     }}),
      .description = std::string(type.description),
      .log = {kLogTag, type.log},
  };
}

// The lambdas capture nothing, since the constants they name have static storage. Each one pairs a
// type's constant with the create made for it; a wrong pairing would still compile.
constexpr tf::Listed<tf::ResourceType> kTypes[] = {
    {kPolicy.name, [] { return plugin::Build([] { return Define(kPolicy, CreatePolicy); }); }},
    {kDefaultProtections.name,
     [] { return plugin::Build([] { return Define(kDefaultProtections, CreateWithDefaultProtections); }); }},
    {kRename.name, [] { return plugin::Build([] { return Define(kRename, CreateRename); }); }},
};

}  // namespace

// Initialised statically, so it does not depend on the order in which other translation units
// start up.
constinit const tf::Listing<tf::ResourceType> kSecurityPolicyResources = kTypes;

}  // namespace orbisk::appsec_provider
