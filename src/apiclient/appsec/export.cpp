#include "apiclient/appsec/export.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kExportPath = "/appsec/v1/export/configs/{}/versions/{}";

constexpr api::Op kGetExportConfiguration = Get("GetExportConfiguration", kExportPath);
constexpr api::Op kGetExportConfigurations = Get("GetExportConfigurations", kExportPath);

}  // namespace

Result<GetExportConfigurationResponse> Client::GetExportConfiguration(
    const Context& ctx, const GetExportConfigurationRequest& request) const {
  return Call<GetExportConfigurationResponse>(ctx, kGetExportConfiguration, {.path = InVersion(request)});
}

// The same document in the smaller layout.
Result<GetExportConfigurationsResponse> Client::GetExportConfigurations(
    const Context& ctx, const GetExportConfigurationsRequest& request) const {
  return Call<GetExportConfigurationsResponse>(ctx, kGetExportConfigurations, {.path = InVersion(request)});
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetExportConfigurationResponse>();

}  // namespace orbisk::record
