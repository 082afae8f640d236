/*
 * Registers the certificate resources and data sources by pairing each public type name with the
 * function that creates it, and bundles both lists into one constant.
 */
#include "providers/certdesk/subprovider.h"

#include "providers/certdesk/product.h"

namespace orbisk::certdesk_provider {

// The private keys never travel; the certificates and signing requests that do are public.
namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_certdesk_dv_enrollment", NewDVEnrollmentResource},
    {"orbisk_certdesk_dv_validation", NewDVValidationResource},
    {"orbisk_certdesk_third_party_enrollment", NewThirdPartyEnrollmentResource},
    {"orbisk_certdesk_upload_certificate", NewUploadCertificateResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_certdesk_csr", NewCSRDataSource},
    {"orbisk_certdesk_deployments", NewDeploymentsDataSource},
    {"orbisk_certdesk_enrollment", NewEnrollmentDataSource},
    {"orbisk_certdesk_enrollments", NewEnrollmentsDataSource},
    {"orbisk_certdesk_warnings", NewWarningsDataSource},
};

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it, other
// translation units could not link to it. constinit makes the compiler reject any initializer that
// would have to run at startup.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}};

}  // namespace orbisk::certdesk_provider
