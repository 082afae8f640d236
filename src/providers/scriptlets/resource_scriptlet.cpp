// orbisk_scriptlet: an edge script, its identifier and its code, a bundle kept as a local gzip-compressed tar file.
// The ID is the script's identifier. A new version is uploaded exactly when the local bundle's hash differs from that
// of the newest version on the platform; deleting the script first takes it off every network where it is live.
#include <mutex>
#include <stop_token>
#include <thread>

#include "apiclient/scriptlets/activation.h"
#include "apiclient/scriptlets/scriptlet.h"
#include "base/files.h"
#include "base/os.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "core/suppressors.h"
#include "core/timeouts.h"
#include "providers/scriptlets/activation_lookup.h"
#include "providers/scriptlets/bundle_hash.h"
#include "providers/scriptlets/default_bundle.h"
#include "providers/scriptlets/descriptions.h"
#include "providers/scriptlets/product.h"
#include "providers/scriptlets/scriptlet_versions.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

using Scriptlet = scriptlets::ScriptletID;
using Made = scriptlets::CreateScriptletIDRequest;
using Changed = scriptlets::ScriptletIDBodyRequest;

// The group is held as its number, which a read writes without the prefix that the configuration may give.
tf::Value GroupText(const Scriptlet& scriptlet) { return tf::Value(std::to_string(scriptlet.GroupID)); }

// What the checks take of the group, for its page.
std::string GroupTaken() {
  return record::TakesOnly(
      "apply", "a group whose number is " +
                   record::AskedOf(record::RulesOf(record::TypeOf<Made>(), field::OffsetOf(&Made::GroupID))));
}

Block resourceScriptletSchema() {
  constexpr FieldRules kSent{.way = Only::kToRecord, .present = true};
  return {
      {"scriptlet_id", Int().Computed().Field(&Scriptlet::ScriptletID).Description(about::kScriptletID)},
      {"name", String()
                   .Required()
                   .Field(&Scriptlet::Name, Only::kToState)
                   .Field(&Made::Name, kSent)
                   .Field(&Changed::Name, kSent)
                   .Description(about::kScriptletName)},
      {"group_id", String()
                       .Required()
                       .Suppress(FieldPrefixSuppress("grp_"))
                       .Field(GroupText)
                       .PageNote(GroupTaken())
                       .Description("The group in which the script lives, with or without the prefix grp_")},
      {"resource_tier_id", Int()
                               .Required()
                               .ForceNew()
                               .Field(&Scriptlet::ResourceTierID, Only::kToState)
                               .Field(&Made::ResourceTierID, kSent)
                               .Field(&Changed::ResourceTierID, kSent)
                               .Description(about::kResourceTier)},
      {"local_bundle",
       String()
           .Optional()
           .EnvDefault("SQX_DEFAULT_BUNDLE_URL", BuiltinBundleLocation())
           .PageNote(PageNoteOfPlanRefusal("A bundle that cannot be read or hashed", "script"))
           .Description("The path of the bundle, a gzip-compressed tar file of the script's files. Left out, "
                        "it is the file that SQX_DEFAULT_BUNDLE_URL names, or else an example bundle")},
      {"local_bundle_hash", String().Computed().Description(about::kBundleHash)},
      {"version", String().Computed().Description(about::kNewestVersion)},
      {"warnings", ListOf(String()).Computed().Description(
                       "What the validation of the last bundle warned of, each a JSON object such as "
                       R"(`{"type":"...","message":"..."}`)")},
      {"timeouts", ExplicitTimeouts()},
  };
}

// A bundle from a file, or the example bundle, which is also left at kDefaultBundlePath.
Result<std::string> convertLocalBundleFileIntoBytes(const Context& ctx, const std::string& path) {
  if (path != BuiltinBundleLocation()) return os::ReadFile(path);
  const auto fetched = [&]() -> Result<std::string> {
    std::string bundle = TRY(FetchBuiltinBundle(ctx, path));
    TRY(os::MakeFolders(files::FolderOf(kDefaultBundlePath)));
    TRY(os::ReplaceFile(std::string(kDefaultBundlePath), bundle));
    return bundle;
  }();
  if (!fetched.ok()) return Errorf("cannot download '{}' from {}: {}", kDefaultBundlePath, path, fetched.error());
  return fetched;
}

