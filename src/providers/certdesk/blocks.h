// The blocks that describe an enrollment, declared once for the resources and, all computed, for the data sources;
// each row pairs an attribute with its record field, so that the same rows read a plan and write a state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/certdesk/enrollment.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::certdesk_provider {

// Configured, with the rules of the resources, or computed, as the data sources show them.
enum class Shown { kConfigured, kComputed };

plugin::Block ContactBlock(Shown shown);
plugin::Block OrganizationBlock(Shown shown);
// A third-party enrollment's takes no trust chain of choice.
plugin::Block CSRBlock(Shown shown, bool domain_validated = true);
plugin::Block NetworkBlock(Shown shown);

// The five blocks and the attributes that both enrollment resources take, of a domain-validated enrollment or a
// third-party one.
plugin::Block EnrollmentRows(bool domain_validated);

// A challenge to publish: `domain`, `full_path`, `response_body`. Elements are the same when their domains are.
plugin::Attribute ChallengesAttribute();

// The enrollment as configured: the blocks, with the common name, the SANs, `secure_network` and `sni_only` placed.
Result<certdesk::Enrollment> EnrollmentFromConfig(const plugin::ResourceView& d);

// What a create sends besides the enrollment: the contract without its prefix "ctr_", and whether another enrollment
// may have the same common name.
Result<certdesk::CreateEnrollmentRequest> CreationFromConfig(const plugin::ResourceView& d);
// The same, as the plan has it, for its checks.
certdesk::CreateEnrollmentRequest CreationRecord(const plugin::ResourceView& d);

// Writes the enrollment as the resources hold it. The common name is among `sans` only when they list it themselves.
Status WriteEnrollment(plugin::ResourceData& d, const certdesk::Enrollment& enrollment);

// The enrollment as the data sources give it, all computed: SetRecord of an Enrollment writes them all.
plugin::Block EnrollmentDataRows();

}  // namespace orbisk::certdesk_provider
