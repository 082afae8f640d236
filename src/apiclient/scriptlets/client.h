// The one client of the scripts API and of the key-value store API. It holds no state, never retries, and may be used
// from several threads.
//
// Every failure begins with the operation's sentinel text. A request that fails its checks wraps ErrStructValidation
// and is not sent; one that cannot be sent wraps the operation's sentinel; a refusal wraps the Problem alone, through
// which callers match ErrResourceNotFound and the two deactivation codes.
//
// The records are declared in the headers of their areas: scriptlet.h, activation.h, keystash.h and account.h.
#pragma once

#include <string>
#include <vector>

#include "apiclient/road/client.h"
#include "apiclient/scriptlets/problem.h"

namespace orbisk::scriptlets {

using api::ErrStructValidation;
using api::OperationSentinel;

// Script identifiers, versions and bundles.
inline constexpr OperationSentinel ErrGetScriptletID{"GetScriptletID", "get an Scriptlet ID"};
inline constexpr OperationSentinel ErrListScriptletsID{"ListScriptletsID", "list Scriptlets IDs"};
inline constexpr OperationSentinel ErrCreateScriptletID{"CreateScriptletID", "create an Scriptlet ID"};
inline constexpr OperationSentinel ErrUpdateScriptletID{"UpdateScriptletID", "update an Scriptlet ID"};
inline constexpr OperationSentinel ErrCloneScriptletID{"CloneScriptletID", "clone an Scriptlet ID"};
inline constexpr OperationSentinel ErrDeleteScriptletID{"DeleteScriptletID", "delete an Scriptlet ID"};
inline constexpr OperationSentinel ErrGetScriptletVersion{"GetScriptletVersion", "get an Scriptlet Version"};
inline constexpr OperationSentinel ErrListScriptletVersions{"ListScriptletVersions", "list Scriptlets Versions"};
inline constexpr OperationSentinel ErrGetScriptletVersionContent{"GetScriptletVersionContent",
                                                                 "get an Scriptlet Version Content Bundle"};
inline constexpr OperationSentinel ErrCreateScriptletVersion{"CreateScriptletVersion", "create an Scriptlet Version"};
inline constexpr OperationSentinel ErrDeleteScriptletVersion{"DeleteScriptletVersion", "delete an Scriptlet Version"};
inline constexpr OperationSentinel ErrValidateBundle{"ValidateBundle", "validate a bundle"};

// Activations, deactivations and contracts.
inline constexpr OperationSentinel ErrListActivations{"ListActivations", "list activations"};
inline constexpr OperationSentinel ErrGetActivation{"GetActivation", "get activation"};
inline constexpr OperationSentinel ErrActivateVersion{"ActivateVersion", "activate version"};
inline constexpr OperationSentinel ErrCancelPendingActivation{"CancelPendingActivation", "cancel activation"};
inline constexpr OperationSentinel ErrListContracts{"ListContracts", "list contracts"};
inline constexpr OperationSentinel ErrListDeactivations{"ListDeactivations", "list deactivations"};
inline constexpr OperationSentinel ErrDeactivateVersion{"DeactivateVersion", "deactivate version"};
inline constexpr OperationSentinel ErrGetDeactivation{"GetDeactivation", "get deactivation"};

// The key-value store.
inline constexpr OperationSentinel ErrListKeyStashNamespaces{"ListKeyStashNamespaces", "list KeyStash namespaces"};
inline constexpr OperationSentinel ErrGetKeyStashNamespace{"GetKeyStashNamespace", "get an KeyStash namespace"};
inline constexpr OperationSentinel ErrCreateKeyStashNamespace{"CreateKeyStashNamespace",
                                                              "create an KeyStash namespace"};
inline constexpr OperationSentinel ErrUpdateKeyStashNamespace{"UpdateKeyStashNamespace",
                                                              "update an KeyStash namespace"};
inline constexpr OperationSentinel ErrListGroupsWithinNamespace{"ListGroupsWithinNamespace",
                                                                "list groups within namespace"};
inline constexpr OperationSentinel ErrInitializeKeyStash{"InitializeKeyStash", "initialize KeyStash"};
inline constexpr OperationSentinel ErrGetKeyStashInitializationStatus{"GetKeyStashInitializationStatus",
                                                                      "get KeyStash initialization status"};
inline constexpr OperationSentinel ErrListItems{"ListItems", "list items"};
inline constexpr OperationSentinel ErrGetItem{"GetItem", "get item"};
inline constexpr OperationSentinel ErrUpsertItem{"UpsertItem", "create or update item"};
inline constexpr OperationSentinel ErrDeleteItem{"DeleteItem", "delete item"};
inline constexpr OperationSentinel ErrCreateKeyStashAccessToken{"CreateKeyStashAccessToken",
                                                                "create an KeyStash access token"};
inline constexpr OperationSentinel ErrGetKeyStashAccessToken{"GetKeyStashAccessToken", "get an KeyStash access token"};
// INTENDED: the log names the operation in the singular.
inline constexpr OperationSentinel ErrListKeyStashAccessTokens{"ListKeyStashAccessToken",
                                                               "list KeyStash access tokens"};
inline constexpr OperationSentinel ErrDeleteKeyStashAccessToken{"DeleteKeyStashAccessToken",
                                                                "delete an KeyStash access token"};

// Permission groups, properties, reports, resource tiers and secure tokens.
inline constexpr OperationSentinel ErrGetPermissionGroup{"GetPermissionGroup", "get a permission group"};
inline constexpr OperationSentinel ErrListPermissionGroups{"ListPermissionGroups", "list permission groups"};
// INTENDED: the log line keeps its slip.
inline constexpr OperationSentinel ErrListProperties{"ListProperies", "list properties"};
inline constexpr OperationSentinel ErrGetSummaryReport{"GetSummaryReport",
                                                       "get summary overview for Scriptlet reports"};
inline constexpr OperationSentinel ErrGetReport{"GetReport", "get an Scriptlet report"};
inline constexpr OperationSentinel ErrListReports{"ListReports", "get Scriptlet reports"};
inline constexpr OperationSentinel ErrListResourceTiers{"ListResourceTiers", "list resource tiers"};
inline constexpr OperationSentinel ErrGetResourceTier{"GetResourceTier", "get a resource tier"};
inline constexpr OperationSentinel ErrCreateSecureToken{"CreateSecureToken", "create secure token"};

struct GetScriptletIDRequest;
struct ListScriptletsIDRequest;
struct CreateScriptletIDRequest;
struct UpdateScriptletIDRequest;
struct GetScriptletVersionRequest;
struct CreateScriptletVersionRequest;
struct ValidateBundleRequest;
struct ScriptletID;
struct ListScriptletsIDResponse;
struct ScriptletVersion;
struct ListScriptletVersionsResponse;
struct ValidateBundleResponse;
using CloneScriptletIDRequest = UpdateScriptletIDRequest;
using DeleteScriptletIDRequest = GetScriptletIDRequest;
using ListScriptletVersionsRequest = GetScriptletIDRequest;
using GetScriptletVersionContentRequest = GetScriptletVersionRequest;
using DeleteScriptletVersionRequest = GetScriptletVersionRequest;

struct ListActivationsRequest;
struct GetActivationRequest;
struct ActivateVersionRequest;
struct GetDeactivationRequest;
struct DeactivateVersionRequest;
struct Activation;
struct Deactivation;
struct ListActivationsResponse;
struct ListDeactivationsResponse;
struct ListContractsResponse;
using ListDeactivationsRequest = ListActivationsRequest;
using CancelActivationRequest = GetActivationRequest;

struct ListKeyStashNamespacesRequest;
struct GetKeyStashNamespaceRequest;
struct CreateKeyStashNamespaceRequest;
struct UpdateKeyStashNamespaceRequest;
struct ListGroupsWithinNamespaceRequest;
struct ListItemsRequest;
struct GetItemRequest;
struct UpsertItemRequest;
struct CreateKeyStashAccessTokenRequest;
struct GetKeyStashAccessTokenRequest;
struct ListKeyStashAccessTokensRequest;
struct Namespace;
struct ListKeyStashNamespacesResponse;
struct KeyStashInitializationStatus;
struct CreateKeyStashAccessTokenResponse;
struct ListKeyStashAccessTokensResponse;
struct DeleteKeyStashAccessTokenResponse;
using DeleteItemRequest = GetItemRequest;
using DeleteKeyStashAccessTokenRequest = GetKeyStashAccessTokenRequest;
using GetKeyStashAccessTokenResponse = CreateKeyStashAccessTokenResponse;

struct GetPermissionGroupRequest;
struct ListPropertiesRequest;
struct GetSummaryReportRequest;
struct GetReportRequest;
struct ListResourceTiersRequest;
struct GetResourceTierRequest;
struct CreateSecureTokenRequest;
struct PermissionGroup;
struct ListPermissionGroupsResponse;
struct ListPropertiesResponse;
struct GetSummaryReportResponse;
struct GetReportResponse;
struct ListReportsResponse;
struct ResourceTier;
struct ListResourceTiersResponse;
struct CreateSecureTokenResponse;

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  // scriptlet.h
  Result<ScriptletID> GetScriptletID(const Context& ctx, const GetScriptletIDRequest& request) const;
  Result<ListScriptletsIDResponse> ListScriptletsID(const Context& ctx, const ListScriptletsIDRequest& request) const;
  Result<ScriptletID> CreateScriptletID(const Context& ctx, const CreateScriptletIDRequest& request) const;
  Result<ScriptletID> UpdateScriptletID(const Context& ctx, const UpdateScriptletIDRequest& request) const;
  // What the two above refuse before they send, in the same words: for a refusal before the bundle's requests.
  Status CheckCreateScriptletID(const CreateScriptletIDRequest& request) const;
  Status CheckUpdateScriptletID(const UpdateScriptletIDRequest& request) const;
  Result<ScriptletID> CloneScriptletID(const Context& ctx, const CloneScriptletIDRequest& request) const;
  Status DeleteScriptletID(const Context& ctx, const DeleteScriptletIDRequest& request) const;
  Result<ScriptletVersion> GetScriptletVersion(const Context& ctx, const GetScriptletVersionRequest& request) const;
  Result<ListScriptletVersionsResponse> ListScriptletVersions(const Context& ctx,
                                                              const ListScriptletVersionsRequest& request) const;
  // The bundle's bytes as they came, unchecked.
  Result<std::string> GetScriptletVersionContent(const Context& ctx,
                                                 const GetScriptletVersionContentRequest& request) const;
  Result<ScriptletVersion> CreateScriptletVersion(const Context& ctx,
                                                  const CreateScriptletVersionRequest& request) const;
  Status DeleteScriptletVersion(const Context& ctx, const DeleteScriptletVersionRequest& request) const;
  Result<ValidateBundleResponse> ValidateBundle(const Context& ctx, const ValidateBundleRequest& request) const;