// For the plan check, which writes nothing.
Result<std::string> openBundleFile(const Context& ctx, const std::string& path) {
  if (path == BuiltinBundleLocation()) {
    return FetchBuiltinBundle(ctx, path).Wrap("cannot dowload default bundle");  // INTENDED: the text keeps its slip.
  }
  return os::ReadFile(path).Wrap("cannot open bundle file ({})", path);
}

// The message alone, as Read and Import word a creation time that cannot be read.
Result<std::string> WithoutCause(Result<std::string> result, std::string_view message) {
  if (!result.ok()) return Error(std::string(message));
  return result;
}

Result<int> ParseID(std::string_view id, bool worded) {
  const Result<int64_t> parsed = ParseInt(id);
  if (!parsed.ok() && worded) return Errorf("{}: {}", ErrInvalidType.Text(), parsed.error());
  return static_cast<int>(TRY(parsed));
}

// Validates the bundle and records the warnings; a bundle with errors goes no further.
Status ValidateAndRecord(const Context& ctx, ResourceData& d, const scriptlets::Client& client,
                         const std::string& bundle) {
  const auto validation = TRY(client.ValidateBundle(ctx, {bundle}));
  TRY(CheckBundleErrors(validation));
  const auto warnings = TRY(convertWarningsToListOfStrings(validation).Wrap("cannot marshal json"));
  return d.Set("warnings", tf::Value(warnings)).Wrap("{}", ErrValueSet.Text());
}

Status resourceScriptletRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Scriptlet");
  const int id = TRY(ParseID(d.Id(), true));
  const scriptlets::Client client = Client(meta);
  const auto scriptlet = TRY(client.GetScriptletID(ctx, {id}));
  const auto versions = TRY(client.ListScriptletVersions(ctx, {id}));
  std::string version;
  std::string hash;
  if (!versions.ScriptletVersions.empty()) {
    version = TRY(WithoutCause(getLatestScriptletIDBundleVersion(versions),
                               "cannot indicate the latest version for scriptlet bundle"));
    hash = TRY(getSHAFromBundle(TRY(client.GetScriptletVersionContent(ctx, {id, version}))));
  }
  TRY(d.SetRecord(scriptlet));
  return SetAttrs(d, {{"local_bundle_hash", hash}, {"version", version}});
}

// The group's text as the configuration writes it, refused at its line where it is none.
Result<std::string> WrittenGroup(const ResourceView& d) {
  return AsWritten(GetStringValue("group_id", d), "group_id", d);
}

Result<int64_t> ParseGroup(const ResourceView& d) { return GetIntID(TRY(WrittenGroup(d)), "grp_"); }

// The group's number, which the requests carry and no row can, as it is parsed from a text: what their checks refuse
// of it is told at `group_id`, at plan and by the apply before any request.
template <class Record>
const FieldErrors& GroupFindings(const FieldErrors& findings) {
  return FindingsOf(findings, &Record::GroupID);
}

// A request's refusal, at `group_id` where its checks refuse the group, in the words that a warning gives it.
template <class Record>
Status RefusingGroup(Status checked, const Record& body) {
  if (checked.ok()) return checked;
  const FieldErrors& refused = GroupFindings<Record>(Validate(body));
  if (refused.empty()) return checked;
  return RefusalNaming(checked.error(), {{"group_id", refused.Warned()}});
}

Status resourceScriptletCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating Scriptlet");
  Made wanted = TRY(GetRecord<Made>(d));
  wanted.GroupID = TRY(GetIntID(TRY(WrittenGroup(d)), "grp_").Wrap("invalid group_id provided"));
  const scriptlets::Client client = Client(meta);
  TRY(RefusingGroup(client.CheckCreateScriptletID(wanted), wanted));
  const std::string bundle = TRY(convertLocalBundleFileIntoBytes(ctx, TRY(GetStringValue("local_bundle", d))));
  TRY(ValidateAndRecord(ctx, d, client, bundle));
  const auto created = TRY(client.CreateScriptletID(ctx, wanted));
  d.SetId(std::to_string(created.ScriptletID));  // A failed upload leaves the script to be replaced.
  TRY(client.CreateScriptletVersion(ctx, {created.ScriptletID, bundle}));
  return resourceScriptletRead(ctx, d, meta);
}

