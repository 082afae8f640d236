// The key-value store: its one-time initialisation, namespaces, the groups of a namespace, their items and access
// tokens. An item is text exactly as the store holds it, a JSON value or plain text, and travels unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::scriptlets {

// "staging" or "production", lower case only.
using NamespaceNetwork = std::string;
using ItemNetwork = std::string;
using Item = std::string;
using ListItemsResponse = std::vector<std::string>;
using NamespacePermissions = std::map<std::string, std::vector<std::string>>;

// A string_view compares by content with the std::string statuses of KeyStashInitializationStatus,
// without building a string; the match is exact, capitals included.
inline constexpr std::string_view kInitialized = "INITIALIZED";

// Each is given a value that is present.
Status validateRetention(const std::optional<int64_t>& retention);
// The chains below put Present() ahead of Check(), which is what lets such a function read the
// value without testing it for null.
Status validateGroupID(const std::optional<int64_t>& group_id);
// What each takes, as a page says it after "a value that is".
inline constexpr char kRetentionTaken[] = "0 or from 86400 to 315360000";
// Both texts restate in words what the two functions enforce, so a changed bound has to be changed
// in both places.
inline constexpr char kGroupTaken[] = "no less than 0";

// One rule for the network, so that the requests using it take the same two values. ReportAs fixes
// the name in a finding whatever the member is called. The match is exact: "staging" passes,
// "Staging" does not. The macro is undefined at the end of the header and so stays out of files
// that include it.
#define ORBISK_KEYSTASH_NETWORK(member) \
  FIELD(member).Required().OneOf({"staging", "production"}).ListChoices(Choices::kOr).ReportAs("Network")

struct ListKeyStashNamespacesRequest {
  NamespaceNetwork Network;
  // No rule hangs on it: false, the default, is as good a value as true, so Required() has no
  // place here.
  bool Details = false;

  FIELDS(ORBISK_KEYSTASH_NETWORK(Network), FIELD(Details));
};

struct GetKeyStashNamespaceRequest {
  NamespaceNetwork Network;
  std::string Name;

  FIELDS(ORBISK_KEYSTASH_NETWORK(Network), FIELD(Name).Required().Length(1, 32));
};

// Serves both ways: as the content of a create request and as an entry of the list answer. A
// change to a key or a rule here touches both.
struct Namespace {
  std::string Name;
  std::string GeoLocation;
  // Optional because null and 0 differ: 0 is among the values taken, null is reported as "cannot
  // be blank". By kRetentionTaken, 86400 is the least above 0, one day, and 315360000 the most,
  // 3650 days; 3600 falls in the gap between.
  std::optional<int64_t> Retention;  // Seconds.
  std::optional<int64_t> GroupID;

  FIELDS(FIELD(Name, "namespace").Required().Length(1, 32), FIELD(GeoLocation, "geoLocation").OmitEmpty(),
         FIELD(Retention, "retentionInSeconds")
             .OmitEmpty()
             .Present()
             .Message("cannot be blank")
             .Check(validateRetention)
             .Says(kRetentionTaken),
         FIELD(GroupID, "groupId")
             .OmitEmpty()
             .Present()
             .Message("cannot be blank")
             .Check(validateGroupID)
             .Says(kGroupTaken));
};

// It carries no location, and null for what it leaves out.
struct UpdateNamespace {
  std::string Name;
  std::optional<int64_t> Retention;
  std::optional<int64_t> GroupID;

  // No OmitEmpty() here, unlike in Namespace, so a null field keeps its key in the JSON. Present()
  // still refuses null when the record is checked.
  FIELDS(FIELD(Name, "namespace").Required().Length(1, 32),
         FIELD(Retention, "retentionInSeconds")
             .Present()
             .Message("cannot be blank")
             .Check(validateRetention)
             .Says(kRetentionTaken),
         FIELD(GroupID, "groupId").Present().Message("cannot be blank").Check(validateGroupID).Says(kGroupTaken));
};

struct CreateKeyStashNamespaceRequest {
  NamespaceNetwork Network;
  // The type is qualified because the member bears its name: a class may not use a name and then
  // give it another meaning. The same holds for the other members below that are named like their
  // types.
  scriptlets::Namespace Namespace;

  // EMBED takes in the rules of Namespace, so a name longer than 32 or a null group is refused
  // here too.
  FIELDS(ORBISK_KEYSTASH_NETWORK(Network), EMBED(Namespace));
};

struct UpdateKeyStashNamespaceRequest {
  NamespaceNetwork Network;
  scriptlets::UpdateNamespace UpdateNamespace;

  FIELDS(ORBISK_KEYSTASH_NETWORK(Network), EMBED(UpdateNamespace));
};

struct ListKeyStashNamespacesResponse {
  std::vector<Namespace> Namespaces;

  FIELDS(FIELD(Namespaces, "namespaces"));
};

// Any network that is given passes.
struct ListGroupsWithinNamespaceRequest {
  NamespaceNetwork Network;
  std::string NamespaceID;

  FIELDS(FIELD(Network).Required(), FIELD(NamespaceID).Required());
};