  // activation.h
  Result<ListActivationsResponse> ListActivations(const Context& ctx, const ListActivationsRequest& request) const;
  Result<Activation> GetActivation(const Context& ctx, const GetActivationRequest& request) const;
  Result<Activation> ActivateVersion(const Context& ctx, const ActivateVersionRequest& request) const;
  Result<Activation> CancelPendingActivation(const Context& ctx, const CancelActivationRequest& request) const;
  Result<ListContractsResponse> ListContracts(const Context& ctx) const;
  Result<ListDeactivationsResponse> ListDeactivations(const Context& ctx,
                                                      const ListDeactivationsRequest& request) const;
  Result<Deactivation> DeactivateVersion(const Context& ctx, const DeactivateVersionRequest& request) const;
  Result<Deactivation> GetDeactivation(const Context& ctx, const GetDeactivationRequest& request) const;

  // keystash.h
  Result<ListKeyStashNamespacesResponse> ListKeyStashNamespaces(const Context& ctx,
                                                                const ListKeyStashNamespacesRequest& request) const;
  Result<Namespace> GetKeyStashNamespace(const Context& ctx, const GetKeyStashNamespaceRequest& request) const;
  Result<Namespace> CreateKeyStashNamespace(const Context& ctx, const CreateKeyStashNamespaceRequest& request) const;
  // What CreateKeyStashNamespace refuses before sending, in its words: for a create whose first request is another.
  Status CheckCreateKeyStashNamespace(const CreateKeyStashNamespaceRequest& request) const;
  Result<Namespace> UpdateKeyStashNamespace(const Context& ctx, const UpdateKeyStashNamespaceRequest& request) const;
  Result<std::vector<std::string>> ListGroupsWithinNamespace(const Context& ctx,
                                                             const ListGroupsWithinNamespaceRequest& request) const;
  Result<KeyStashInitializationStatus> InitializeKeyStash(const Context& ctx) const;
  Result<KeyStashInitializationStatus> GetKeyStashInitializationStatus(const Context& ctx) const;
  Result<std::vector<std::string>> ListItems(const Context& ctx, const ListItemsRequest& request) const;
  // The items' texts, exactly as the store holds and answers them.
  Result<std::string> GetItem(const Context& ctx, const GetItemRequest& request) const;
  Result<std::string> UpsertItem(const Context& ctx, const UpsertItemRequest& request) const;
  // What UpsertItem would refuse before sending, in its words: for a caller that writes several items and must refuse
  // a bad one before the first is sent.
  Status CheckUpsertItem(const UpsertItemRequest& request) const;
  Result<std::string> DeleteItem(const Context& ctx, const DeleteItemRequest& request) const;
  Result<CreateKeyStashAccessTokenResponse> CreateKeyStashAccessToken(
      const Context& ctx, const CreateKeyStashAccessTokenRequest& request) const;
  Result<GetKeyStashAccessTokenResponse> GetKeyStashAccessToken(const Context& ctx,
                                                                const GetKeyStashAccessTokenRequest& request) const;
  Result<ListKeyStashAccessTokensResponse> ListKeyStashAccessTokens(
      const Context& ctx, const ListKeyStashAccessTokensRequest& request) const;
  Result<DeleteKeyStashAccessTokenResponse> DeleteKeyStashAccessToken(
      const Context& ctx, const DeleteKeyStashAccessTokenRequest& request) const;

  // account.h
  Result<PermissionGroup> GetPermissionGroup(const Context& ctx, const GetPermissionGroupRequest& request) const;
  Result<ListPermissionGroupsResponse> ListPermissionGroups(const Context& ctx) const;
  Result<ListPropertiesResponse> ListProperties(const Context& ctx, const ListPropertiesRequest& request) const;
  Result<GetSummaryReportResponse> GetSummaryReport(const Context& ctx, const GetSummaryReportRequest& request) const;
  Result<GetReportResponse> GetReport(const Context& ctx, const GetReportRequest& request) const;
  Result<ListReportsResponse> ListReports(const Context& ctx) const;
  Result<ListResourceTiersResponse> ListResourceTiers(const Context& ctx,
                                                      const ListResourceTiersRequest& request) const;
  Result<ResourceTier> GetResourceTier(const Context& ctx, const GetResourceTierRequest& request) const;
  Result<CreateSecureTokenResponse> CreateSecureToken(const Context& ctx,
                                                      const CreateSecureTokenRequest& request) const;
};

}  // namespace orbisk::scriptlets
