// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/certdesk/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::certdesk_provider {

inline constexpr std::string_view kLogTag = "CERTDESK";

inline certdesk::Client Client(const Meta& meta) { return certdesk::Client(meta.Session()); }

std::unique_ptr<const tf::ResourceType> NewDVEnrollmentResource();
std::unique_ptr<const tf::ResourceType> NewDVValidationResource();
std::unique_ptr<const tf::ResourceType> NewThirdPartyEnrollmentResource();
std::unique_ptr<const tf::ResourceType> NewUploadCertificateResource();

std::unique_ptr<const tf::DataSourceType> NewCSRDataSource();
std::unique_ptr<const tf::DataSourceType> NewDeploymentsDataSource();
std::unique_ptr<const tf::DataSourceType> NewEnrollmentDataSource();
std::unique_ptr<const tf::DataSourceType> NewEnrollmentsDataSource();
std::unique_ptr<const tf::DataSourceType> NewWarningsDataSource();

}  // namespace orbisk::certdesk_provider
