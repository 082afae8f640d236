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

// Builds a new vector on each call, with a copy of each product's kSubprovider, so a caller may
// change its list without touching another's. A product needs two lines in this file, the include
// of its subprovider.h and its entry below; with the include alone the code still compiles, but
// the product is not in the list. Both lists are in alphabetical order.
std::vector<Subprovider> Products() {
  return {
      appsec_provider::kSubprovider,     certdesk_provider::kSubprovider,    clientlist_provider::kSubprovider,
      crawlgate_provider::kSubprovider,  dns_provider::kSubprovider,         flexrules_provider::kSubprovider,
      iam_provider::kSubprovider,        imaging_provider::kSubprovider,     loadsteer_provider::kSubprovider,
      logpipe_provider::kSubprovider,    networklist_provider::kSubprovider, property_provider::kSubprovider,
      scriptlets_provider::kSubprovider, tiercache_provider::kSubprovider,
  };
}

}  // namespace orbisk
