// The client of the delivery-configuration API. A refusal by the API is a Problem; the read of one thing that finds
// none wraps ErrResourceNotFound. Thread-safe.
//
// The class is one, but its records are declared here only by name, so that a caller compiles the records of its own
// areas alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "apiclient/propctl/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::propctl {

// The records that the operations take and give. Each is defined in the header of its area (account.h, property.h,
// cp_code.h, ...), which a caller includes for the operations that it uses.
struct ClientSettingsBody;
struct GetContractsResponse;
struct GetGroupsResponse;
struct GetProductsRequest;
struct GetProductsResponse;
struct GetRuleFormatsResponse;
struct SearchRequest;
struct SearchResponse;
struct CreatePropertyRequest;
struct CreatePropertyResponse;
struct GetPropertiesRequest;
struct GetPropertiesResponse;
struct GetPropertyRequest;
struct GetPropertyResponse;
struct CreatePropertyVersionRequest;
struct CreatePropertyVersionResponse;
struct GetBehaviorsResponse;
struct GetCriteriaResponse;
struct GetLatestVersionRequest;
struct GetPropertyVersionRequest;
struct GetPropertyVersionsRequest;
struct GetPropertyVersionsResponse;
struct GetPropertyVersionHostnamesRequest;
struct GetPropertyVersionHostnamesResponse;
struct UpdatePropertyVersionHostnamesRequest;
struct GetIncludeRuleTreeRequest;
struct GetIncludeRuleTreeResponse;
struct GetRuleTreeRequest;
struct GetRuleTreeResponse;
struct UpdateIncludeRuleTreeRequest;
struct UpdateRulesRequest;
struct UpdateRulesResponse;
struct CreateActivationRequest;
struct CreateActivationResponse;
struct GetActivationRequest;
struct GetActivationsResponse;
struct CreateIncludeRequest;
struct CreateIncludeResponse;
struct CreateIncludeVersionRequest;
struct CreateIncludeVersionResponse;
struct GetIncludeRequest;
struct GetIncludeVersionRequest;
struct ListAvailableCriteriaRequest;
struct ListAvailableIncludesResponse;
struct ListIncludeParentsRequest;
struct ListIncludeParentsResponse;
struct ListIncludeVersionsResponse;
struct ListIncludesRequest;
struct ListIncludesResponse;
struct ListReferencedIncludesRequest;
struct ActivateIncludeRequest;
struct CancelIncludeActivationRequest;
struct GetIncludeActivationRequest;
struct GetIncludeActivationResponse;
struct CPCodeDetailResponse;
struct CreateCPCodeRequest;
struct CreateCPCodeResponse;
struct GetCPCodeRequest;
struct GetCPCodesResponse;
struct UpdateCPCodeRequest;
struct CreateEdgeHostnameRequest;
struct CreateEdgeHostnameResponse;
struct GetEdgeHostnameRequest;
struct GetEdgeHostnamesRequest;
struct GetEdgeHostnamesResponse;
struct MessageResponse;

// Operations that take or give the record of another.
using RemovePropertyRequest = GetPropertyRequest;
using RemovePropertyResponse = MessageResponse;
using GetAvailableBehaviorsRequest = GetPropertyVersionRequest;
using GetAvailableCriteriaRequest = GetPropertyVersionRequest;
using UpdatePropertyVersionHostnamesResponse = GetPropertyVersionHostnamesResponse;
using UpdateIncludeRuleTreeResponse = GetIncludeRuleTreeResponse;
using CancelActivationRequest = GetActivationRequest;
using CancelActivationResponse = GetActivationsResponse;
using GetActivationResponse = GetActivationsResponse;
using GetActivationsRequest = GetPropertyRequest;
using AvailableBehaviorsResponse = GetBehaviorsResponse;
using AvailableCriteriaResponse = GetCriteriaResponse;
using DeleteIncludeRequest = ListIncludeParentsRequest;
using DeleteIncludeResponse = MessageResponse;
using GetIncludeResponse = ListIncludesResponse;
using GetIncludeVersionResponse = ListIncludeVersionsResponse;
using ListAvailableBehaviorsRequest = ListAvailableCriteriaRequest;
using ListAvailableIncludesRequest = GetPropertyVersionRequest;
using ListIncludeVersionsRequest = GetIncludeRequest;
using ListReferencedIncludesResponse = ListIncludesResponse;
using ActivationIncludeResponse = CreateActivationResponse;
using CancelIncludeActivationResponse = GetIncludeActivationResponse;
using DeactivateIncludeRequest = ActivateIncludeRequest;
using DeactivationIncludeResponse = CreateActivationResponse;
using ListIncludeActivationsRequest = GetIncludeRequest;
using ListIncludeActivationsResponse = GetIncludeActivationResponse;
using GetCPCodesRequest = GetPropertiesRequest;

