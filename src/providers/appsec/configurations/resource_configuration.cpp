// orbisk_appsec_configuration and orbisk_appsec_configuration_rename. The ID of both is the configuration's number.
// Name and description belong to the configuration; its hostnames to a version, written to the one that
// getModifiableConfigVersion chooses and read from the latest.
#include "apiclient/appsec/configuration.h"
#include "apiclient/appsec/hostname.h"
#include "core/getters.h"
#include "core/refused_values.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

using Renaming = appsec::UpdateConfigurationRequest;
using Creation = appsec::CreateConfigurationRequest;
using Cloning = appsec::CreateConfigurationCloneRequest;
using Created = appsec::CreateConfigurationResponse;
using Selected = appsec::GetSelectedHostnamesResponse;

// Builds the request's list from the configured names, one Hostname for each. The strings are
// moved out of the result of Strings(), which is used for nothing else; an empty set gives an
// empty list.
std::vector<appsec::Hostname> Hostnames(const tf::Value& names) {
  std::vector<appsec::Hostname> hostnames;
  for (std::string& name : names.Strings()) hostnames.push_back({std::move(name)});
  return hostnames;
}

// The way back from Hostnames: the `host_names` row calls this when a read stores the selected
// hostnames. A set is built so that the order in which the platform lists them cannot show up as a
// change.
tf::Value SelectedNames(const Selected& selected) {
  std::vector<tf::Value> names;
  for (const appsec::Hostname& hostname : selected.HostnameList) names.emplace_back(hostname.Hostname);
  return tf::Value::Set(std::move(names));
}

// Every update sends the name and the description, whatever changed.
constexpr auto kEveryUpdate = Attribute::BlankRefusedBy::kEveryUpdate;

// The name and then the description are asked for before the rest.
Status CheckNamed(const ResourceData& d) {
  // The values are dropped; the calls are made for their errors. The first failure returns at
  // once, so with both missing only the name is reported. The create and the update both call this
  // before their first request.
  TRY(AsWritten(GetStringValue("name", d), "name", d));
  TRY(AsWritten(GetStringValue("description", d), "description", d));
  return {};
}

// What the create refuses before any request, beside the blank values that the rows say the apply refuses.
Status WarnOfRefusedConfiguration(const Context& ctx, ResourceDiff& d, const Meta& meta) {
  // The Creation rows matter only to a plan that makes the configuration. For a plan that changes
  // an existing one this check adds nothing, as an update sends a different request.
  if (MakesObject(d)) return WarnOfRefusedWrite<Creation>(ctx, d, meta);
  return {};
}

// A clone's answer is a creation's.
Result<Created> resourceConfigurationCreateOnPlatform(const Context& ctx, const ResourceData& d, const Meta& meta) {
  // Goes before the record is read, so that a missing name or description is reported ahead of a
  // missing contract, group or set of hostnames.
  TRY(CheckNamed(d));
  // Read even when a clone is sent in the end. The rows for Creation mark contract, group and
  // hostnames as needed and those for Cloning do not, so this line checks them for both paths.
  // Moving it below the branch would leave a clone unchecked.
  const Creation request = TRY(GetRecord<Creation>(d));
  // Both source attributes are optional, and an omitted one reads as zero, which the test below
  // takes as not given.
  const auto from_config = static_cast<int>(TRY(OrZero(GetIntValue("create_from_config_id", d))));
  const auto from_version = static_cast<int>(TRY(OrZero(GetIntValue("create_from_version", d))));
  // A clone needs both numbers. Configuration 4321 with version 2 is cloned; with both omitted the
  // test sees 0 and 0, and a plain creation goes out.
  if (from_config >= 1 && from_version >= 1) {
    Cloning clone = d.Record<Cloning>();
    // The two source attributes have no row that maps them to a record, so this part of the
    // request is filled in by hand.
    clone.CreateFrom = {.ConfigID = from_config, .Version = from_version};
    return Logged(ctx, "createConfigurationClone", Client(meta).CreateConfigurationClone(ctx, clone));
  }
  return Logged(ctx, "createConfiguration", Client(meta).CreateConfiguration(ctx, request));
}

// Needs nothing but the ID, so it also serves right after an import. Contract, group and the
// source of a clone have no row leading to state, so a read leaves them as they are.
Status resourceConfigurationRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceConfigurationRead");
  const int id = TRY(ParseNumber(d.Id(), "configID"));
  const auto configuration = TRY(Logged(ctx, "getConfiguration", Client(meta).GetConfiguration(ctx, {.ConfigID = id})));
  // The record type is spelled out because the rows for `name`, `description` and `config_id` are
  // declared on appsec::Configuration.
  TRY(d.SetRecord<appsec::Configuration>(configuration));
  // The hostnames hang on a version, so its number has to be known before they can be asked for.
  // The latest one is read, whether or not it is live.
  const int version = TRY(getLatestConfigVersion(ctx, id, meta));
  const auto selected = TRY(Logged(ctx, "getSelectedHostname",
                                   Client(meta).GetSelectedHostnames(ctx, {{.ConfigID = id, .Version = version}})));
  return d.SetRecord(selected);
}

