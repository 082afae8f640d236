// Between a record's attributes and its data, in both directions, by the table of record types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "providers/dns/record_types.h"

namespace orbisk::dns_provider {

// One text for each record of a set.
using Rdata = std::vector<std::string>;

// The data as it is sent, sorted.
Result<Rdata> buildRecordsList(const Logger& log, const RecordType& type, const tf::Value& record);

// The attributes that the data stands for; none when there is no data. The fields come from the first record, and a
// number that cannot be read is 0. Fails for a text with too few parts. A type that is not in the table has only
// targets.
Result<std::vector<tf::Value::Member>> ParseRData(const Logger& log, std::string_view type, const Rdata& rdata);

Rdata Sorted(Rdata rdata);

// What `record_sha` holds. The order counts.
std::string RdataSha(const Rdata& rdata);

}  // namespace orbisk::dns_provider
