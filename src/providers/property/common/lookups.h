// Finds one thing of the account. Where several match, the first in the platform's order is taken. Nothing is cached.
#pragma once

#include <string>

#include "apiclient/propctl/account.h"
#include "apiclient/propctl/cp_code.h"
#include "apiclient/propctl/property.h"
#include "providers/property/common/product.h"

namespace orbisk::property_provider {

// Only the group's ID may lack its prefix.
Result<propctl::Group> getGroup(const Context& ctx, const propctl::Client& client, const std::string& group_id);
Result<propctl::Contract> getContract(const Context& ctx, const propctl::Client& client,
                                      const std::string& contract_id);
Result<propctl::ProductItem> getProduct(const Context& ctx, const propctl::Client& client,
                                        const std::string& product_id, const std::string& contract_id);

// The name may also be the ID, with or without its prefix.
Result<propctl::CPCode> findCPCode(const Context& ctx, const propctl::Client& client, const std::string& name,
                                   const std::string& contract_id, const std::string& group_id);

Result<propctl::Property> findProperty(const Context& ctx, const std::string& name, const Meta& meta);

}  // namespace orbisk::property_provider
