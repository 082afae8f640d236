// The validators of action attributes, which name what the platform does with a matching request.
#pragma once

#include "toolkit/value/validators.h"

namespace orbisk::appsec_provider {

// alert, deny, none, or a custom deny action: a text that holds "deny_custom_".
tf::Diagnostics ValidateActions(const tf::Value& value, const tf::Path& path);

// Those and the bot-management actions: delay, monitor, slow, tarpit, and texts that hold "cond_action_" or
// "serve_alt_".
tf::Diagnostics validateWithCrawlGateActions(const tf::Value& value, const tf::Path& path);

}  // namespace orbisk::appsec_provider
