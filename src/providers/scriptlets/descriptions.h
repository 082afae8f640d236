// What the attributes of scripts, their activations and the key store mean, said once for the resources and the data
// sources that share them.
#pragma once

namespace orbisk::scriptlets_provider::about {

inline constexpr char kNamespaceNetwork[] = "The network of the namespace: staging or production";
inline constexpr char kGroupNamespace[] = "The namespace of the group";
inline constexpr char kGroupName[] = "The name of the group";
inline constexpr char kGroupItems[] = "Every item of the group, by its key";
inline constexpr char kScriptletID[] = "Unique identifier of the script";
inline constexpr char kScriptletName[] = "The name of the script";
inline constexpr char kResourceTier[] = "The resource tier of the script";
inline constexpr char kBundleHash[] =
    "The hash of the newest version's bundle: 64 hexadecimal digits, which depend only on the names and contents of its files";
inline constexpr char kNewestVersion[] = "The newest version";
inline constexpr char kActivationID[] = "Identifier of the current activation";

}  // namespace orbisk::scriptlets_provider::about
