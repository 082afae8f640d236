// The products that the provider ships with.
#include "products.h"

#include "providers/appsec/subprovider.h"
#include "providers/certdesk/subprovider.h"
#include "providers/clientlist/subprovider.h"
#include "providers/crawlgate/subprovider.h"
#include "providers/dns/subprovider.h"
#include "providers/flexrules/subprovider.h"
#include "providers/iam/subprovider.h"
#include "providers/imaging/subprovider.h"
#include "providers/loadsteer/subprovider.h"
#include "providers/logpipe/subprovider.h"
#include "providers/networklist/subprovider.h"
#include "providers/property/subprovider.h"
#include "providers/scriptlets/subprovider.h"
#include "providers/tiercache/subprovider.h"

namespace orbisk {

std::vector<Subprovider> Products() {
  return {
      appsec_provider::NewSubprovider(),      certdesk_provider::NewSubprovider(),
      clientlist_provider::NewSubprovider(),  crawlgate_provider::NewSubprovider(),
      dns_provider::NewSubprovider(),         flexrules_provider::NewSubprovider(),
      iam_provider::NewSubprovider(),         imaging_provider::NewSubprovider(),
      loadsteer_provider::NewSubprovider(),   logpipe_provider::NewSubprovider(),
      networklist_provider::NewSubprovider(), property_provider::NewSubprovider(),
      scriptlets_provider::NewSubprovider(),  tiercache_provider::NewSubprovider(),
  };
}

}  // namespace orbisk
