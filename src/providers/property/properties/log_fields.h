// What the log says of a request or a response: a few identifying fields, and never a rule tree.
//
//   logFields(ctx, request).Debug("fetching property");
#pragma once

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/hostname.h"
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/context.h"

namespace orbisk::property_provider {

Logger logFields(const Context& ctx, const propctl::GetPropertyRequest& request);
Logger logFields(const Context& ctx, const propctl::GetPropertyResponse& response);
Logger logFields(const Context& ctx, const propctl::CreatePropertyRequest& request);
Logger logFields(const Context& ctx, const propctl::CreatePropertyResponse& response);
Logger logFields(const Context& ctx, const propctl::GetPropertyVersionRequest& request);
Logger logFields(const Context& ctx, const propctl::GetPropertyVersionsRequest& request);
Logger logFields(const Context& ctx, const propctl::GetPropertyVersionsResponse& response);
Logger logFields(const Context& ctx, const propctl::CreatePropertyVersionRequest& request);
Logger logFields(const Context& ctx, const propctl::CreatePropertyVersionResponse& response);
Logger logFields(const Context& ctx, const propctl::GetPropertyVersionHostnamesRequest& request);
Logger logFields(const Context& ctx, const propctl::GetPropertyVersionHostnamesResponse& response);
Logger logFields(const Context& ctx, const propctl::UpdatePropertyVersionHostnamesRequest& request);
Logger logFields(const Context& ctx, const propctl::GetRuleTreeRequest& request);
Logger logFields(const Context& ctx, const propctl::GetRuleTreeResponse& response);
Logger logFields(const Context& ctx, const propctl::UpdateRulesRequest& request);
Logger logFields(const Context& ctx, const propctl::UpdateRulesResponse& response);

// The update of hostnames is answered with the same record as their read.
Logger logUpdateFields(const Context& ctx, const propctl::UpdatePropertyVersionHostnamesResponse& response);

}  // namespace orbisk::property_provider
