// What the attributes of a client list mean, said once for its resource and its data source.
#pragma once

namespace orbisk::clientlist_provider::about {

inline constexpr char kListID[] = "The ID of the client list.";
inline constexpr char kVersion[] = "The current version of the client list.";
inline constexpr char kItemsCount[] = "The number of items that a client list contains.";

}  // namespace orbisk::clientlist_provider::about
