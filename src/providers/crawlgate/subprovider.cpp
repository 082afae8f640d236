#include "providers/crawlgate/subprovider.h"

#include "providers/crawlgate/product.h"

namespace orbisk::crawlgate_provider {

Subprovider NewSubprovider() {
  Subprovider product = {.secrets = {{"googleReCaptchaSecretKey"}}};
  tf::Append(product.plugin.resources, NewSettingsResources());
  return product;
}

}  // namespace orbisk::crawlgate_provider
