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

  // The examples of examples/ name these, and do not create them: security configuration 43253, whose version 3 has
  // the policies ab12_67890 and ab12_67891, the website match targets 2971336 and 2971337, rate policy 1001,
  // reputation profile 2001, malware policy 3001 and custom deny 622918, and whose custom rule is 661699; rule 950002
  // and a recommendation for the attack group SQL in every policy; configuration 42; and the policy sets ps-1, of
  // images, and ps-2, of videos. All of them are of the contract 1-ABC and the group 12345, as the other products'.
  void AddWhatTheExamplesName() {
    appsec.PendingReads = 0;  // So that an activation is done by the provider's first read, in seconds.
    appsec.NextConfigID = 43253;
    appsec.Add("site", {{{"hostname", "www.example.com"}}});
    for (int version = 2; version <= 3; ++version) appsec.Clone(43253, version - 1);
    appsec_policies.AddPolicy(43253, 3, "site");
    appsec_policies.AddPolicy(43253, 3, "api");
    for (const int target : {2971336, 2971337}) {
      appsec_policies.AddTarget(43253, 3, target,
                                {{"type", "website"},
                                 {"hostnames", {target == 2971336 ? "www.example.com" : "shop.example.com"}},
                                 {"securityPolicy", {{"policyId", "ab12_67890"}}}});
    }
    appsec_objects.Add(43253, 3, "rate-policies",
                       {{"name", "Page bursts"}, {"averageThreshold", 5}, {"burstThreshold", 8}});
    appsec_objects.Add(43253, 3, "reputation-profiles",
                       {{"name", "Scrapers"}, {"context", "WEBSCRP"}, {"threshold", 7}});
    appsec_objects.Add(43253, 3, "malware-policies", {{"name", "Uploads"}, {"paths", {"/upload/*"}}});
    appsec_rules.AddCustomDeny(
        43253, 3, 622918,
        {{"name", "deny page"}, {"parameters", {{{"name", "response_status_code"}, {"value", "403"}}}}});
    appsec_rules.AddCustomRule(
        43253, 661699,
        {{"name", "admin pages"},
         {"conditions", {{{"type", "pathMatch"}, {"positiveMatch", true}, {"value", {"/admin"}}}}}});
    appsec_rules.AddRule(950002, "alert");
    appsec_rules.AddRecommendation("SQL", {{"group", "SQL"}, {"description", "exceptions for the search page"}});
    appsec.NextConfigID = 42;
    appsec.Add("bots");
    appsec.NextConfigID = Appsec::kFirstConfigID;
    for (const int id : {43253, 42}) {
      appsec.Configurations[id].contract = "1-ABC";
      appsec.Configurations[id].group = 12345;
    }
    imaging.AddSet("1-ABC", "images", "IMAGE");
    imaging.AddSet("1-ABC", "videos", "VIDEO");
    // Each of these says what it adds.
    certdesk.AddWhatTheExamplesName();
    dns.AddWhatTheExamplesName();
    iam.AddWhatTheExamplesName();
    loadsteer.AddWhatTheExamplesName();
    logpipe.AddWhatTheExamplesName();
    propctl.AddWhatTheExamplesName();
    flexrules.AddWhatTheExamplesName();
    flexrules_load_balancers.AddWhatTheExamplesName();
    network_lists.AddWhatTheExamplesName();
    scriptlets.AddWhatTheExamplesName();
    key_stash.AddWhatTheExamplesName();
    tier_cache.AddWhatTheExamplesName();
    // So that their activations are done by the provider's first read, in seconds.
    client_lists.PendingPolls = 0;
    logpipe.PendingPolls = 0;
    network_lists.PendingPolls = 0;
    scriptlets.PendingPolls = 0;
    tier_cache.PendingReads = 0;
    // And a new enrollment's change already asks for its validation or its certificate at the first read.
    certdesk.DVSteps = {{"coodinate-domain-validation", "lets-encrypt-challenges"}};
    certdesk.ThirdPartySteps = {{"wait-upload-third-party", "third-party-certificate"}};
  }
};

}  // namespace orbisk::test
