// Between the stream's attributes and the records of the client: the delivery block, the property IDs, and the order
// of the dataset fields, which only the STRUCTURED format makes a change.
#pragma once

#include <string>
#include <vector>

#include "apiclient/logpipe/stream.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::logpipe_provider {

// From the set that holds the delivery_configuration block.
Result<logpipe::DeliveryConfiguration> GetConfig(const tf::Value& set);
Result<logpipe::Frequency> GetFrequency(const tf::Value& set);

// Each ID with or without its "prp_".
Result<std::vector<logpipe::PropertyID>> GetPropertiesList(const std::vector<std::string>& ids);
std::vector<std::string> PropertyToList(const std::vector<logpipe::Property>& properties);

// The suppressor of dataset_fields: under the JSON format, the same fields in another order are no change.
bool isOrderDifferent(const plugin::Difference& difference);

}  // namespace orbisk::logpipe_provider
