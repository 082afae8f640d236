// orbisk_networklist_subscription: e-mail recipients told of changes to network lists. The ID is made of digests of
// both lists in their order, so a change of either, or of their order, gives a new one.
#include "apiclient/networklist/lists.h"
#include "apiclient/networklist/subscriptions.h"
#include "base/digest.h"
#include "base/text.h"
#include "providers/networklist/product.h"

namespace orbisk::networklist_provider {
namespace {

using namespace plugin;

// The read sends nothing of it; the update and the destroy send both lists.
using Listed = networklist::GetNetworkListSubscriptionRequest;
using Subscribed = networklist::NetworkListSubscription;

Block Schema() {
  return {
      {"recipients", ListOf(String())
                         .Required()
                         .Field(&Listed::Recipients, Only::kToRecord)
                         .Field(&Subscribed::Recipients, Only::kToRecord)
                         .Description("The e-mail addresses that are told of changes")},
      {"network_list",
       ListOf(String())
           .Required()
           .Field(&Listed::UniqueIds, Only::kToRecord)
           .Field(&Subscribed::UniqueIds, Only::kToRecord)
           .Description("The IDs of the network lists whose changes they are told of, such as \"1001_BLOCKED\"")},
  };
}

std::string SubscriptionId(const Listed& subscription) {
  return Hex(Sha1(Join(subscription.Recipients, " "))) + ":" + Hex(Sha1(Join(subscription.UniqueIds, " ")));
}

Status resourceNetworkListSubscriptionRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Listed subscription = d.Record<Listed>();
  TRY(Logged(ctx, "getNetworkListSubscription", Client(meta).GetNetworkListSubscription(ctx, subscription)));
  d.SetId(SubscriptionId(subscription));
  return {};
}

// The old recipients stay subscribed: the API adds, and this resource never takes away but on destroy.
Status resourceNetworkListSubscriptionUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  TRY(Logged(ctx, "updateNetworkListSubscription",
             Client(meta).UpdateNetworkListSubscription(ctx, d.Record<Subscribed>())));
  d.SetId(SubscriptionId(d.Record<Listed>()));
  return resourceNetworkListSubscriptionRead(ctx, d, meta);
}

Status resourceNetworkListSubscriptionDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  TRY(Logged(ctx, "removeNetworkListSubscription",
             Client(meta).RemoveNetworkListSubscription(ctx, d.Record<Subscribed>())));
  d.SetId("");
  return {};
}

Resource resourceNetworkListSubscription() {
  return {
      .schema = Schema(),
      .create = resourceNetworkListSubscriptionUpdate,
      .read = resourceNetworkListSubscriptionRead,
      .update = resourceNetworkListSubscriptionUpdate,
      .remove = resourceNetworkListSubscriptionDelete,
      .description = "Subscribe e-mail recipients to the changes of network lists; destroying this unsubscribes them",
      .log = {kLogTag, "resourceNetworkListSubscription"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewSubscriptionResource() {
  return plugin::Build(resourceNetworkListSubscription);
}

}  // namespace orbisk::networklist_provider
