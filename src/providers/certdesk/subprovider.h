// Certificates: enrollments, domain validation, the upload of third-party certificates, and what the service holds.
#pragma once

#include "core/subprovider.h"

namespace orbisk::certdesk_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::certdesk_provider
