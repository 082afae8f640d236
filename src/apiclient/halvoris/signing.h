// The HV1-HMAC-SHA256 scheme, by which the platform knows who sent a request. Every separator here is wire format.
#pragma once

#include <string>
#include <string_view>

#include "apiclient/halvoris/config.h"
#include "apiclient/halvoris/request.h"
#include "base/digest.h"
#include "base/time.h"

namespace orbisk::halvoris {

// "20240131T09:05:07+0000".
std::string Timestamp(Time time);

// Fills in a missing host, adds the account switch key to the query, and sets the Authorization header.
void SignRequest(const Config& config, Request& request, Time time = WallTime(), std::string_view nonce = NewUuid());

}  // namespace orbisk::halvoris
