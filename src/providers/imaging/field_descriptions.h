// What each field of the policy's records means, as the attributes of the policy blocks describe it.
#pragma once

#include <string_view>

namespace orbisk::imaging_provider {

// The description of a record's field, by the record's type name before the breakpoints and the field's JSON key, or
// else by the key alone, as a text that every record shares; empty for a field that has none.
std::string_view FieldDescription(std::string_view record, std::string_view key);

}  // namespace orbisk::imaging_provider
