// Security configurations and their versions, version notes, the contracts and groups that may own a configuration,
// and a configuration's failover hostnames.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/hostname.h"
#include "base/record.h"
#include "base/time.h"

namespace orbisk::appsec {

// Serves both as an entry of the list from GetConfigurations and as the base of
// GetConfigurationResponse, so a change to its fields shows in both answers.
struct Configuration {
  std::string Description;
  std::string FileType;
  int ID = 0;
  int LatestVersion = 0;
  std::string Name;
  int StagingVersion = 0;
  std::string TargetProduct;
  std::vector<std::string> ProductionHostnames;
  int ProductionVersion = 0;

  // Each field is left out of the encoded JSON when empty. A configuration whose StagingVersion is
  // 0 therefore has no "stagingVersion" key, and a reader has to take a missing number as 0.
  FIELDS(FIELD(Description, "description").OmitEmpty(), FIELD(FileType, "fileType").OmitEmpty(),
         FIELD(ID, "id").OmitEmpty(), FIELD(LatestVersion, "latestVersion").OmitEmpty(),
         FIELD(Name, "name").OmitEmpty(), FIELD(StagingVersion, "stagingVersion").OmitEmpty(),
         FIELD(TargetProduct, "targetProduct").OmitEmpty(),
         FIELD(ProductionHostnames, "productionHostnames").OmitEmpty(),
         FIELD(ProductionVersion, "productionVersion").OmitEmpty());
};

// Also the request of RemoveConfiguration, through the alias below. Loosening the check on
// ConfigID would loosen it for the delete as well.
struct GetConfigurationRequest {
  int ConfigID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required());
};

struct GetConfigurationResponse : Configuration {};

// GetConfigurations lists every configuration and checks nothing.
struct GetConfigurationsRequest {
  int ConfigID = 0;
  std::string Name;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Name));
};

struct GetConfigurationsResponse {
  std::vector<Configuration> Configurations;

  FIELDS(FIELD(Configurations, "configurations").OmitEmpty());
};

// No field has OmitEmpty, so an empty Description is sent as "" and an unset GroupID as 0.
// Hostnames is optional so that a list that was not given stays distinct from one given empty.
struct CreateConfigurationRequest {
  std::string Name;
  std::string Description;
  std::string ContractID;
  int GroupID = 0;
  std::optional<std::vector<std::string>> Hostnames;

  FIELDS(FIELD(Name, "name"), FIELD(Description, "description"), FIELD(ContractID, "contractId"),
         FIELD(GroupID, "groupId"), FIELD(Hostnames, "hostnames"));
};

// Answers both CreateConfiguration and CreateConfigurationClone, which shares it by alias.
struct CreateConfigurationResponse {
  int ConfigID = 0;
  int Version = 0;
  std::string Description;
  std::string Name;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"), FIELD(Description, "description"),
         FIELD(Name, "name"));
};

// ConfigID only selects the path. Name and Description are both sent on each update, even when
// empty: a caller who wants to change just the name has to fill in the current description too, or
// "" goes out in its place.
struct UpdateConfigurationRequest {
  int ConfigID = 0;
  std::string Name;
  std::string Description;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Name, "name"), FIELD(Description, "description"));
};

struct UpdateConfigurationResponse {
  std::string Name;
  std::string Description;

  FIELDS(FIELD(Name, "name"), FIELD(Description, "description"));
};

using RemoveConfigurationRequest = GetConfigurationRequest;

// Carries nothing.
struct RemoveConfigurationResponse {
  int Empty = 0;

  FIELDS(FIELD(Empty));
};

struct VersionState {
  std::string Status;

  FIELDS(FIELD(Status, "status"));
};

struct ProductionVersionState {
  std::string Status;
  // The type is written with its namespace because the member has the same name. Plain "Time Time"
  // would change what Time means inside the class, which C++ does not allow.
  orbisk::Time Time;