Status resourceConfigurationCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceConfigurationCreate");
  const Created created = TRY(resourceConfigurationCreateOnPlatform(ctx, d, meta));
  TRY(d.SetRecord(created));
  // Set before the read, because the configuration exists on the platform from here on. If the
  // read then fails, the ID is already in place and the new configuration is not lost from state.
  d.SetId(std::to_string(created.ConfigID));
  return resourceConfigurationRead(ctx, d, meta);
}

// Sends up to two changes: name and description each time, the hostnames only when they differ.
// The closing read then refreshes the state from the platform.
Status resourceConfigurationUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceConfigurationUpdate");
  const int id = TRY(ParseNumber(d.Id(), "configID"));
  TRY(CheckNamed(d));
  // Record, unlike GetRecord, returns no error to pass on, so the check just above is what stops a
  // blank name or description from being sent.
  Renaming request = d.Record<Renaming>();
  // This resource has no row that fills the request's ConfigID, so it must come from the
  // resource's ID.
  request.ConfigID = id;
  TRY(Logged(ctx, "updateConfiguration", Client(meta).UpdateConfiguration(ctx, request)));
  // Keeps a change of name or description from asking for an editable version, which only the
  // hostnames need.
  if (d.HasChange("host_names")) {
    const tf::Value names = TRY(AsWritten(GetSetValue("host_names", d), "host_names", d));
    const int version = TRY(getModifiableConfigVersion(ctx, id, "configuration", meta));
    // The request carries the complete configured set, not just the names added or removed.
    TRY(Logged(ctx, "UpdateSelectedHostnames",
               Client(meta).UpdateSelectedHostnames(
                   ctx, {{.ConfigID = id, .Version = version, .HostnameList = Hostnames(names)}}))
            .Wrap("{}", ErrValueSet));
  }
  return resourceConfigurationRead(ctx, d, meta);
}

// Only a configuration that has never been live may go.
Status resourceConfigurationDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceConfigurationDelete");
  const int id = TRY(ParseNumber(d.Id(), "configID"));
  const auto versions = TRY(Client(meta).GetConfigurationVersions(ctx, {.ConfigID = id}));
  // One version that fails the test is enough to stop the destroy, and the whole list is gone
  // through before anything is removed. With version 1 inactive on both networks and version 2
  // "Active" on staging, the error names version 2. The comparison is exact: a status with other
  // text, even an empty one, counts as having been active.
  for (const appsec::ConfigurationVersion& version : versions.VersionList) {
    if (version.Production.Status != "Inactive" || version.Staging.Status != "Inactive") {
      return Errorf("cannot delete configuration '{}' as version {} has been active in staging or production",
                    versions.ConfigName, version.Version);
    }
  }
  TRY(Logged(ctx, "removeConfiguration", Client(meta).RemoveConfiguration(ctx, {.ConfigID = id})));
  return {};
}

// The name and description rows each feed three requests (creation, clone, renaming) and are read
// back from appsec::Configuration. They carry no `present` flag because CheckNamed covers them;
// contract, group and hostnames carry it on Creation. `config_id` is filled from the creation's
// answer first and from each read afterwards. A new field in a request needs its own row here, or
// has to be set by hand as CreateFrom is.
Resource resourceConfiguration() {
  return {
      .schema =
          {
              {"name", String()
                           .Required()
                           .RefusesBlank(kEveryUpdate)
                           .Field(&Creation::Name, Only::kToRecord)
                           .Field(&Cloning::Name, Only::kToRecord)
                           .Field(&Renaming::Name, Only::kToRecord)
                           .Field(&appsec::Configuration::Name, Only::kToState)
                           .Description("Name of the new configuration")},
              {"description", String()
                                  .Required()
                                  .RefusesBlank(kEveryUpdate)
                                  .Field(&Creation::Description, Only::kToRecord)
                                  .Field(&Cloning::Description, Only::kToRecord)
                                  .Field(&Renaming::Description, Only::kToRecord)
                                  .Field(&appsec::Configuration::Description, Only::kToState)
                                  .Description("Brief description of the new configuration")},
              {"contract_id",
               String()
                   .Required()
                   .RefusesBlank(Attribute::BlankRefusedBy::kCreate)  // An update sends none of it.
                   .Field(&Creation::ContractID, {.way = Only::kToRecord, .present = true})
                   .Field(&Cloning::ContractID, Only::kToRecord)
                   .Description("Unique identifier of the Orbisk contract associated with the new configuration")},
              {"group_id",
               Int()
                   .Required()
                   .RefusesBlank(Attribute::BlankRefusedBy::kCreate)
                   .Field(&Creation::GroupID, {.way = Only::kToRecord, .present = true})
                   .Field(&Cloning::GroupID, Only::kToRecord)
                   .Description("Unique identifier of the contract group associated with the new configuration")},
              {"host_names", SetOf(String())
                                 .Required()
                                 .RefusesBlank()
                                 .Field(&Creation::Hostnames, {.way = Only::kToRecord, .present = true})
                                 .Field(&Cloning::Hostnames, Only::kToRecord)
                                 .Field(SelectedNames)
                                 .Description("Hostnames to be protected by the new configuration")},
              {"create_from_config_id",
               Int().Optional().Description(
                   "Unique identifier of the existing configuration being cloned to create the new configuration")},
              {"create_from_version",
               Int().Optional().Description(
                   "Version number of the existing configuration being cloned to create the new configuration")},
              {"config_id", Int()
                                .Computed()
                                .Field(&appsec::Configuration::ID, Only::kToState)
                                .Field(&Created::ConfigID, Only::kToState)
                                .Description("Unique identifier of the new security configuration")},
          },
      .create = resourceConfigurationCreate,
      .read = resourceConfigurationRead,
      .update = resourceConfigurationUpdate,
      .remove = resourceConfigurationDelete,
      .import = ImportStatePassthrough,
      .customize_diff = WarnOfRefusedConfiguration,
      .description =
          "A security configuration, with the hostnames that it protects; a destroy removes it unless a version of it has been active.",
      .log = {kLogTag, "resourceConfiguration"},
  };
}