// Whether the IDs in answers begin with their kind, as "prp_1" does.
enum class Prefixes { kUse, kOmit };

class Client : public api::Client {
 public:
  explicit Client(const session::Session& session, Prefixes prefixes = Prefixes::kUse);

  // The account.
  Result<GetContractsResponse> GetContracts(const Context& ctx) const;
  Result<GetGroupsResponse> GetGroups(const Context& ctx) const;
  Result<GetProductsResponse> GetProducts(const Context& ctx, const GetProductsRequest& request) const;
  Result<ClientSettingsBody> GetClientSettings(const Context& ctx) const;
  Result<ClientSettingsBody> UpdateClientSettings(const Context& ctx, const ClientSettingsBody& request) const;
  Result<GetRuleFormatsResponse> GetRuleFormats(const Context& ctx) const;
  Result<SearchResponse> SearchProperties(const Context& ctx, const SearchRequest& request) const;

  // Properties. When CreateProperty is answered with a 404, the failure wraps ErrResourceNotFound and no Problem.
  Result<GetPropertiesResponse> GetProperties(const Context& ctx, const GetPropertiesRequest& request) const;
  Result<CreatePropertyResponse> CreateProperty(const Context& ctx, const CreatePropertyRequest& request) const;
  Result<GetPropertyResponse> GetProperty(const Context& ctx, const GetPropertyRequest& request) const;
  Result<RemovePropertyResponse> RemoveProperty(const Context& ctx, const RemovePropertyRequest& request) const;

  // Their versions.
  Result<GetPropertyVersionsResponse> GetPropertyVersions(const Context& ctx,
                                                          const GetPropertyVersionsRequest& request) const;
  Result<GetPropertyVersionsResponse> GetPropertyVersion(const Context& ctx,
                                                         const GetPropertyVersionRequest& request) const;
  Result<GetPropertyVersionsResponse> GetLatestVersion(const Context& ctx,
                                                       const GetLatestVersionRequest& request) const;
  Result<CreatePropertyVersionResponse> CreatePropertyVersion(const Context& ctx,
                                                              const CreatePropertyVersionRequest& request) const;
  Result<GetBehaviorsResponse> GetAvailableBehaviors(const Context& ctx,
                                                     const GetAvailableBehaviorsRequest& request) const;
  Result<GetCriteriaResponse> GetAvailableCriteria(const Context& ctx,
                                                   const GetAvailableCriteriaRequest& request) const;
  Result<GetPropertyVersionHostnamesResponse> GetPropertyVersionHostnames(
      const Context& ctx, const GetPropertyVersionHostnamesRequest& request) const;
  Result<UpdatePropertyVersionHostnamesResponse> UpdatePropertyVersionHostnames(
      const Context& ctx, const UpdatePropertyVersionHostnamesRequest& request) const;

  // Rule trees.
  Result<GetRuleTreeResponse> GetRuleTree(const Context& ctx, const GetRuleTreeRequest& request) const;
  Result<UpdateRulesResponse> UpdateRuleTree(const Context& ctx, const UpdateRulesRequest& request) const;
  Result<GetIncludeRuleTreeResponse> GetIncludeRuleTree(const Context& ctx,
                                                        const GetIncludeRuleTreeRequest& request) const;
  // The same two reads, which give the answer as it came, for a reader that takes the tree a rule at a time.
  Result<std::string> GetRuleTreeText(const Context& ctx, const GetRuleTreeRequest& request) const;
  Result<std::string> GetIncludeRuleTreeText(const Context& ctx, const GetIncludeRuleTreeRequest& request) const;
  // How they fail when the text, which the caller decodes, does not fit the records: in the words of the reads that
  // decode it. `cause` is the decoder's.
  Error UndecodedRuleTree(const Error& cause) const;
  Error UndecodedIncludeRuleTree(const Error& cause) const;
  Result<UpdateIncludeRuleTreeResponse> UpdateIncludeRuleTree(const Context& ctx,
                                                              const UpdateIncludeRuleTreeRequest& request) const;

