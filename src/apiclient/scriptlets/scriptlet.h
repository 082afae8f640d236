// Scripts: their identifiers, their versions (each one uploaded bundle), and the check of a bundle before upload.
// A bundle is a gzip-compressed tar archive, sent and received as the bytes it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::scriptlets {

struct GetScriptletIDRequest {
  int ScriptletID = 0;

  FIELDS(FIELD(ScriptletID).Required());
};

// Both filters are optional; 0 gives none.
struct ListScriptletsIDRequest {
  int64_t GroupID = 0;
  int ResourceTierID = 0;

  FIELDS(FIELD(GroupID), FIELD(ResourceTierID));
};

struct CreateScriptletIDRequest {
  std::string Name;
  int64_t GroupID = 0;
  int ResourceTierID = 0;

  FIELDS(FIELD(Name, "name").Required(), FIELD(GroupID, "groupId").Required(),
         FIELD(ResourceTierID, "resourceTierId").Required());
};

// The body of an update or a clone.
struct ScriptletIDBodyRequest {
  std::string Name;
  int64_t GroupID = 0;
  int ResourceTierID = 0;

  FIELDS(FIELD(Name, "name").Required(), FIELD(GroupID, "groupId").Required(),
         FIELD(ResourceTierID, "resourceTierId").Required());
};

struct UpdateScriptletIDRequest {
  ScriptletIDBodyRequest Body;
  int ScriptletID = 0;

  FIELDS(EMBED(Body), FIELD(ScriptletID).Required());
};

// ScriptletID is the script to clone.
using CloneScriptletIDRequest = UpdateScriptletIDRequest;

using DeleteScriptletIDRequest = GetScriptletIDRequest;
using ListScriptletVersionsRequest = GetScriptletIDRequest;

struct GetScriptletVersionRequest {
  int ScriptletID = 0;
  std::string Version;

  FIELDS(FIELD(ScriptletID).Required(), FIELD(Version).Required());
};

using GetScriptletVersionContentRequest = GetScriptletVersionRequest;
using DeleteScriptletVersionRequest = GetScriptletVersionRequest;

// A bundle's bytes; absent stands for no bundle at all.
using Bundle = std::optional<std::string>;

struct CreateScriptletVersionRequest {
  int ScriptletID = 0;
  Bundle ContentBundle;

  FIELDS(FIELD(ScriptletID).Required(), FIELD(ContentBundle).Present().Message("cannot be blank"));
};

struct ValidateBundleRequest {
  Bundle Reader;

  FIELDS(FIELD(Reader).Present().ReportAs("Bundle.Reader"));
};

struct ScriptletID {
  int ScriptletID = 0;
  std::string Name;
  std::string AccountID;
  int64_t GroupID = 0;
  int ResourceTierID = 0;
  int SourceScriptletID = 0;
  std::string CreatedBy;
  std::string CreatedTime;
  std::string LastModifiedBy;
  std::string LastModifiedTime;

  FIELDS(FIELD(ScriptletID, "scriptletId"), FIELD(Name, "name"), FIELD(AccountID, "accountId"),
         FIELD(GroupID, "groupId"), FIELD(ResourceTierID, "resourceTierId"),
         FIELD(SourceScriptletID, "sourceScriptletId").OmitEmpty(), FIELD(CreatedBy, "createdBy"),
         FIELD(CreatedTime, "createdTime"), FIELD(LastModifiedBy, "lastModifiedBy"),
         FIELD(LastModifiedTime, "lastModifiedTime"));
};

struct ListScriptletsIDResponse {
  std::vector<ScriptletID> Scriptlets;

  FIELDS(FIELD(Scriptlets, "scriptletIds"));
};

struct ScriptletVersion {
  int ScriptletID = 0;
  std::string Version;
  std::string AccountID;
  std::string Checksum;
  int SequenceNumber = 0;
  std::string CreatedBy;
  std::string CreatedTime;  // RFC 3339.

  FIELDS(FIELD(ScriptletID, "scriptletId"), FIELD(Version, "version"), FIELD(AccountID, "accountId"),
         FIELD(Checksum, "checksum"), FIELD(SequenceNumber, "sequenceNumber"), FIELD(CreatedBy, "createdBy"),
         FIELD(CreatedTime, "createdTime"));
};

struct ListScriptletVersionsResponse {
  std::vector<ScriptletVersion> ScriptletVersions;

  FIELDS(FIELD(ScriptletVersions, "versions"));
};

struct ValidationIssue {
  std::string Type;
  std::string Message;

  FIELDS(FIELD(Type, "type"), FIELD(Message, "message"));
};

// The client does not judge the findings; its callers do.
struct ValidateBundleResponse {
  std::vector<ValidationIssue> Errors;
  std::vector<ValidationIssue> Warnings;

  FIELDS(FIELD(Errors, "errors"), FIELD(Warnings, "warnings"));
};

}  // namespace orbisk::scriptlets
