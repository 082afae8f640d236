// The check that an e-mail address exists, as far as name resolution can tell.
#pragma once

#include <string>

#include "toolkit/value/validators.h"

namespace orbisk {

// Passes a well-formed address whose domain has a mail exchanger or a host address. Blocks for the look-up.
tf::Diagnostics ValidateEmail(const tf::Value& value, const tf::Path& path);

using MailDomainResolver = bool (*)(const std::string& domain);

// Replaces the look-up for the whole process, for tests that have no network. Returns the one it replaces. Thread-safe.
MailDomainResolver SetMailDomainResolver(MailDomainResolver resolver);

}  // namespace orbisk
