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

Block Schema() {
  return {
      {"recipients", ListOf(String()).Required().Description("The e-mail addresses that are told of changes")},
      {"network_list", ListOf(String()).Required().Description(
                           "The IDs of the network lists whose changes they are told of, such as \"1001_BLOCKED\"")},
  };
}

struct Subscription {
  std::vector<std::string> recipients;
  std::vector<std::string> lists;

  std::string Id() const { return Hex(Sha1(Join(recipients, " "))) + ":" + Hex(Sha1(Join(lists, " "))); }
};

Subscription Configured(const ResourceView& d) { return {d.Strings("recipients"), d.Strings("network_list")}; }

Status resourceNetworkListSubscriptionRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Subscription subscription = Configured(d);
  TRY(Logged(ctx, "getNetworkListSubscription",
             Client(meta).GetNetworkListSubscription(
                 ctx, {.Recipients = subscription.recipients, .UniqueIds = subscription.lists})));
  d.SetId(subscription.Id());
  return {};
}

// The old recipients stay subscribed: the API adds, and this resource never takes away but on destroy.
Status resourceNetworkListSubscriptionUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Subscription subscription = Configured(d);
  TRY(Logged(ctx, "updateNetworkListSubscription",
             Client(meta).UpdateNetworkListSubscription(
                 ctx, {.Recipients = subscription.recipients, .UniqueIds = subscription.lists})));
  d.SetId(subscription.Id());
  return resourceNetworkListSubscriptionRead(ctx, d, meta);
}

Status resourceNetworkListSubscriptionDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  const Subscription subscription = Configured(d);
  TRY(Logged(ctx, "removeNetworkListSubscription",
             Client(meta).RemoveNetworkListSubscription(
                 ctx, {.Recipients = subscription.recipients, .UniqueIds = subscription.lists})));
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