  // Activations of properties.
  Result<CreateActivationResponse> CreateActivation(const Context& ctx, const CreateActivationRequest& request) const;
  // What CreateActivation would refuse of this request, in the same words, before the reads that come first.
  Status CheckCreateActivation(const CreateActivationRequest& request) const;
  Result<GetActivationsResponse> GetActivations(const Context& ctx, const GetActivationsRequest& request) const;
  Result<GetActivationResponse> GetActivation(const Context& ctx, const GetActivationRequest& request) const;
  Result<CancelActivationResponse> CancelActivation(const Context& ctx, const CancelActivationRequest& request) const;

  // Includes.
  Result<ListIncludesResponse> ListIncludes(const Context& ctx, const ListIncludesRequest& request) const;
  Result<ListIncludeParentsResponse> ListIncludeParents(const Context& ctx,
                                                        const ListIncludeParentsRequest& request) const;
  Result<GetIncludeResponse> GetInclude(const Context& ctx, const GetIncludeRequest& request) const;
  Result<CreateIncludeResponse> CreateInclude(const Context& ctx, const CreateIncludeRequest& request) const;
  Result<DeleteIncludeResponse> DeleteInclude(const Context& ctx, const DeleteIncludeRequest& request) const;
  Result<ListAvailableIncludesResponse> ListAvailableIncludes(const Context& ctx,
                                                              const ListAvailableIncludesRequest& request) const;
  Result<ListReferencedIncludesResponse> ListReferencedIncludes(const Context& ctx,
                                                                const ListReferencedIncludesRequest& request) const;

  // Their versions.
  Result<CreateIncludeVersionResponse> CreateIncludeVersion(const Context& ctx,
                                                            const CreateIncludeVersionRequest& request) const;
  Result<GetIncludeVersionResponse> GetIncludeVersion(const Context& ctx,
                                                      const GetIncludeVersionRequest& request) const;
  Result<ListIncludeVersionsResponse> ListIncludeVersions(const Context& ctx,
                                                          const ListIncludeVersionsRequest& request) const;
  Result<AvailableCriteriaResponse> ListIncludeVersionAvailableCriteria(
      const Context& ctx, const ListAvailableCriteriaRequest& request) const;
  Result<AvailableBehaviorsResponse> ListIncludeVersionAvailableBehaviors(
      const Context& ctx, const ListAvailableBehaviorsRequest& request) const;

  // Their activations. GetIncludeActivation fails with an ActivationError when the activation's validation did.
  Result<ActivationIncludeResponse> ActivateInclude(const Context& ctx, const ActivateIncludeRequest& request) const;
  Result<DeactivationIncludeResponse> DeactivateInclude(const Context& ctx,
                                                        const DeactivateIncludeRequest& request) const;
  // What ActivateInclude and DeactivateInclude would refuse of this request, in the same words, before the reads that
  // come first.
  Status CheckActivateInclude(const ActivateIncludeRequest& request) const;
  Status CheckDeactivateInclude(const DeactivateIncludeRequest& request) const;
  Result<CancelIncludeActivationResponse> CancelIncludeActivation(const Context& ctx,
                                                                  const CancelIncludeActivationRequest& request) const;
  Result<GetIncludeActivationResponse> GetIncludeActivation(const Context& ctx,
                                                            const GetIncludeActivationRequest& request) const;
  Result<ListIncludeActivationsResponse> ListIncludeActivations(const Context& ctx,
                                                                const ListIncludeActivationsRequest& request) const;

  // CP codes.
  Result<GetCPCodesResponse> GetCPCodes(const Context& ctx, const GetCPCodesRequest& request) const;
  Result<GetCPCodesResponse> GetCPCode(const Context& ctx, const GetCPCodeRequest& request) const;
  Result<CPCodeDetailResponse> GetCPCodeDetail(const Context& ctx, int64_t id) const;
  Result<CreateCPCodeResponse> CreateCPCode(const Context& ctx, const CreateCPCodeRequest& request) const;
  Result<CPCodeDetailResponse> UpdateCPCode(const Context& ctx, const UpdateCPCodeRequest& request) const;

  // Edge hostnames.
  Result<GetEdgeHostnamesResponse> GetEdgeHostnames(const Context& ctx, const GetEdgeHostnamesRequest& request) const;
  Result<GetEdgeHostnamesResponse> GetEdgeHostname(const Context& ctx, const GetEdgeHostnameRequest& request) const;
  Result<CreateEdgeHostnameResponse> CreateEdgeHostname(const Context& ctx,
                                                        const CreateEdgeHostnameRequest& request) const;
  // What CreateEdgeHostname would refuse of this request, in the same words, before the list that comes first.
  Status CheckCreateEdgeHostname(const CreateEdgeHostnameRequest& request) const;
};

}  // namespace orbisk::propctl