// Works from the ID alone, so it can complete an import, which supplies nothing else.
Status resourceConfigurationRenameRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceConfigurationRenameRead");
  const appsec::GetConfigurationRequest place{.ConfigID = TRY(ParseNumber(d.Id(), "configID"))};
  const auto configuration = TRY(Logged(ctx, "getConfiguration", Client(meta).GetConfiguration(ctx, place)));
  // Writes `config_id` from the number in the ID. After an import the attribute has no other
  // source.
  TRY(d.SetRecord(place));
  return d.SetRecord<appsec::Configuration>(configuration);
}

// Makes no new configuration: it sends the same request as an update does, to one that must
// already exist, and takes that one's number as the ID.
Status resourceConfigurationRenameCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceConfigurationRenameCreate");
  const Renaming request = TRY(GetRecord<Renaming>(d));
  TRY(AsWritten(GetStringValue("description", d), "description",
                d));  // Needed too, after the configuration and the name.
  TRY(Logged(ctx, "updateConfiguration", Client(meta).UpdateConfiguration(ctx, request)));
  // The number comes from the request, not from the answer, and is stored only after the platform
  // has accepted the change, so a failed create leaves no ID behind.
  d.SetId(std::to_string(request.ConfigID));
  return resourceConfigurationRenameRead(ctx, d, meta);
}

// The configuration comes from the ID, which the plan check keeps in step with `config_id`.
Status resourceConfigurationRenameUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceConfigurationRenameUpdate");
  Renaming request = d.Record<Renaming>();
  // Replaces the number that the `config_id` row put into the record.
  request.ConfigID = TRY(ParseNumber(d.Id(), "configID"));
  TRY(Logged(ctx, "updateConfiguration", Client(meta).UpdateConfiguration(ctx, request)));
  return resourceConfigurationRenameRead(ctx, d, meta);
}

// Has no MakesObject test, unlike the check of the other resource here: a create and an update
// both send a Renaming, so its rows matter to either plan.
Status WarnOfRefusedRename(const Context& ctx, ResourceDiff& d, const Meta& meta) {
  return WarnOfRefusedWrite<Renaming>(ctx, d, meta);
}

// Leaves the configuration with the name and description it has.
Resource resourceConfigurationRename() {
  // There is no `remove` callback, and the plan check is told the same through Destroy::kForgets;
  // the two have to stay in agreement. The description's row has no `present` flag, so the create
  // checks that attribute by itself after reading the record.
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()
                                .Field(&Renaming::ConfigID, {.way = Only::kToRecord, .present = true})
                                .Field(&appsec::GetConfigurationRequest::ConfigID, Only::kToState)},
              {"name", String()
                           .Required()
                           .RefusesBlank(Attribute::BlankRefusedBy::kCreate)
                           .Field(&Renaming::Name, {.way = Only::kToRecord, .present = true})
                           .Field(&appsec::Configuration::Name, Only::kToState)
                           .Description("New name for the security configuration")},
              {"description", String()
                                  .Required()
                                  .RefusesBlank(Attribute::BlankRefusedBy::kCreate)
                                  .Field(&Renaming::Description, Only::kToRecord)
                                  .Field(&appsec::Configuration::Description, Only::kToState)
                                  .Description("Brief description of the security configuration")},
          },
      .create = resourceConfigurationRenameCreate,
      .read = resourceConfigurationRenameRead,
      .update = resourceConfigurationRenameUpdate,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchangedOf(Destroy::kForgets), WarnOfRefusedRename}),
      .description = "The name and description of an existing security configuration; a destroy only forgets them.",
      .log = {kLogTag, "resourceConfigurationRename"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewConfigurationResource() { return plugin::Build(resourceConfiguration); }

// Separate from the resource above, though both work on the same kind of object: this one changes
// a configuration that it did not make.
std::unique_ptr<const tf::ResourceType> NewConfigurationRenameResource() {
  return plugin::Build(resourceConfigurationRename);
}

}  // namespace orbisk::appsec_provider
