// How a network list's elements follow from its mode: what an update sends, and what a read keeps in state.
// Elements are compared ignoring letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbisk::networklist_provider {

using Elements = std::vector<std::string>;

// What to send so that the list holds the configured items in that mode. "APPEND" adds them to the current elements,
// "REMOVE" takes them out, and any other mode replaces the list by them.
Elements ElementsToSend(std::string_view mode, const Elements& configured, const Elements& current);

// What state keeps of the platform's elements, sorted and in the configured items' letter case.
Elements ElementsToKeep(std::string_view mode, const Elements& configured, const Elements& current);

}  // namespace orbisk::networklist_provider
