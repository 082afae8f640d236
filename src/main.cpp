#include "core/entry_point.h"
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

int main(int argc, char** argv) {
  std::vector<orbisk::Subprovider> products = {
      orbisk::appsec_provider::NewSubprovider(),      orbisk::certdesk_provider::NewSubprovider(),
      orbisk::clientlist_provider::NewSubprovider(),  orbisk::crawlgate_provider::NewSubprovider(),
      orbisk::dns_provider::NewSubprovider(),         orbisk::flexrules_provider::NewSubprovider(),
      orbisk::iam_provider::NewSubprovider(),         orbisk::imaging_provider::NewSubprovider(),
      orbisk::loadsteer_provider::NewSubprovider(),   orbisk::logpipe_provider::NewSubprovider(),
      orbisk::networklist_provider::NewSubprovider(), orbisk::property_provider::NewSubprovider(),
      orbisk::scriptlets_provider::NewSubprovider(),  orbisk::tiercache_provider::NewSubprovider(),
  };
  return orbisk::Main(argc, argv, std::move(products));
}
