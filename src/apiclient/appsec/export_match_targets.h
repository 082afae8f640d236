// The match targets of a configuration's export, in the full layout and in the smaller one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/export_layout.h"
#include "apiclient/appsec/hostname.h"
#include "apiclient/appsec/match_target.h"
#include "base/record.h"

namespace orbisk::appsec {

// Both members are left out when empty, so an entry may carry just an ID or just a name.
struct ExportApi {
  int ID = 0;
  std::string Name;

  FIELDS(FIELD(ID, "id").OmitEmpty(), FIELD(Name, "name").OmitEmpty());
};

using ExportApiTargetPolicy = MatchTargetPolicyRef;

using ExportApiTargetBypassList = BypassNetworkListRef;

// An API target. The smaller layout reads no sequence and has no target ID.
template <ExportLayout layout>
struct ExportedApiTarget {
  int Sequence = 0;
  int ID = 0;
  int TargetID = 0;  // Never written or read in the smaller layout.
  std::string Type;
  std::vector<ExportApi> Apis;
  ExportApiTargetPolicy SecurityPolicy;
  std::vector<ExportApiTargetBypassList> BypassNetworkLists;

  // The tables differ at their start and share their last four entries. Full: sequence, id,
  // targetId and those four, seven in all. Smaller: six, with no entry for TargetID.
  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields;
    if (layout == ExportLayout::kFull) {
      fields = {FIELD(Sequence, "sequence"), FIELD(ID, "id").OmitEmpty(), FIELD(TargetID, "targetId")};
    } else {
      // Sequence stays in this table but without a key, which is why a sequence in the answer does
      // not reach it; after a read it keeps its default of 0.
      fields = {FIELD(Sequence), FIELD(ID, "id").OmitEmpty()};
    }
    fields.insert(fields.end(), {FIELD(Type, "type").OmitEmpty(), FIELD(Apis, "apis").OmitEmpty(),
                                 FIELD(SecurityPolicy, "securityPolicy").OmitEmpty(),
                                 FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty()});
    return fields;
  }
};

using ExportApiTarget = ExportedApiTarget<ExportLayout::kFull>;
using ExportsApiTarget = ExportedApiTarget<ExportLayout::kSmaller>;

using ExportWebsiteTargetBypassList = HostnameCoverageMatchTargetBypassNetworkList;

using ExportWebsiteTargetPolicy = MatchTargetPolicy;

// Shared by both layouts, so Sequence has no key in either, whereas ExportedApiTarget gives its
// own a key in the full layout. The lists are left out when empty; the flags, the ID and the
// default file are written whatever their value.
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

// The layout matters here just for the API targets, through their element type.
template <ExportLayout layout>
struct ExportedMatchTargets {
  std::vector<ExportedApiTarget<layout>> APITargets;
  // Optional and without OmitEmpty, so the key is written even when there is no list, as null. An
  // empty API target list, by contrast, leaves its key out.
  std::optional<std::vector<ExportWebsiteTarget>> WebsiteTargets;

  FIELDS(FIELD(APITargets, "apiTargets").OmitEmpty(), FIELD(WebsiteTargets, "websiteTargets"));
};

using ExportMatchTargets = ExportedMatchTargets<ExportLayout::kFull>;
using ExportsMatchTargets = ExportedMatchTargets<ExportLayout::kSmaller>;

}  // namespace orbisk::appsec
