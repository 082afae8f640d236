#include "providers/crawlgate/subprovider.h"

#include "providers/crawlgate/product.h"

namespace orbisk::crawlgate_provider {

Subprovider NewSubprovider() {
  Subprovider product = {.secrets = {{"googleReCaptchaSecretKey"}}};
  tf::Append(product.plugin.resources, NewSettingsResources());
  product.plugin.resources.push_back(NewRecategorizedBotResource());
  tf::Append(product.plugin.resources, NewPolicyDocumentResources());
  tf::Append(product.plugin.resources, NewObjectResources());
  tf::Append(product.plugin.resources, NewSequenceResources());
  tf::Append(product.plugin.data_sources, NewListDataSources());
  tf::Append(product.plugin.data_sources, NewDocumentDataSources());
  return product;
}

}  // namespace orbisk::crawlgate_provider
