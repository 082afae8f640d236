#include "providers/tiercache/configuration_model.h"

#include "base/text.h"
#include "providers/tiercache/revision.h"

namespace orbisk::tiercache_provider {
namespace {

// The platform takes property IDs only without their prefix.
template <class Record>
Record ForPlatform(ConfigurationResourceModel model) {
  for (Attr<std::string>& id : model.PropertyIDs.Mutable()) id = std::string(TrimPrefix(*id, "prp_"));
  return framework::ToRecord<Record>(model);
}

}  // namespace

bool ConfigurationResourceModel::hasUnknown() const {
  ConfigurationResourceModel sent = *this;
  sent.Revision = {};
  sent.Timeouts = {};
  return framework::HasUnknown(sent);
}

std::string ConfigurationResourceModel::revision() const {
  return calculateRevision(ForPlatform<tiercache::Configuration>(*this));
}

tiercache::CreateConfigurationRequest ConfigurationResourceModel::buildCreateRequest() const {
  return {.Body = ForPlatform<tiercache::CreateConfigurationBody>(*this)};
}

tiercache::UpdateConfigurationRequest ConfigurationResourceModel::buildUpdateRequest() const {
  return {.ConfigID = *ID, .Body = ForPlatform<tiercache::UpdateConfigurationBody>(*this)};
}

void ConfigurationResourceModel::populateFrom(const tiercache::Configuration& configuration) {
  const ConfigurationResourceModel before = *this;
  framework::Fill(*this, configuration);
  Revision = calculateRevision(configuration);

  if (EqualUpToPrefixFunc("ctr_")(*ContractID, *before.ContractID)) ContractID = before.ContractID;
  PropertyIDs = Replacer{PropertyIDs.Values(), before.PropertyIDs.Values(), EqualUpToPrefixFunc("prp_")}.Replace();

  // The platform does not tell no list from an empty one, but Terraform does.
  if (NotificationEmails->empty() && before.NotificationEmails->empty() && !before.NotificationEmails.IsUnknown()) {
    NotificationEmails = before.NotificationEmails;
  }
}

}  // namespace orbisk::tiercache_provider
