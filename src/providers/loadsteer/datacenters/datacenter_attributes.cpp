/*
 * Forms the part of the schema that the single and the plural datacenter data source have in
 * common. Both call DatacenterAttributes and extend the result through With: one adds the domain
 * and the number that the user gives, the other a number bound to the record. Since the rows are
 * bound to record fields, SetRecord in those reads fills them without code for each attribute. A
 * row added, renamed or dropped here therefore changes both data sources at once.
 */
#include "providers/loadsteer/datacenters/datacenter_attributes.h"

#include "apiclient/loadsteer/datacenter.h"
#include "providers/loadsteer/common/descriptions.h"

namespace orbisk::loadsteer_provider {

using namespace plugin;
using loadsteer::Datacenter;
using loadsteer::LoadObject;

// The block is built anew on each call, so the rows that one caller adds do not reach the other.
Block DatacenterAttributes() {
  // `load_servers` is a set here, while the datacenter resource has it as a list and must restore
  // the order itself; a set needs no such step.
  const Block load_object = {
      {"load_object", String().Computed().Description(about::load_object::kPath).Field(&LoadObject::LoadObject)},
      {"load_object_port", Int().Computed().Description(about::load_object::kPort).Field(&LoadObject::LoadObjectPort)},
      {"load_servers",
       SetOf(String()).Computed().Description(about::load_object::kServers).Field(&LoadObject::LoadServers)},
  };
  const Block link = {
      {"rel", String().Computed().Description(about::link::kRel).Field(&loadsteer::Link::Rel)},
      {"href", String().Computed().Description(about::link::kHref).Field(&loadsteer::Link::Href)},
  };
  // Configurations refer to these names, so renaming a row breaks them even if its field stays the
  // same. The record holds at most one load object, so `default_load_object` has no element beyond
  // index 0.
  return {
      {"nickname", String().Computed().Description(about::datacenter::kNickname).Field(&Datacenter::Nickname)},
      {"score_penalty",
       Int().Computed().Description(about::datacenter::kScorePenalty).Field(&Datacenter::ScorePenalty)},
      {"city", String().Computed().Description(about::datacenter::kCity).Field(&Datacenter::City)},
      {"state_or_province",
       String().Computed().Description(about::datacenter::kStateOrProvince).Field(&Datacenter::StateOrProvince)},
      {"country", String().Computed().Description(about::datacenter::kCountry).Field(&Datacenter::Country)},
      {"latitude", Float().Computed().Description(about::datacenter::kLatitude).Field(&Datacenter::Latitude)},
      {"longitude", Float().Computed().Description(about::datacenter::kLongitude).Field(&Datacenter::Longitude)},
      {"clone_of", Int().Computed().Description(about::datacenter::kCloneOf).Field(&Datacenter::CloneOf)},
      {"virtual", Bool().Computed().Description(about::datacenter::kVirtual).Field(&Datacenter::Virtual)},
      {"default_load_object", ListOf(load_object)
                                  .Computed()
                                  .Description(about::datacenter::kDefaultLoadObject)
                                  .Field(&Datacenter::DefaultLoadObject)},
      {"continent", String().Computed().Description(about::datacenter::kContinent).Field(&Datacenter::Continent)},
      {"servermonitor_pool",
       String().Computed().Description(about::datacenter::kServermonitorPool).Field(&Datacenter::ServermonitorPool)},
      {"cloud_server_targeting", Bool()
                                     .Computed()
                                     .Description(about::datacenter::kCloudServerTargeting)
                                     .Field(&Datacenter::CloudServerTargeting)},
      {"cloud_server_host_header_override", Bool()
                                                .Computed()
                                                .Description(about::datacenter::kCloudServerHostHeaderOverride)
                                                .Field(&Datacenter::CloudServerHostHeaderOverride)},
      {"links",
       ListOf(link).Computed().Description("Links to the datacenter's API resources").Field(&Datacenter::Links)},
  };
}

}  // namespace orbisk::loadsteer_provider
