// data "orbisk_scriptlet": a script, with the bundle of its newest version written to a local file, its hash and what
// its validation warns of. The file is written before the bundle is validated, so an invalid bundle is left on disk.
#include "apiclient/scriptlets/scriptlet.h"
#include "base/files.h"
#include "base/os.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/scriptlets/bundle_hash.h"
#include "providers/scriptlets/descriptions.h"
#include "providers/scriptlets/product.h"
#include "providers/scriptlets/scriptlet_versions.h"

namespace orbisk::scriptlets_provider {
namespace {

using namespace plugin;

using Scriptlet = scriptlets::ScriptletID;

// The record holds a number but the attribute is text, so the value is converted on its way out:
// 12345 becomes "12345".
tf::Value GroupText(const Scriptlet& scriptlet) { return tf::Value(std::to_string(scriptlet.GroupID)); }

// The computed attributes bound to a field are filled from the script's record by SetRecord. The
// hash, the version and the warnings come from other calls and are set by name in the read.
Block dataSourceScriptletSchema() {
  return {
      {"scriptlet_id",
       Int()
           .Required()
           .Field(&scriptlets::GetScriptletIDRequest::ScriptletID, {.way = Only::kToRecord, .present = true})
           .Description(about::kScriptletID)},
      {"local_bundle", String()
                           .Optional()
                           .Default("default_name.tgz")
                           .Description("The path of the file that receives the newest version's bundle, "
                                        "default_name.tgz in the working folder unless set")},
      {"name", String().Computed().Field(&Scriptlet::Name).Description(about::kScriptletName)},
      {"group_id", String().Computed().Field(GroupText).Description(
                       R"(The group of the script, as a decimal number such as "12345")")},
      {"resource_tier_id", Int().Computed().Field(&Scriptlet::ResourceTierID).Description(about::kResourceTier)},
      {"local_bundle_hash", String().Computed().Description(about::kBundleHash)},
      {"version", String().Computed().Description(about::kNewestVersion)},
      {"warnings",
       ListOf(String()).Computed().Description("What the validation of the bundle warns of, each a JSON object such as "
                                               R"(`{"type":"...","message":"..."}`)")},
  };
}

// The file's own folder is made first, whatever separator the path uses; the file ends up holding the bundle alone.
Status createFileFromPath(const std::string& path, const std::string& bundle) {
  // Gives a missing folder and a file that cannot be created the same message, with the path and
  // the cause.
  const auto created = [&](const Error& error) {
    return Errorf("could not create a file with specified path ({}): {}", path, error);
  };
  // Has to come before the write, which needs the folder to exist.
  if (const Status folder = os::MakeFolders(files::FolderOf(path)); !folder.ok()) return created(folder.error());
  Status written = os::WriteFile(path, bundle, 0644);
  // Tells a file that could not be created from one whose content could not be written; the latter
  // gets the message below.
  if (written.Is(os::ErrFileNotCreated)) return created(written.error());
  return std::move(written).Wrap("could not copy bundle content to file: ({})", path);
}

// Fetches the script, then its versions, then the newest bundle. Each failure returns at once, and
// the id is set only on the two ways that succeed.
Status dataScriptletRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Scriptlet");
  const auto asked = TRY(GetRecord<scriptlets::GetScriptletIDRequest>(d).Wrap("could not get value"));
  const int id = asked.ScriptletID;
  const scriptlets::Client client = Client(meta);
  const auto scriptlet = TRY(client.GetScriptletID(ctx, asked).Wrap("could not get the scriptlet"));
  const auto versions = TRY(client.ListScriptletVersions(ctx, {id}).Wrap("could not list scriptlet versions"));
  // Only a script with versions has a bundle, a hash and warnings.
  if (versions.ScriptletVersions.empty()) {
    // On this way no file is written, and the hash, version and warnings are not set. The id still
    // is, so a script without versions reads successfully.
    TRY(d.SetRecord(scriptlet));
    d.SetId(std::to_string(id));
    return {};
  }
  const std::string version = TRY(
      getLatestScriptletIDBundleVersion(versions).Wrap("could not indicate the latest version for scriptlet bundle"));
  // INTENDED: the text keeps its slip.
  const std::string bundle =
      TRY(client.GetScriptletVersionContent(ctx, {id, version}).Wrap("coult not get version content"));
  // Computed from the downloaded bytes before anything is written, so a bundle that cannot be
  // unpacked leaves no file behind.
  const Result<std::string> hash = getSHAFromBundle(bundle);
  // INTENDED: two blanks before the cause.
  if (!hash.ok()) return Errorf("could not calculate bundle hash:  {}", hash.error());
  const std::string path = TRY(GetStringValue("local_bundle", d).Wrap("could not get local bundle"));
  TRY(createFileFromPath(path, bundle));
  // The platform gets the same bytes that were hashed and written, not a copy read back from the
  // file.
  const auto validation = TRY(client.ValidateBundle(ctx, {bundle}).Wrap("could not validate a bundle"));
  // A failure here ends the read before any attribute or the id is set; warnings alone let it go
  // on.
  TRY(CheckBundleErrors(validation));
  const auto warnings = TRY(convertWarningsToListOfStrings(validation).Wrap("cannot marshal json"));
  // Both steps share one error message, and the second runs only if the first succeeded.
  Status set = d.SetRecord(scriptlet);
  if (set.ok()) set = SetAttrs(d, {{"local_bundle_hash", *hash}, {"version", version}, {"warnings", warnings}});
  if (!set.ok()) return Errorf("could not set attributes: {}:", set.error());
  d.SetId(std::to_string(id));
  return {};
}

// The read relies on the default of "local_bundle" in this schema to have a path when the user
// gives none.
DataSource dataSourceScriptlet() {
  return {
      .schema = dataSourceScriptletSchema(),
      .read = dataScriptletRead,
      .description = "Read an edge script, and write the bundle of its newest version to a local file",
      .log = {kLogTag, "dataScriptlet"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewScriptletDataSource() { return plugin::Build(dataSourceScriptlet); }

}  // namespace orbisk::scriptlets_provider
