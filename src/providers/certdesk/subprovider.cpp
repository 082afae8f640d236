#include "providers/certdesk/subprovider.h"

#include "providers/certdesk/product.h"

namespace orbisk::certdesk_provider {

// The private keys never travel; the certificates and signing requests that do are public.
Subprovider NewSubprovider() {
  return {.plugin = {.resources = {NewDVEnrollmentResource(), NewDVValidationResource(),
                                   NewThirdPartyEnrollmentResource(), NewUploadCertificateResource()},
                     .data_sources = {NewCSRDataSource(), NewDeploymentsDataSource(), NewEnrollmentDataSource(),
                                      NewEnrollmentsDataSource(), NewWarningsDataSource()}}};
}

}  // namespace orbisk::certdesk_provider
