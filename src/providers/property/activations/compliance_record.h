// The `compliance_record` block of the two activation resources, and the audit record that it becomes.
#pragma once

#include "apiclient/propctl/compliance.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::property_provider {

// The whole attribute. It must stand under the name "compliance_record", by which its kinds exclude each other.
plugin::Attribute ComplianceRecordAttribute();

// From that attribute's value. Without a block there is no record.
propctl::ComplianceRecord ComplianceRecordOf(const tf::Value& attribute);

}  // namespace orbisk::property_provider
