// Activates and deactivates include versions. Every wait blocks the caller and ends with its context. A request is sent
// once; a write that gave up waiting is resumed by the next, which begins by waiting for whatever is still pending.
#pragma once

#include <string>
#include <vector>

#include "apiclient/propctl/include_activation.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {

// One include on one network.
struct propertyIncludeActivationID {
  std::string contractID;
  std::string groupID;
  std::string includeID;
  std::string network;
};

// What a write asks for, and where. The request serves activations and deactivations alike.
struct propertyIncludeActivationData {
  propertyIncludeActivationID id;
  propctl::ActivateIncludeRequest request;
};

// The activations and deactivations on that network, the most recently updated first.
Result<std::vector<propctl::IncludeActivation>> ListActivationsInNetwork(const Context& ctx,
                                                                         const propctl::Client& client,
                                                                         const propertyIncludeActivationID& id);

// The activation or deactivation that is in force. Fails with ErrNoLatestIncludeActivation when there never was one.
Result<propctl::GetIncludeActivationResponse> getLatestActiveIncludeActivationResponseInNetwork(
    const Context& ctx, const propctl::Client& client, const propertyIncludeActivationID& id);

// The one in force, unless the network is moving to another version: then the activation of that one, while pending.
Result<propctl::GetIncludeActivationResponse> getCurrentIncludeActivationResponseInNetwork(
    const Context& ctx, const propctl::Client& client, const propertyIncludeActivationID& id);

// Whether an activation with that status has yet to end.
bool IsIncludeActivationPending(std::string_view status);

// What became of a write, which its failure alone does not tell.
enum class Progress {
  kNone,      // The platform is not known to have a request, or has ended it without effect.
  kUnderWay,  // It accepted the request, and the wait broke off.
  kDone,      // Any failure is that of the closing wait for the requests of others.
};

// Each succeeds only once the platform has done it, and sends nothing if it already has. `progress` starts as kNone.
Status ActivateIncludeVersion(const Context& ctx, const propctl::Client& client,
                              const propertyIncludeActivationData& data, Progress& progress);
Status DeactivateIncludeVersion(const Context& ctx, const propctl::Client& client,
                                const propertyIncludeActivationData& data, Progress& progress);

}  // namespace orbisk::property_provider
