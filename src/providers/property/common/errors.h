// The errors of this product that callers can test for.
#pragma once

#include "base/error.h"

namespace orbisk::property_provider {

// Rule templates.
inline constexpr Sentinel ErrReadingFile{"reading file"};
inline constexpr Sentinel ErrUnmarshalingValue{"unmarshaling value"};
inline constexpr Sentinel ErrFormattingValue{"formatting value"};
inline constexpr Sentinel ErrUnknownTypeValue{"unknown 'type' value"};

// The account.
inline constexpr Sentinel ErrLookingUpGroupByName{"looking up group with name"};
inline constexpr Sentinel ErrNoGroupsFound{"no groups found"};
inline constexpr Sentinel ErrGroupNotInContract{"group does not belong to contract"};
inline constexpr Sentinel ErrFetchingGroups{"fetching groups"};
inline constexpr Sentinel ErrGroupNotFound{"group not found"};
inline constexpr Sentinel ErrLookingUpContract{"looking up contract for provided group"};
inline constexpr Sentinel ErrContractIDRequired{"'contractId' is required for non-default name"};
inline constexpr Sentinel ErrNoContractsFound{"no contracts were found"};
inline constexpr Sentinel ErrContractNotFound{"contract not found"};
inline constexpr Sentinel ErrFetchingContracts{"fetching contracts"};
inline constexpr Sentinel ErrFetchingProduct{"fetching product"};
inline constexpr Sentinel ErrProductNotFound{"product not found"};

// CP codes.
inline constexpr Sentinel ErrLookingUpCPCode{"looking up CP Code by name"};
inline constexpr Sentinel ErrCPCodeNotFound{"cp code not found"};
inline constexpr Sentinel ErrCPCodeUpdateTimeout{"cp code update timeout"};

// Properties and edge hostnames.
inline constexpr Sentinel ErrPropertyNotFound{"property not found"};
inline constexpr Sentinel ErrRulesNotFound{"property rules not found"};
inline constexpr Sentinel ErrVersionNotFound{"property version not found"};
inline constexpr Sentinel ErrRuleFormatsNotFound{"no rule formats found"};
inline constexpr Sentinel ErrEdgeHostnameNotFound{"unable to find edge hostname"};

// Includes and activations.
inline constexpr Sentinel ErrNoLatestIncludeActivation{"no latest activation for given include"};
inline constexpr Sentinel ErrPropertyInclude{"property include"};
inline constexpr Sentinel ErrActivationNotFound{"activation not found"};

}  // namespace orbisk::property_provider
