// The client of the caching-tier API. It holds no state and may be used from several threads.
// A refusal carries a Problem; an operation's own sentinel is found only in a failure that came before any answer.
//
// The class is one, but its records are declared here only by name, so that a caller compiles the records of its own
// areas alone.
#pragma once

#include "apiclient/road/client.h"
#include "apiclient/tiercache/problem.h"

namespace orbisk::tiercache {

inline constexpr api::OperationSentinel ErrActivateConfiguration{"ActivateConfiguration", "activate configuration"};
inline constexpr api::OperationSentinel ErrCreateConfiguration{"CreateConfiguration", "create configuration"};
inline constexpr api::OperationSentinel ErrDeleteConfiguration{"DeleteConfiguration", "delete configuration"};
inline constexpr api::OperationSentinel ErrGetConfiguration{"GetConfiguration", "get configuration"};
inline constexpr api::OperationSentinel ErrListAuthKeys{"ListAuthKeys", "list auth keys"};
inline constexpr api::OperationSentinel ErrListCDNProviders{"ListCDNProviders", "list CDN providers"};
inline constexpr api::OperationSentinel ErrListCapacities{"ListCapacities", "list capacities"};
inline constexpr api::OperationSentinel ErrListConfigurations{"ListConfigurations", "list configurations"};
inline constexpr api::OperationSentinel ErrListLocations{"ListLocations", "list locations"};
inline constexpr api::OperationSentinel ErrListOrigins{"ListOrigins", "list origins"};
inline constexpr api::OperationSentinel ErrListProperties{"ListProperties", "list properties"};
inline constexpr api::OperationSentinel ErrUpdateConfiguration{"UpdateConfiguration", "update configuration"};

// The records that the operations take and give. Each is defined in the header of its area (configuration.h,
// location.h, property.h, multi_cdn.h), which a caller includes for the operations that it uses.
struct ActivateConfigurationRequest;
struct Configuration;
struct CreateConfigurationRequest;
struct GetConfigurationRequest;
struct ListConfigurationsResponse;
struct UpdateConfigurationRequest;
struct ListCapacitiesRequest;
struct ListCapacitiesResponse;
struct ListLocationResponse;
struct ListOriginsRequest;
struct ListOriginsResponse;
struct ListPropertiesRequest;
struct ListPropertiesResponse;
struct ListAuthKeysRequest;
struct ListAuthKeysResponse;
struct ListCDNProvidersResponse;

using DeleteConfigurationRequest = GetConfigurationRequest;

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
