/*
 * Fetches one configuration version as a single document, with two methods that read the same path
 * and differ in the response type, which decides the layout that the answer is read into.
 */
#include "apiclient/appsec/export.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kExportPath = "/appsec/v1/export/configs/{}/versions/{}";

// Both operations set checked to null, and neither request marks a field as Required.
constexpr api::Operation<GetExportConfigurationRequest, GetExportConfigurationResponse> kGetExportConfiguration{
    .op = Get("GetExportConfiguration", kExportPath), .path = InVersion, .checked = nullptr};
constexpr api::Operation<GetExportConfigurationsRequest, GetExportConfigurationsResponse> kGetExportConfigurations{
    .op = Get("GetExportConfigurations", kExportPath), .path = InVersion, .checked = nullptr};

}  // namespace

Result<GetExportConfigurationResponse> Client::GetExportConfiguration(
    const Context& ctx, const GetExportConfigurationRequest& request) const {
  return Call(ctx, kGetExportConfiguration, request);
}

// The same document in the smaller layout.
Result<GetExportConfigurationsResponse> Client::GetExportConfigurations(
    const Context& ctx, const GetExportConfigurationsRequest& request) const {
  return Call(ctx, kGetExportConfigurations, request);
}

}  // namespace orbisk::appsec

namespace orbisk::record {

// Matches the extern template declaration in export.h. Without this line, files that rely on that
// declaration would have no definition to link against.
template const Type& TypeOf<appsec::GetExportConfigurationResponse>();

}  // namespace orbisk::record