// With no hash in state, as after importing a script that had no version, the bundles count as different.
Status resourceScriptletUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating Scriptlet version");
  const int id = TRY(ParseID(d.Id(), true));
  // The script's own values are checked before a version is uploaded, so that a refused update writes nothing.
  Changed wanted = TRY(GetRecord<Changed>(d));
  wanted.GroupID = TRY(ParseGroup(d));
  const scriptlets::Client client = Client(meta);
  TRY(RefusingGroup(client.CheckUpdateScriptletID({wanted, id}), wanted));
  const std::string bundle = TRY(convertLocalBundleFileIntoBytes(ctx, TRY(GetStringValue("local_bundle", d))));
  const std::string hash = TRY(getSHAFromBundle(bundle));
  if (hash != d.GetChange("local_bundle_hash").old_value.String()) {
    TRY(ValidateAndRecord(ctx, d, client, bundle));
    TRY(client.CreateScriptletVersion(ctx, {id, bundle}));
  }
  TRY(client.UpdateScriptletID(ctx, {wanted, id}));
  return resourceScriptletRead(ctx, d, meta);
}

// Staging first, then production.
Result<std::vector<scriptlets::Activation>> checkScriptletActivations(const Context& ctx,
                                                                      const scriptlets::Client& client, int id) {
  std::vector<scriptlets::Activation> live;
  for (const std::string_view network : Networks()) {
    if (auto current = TRY(getCurrentActivation(ctx, client, id, network, false))) live.push_back(*std::move(current));
  }
  return live;
}

Status deactivateScriptletVersion(const Context& ctx, const scriptlets::Client& client, int id,
                                  const std::string& network, const std::string& version) {
  const auto deactivation = TRY(client.DeactivateVersion(ctx, {id, {network, "", version}}));
  return waitForScriptletDeactivation(ctx, client, id, deactivation.DeactivationID).status();
}

// All at once; the first failure stops the others, and is the one reported.
Status deactivateScriptletVersions(const Context& ctx, const scriptlets::Client& client, int id,
                                   const std::vector<scriptlets::Activation>& activations) {
  std::stop_source group;
  const Context group_ctx = ctx.WithCancel(group.get_token());
  std::mutex mutex;
  std::optional<Error> first;
  {
    std::vector<std::jthread> tasks;
    for (const scriptlets::Activation& activation : activations) {
      tasks.emplace_back([&, activation] {
        const Status done = deactivateScriptletVersion(group_ctx, client, id, activation.Network, activation.Version);
        if (done.ok()) return;
        const std::lock_guard lock(mutex);
        if (!first) first = done.error();
        group.request_stop();
      });
    }
  }
  if (first) return Errorf("error deactivating scriptlet version: {}", *first);
  return {};
}

Status resourceScriptletDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting Scriptlet and its bundle version");
  const int id = TRY(ParseID(d.Id(), false));
  const scriptlets::Client client = Client(meta);
  TRY(deactivateScriptletVersions(ctx, client, id, TRY(checkScriptletActivations(ctx, client, id))));
  for (const auto& version : TRY(client.ListScriptletVersions(ctx, {id})).ScriptletVersions) {
    TRY(client.DeleteScriptletVersion(ctx, {id, version.Version}));
  }
  return client.DeleteScriptletID(ctx, {id});
}

