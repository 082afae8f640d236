#include "apiclient/appsec/export.h"

namespace orbisk::appsec {
namespace {

api::Url ExportPath(int config_id, int version) {
  return api::Path("/appsec/v1/export/configs/{}/versions/{}", config_id, version);
}

}  // namespace

Result<GetExportConfigurationResponse> Client::GetExportConfiguration(
    const Context& ctx, const GetExportConfigurationRequest& request) const {
  return Call<GetExportConfigurationResponse>(
      ctx, api::Operation("GetExportConfiguration").Get(ExportPath(request.ConfigID, request.Version)));
}

// The same document in the smaller layout.
Result<GetExportConfigurationsResponse> Client::GetExportConfigurations(
    const Context& ctx, const GetExportConfigurationsRequest& request) const {
  return Call<GetExportConfigurationsResponse>(
      ctx, api::Operation("GetExportConfigurations").Get(ExportPath(request.ConfigID, request.Version)));
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetExportConfigurationResponse>();

}  // namespace orbisk::record
