// The `compliance_record` block of the two activation resources, and the audit record that it becomes.
#pragma once

#include <string_view>

#include "apiclient/propctl/compliance.h"
#include "toolkit/plugin/resource_data.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::property_provider {

// The whole attribute. It must stand under the name "compliance_record", by which its kinds exclude each other.
plugin::Attribute ComplianceRecordAttribute();

// From that attribute's value. Without a block there is no record.
propctl::ComplianceRecord ComplianceRecordOf(const tf::Value& attribute);

// Warns at plan of each value of the planned record that the client will refuse when the activation goes out on the
// network (its long name, or empty while it is not known), by the client's own checks: a kind's text left empty, and
// on production a record of no reason that is not unit-tested. A value not yet known is left to the apply.
void WarnOfRefusedComplianceRecord(plugin::ResourceDiff& d, std::string_view network);

// The outcome of the client's check of an activation that carries the record: a refusal names the values of the record
// that the plan warns of, as the configuration writes them, and points at the first; as it was otherwise.
Status NamingRefusedComplianceRecord(const plugin::ResourceView& d, std::string_view network, const Status& checked);

}  // namespace orbisk::property_provider
