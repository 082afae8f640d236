// What the attributes of this product's types mean, said once for the resources and the data sources that share them.
#pragma once

namespace orbisk::appsec_provider::about {

// Where an object sits, said also where a row is optional or computed.
inline constexpr char kConfigID[] = "Unique identifier of the security configuration";
inline constexpr char kPolicyID[] = "Unique identifier of the security policy";
inline constexpr char kContractID[] = "Unique identifier of an Orbisk contract";
inline constexpr char kGroupID[] = "Unique identifier of a contract group";

// What a read shows beside its attributes.
inline constexpr char kOutputText[] = "Text representation";
inline constexpr char kJson[] = "JSON representation";

// Of configurations and their hostnames.
inline constexpr char kLatestVersion[] = "Latest version of the security configuration";
inline constexpr char kHostnames[] = "List of hostnames";

// Of the objects of a configuration, which their actions name too.
inline constexpr char kMalwarePolicyID[] = "Unique identifier of the malware policy";
inline constexpr char kRatePolicyID[] = "Unique identifier of the rate policy";
inline constexpr char kReputationProfileID[] = "Unique identifier of the reputation profile";

// Of the firewall, its rules and their evaluation.
inline constexpr char kUkraineGeoControlAction[] = "Action set for Ukraine geo control";
inline constexpr char kAttackGroupAction[] = "Action to be taken when the attack group is triggered";
inline constexpr char kCustomRuleToRead[] = "Unique identifier of the custom rule for which to return information";
inline constexpr char kEvaluating[] = "Whether an evaluation is currently in progress";
inline constexpr char kEvaluationMode[] = "Whether evaluation mode is enabled or disabled";

}  // namespace orbisk::appsec_provider::about
