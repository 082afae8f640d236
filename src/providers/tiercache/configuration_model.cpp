#include "providers/tiercache/configuration_model.h"

#include "base/text.h"
#include "providers/tiercache/revision.h"

namespace orbisk::tiercache_provider {
namespace {

// The properties as the platform names them: without the prefix, and so each only once.
tf::Value BareIDs(const Set<std::string>& property_ids) {
  std::vector<tf::Value> bare;
  for (const std::string& id : property_ids.Values()) bare.emplace_back(TrimPrefix(id, "prp_"));
  return tf::Value::Set(std::move(bare));
}

// Replacing one by one would lose a spelling where the user has named a property in both.
Set<std::string> InSpellingOf(const Set<std::string>& own, const Set<std::string>& property_ids) {
  if (own.IsKnown() && BareIDs(own) == BareIDs(property_ids)) return own;
  return Replacer{property_ids.Values(), own.Values(), EqualUpToPrefixFunc("prp_")}.Replace();
}

template <class Record>
Record ForPlatform(ConfigurationResourceModel model) {
  model.PropertyIDs = BareIDs(model.PropertyIDs).Strings();
  return framework::ToRecord<Record>(model);
}

ConfigurationResourceModel WhatIsSent(ConfigurationResourceModel model) {
  model.Revision = {};
  model.Timeouts = {};
  return model;
}

}  // namespace

bool ConfigurationResourceModel::hasUnknown() const { return framework::HasUnknown(WhatIsSent(*this)); }

bool ConfigurationResourceModel::sendsSameAs(const ConfigurationResourceModel& other) const {
  return framework::Equal(WhatIsSent(*this), WhatIsSent(other));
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
  PropertyIDs = InSpellingOf(before.PropertyIDs, PropertyIDs);

  // The platform does not tell no list from an empty one, but Terraform does.
  if (NotificationEmails->empty() && before.NotificationEmails->empty() && !before.NotificationEmails.IsUnknown()) {
    NotificationEmails = before.NotificationEmails;
  }
}

}  // namespace orbisk::tiercache_provider