Status resourceScriptletImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Importing Scriptlet version");
  const int id = static_cast<int>(TRY(InForm(ParseInt(d.Id()).Wrap("invalid scriptlet ID format"), "scriptletID")));
  const scriptlets::Client client = Client(meta);
  const auto versions = TRY(client.ListScriptletVersions(ctx, {id}));
  if (versions.ScriptletVersions.empty()) return {};
  const std::string version = TRY(WithoutCause(getLatestScriptletIDBundleVersion(versions),
                                               "unable to determine the latest scriptlet bundle version"));
  const std::string bundle = TRY(client.GetScriptletVersionContent(ctx, {id, version}));
  const auto validation = TRY(client.ValidateBundle(ctx, {bundle}));
  const auto warnings = TRY(convertWarningsToListOfStrings(validation).Wrap("cannot marshal json"));
  return d.Set("warnings", tf::Value(warnings)).Wrap("{}", ErrValueSet.Text());
}

Status MarkBundleChanged(ResourceDiff& diff) {
  for (const std::string_view key : {"local_bundle_hash", "version", "warnings"}) {
    TRY(diff.SetNewComputed(key).Wrap("cannot set new computed for '{}'", key));
  }
  return {};
}

// A bundle that cannot be read or hashed stops every plan of the script, a destroy's included. A new script would be
// made from the same file, and a replacement deletes this one before its create fails, so only the file, another
// bundle or a destroy that plans nothing of the configuration gets past it.
Error BundleRefusal(const Error& failure, const std::string& path) {
  const std::string keep =
      path == BuiltinBundleLocation()
          ? std::string(
                "Set `local_bundle` to a bundle file, or wait until the example bundle can be fetched again, "
                "to keep this script")
          : fmt::format("Restore the bundle file {}, or set `local_bundle` to another bundle, to keep this script",
                        path);
  return Failure(failure.Text(), WayOutOfPlanRefusal(keep, "script", PastRefusal::kDestroyOnly));
}

// A bundle that is known only after apply, or a state without a hash, counts as a new bundle.
Status bundleHashCustomDiff(const Context& ctx, ResourceDiff& diff, const Meta&) {
  const Result<std::string> stored = GetStringValue("local_bundle_hash", diff);
  if (stored.Is(ErrAttributeAbsent) || !diff.IsKnown("local_bundle")) return MarkBundleChanged(diff);
  TRY(stored.status().Wrap("cannot get 'local_bundle_hash' value"));
  const std::string path = TRY(GetStringValue("local_bundle", diff).Wrap("cannot get 'local_bundle' value"));
  const Result<std::string> hash = [&]() -> Result<std::string> {
    const std::string bundle = TRY(openBundleFile(ctx, path));
    return getSHAFromBundle(bundle).Wrap("error calculating bundle hash");
  }();
  if (!hash.ok()) return BundleRefusal(hash.error(), path);
  return *hash == *stored ? Status() : MarkBundleChanged(diff);
}

// What the create's or the update's request will refuse of the script's name, tier and group.
Status warnOfRefusedValues(const Context&, ResourceDiff& d, const Meta&) {
  WarnOfRefusedRecord<Made>(d);
  if (!d.IsKnown("group_id") || (!MakesObject(d) && !d.HasChange("group_id"))) return {};
  // A text that is none, or its prefix alone, is no number: 0, as the getter refuses it.
  const std::string_view number = TrimPrefix(d.String("group_id"), "grp_");
  const Result<int64_t> group = number.empty() ? Result<int64_t>(0) : ParseInt(number);
  if (group.ok()) WarnOfRefusedValue(d, "group_id", GroupFindings<Made>(Validate(Made{.GroupID = *group})));
  return {};
}

Resource resourceScriptlet() {
  return {
      .schema = resourceScriptletSchema(),
      .create = resourceScriptletCreate,
      .read = resourceScriptletRead,
      .update = resourceScriptletUpdate,
      .remove = resourceScriptletDelete,
      .import = resourceScriptletImport,
      .customize_diff = All({warnOfRefusedValues, bundleHashCustomDiff}),
      .timeouts = {.fallback = 20min},
      .description =
          "Manage an edge script: its name, group and resource tier, and its code, uploaded as a new "
          "version whenever the local bundle's files change",
      .log = {kLogTag, "resourceScriptlet"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewScriptletResource() { return plugin::Build(resourceScriptlet); }

}  // namespace orbisk::scriptlets_provider
