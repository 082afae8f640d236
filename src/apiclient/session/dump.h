// Requests and responses as texts for the log, with credentials, cookies and secret members masked. A body or a
// string in which secrets cannot be told from the rest is left out.
#pragma once

#include <span>
#include <string>

#include "apiclient/session/response.h"
#include "apiclient/session/secret_member.h"

namespace orbisk::session {

std::string DumpRequest(const Request& request, std::span<const SecretMember> secrets);

// The body with its secret members masked, or in their place a note of its size where they cannot be told apart.
std::string MaskedBody(const std::string& body, std::span<const SecretMember> secrets);

// Fails for an answer that broke off.
Result<std::string> DumpResponse(const Response& response, std::span<const SecretMember> secrets);

}  // namespace orbisk::session