// Shared by the list, get, delete and upsert requests for items, so a rule added here binds all
// four.
struct ItemsRequestParams {
  ItemNetwork Network;
  std::string NamespaceID;
  std::string GroupID;  // The group's name.

  FIELDS(ORBISK_KEYSTASH_NETWORK(Network), FIELD(NamespaceID).Required(), FIELD(GroupID).Required());
};

struct ListItemsRequest {
  scriptlets::ItemsRequestParams ItemsRequestParams;

  FIELDS(FIELD(ItemsRequestParams).Nested());
};

struct GetItemRequest {
  std::string ItemID;  // The item's key.
  scriptlets::ItemsRequestParams ItemsRequestParams;

  FIELDS(FIELD(ItemID).Required(), FIELD(ItemsRequestParams).Nested());
};

using DeleteItemRequest = GetItemRequest;

struct UpsertItemRequest {
  std::string ItemID;
  // Checked as text, not as JSON: the value null passes, being four characters, while no text at
  // all is refused.
  Item ItemData;
  scriptlets::ItemsRequestParams ItemsRequestParams;

  FIELDS(FIELD(ItemID).Required(), FIELD(ItemData).Required(), FIELD(ItemsRequestParams).Nested());
};

struct KeyStashInitializationStatus {
  std::string AccountStatus;
  std::string CPCode;
  std::string ProductionStatus;
  std::string StagingStatus;

  FIELDS(FIELD(AccountStatus, "accountStatus"), FIELD(CPCode, "cpcode"), FIELD(ProductionStatus, "productionStatus"),
         FIELD(StagingStatus, "stagingStatus"));
};

struct CreateKeyStashAccessTokenRequest {
  bool AllowOnProduction = false;
  bool AllowOnStaging = false;
  std::string Expiry;  // A date, as 2006-01-02.
  std::string Name;
  scriptlets::NamespacePermissions NamespacePermissions;

  // Takes the whole request, since one flag alone cannot tell whether the other is set. It hangs
  // on both flags for that reason.
  static Status AllowedSomewhere(const CreateKeyStashAccessTokenRequest& request);
  static Status NamesGiven(const CreateKeyStashAccessTokenRequest& request);

  // NamespacePermissions is listed twice. The first entry has no JSON key and runs NamesGiven on
  // the map, reported under a name of its own; the second carries the key and the rules for the
  // values. There, {"a": ["r", "w"]} passes, {"a": []} fails because each list needs an entry, and
  // {"a": ["x"]} fails because x is not one of r, w and d.
  FIELDS(FIELD(AllowOnProduction, "allowOnProduction").CheckWith(AllowedSomewhere),
         FIELD(AllowOnStaging, "allowOnStaging").CheckWith(AllowedSomewhere),
         FIELD(Expiry, "expiry")
             .Required()
             .Date("2006-01-02")
             .Message("the time format should be provided as per ISO-8601"),
         FIELD(Name, "name").Required().Length(1, 32),
         FIELD(NamespacePermissions).CheckWith(NamesGiven).ReportAs("NamespacePermissions.Names"),
         FIELD(NamespacePermissions, "namespacePermissions")
             .Required()
             .Each()
             .Required()
             .Each()
             .Required()
             .OneOf({"r", "w", "d"}));
};

// Also the answer to a get of one token. Value is marked Secret(); the entries of a list,
// KeyStashAccessToken, have no such field.
struct CreateKeyStashAccessTokenResponse {
  std::string Expiry;
  std::string Name;
  std::string UUID;
  std::string Value;  // The token itself.

  FIELDS(FIELD(Expiry, "expiry"), FIELD(Name, "name"), FIELD(UUID, "uuid"), FIELD(Value, "value").Secret());
};

using GetKeyStashAccessTokenResponse = CreateKeyStashAccessTokenResponse;

// Used for deletion as well. The length limits equal those of Name in the create request, so a
// name accepted there can be asked for and deleted here; change them together.
struct GetKeyStashAccessTokenRequest {
  std::string TokenName;

  FIELDS(FIELD(TokenName).Required().Length(1, 32));
};

using DeleteKeyStashAccessTokenRequest = GetKeyStashAccessTokenRequest;

struct ListKeyStashAccessTokensRequest {
  bool IncludeExpired = false;

  FIELDS(FIELD(IncludeExpired));
};

struct KeyStashAccessToken {
  std::string Expiry;
  std::string Name;
  std::string UUID;

  FIELDS(FIELD(Expiry, "expiry"), FIELD(Name, "name"), FIELD(UUID, "uuid"));
};

struct ListKeyStashAccessTokensResponse {
  std::vector<KeyStashAccessToken> Tokens;

  FIELDS(FIELD(Tokens, "tokens"));
};

struct DeleteKeyStashAccessTokenResponse {
  std::string Name;
  std::string UUID;

  FIELDS(FIELD(Name, "name"), FIELD(UUID, "uuid"));
};

#undef ORBISK_KEYSTASH_NETWORK

}  // namespace orbisk::scriptlets