  FIELDS(FIELD(Status, "status"), FIELD(Time, "time"));
};

// One version in detail. As a request it gives only the configuration and the version.
struct VersionDetail {
  int ConfigID = 0;
  std::string ConfigName;
  int Version = 0;
  std::string VersionNotes;
  Time CreateDate;
  std::string CreatedBy;
  int BasedOn = 0;
  ProductionVersionState Production;
  VersionState Staging;

  // Required stands on ConfigID and Version alone, which lets the same record pass as a request
  // with all else at its defaults. The requests built on it are reads without a body, so the
  // remaining fields are never sent.
  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigName, "configName"), FIELD(Version, "version").Required(),
         FIELD(VersionNotes, "versionNotes"), FIELD(CreateDate, "createDate"), FIELD(CreatedBy, "createdBy"),
         FIELD(BasedOn, "basedOn"), FIELD(Production, "production"), FIELD(Staging, "staging"));
};

// The members belong to the base, so a designated initializer such as {.ConfigID = 7} does not
// compile for these types. Set the members after construction, or brace the base.
struct GetConfigurationCloneRequest : VersionDetail {};
struct GetConfigurationCloneResponse : VersionDetail {};

// The version to copy.
struct CreateFrom {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"));
};

struct CreateConfigurationCloneRequest {
  std::string Name;
  std::string Description;
  std::string ContractID;
  int GroupID = 0;
  std::optional<std::vector<std::string>> Hostnames;
  // Qualified for the same reason as Time in ProductionVersionState: member and type share a name.
  // The lambda in the field table needs the qualified name too.
  appsec::CreateFrom CreateFrom;

  FIELDS(FIELD(Name, "name"), FIELD(Description, "description"), FIELD(ContractID, "contractId"),
         FIELD(GroupID, "groupId"), FIELD(Hostnames, "hostnames"),
         FIELD(CreateFrom, "createFrom")
             .Check([](const appsec::CreateFrom& from) -> Status {
               // Only the source configuration is tested. A CreateFrom of configuration 0 and
               // version 3 is refused, while configuration 7 and version 0 passes and is sent with
               // the 0. The failure is reported under "CreateFromConfigID" and not under the JSON
               // key "createFrom".
               if (from.ConfigID == 0) return Error("cannot be blank");
               return {};
             })
             .ReportAs("CreateFromConfigID"));
};

using CreateConfigurationCloneResponse = CreateConfigurationResponse;

// GetConfigurationVersions uses only ConfigID, and checks nothing.
struct GetConfigurationVersionsRequest {
  int ConfigID = 0;
  int ConfigVersion = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(ConfigVersion, "configVersion"));
};

// An entry of the version list. Its Production is a plain VersionState, without the time that
// VersionDetail carries for production.
struct ConfigurationVersion {
  int ConfigID = 0;
  VersionState Production;
  VersionState Staging;
  int Version = 0;
  int BasedOn = 0;

  FIELDS(FIELD(ConfigID, "configId").OmitEmpty(), FIELD(Production, "production").OmitEmpty(),
         FIELD(Staging, "staging").OmitEmpty(), FIELD(Version, "version").OmitEmpty(),
         FIELD(BasedOn, "basedOn").OmitEmpty());
};

// The paging members repeat what the platform answered. GetConfigurationVersions makes a single
// Call and does not use them to fetch more.
struct GetConfigurationVersionsResponse {
  int ConfigID = 0;
  std::string ConfigName;
  int LastCreatedVersion = 0;
  int Page = 0;
  int PageSize = 0;
  int TotalSize = 0;
  std::vector<ConfigurationVersion> VersionList;

  FIELDS(FIELD(ConfigID, "configId").OmitEmpty(), FIELD(ConfigName, "configName").OmitEmpty(),
         FIELD(LastCreatedVersion, "lastCreatedVersion").OmitEmpty(), FIELD(Page, "page").OmitEmpty(),
         FIELD(PageSize, "pageSize").OmitEmpty(), FIELD(TotalSize, "totalSize").OmitEmpty(),
         FIELD(VersionList, "versionList").OmitEmpty());
};

