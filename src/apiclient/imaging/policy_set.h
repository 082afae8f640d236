// The requests and answers of the image and video policy operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/imaging/policy.h"

namespace orbisk::imaging {

inline constexpr std::string_view kPolicyNetworks[] = {"staging", "production"};
inline constexpr std::string_view kRegions[] = {"US", "EMEA", "ASIA", "AUSTRALIA", "JAPAN", "CHINA"};
inline constexpr std::string_view kMediaTypes[] = {"IMAGE", "VIDEO"};

#define IMAGING_POLICY_NETWORK \
  FIELD(Network).Required().OneOf(kPolicyNetworks).Message("network has to be 'staging', 'production'")
#define IMAGING_SET_NETWORK   \
  FIELD(Network)              \
      .OneOf(kPolicyNetworks) \
      .Message("network has to be 'staging', 'production' or empty for both networks at the same time")

struct ListPoliciesRequest {
  std::string Network;
  std::string ContractID;
  std::string PolicySetID;

  FIELDS(IMAGING_POLICY_NETWORK, FIELD(ContractID).Required(), FIELD(PolicySetID).Required());
};

// Of GetPolicy, DeletePolicy, GetPolicyHistory and RollbackPolicy.
struct PolicyRequest {
  std::string PolicyID;
  std::string Network;
  std::string ContractID;
  std::string PolicySetID;

  FIELDS(FIELD(PolicyID).Required(), IMAGING_POLICY_NETWORK, FIELD(ContractID).Required(),
         FIELD(PolicySetID).Required());
};

using GetPolicyRequest = PolicyRequest;
using DeletePolicyRequest = PolicyRequest;
using GetPolicyHistoryRequest = PolicyRequest;
using RollbackPolicyRequest = PolicyRequest;

struct UpsertPolicyRequest {
  std::string PolicyID;
  std::string Network;
  std::string ContractID;
  std::string PolicySetID;
  PolicyInput Policy;

  FIELDS(FIELD(PolicyID).Required(), IMAGING_POLICY_NETWORK, FIELD(ContractID).Required(),
         FIELD(PolicySetID).Required(), FIELD(Policy).Required());
};

struct ListPolicySetsRequest {
  std::string ContractID;
  std::string Network;  // Empty for both networks.

  FIELDS(FIELD(ContractID).Required(), IMAGING_SET_NETWORK);
};

struct GetPolicySetRequest {
  std::string PolicySetID;
  std::string ContractID;
  std::string Network;

  FIELDS(FIELD(PolicySetID).Required(), FIELD(ContractID).Required(), IMAGING_SET_NETWORK);
};

#undef IMAGING_POLICY_NETWORK
#undef IMAGING_SET_NETWORK

struct CreatePolicySet {
  std::string Name;
  std::string Region;
  std::string Type;
  PolicyInput DefaultPolicy;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Region, "region").Required().OneOf(kRegions).ListChoices(),
         FIELD(Type, "type").Required().OneOf(kMediaTypes).ListChoices(),
         FIELD(DefaultPolicy, "defaultPolicy").OmitEmpty().Nested());
};

struct UpdatePolicySet {
  std::string Name;
  std::string Region;

  FIELDS(FIELD(Name, "name").Required(), FIELD(Region, "region").Required().OneOf(kRegions).ListChoices());
};

struct CreatePolicySetRequest {
  std::string ContractID;
  CreatePolicySet Body;

  FIELDS(FIELD(ContractID).Required(), EMBED(Body));
};

struct UpdatePolicySetRequest {
  std::string PolicySetID;
  std::string ContractID;
  UpdatePolicySet Body;

  FIELDS(FIELD(PolicySetID).Required(), FIELD(ContractID).Required(), EMBED(Body));
};

struct DeletePolicySetRequest {
  std::string PolicySetID;
  std::string ContractID;

  FIELDS(FIELD(PolicySetID).Required(), FIELD(ContractID).Required());
};

struct ListPoliciesResponse {
  std::string ItemKind;
  PolicyOutputs Items;
  int64_t TotalItems = 0;

  FIELDS(FIELD(ItemKind, "itemKind"), FIELD(Items, "items"), FIELD(TotalItems, "totalItems"));
};

struct PolicyHistoryItem {
  std::string ID;
  std::string DateCreated;
  std::string Policy;
  std::string Action;
  std::string User;
  int64_t Version = 0;

  FIELDS(FIELD(ID, "id"), FIELD(DateCreated, "dateCreated"), FIELD(Policy, "policy"), FIELD(Action, "action"),
         FIELD(User, "user"), FIELD(Version, "version"));
};

struct GetPolicyHistoryResponse {
  std::string ItemKind;
  int64_t TotalItems = 0;
  std::vector<PolicyHistoryItem> Items;

  FIELDS(FIELD(ItemKind, "itemKind"), FIELD(TotalItems, "totalItems"), FIELD(Items, "items"));
};

struct PolicyResponse {
  std::string Description;
  std::string ID;
  std::string OperationPerformed;

  FIELDS(FIELD(Description, "description"), FIELD(ID, "id"), FIELD(OperationPerformed, "operationPerformed"));
};

struct PolicySet {
  std::string ID;
  std::string Name;
  std::string Region;
  std::string Type;
  std::string User;
  std::vector<std::string> Properties;
  std::string LastModified;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"), FIELD(Region, "region"), FIELD(Type, "type"), FIELD(User, "user"),
         FIELD(Properties, "properties"), FIELD(LastModified, "lastModified"));
};

}  // namespace orbisk::imaging
