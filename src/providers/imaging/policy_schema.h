// The `policy` blocks of the image and video policy data sources. The image block is made from the table of the
// policy's kinds (apiclient/imaging/kinds.h): a field becomes an attribute named after its JSON key, a
// value-or-variable field a pair of texts, the second ending in "_var", and a slot a block that offers a block for
// each kind. Nesting is bounded by a budget; each (kind, budget) block is built once, on first use, and shared.
#pragma once

#include <string>
#include <string_view>

#include "apiclient/imaging/kinds.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::imaging_provider {

inline constexpr int kPolicyDepth = 7;

// "xPosition" gives "x_position".
std::string AttributeName(std::string_view key);

// "URLImageType" gives "url_image", "HSL" "hsl".
std::string KindBlockName(const imaging::KindRow& row);

// The kinds that a slot of this family offers, in the order in which the writer tries them.
std::span<const imaging::KindRow* const> SlotKinds(imaging::Family family, bool post);

plugin::Block ImagePolicyBlock(int budget);
plugin::Block VideoPolicyBlock(int budget);

}  // namespace orbisk::imaging_provider
