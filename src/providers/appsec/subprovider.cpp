#include "providers/appsec/subprovider.h"

#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {

Subprovider NewSubprovider() {
  Subprovider product = {
      .plugin =
          {
              .resources =
                  {
                      NewActivationsResource(),
                      NewConfigurationResource(),
                      NewConfigurationRenameResource(),
                      NewSelectedHostnamesResource(),
                      NewVantelSelectedHostnamesResource(),
                      NewVersionNotesResource(),
                      NewBypassNetworkListsResource(),
                      NewCustomDenyResource(),
                      NewCustomRuleResource(),
                      NewCustomRuleActionResource(),
                      NewAPIRequestConstraintsResource(),
                      NewIPGeoResource(),
                  },
              .data_sources =
                  {
                      NewRulesDataSource(),
                      NewTuningRecommendationsDataSource(),
                      NewCustomDenyDataSource(),
                      NewMalwarePoliciesDataSource(),
                      NewPolicyProtectionsDataSource(),
                      NewIPGeoDataSource(),
                      NewSiemSettingsDataSource(),
                      NewSiemDefinitionsDataSource(),
                  },
          },
  };
  tf::Append(product.plugin.resources, NewSecurityPolicyResources());
  tf::Append(product.plugin.resources, NewMatchTargetResources());
  tf::Append(product.plugin.resources, NewRuleActionResources());
  tf::Append(product.plugin.resources, NewPolicySettingResources());
  tf::Append(product.plugin.resources, NewProtectionSwitchResources());
  tf::Append(product.plugin.resources, NewAdvancedSettingResources());
  tf::Append(product.plugin.resources, NewConfigurationSettingResources());
  tf::Append(product.plugin.resources, NewPolicyControlResources());
  tf::Append(product.plugin.resources, NewPolicyObjectResources());
  tf::Append(product.plugin.resources, NewObjectActionResources());
  tf::Append(product.plugin.data_sources, NewConfigurationDataSources());
  tf::Append(product.plugin.data_sources, NewHostnameDataSources());
  tf::Append(product.plugin.data_sources, NewRuleDataSources());
  tf::Append(product.plugin.data_sources, NewPolicyObjectDataSources());
  tf::Append(product.plugin.data_sources, NewObjectActionDataSources());
  tf::Append(product.plugin.data_sources, NewSettingDataSources());
  return product;
}

}  // namespace orbisk::appsec_provider
