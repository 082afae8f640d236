// The client of the caching-tier API. It holds no state and may be used from several threads.
// A refusal carries a Problem; an operation's own sentinel is found only in a failure that came before any answer.
#pragma once

#include "apiclient/road/client.h"
#include "apiclient/tiercache/configuration.h"
#include "apiclient/tiercache/problem.h"
#include "apiclient/tiercache/property.h"

namespace orbisk::tiercache {

inline constexpr Sentinel ErrActivateConfiguration{"activate configuration"};
inline constexpr Sentinel ErrCreateConfiguration{"create configuration"};
inline constexpr Sentinel ErrDeleteConfiguration{"delete configuration"};
inline constexpr Sentinel ErrGetConfiguration{"get configuration"};
inline constexpr Sentinel ErrListAuthKeys{"list auth keys"};
inline constexpr Sentinel ErrListCDNProviders{"list CDN providers"};
inline constexpr Sentinel ErrListCapacities{"list capacities"};
inline constexpr Sentinel ErrListConfigurations{"list configurations"};
inline constexpr Sentinel ErrListLocations{"list locations"};
inline constexpr Sentinel ErrListOrigins{"list origins"};
inline constexpr Sentinel ErrListProperties{"list properties"};
inline constexpr Sentinel ErrUpdateConfiguration{"update configuration"};

class Client : api::Client {
 public:
  explicit Client(const session::Session& session);

  Result<Configuration> GetConfiguration(const Context& ctx, const GetConfigurationRequest& request) const;
  Result<ListConfigurationsResponse> ListConfigurations(const Context& ctx) const;
  Result<Configuration> CreateConfiguration(const Context& ctx, const CreateConfigurationRequest& request) const;
  Result<Configuration> UpdateConfiguration(const Context& ctx, const UpdateConfigurationRequest& request) const;

  // These two only start the work, which then goes on at the platform.
  Status ActivateConfiguration(const Context& ctx, const ActivateConfigurationRequest& request) const;
  Status DeleteConfiguration(const Context& ctx, const DeleteConfigurationRequest& request) const;

  Result<ListLocationResponse> ListLocations(const Context& ctx) const;
  Result<ListCapacitiesResponse> ListCapacities(const Context& ctx, const ListCapacitiesRequest& request) const;

  Result<ListPropertiesResponse> ListProperties(const Context& ctx, const ListPropertiesRequest& request) const;
  Result<ListOriginsResponse> ListOrigins(const Context& ctx, const ListOriginsRequest& request) const;

  Result<ListAuthKeysResponse> ListAuthKeys(const Context& ctx, const ListAuthKeysRequest& request) const;
  Result<ListCDNProvidersResponse> ListCDNProviders(const Context& ctx) const;
};

}  // namespace orbisk::tiercache
