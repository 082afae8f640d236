/*
 * Builds the read-only schema block that shows a datacenter record as attributes. Two small
 * blocks, one for the load object and one for a link, are made first and then nested in the main
 * block as list elements. Each row joins an attribute's name and type to the record field it is
 * bound to, so the rows can be filled from a record as a whole. The block has no rows for the
 * domain or the datacenter's own number, so a schema that shows those must add them.
 */
#include "providers/loadsteer/datacenter_attributes.h"

#include "apiclient/loadsteer/datacenter.h"

namespace orbisk::loadsteer_provider {

using namespace plugin;
using loadsteer::Datacenter;
using loadsteer::LoadObject;

// Every row is computed: the values come from the platform, and a configuration cannot set them.
Block DatacenterAttributes() {
  // The servers are a set, so their order carries no meaning, and an answer that lists them in
  // another order is no change.
  const Block load_object = {
      {"load_object", String().Computed().Field(&LoadObject::LoadObject)},
      {"load_object_port", Int().Computed().Field(&LoadObject::LoadObjectPort)},
      {"load_servers", SetOf(String()).Computed().Field(&LoadObject::LoadServers)},
  };
  const Block link = {
      {"rel", String().Computed().Field(&loadsteer::Link::Rel)},
      {"href", String().Computed().Field(&loadsteer::Link::Href)},
  };
  // A row's type has to fit the field it is bound to: a latitude such as 52.5 needs Float, while
  // the number in `clone_of` is an Int. The record's single load object is shown as a list, which
  // therefore has one element at most.
  return {
      {"nickname",
       String().Computed().Description("A descriptive label for the datacenter").Field(&Datacenter::Nickname)},
      {"score_penalty",
       Int().Computed().Description("Penalty added to the datacenter's scores").Field(&Datacenter::ScorePenalty)},
      {"city", String().Computed().Description("The city in which the datacenter is located").Field(&Datacenter::City)},
      {"state_or_province",
       String().Computed().Description("The state or province of the datacenter").Field(&Datacenter::StateOrProvince)},
      {"country", String().Computed().Description("The country code of the datacenter").Field(&Datacenter::Country)},
      {"latitude", Float().Computed().Description("The latitude of the datacenter").Field(&Datacenter::Latitude)},
      {"longitude", Float().Computed().Description("The longitude of the datacenter").Field(&Datacenter::Longitude)},
      {"clone_of",
       Int().Computed().Description("The datacenter that this one was cloned from").Field(&Datacenter::CloneOf)},
      {"virtual", Bool().Computed().Description("Whether the datacenter is virtual").Field(&Datacenter::Virtual)},
      {"default_load_object", ListOf(load_object)
                                  .Computed()
                                  .Description("Where the datacenter's load data is read")
                                  .Field(&Datacenter::DefaultLoadObject)},
      {"continent",
       String().Computed().Description("The continent code of the datacenter").Field(&Datacenter::Continent)},
      {"servermonitor_pool", String()
                                 .Computed()
                                 .Description("The pool of servers that monitors the datacenter")
                                 .Field(&Datacenter::ServermonitorPool)},
      {"cloud_server_targeting", Bool()
                                     .Computed()
                                     .Description("Whether load balancing targets cloud servers")
                                     .Field(&Datacenter::CloudServerTargeting)},
      {"cloud_server_host_header_override", Bool()
                                                .Computed()
                                                .Description("Whether the host header is overridden for cloud servers")
                                                .Field(&Datacenter::CloudServerHostHeaderOverride)},
      {"links",
       ListOf(link).Computed().Description("Links to the datacenter's API resources").Field(&Datacenter::Links)},
  };
}

}  // namespace orbisk::loadsteer_provider