struct GetConfigurationVersionCloneRequest : VersionDetail {};
struct GetConfigurationVersionCloneResponse : VersionDetail {};

struct CreateConfigurationVersionCloneRequest {
  int ConfigID = 0;
  int CreateFromVersion = 0;
  bool RuleUpdate = false;

  // A CreateFromVersion of 0 fails the check under the name "Version", although its JSON key is
  // "createFromVersion". RuleUpdate has neither Required nor OmitEmpty, so false is a valid value
  // and is sent.
  FIELDS(FIELD(ConfigID).Required(), FIELD(CreateFromVersion, "createFromVersion").Required().ReportAs("Version"),
         FIELD(RuleUpdate, "ruleUpdate"));
};

// The new version.
struct CreateConfigurationVersionCloneResponse : VersionDetail {};

// Both members are needed to fill the path of the delete, which has no body. Neither has a JSON
// name for that reason.
struct RemoveConfigurationVersionCloneRequest {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

// Carries nothing.
struct RemoveConfigurationVersionCloneResponse {
  std::string Empty;

  FIELDS(FIELD(Empty));
};

struct GetVersionNotesRequest {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

// UpdateVersionNotes answers with this type too, so its callers read the notes back in the same
// member.
struct GetVersionNotesResponse {
  std::string Notes;

  FIELDS(FIELD(Notes, "notes"));
};

// Notes is not Required: an empty text passes the check and is sent as "". ConfigID and Version
// are, as a 0 in either would address another path.
struct UpdateVersionNotesRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string Notes;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(Notes, "notes"));
};

using UpdateVersionNotesResponse = GetVersionNotesResponse;

// With a GroupID, GetContractsGroups keeps only the entries of that contract and group.
struct GetContractsGroupsRequest {
  int ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string ContractID;
  int GroupID = 0;

  FIELDS(FIELD(ConfigID), FIELD(Version), FIELD(PolicyID), FIELD(ContractID), FIELD(GroupID));
};

// ContractID and GroupID together are what the filter of GetContractsGroups compares. DisplayName
// plays no part in it.
struct ContractGroup {
  std::string ContractID;
  std::string DisplayName;
  int GroupID = 0;

  FIELDS(FIELD(ContractID, "contractId"), FIELD(DisplayName, "displayName"), FIELD(GroupID, "groupId"));
};

struct GetContractsGroupsResponse {
  std::optional<std::vector<ContractGroup>> ContractGroups;

  // The key is in snake case, unlike the other keys of these records. Bringing it into line with
  // them would leave the list unread.
  FIELDS(FIELD(ContractGroups, "contract_groups"));
};

// ConfigID is not Required, and the operation skips the check as well, so a caller has to make
// sure it is set.
struct GetFailoverHostnamesRequest {
  int ConfigID = 0;

  FIELDS(FIELD(ConfigID));
};

using FailoverHostname = Hostname;

struct GetFailoverHostnamesResponse {
  int ConfigID = 0;       // Never filled.
  int ConfigVersion = 0;  // Never filled.
  std::optional<std::vector<FailoverHostname>> HostnameList;

  FIELDS(FIELD(ConfigID), FIELD(ConfigVersion), FIELD(HostnameList, "hostnameList"));
};

}  // namespace orbisk::appsec

namespace orbisk::record {

// Their tables are compiled once, in configuration.cpp, and not in each file that encodes them.
extern template const Type& TypeOf<appsec::GetVersionNotesResponse>();
extern template const Type& TypeOf<appsec::GetContractsGroupsResponse>();
extern template const Type& TypeOf<appsec::GetFailoverHostnamesResponse>();

}  // namespace orbisk::record
