// Match targets, which tie website or API traffic to a security policy, and their order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/bypass_network_list.h"
#include "apiclient/appsec/record_templates.h"
#include "base/record.h"

namespace orbisk::appsec {

struct MatchTargetApi {
  int ID = 0;
  std::string Name;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"));
};

struct MatchTargetPolicy {
  std::string PolicyID;

  FIELDS(FIELD(PolicyID, "policyId"));
};

// The same, its ID left out when empty.
struct MatchTargetPolicyRef {
  std::string PolicyID;

  FIELDS(FIELD(PolicyID, "policyId").OmitEmpty());
};

using BypassNetworkList = NetworkList;

// The same, each key left out when empty.
struct BypassNetworkListRef {
  std::string Name;
  std::string ID;

  FIELDS(FIELD(Name, "name").OmitEmpty(), FIELD(ID, "id").OmitEmpty());
};

struct GetMatchTargetRequest {
  int ConfigID = 0;
  int ConfigVersion = 0;
  int TargetID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(TargetID, "targetId").Required());
};

// IsNegativePathMatch is kept as the platform wrote it, and absent when it wrote nothing.
struct GetMatchTargetResponse {
  std::string Type;
  std::vector<MatchTargetApi> Apis;
  std::string DefaultFile;
  std::vector<std::string> Hostnames;
  bool IsNegativeFileExtensionMatch = false;
  std::optional<RawJson> IsNegativePathMatch;
  std::vector<std::string> FilePaths;
  std::vector<std::string> FileExtensions;
  MatchTargetPolicyRef SecurityPolicy;
  int Sequence = 0;  // Never read.
  int TargetID = 0;
  std::vector<BypassNetworkListRef> BypassNetworkLists;

  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Apis, "apis").OmitEmpty(),
         FIELD(DefaultFile, "defaultFile").OmitEmpty(), FIELD(Hostnames, "hostnames").OmitEmpty(),
         FIELD(IsNegativeFileExtensionMatch, "isNegativeFileExtensionMatch").OmitEmpty(),
         FIELD(IsNegativePathMatch, "isNegativePathMatch").OmitEmpty(), FIELD(FilePaths, "filePaths").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(SecurityPolicy, "securityPolicy"), FIELD(Sequence),
         FIELD(TargetID, "targetId"), FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty());
};

// A TargetID keeps only the targets of that ID, of either type.
struct GetMatchTargetsRequest {
  int ConfigID = 0;
  int ConfigVersion = 0;
  int TargetID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(TargetID, "targetId"));
};

struct ApiTarget {
  std::string Type;
  std::optional<std::vector<MatchTargetApi>> Apis;
  int Sequence = 0;
  int TargetID = 0;
  int ConfigID = 0;
  int ConfigVersion = 0;
  MatchTargetPolicyRef SecurityPolicy;
  std::vector<BypassNetworkListRef> BypassNetworkLists;

  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Apis, "apis"), FIELD(Sequence, "sequence"), FIELD(TargetID, "targetId"),
         FIELD(ConfigID, "configId").OmitEmpty(), FIELD(ConfigVersion, "configVersion").OmitEmpty(),
         FIELD(SecurityPolicy, "securityPolicy"), FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty());
};

struct WebsiteTarget {
  int ConfigID = 0;
  int ConfigVersion = 0;
  std::string DefaultFile;
  bool IsNegativeFileExtensionMatch = false;
  std::optional<RawJson> IsNegativePathMatch;
  int Sequence = 0;  // Never read.
  int TargetID = 0;
  std::string Type;
  std::vector<std::string> FileExtensions;
  std::vector<std::string> FilePaths;
  std::vector<std::string> Hostnames;
  MatchTargetPolicyRef SecurityPolicy;
  std::vector<BypassNetworkListRef> BypassNetworkLists;

  FIELDS(FIELD(ConfigID, "configId").OmitEmpty(), FIELD(ConfigVersion, "configVersion").OmitEmpty(),
         FIELD(DefaultFile, "defaultFile").OmitEmpty(),
         FIELD(IsNegativeFileExtensionMatch, "isNegativeFileExtensionMatch").OmitEmpty(),
         FIELD(IsNegativePathMatch, "isNegativePathMatch").OmitEmpty(), FIELD(Sequence),
         FIELD(TargetID, "targetId").OmitEmpty(), FIELD(Type, "type").OmitEmpty(),
         FIELD(FileExtensions, "fileExtensions").OmitEmpty(), FIELD(FilePaths, "filePaths").OmitEmpty(),
         FIELD(Hostnames, "hostnames").OmitEmpty(), FIELD(SecurityPolicy, "securityPolicy"),
         FIELD(BypassNetworkLists, "bypassNetworkLists").OmitEmpty());
};

struct MatchTargets {
  std::vector<ApiTarget> APITargets;
  std::vector<WebsiteTarget> WebsiteTargets;

  FIELDS(FIELD(APITargets, "apiTargets").OmitEmpty(), FIELD(WebsiteTargets, "websiteTargets").OmitEmpty());
};

struct GetMatchTargetsResponse {
  appsec::MatchTargets MatchTargets;

  FIELDS(FIELD(MatchTargets, "matchTargets"));
};

// The target is the caller's JSON, sent as it is; Type plays no part.
struct CreateMatchTargetRequest {
  std::string Type;
  int ConfigID = 0;
  int ConfigVersion = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(Type, "type"), FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(JsonPayloadRaw));
};

