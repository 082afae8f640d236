// An executable that holds its schema defines PublishedSchema itself, and the linker then takes none from here.
#include "toolkit/server/published_schema.h"

namespace orbisk::tf {

std::string_view PublishedSchema() { return {}; }

}  // namespace orbisk::tf
