// What the attributes of this product's types mean, said once for the resources and the data sources that share them.
#pragma once

namespace orbisk::property_provider::about {

// The IDs that many types take, with or without their prefixes.
inline constexpr char kContractID[] = "The contract's ID, such as \"ctr_1-ABC\"; the prefix \"ctr_\" may be left out";
// An attribute with this text has to normalize its value, as addPrefixToState("grp_") does, or
// 12345 and grp_12345 would plan as different groups.
inline constexpr char kGroupID[] = "The group's ID, such as \"grp_12345\"; the prefix \"grp_\" may be left out";
inline constexpr char kPropertyID[] = "The property's ID, such as \"prp_12345\"; the prefix \"prp_\" may be left out";

// Of groups, activations, includes and properties.
inline constexpr char kGroupName[] = "The group's name";
inline constexpr char kActivationID[] = "The ID given to the activation event";
// The include activation shows this for `version`, which can change in place: unlike its IDs and
// network, it does not force a new object.
inline constexpr char kIncludeActivationVersion[] = "The include version targeted with activation";
// The include activation shows this for `include_id`, where a missing "inc_" is added.
inline constexpr char kIncludeID[] = "The unique identifier of the include";
// This and the next tell where an include belongs; the include activation has its own wording, for
// the contract and group it is activated under.
inline constexpr char kIncludeContractID[] = "The contract to which the include belongs";
inline constexpr char kIncludeGroupID[] = "The group to which the include belongs";
inline constexpr char kIncludeName[] = "The name of the include";
// Text alone restricts nothing: an attribute that takes this as input needs a validator listing
// the same two values.
inline constexpr char kIncludeType[] = "Either `MICROSERVICES` or `COMMON_SETTINGS`";
inline constexpr char kIncludeLatestVersion[] = "The most recent version of the include";
inline constexpr char kStagingVersion[] = "The version that is active on staging, if any";
inline constexpr char kProductionVersion[] = "The version that is active on production, if any";
inline constexpr char kPropertyContractID[] = "The ID of the property's contract";
inline constexpr char kPropertyGroupID[] = "The ID of the property's group";
inline constexpr char kPropertyIdentifier[] = "The property's ID";
inline constexpr char kPropertyName[] = "The property's name";
inline constexpr char kProperties[] = "List of properties";
// From here on the texts describe what is given to a new property, while those above describe one
// that exists.
inline constexpr char kNewPropertyName[] = "Name to give to the Property (must be unique)";
inline constexpr char kNewPropertyGroupID[] = "Group ID to be assigned to the Property";
inline constexpr char kNewPropertyContractID[] = "Contract ID to be assigned to the Property";
inline constexpr char kNewPropertyProductID[] = "Product ID to be assigned to the Property";

}  // namespace orbisk::property_provider::about