// The answer to a create or an update of a target, which share all but their heads: a create's names the type as
// MType and gives the target's APIs, an update's names it as Type and gives the configuration version. The members of
// the other head are never written or read. Absent lists are kept apart from empty ones, which a document may give.
template <TargetWrite write>
struct WrittenMatchTarget {
  std::string MType;
  std::optional<std::vector<MatchTargetApi>> Apis;
  std::string Type;
  int ConfigID = 0;
  int ConfigVersion = 0;
  std::string DefaultFile;
  std::optional<std::vector<std::string>> Hostnames;
  bool IsNegativeFileExtensionMatch = false;
  std::optional<RawJson> IsNegativePathMatch;
  std::optional<std::vector<std::string>> FilePaths;
  std::optional<std::vector<std::string>> FileExtensions;
  MatchTargetPolicy SecurityPolicy;
  int Sequence = 0;  // Never read.
  int TargetID = 0;
  std::optional<std::vector<BypassNetworkList>> BypassNetworkLists;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields;
    if (write == TargetWrite::kCreate) {
      fields = {FIELD(MType, "type"), FIELD(Apis, "apis").OmitBlank()};
    } else {
      fields = {FIELD(Type, "type"), FIELD(ConfigID, "configId"), FIELD(ConfigVersion, "configVersion")};
    }
    fields.insert(fields.end(),
                  {FIELD(DefaultFile, "defaultFile"), FIELD(Hostnames, "hostnames"),
                   FIELD(IsNegativeFileExtensionMatch, "isNegativeFileExtensionMatch"),
                   FIELD(IsNegativePathMatch, "isNegativePathMatch").OmitEmpty(), FIELD(FilePaths, "filePaths"),
                   FIELD(FileExtensions, "fileExtensions"), FIELD(SecurityPolicy, "securityPolicy"), FIELD(Sequence),
                   FIELD(TargetID, "targetId"), FIELD(BypassNetworkLists, "bypassNetworkLists")});
    return fields;
  }
};

struct UpdateMatchTargetRequest {
  int ConfigID = 0;
  int ConfigVersion = 0;
  RawJson JsonPayloadRaw;
  int TargetID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(JsonPayloadRaw), FIELD(TargetID, "targetId").Required());
};

using RemoveMatchTargetRequest = GetMatchTargetRequest;

// RemoveMatchTarget gives it empty: the answer is not read.
struct RemoveMatchTargetResponse {
  std::string Type;
  int ConfigID = 0;
  int ConfigVersion = 0;
  std::string DefaultFile;
  std::optional<std::vector<std::string>> Hostnames;
  bool IsNegativeFileExtensionMatch = false;
  bool IsNegativePathMatch = false;
  std::optional<std::vector<std::string>> FilePaths;
  std::optional<std::vector<std::string>> FileExtensions;
  MatchTargetPolicy SecurityPolicy;
  int Sequence = 0;
  int TargetID = 0;
  std::optional<std::vector<BypassNetworkList>> BypassNetworkLists;

  FIELDS(FIELD(Type, "type"), FIELD(ConfigID, "configId"), FIELD(ConfigVersion, "configVersion"),
         FIELD(DefaultFile, "defaultFile"), FIELD(Hostnames, "hostnames"),
         FIELD(IsNegativeFileExtensionMatch, "isNegativeFileExtensionMatch"),
         FIELD(IsNegativePathMatch, "isNegativePathMatch"), FIELD(FilePaths, "filePaths"),
         FIELD(FileExtensions, "fileExtensions"), FIELD(SecurityPolicy, "securityPolicy"), FIELD(Sequence, "sequence"),
         FIELD(TargetID, "targetId"), FIELD(BypassNetworkLists, "bypassNetworkLists"));
};

// A target's place in the order of its type.
struct MatchTargetItem {
  int Sequence = 0;
  int TargetID = 0;

  FIELDS(FIELD(Sequence, "sequence"), FIELD(TargetID, "targetId"));
};

struct GetMatchTargetSequenceRequest {
  int ConfigID = 0;
  int ConfigVersion = 0;
  std::string Type;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(ConfigVersion, "configVersion").Required(),
         FIELD(Type, "type").Required());
};

struct MatchTargetSequence {
  std::optional<std::vector<MatchTargetItem>> TargetSequence;
  std::string Type;

  FIELDS(FIELD(TargetSequence, "targetSequence"), FIELD(Type, "type"));
};

struct GetMatchTargetSequenceResponse : MatchTargetSequence {};
struct UpdateMatchTargetSequenceResponse : MatchTargetSequence {};

struct UpdateMatchTargetSequenceRequest {
  int ConfigID = 0;
  int ConfigVersion = 0;
  std::optional<std::vector<MatchTargetItem>> TargetSequence;
  std::string Type;

  FIELDS(FIELD(ConfigID).Required(), FIELD(ConfigVersion).Required(), FIELD(TargetSequence, "targetSequence"),
         FIELD(Type, "type").Required());
};

}  // namespace orbisk::appsec

namespace orbisk::record {

// Its table is compiled once, in match_target.cpp, and not in each file that encodes it.
extern template const Type& TypeOf<appsec::GetMatchTargetsResponse>();

}  // namespace orbisk::record
