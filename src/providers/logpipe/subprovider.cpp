#include "providers/logpipe/subprovider.h"

#include "providers/logpipe/product.h"

namespace orbisk::logpipe_provider {

Subprovider NewSubprovider() {
  return {.plugin = {.resources = {NewLogpipeResource()},
                     .data_sources = {NewActivationHistoryDataSource(), NewDatasetFieldsDataSource(),
                                      NewLogpipesDataSource()}},
          // Every secret that a destination sends.
          .secrets = {{"accessKey"},
                      {"secretAccessKey"},
                      {"authToken"},
                      {"eventCollectorToken"},
                      {"privateKey"},
                      {"collectorCode"},
                      {"userName"},
                      {"password"},
                      {"caCert"},
                      {"clientCert"},
                      {"clientKey"}}};
}

}  // namespace orbisk::logpipe_provider
