// The rules from which the table of record types is made. Zero and the empty text count as not set.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "providers/dns/record_types.h"

namespace orbisk::dns_provider {

using ValueTest = std::function<bool(const tf::Value&)>;

bool IsSet(const tf::Value& value);
bool Fits16Bits(const tf::Value& value);
ValueTest OneOf(const std::vector<int64_t>& allowed);
ValueTest IsNot(const tf::Value& refused);

// Complaints follow "configuration argument ", and may name the attribute, its value and the record's type.
inline constexpr std::string_view kMustBeSet = "{name} must be set for {type}";
inline constexpr std::string_view kMustNotBe = "{name} must not be {value} for {type}";

// The texts must be constants. A label stands for the attribute's name in the complaint.
Rule Check(std::string_view attribute, const ValueTest& passes, std::string_view complaint = kMustBeSet,
           std::string_view label = {});
Rule Needs(std::string_view attribute, std::string_view label = {});
Rule SoaNeeds(std::string_view attribute, std::string_view label);

Status checkBasicRecordTypes(const tf::Value& record);
Status checkTargets(const tf::Value& record);
Status checkHostNames(const tf::Value& record);
Status checkAddresses(const tf::Value& record);
Status checkLocations(const tf::Value& record);
Status checkCaaRecord(const tf::Value& record);
Status checkCertType(const tf::Value& record);
Status checkServiceParams(const tf::Value& record);
Status checkReadOnly(const tf::Value& record);

// The number of a CERT type, by RFC 4398.
std::optional<int64_t> CertTypeNumber(std::string_view mnemonic);

}  // namespace orbisk::dns_provider
