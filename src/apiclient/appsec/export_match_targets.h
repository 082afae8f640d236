// The match targets of a configuration's export, in the full layout and in the smaller one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/match_target.h"
#include "base/record.h"

namespace orbisk::appsec {

struct ExportApi {
  int ID = 0;
  std::string Name;

  FIELDS(FIELD(ID, "id").OmitEmpty(), FIELD(Name, "name").OmitEmpty());
};

using ExportApiTargetPolicy = MatchTargetPolicyRef;

using ExportApiTargetBypassList = BypassNetworkListRef;

struct ExportApiTarget {
  int Sequence = 0;
  int ID = 0;
  int TargetID = 0;
  std::string Type;
  std::vector<ExportApi> Apis;
  ExportApiTargetPolicy SecurityPolicy;
  std::vector<ExportApiTargetBypassList> BypassNetworkLists;

  FIELDS(FIELD(Sequence, "sequence"), FIELD(ID, "id").OmitEmpty(), FIELD(TargetID, "targetId"),
         FIELD(Type, "type").OmitEmpty(), FIELD(Apis, "apis").OmitEmpty(),
         FIELD(SecurityPolicy, "securityPolicy").OmitEmpty(),
         FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty());
};

using ExportWebsiteTargetBypassList = HostnameCoverageMatchTargetBypassNetworkList;

using ExportWebsiteTargetPolicy = MatchTargetPolicy;

struct ExportWebsiteTarget {
  std::string Type;
  std::vector<ExportWebsiteTargetBypassList> BypassNetworkLists;
  std::string DefaultFile;
  std::vector<std::string> FilePaths;
  std::vector<std::string> FileExtensions;
  std::vector<std::string> Hostnames;
  int ID = 0;
  bool IsNegativeFileExtensionMatch = false;
  bool IsNegativePathMatch = false;
  ExportWebsiteTargetPolicy SecurityPolicy;
  int Sequence = 0;

  FIELDS(FIELD(Type, "type"), FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty(),
         FIELD(DefaultFile, "defaultFile"), FIELD(FilePaths, "filePaths").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(Hostnames, "hostnames").OmitEmpty(),
         FIELD(ID, "id"), FIELD(IsNegativeFileExtensionMatch, "isNegativeFileExtensionMatch"),
         FIELD(IsNegativePathMatch, "isNegativePathMatch"), FIELD(SecurityPolicy, "securityPolicy"), FIELD(Sequence));
};

struct ExportMatchTargets {
  std::vector<ExportApiTarget> APITargets;
  std::optional<std::vector<ExportWebsiteTarget>> WebsiteTargets;

  FIELDS(FIELD(APITargets, "apiTargets").OmitEmpty(), FIELD(WebsiteTargets, "websiteTargets"));
};

// In the smaller layout.
struct ExportsApiTarget {
  int Sequence = 0;
  int ID = 0;
  std::string Type;
  std::vector<ExportApi> Apis;
  ExportApiTargetPolicy SecurityPolicy;
  std::vector<ExportApiTargetBypassList> BypassNetworkLists;

  FIELDS(FIELD(Sequence), FIELD(ID, "id").OmitEmpty(), FIELD(Type, "type").OmitEmpty(), FIELD(Apis, "apis").OmitEmpty(),
         FIELD(SecurityPolicy, "securityPolicy").OmitEmpty(),
         FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty());
};

struct ExportsMatchTargets {
  std::vector<ExportsApiTarget> APITargets;
  std::optional<std::vector<ExportWebsiteTarget>> WebsiteTargets;

  FIELDS(FIELD(APITargets, "apiTargets").OmitEmpty(), FIELD(WebsiteTargets, "websiteTargets"));
};

}  // namespace orbisk::appsec
