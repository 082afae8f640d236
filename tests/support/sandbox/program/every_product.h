// Every product's part of the sandbox, a line for each: what the sandbox program serves, and what stands in for the
// platform in the tests of a provider with every product.
#pragma once

#include "tests/support/sandbox/appsec/appsec.h"
#include "tests/support/sandbox/appsec/objects.h"
#include "tests/support/sandbox/appsec/protections.h"
#include "tests/support/sandbox/appsec/reads.h"
#include "tests/support/sandbox/appsec/rules.h"
#include "tests/support/sandbox/certdesk/certdesk.h"
#include "tests/support/sandbox/clientlist/clientlist.h"
#include "tests/support/sandbox/crawlgate/crawlgate.h"
#include "tests/support/sandbox/dns/dns.h"
#include "tests/support/sandbox/flexrules/flexrules.h"
#include "tests/support/sandbox/flexrules/load_balancers.h"
#include "tests/support/sandbox/iam/iam.h"
#include "tests/support/sandbox/imaging/imaging.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"
#include "tests/support/sandbox/logpipe/logpipe.h"
#include "tests/support/sandbox/networklist/networklist.h"
#include "tests/support/sandbox/propctl/propctl.h"
#include "tests/support/sandbox/sandbox.h"
#include "tests/support/sandbox/scriptlets/keystash.h"
#include "tests/support/sandbox/scriptlets/scriptlets.h"
#include "tests/support/sandbox/tiercache/tiercache.h"

namespace orbisk::test {

struct EveryProduct {
  explicit EveryProduct(Sandbox& sandbox) : sandbox(sandbox) {}

  Sandbox& sandbox;
  Appsec appsec{sandbox};
  AppsecPolicies appsec_policies{sandbox, appsec};
  AppsecReads appsec_reads{sandbox, appsec, appsec_policies};
  AppsecRules appsec_rules{sandbox, appsec, appsec_policies};
  AppsecProtections appsec_protections{sandbox, appsec, appsec_policies};
  AppsecObjects appsec_objects{sandbox, appsec, appsec_policies};
  Certdesk certdesk{sandbox};
  ClientLists client_lists{sandbox};
  Crawlgate crawlgate{sandbox, appsec};
  Dns dns{sandbox};
  Flexrules flexrules{sandbox};
  FlexrulesLoadBalancers flexrules_load_balancers{sandbox};
  Iam iam{sandbox};
  Imaging imaging{sandbox};
  Loadsteer loadsteer{sandbox};
  Logpipe logpipe{sandbox};
  NetworkLists network_lists{sandbox};
  Propctl propctl{sandbox};
  Scriptlets scriptlets{sandbox};
  KeyStash key_stash{sandbox};
  TierCache tier_cache{sandbox};
};

}  // namespace orbisk::test
