// What the files of this product share: its log tag, its client, and the types that subprovider.cpp lists.
#pragma once

#include <string_view>

#include "apiclient/certdesk/client.h"
#include "core/meta.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::certdesk_provider {

inline constexpr std::string_view kLogTag = "CERTDESK";

inline certdesk::Client Client(const Meta& meta) { return certdesk::Client(meta.Session()); }

tf::Entry<tf::ResourceType> NewDVEnrollmentResource();
tf::Entry<tf::ResourceType> NewDVValidationResource();
tf::Entry<tf::ResourceType> NewThirdPartyEnrollmentResource();
tf::Entry<tf::ResourceType> NewUploadCertificateResource();

tf::Entry<tf::DataSourceType> NewCSRDataSource();
tf::Entry<tf::DataSourceType> NewDeploymentsDataSource();
tf::Entry<tf::DataSourceType> NewEnrollmentDataSource();
tf::Entry<tf::DataSourceType> NewEnrollmentsDataSource();
tf::Entry<tf::DataSourceType> NewWarningsDataSource();

}  // namespace orbisk::certdesk_provider
