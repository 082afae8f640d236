/*
 * Fills the service with a fixed set of linked objects, for examples that refer to them by ID. The
 * objects are written straight into the maps of the members, past the handlers and their checks,
 * so the links between them must be kept right by hand. The activations come last and go through
 * the ledgers, which set the statuses of the versions.
 */
#include "tests/support/sandbox/propctl/propctl.h"

namespace orbisk::test {
namespace {

constexpr char kFormat[] = "v2024-01-09";

json Behavior(const std::string& name, json options) { return {{"name", name}, {"options", std::move(options)}}; }

json DefaultRule(json behaviors) {
  return {{"name", "default"},
          {"behaviors", std::move(behaviors)},
          {"children", json::array()},
          {"criteria", json::array()},
          {"options", json::object()}};
}

}  // namespace

void Propctl::AddWhatTheExamplesName() {
  const delivery::Scope web{.ContractID = "ctr_1-ABC", .GroupID = "grp_12345"};
  account.Groups = {{"grp_12345", "Web", {"ctr_1-ABC"}}, {"grp_20", "Media", {"ctr_2-XYZ"}, "grp_12345"}};
  activations.PendingPolls = include_activations.PendingPolls = 0;

  cp_codes.All["cpc_123456"] = {.Name = "www.example.com", .Where = web};
  edge_hostnames.All["ehn_123456"] = {.Prefix = "shop.example.com", .Suffix = "edge.orbisk.example", .Where = web};

  // Written into the map and not made by Add, which would draw the next free ID in place of this
  // fixed one.
  delivery::Include& include =
      includes.All["inc_200"] = {.ID = "inc_200", .Name = "caching", .Type = "COMMON_SETTINGS", .Where = web};
  const auto caching = [](const char* ttl) { return Behavior("caching", {{"behavior", "MAX_AGE"}, {"ttl", ttl}}); };
  // Replaces the whole list of versions. The position gives the number: the first has a ttl of
  // "1h" and is version 1, the second has "1d" and is version 2.
  include.Versions.All = {{.RuleFormat = kFormat, .Rules = DefaultRule({caching("1h")})},
                          {.RuleFormat = kFormat, .Rules = DefaultRule({caching("1d")})}};

  delivery::Property& property =
      properties.All["prp_12345"] = {.ID = "prp_12345", .Name = "shop.example.com", .Where = web};
  const json origin = Behavior("origin", {{"hostname", "origin.example.com"}});
  const json uses_include = Behavior("include", {{"id", "inc_200"}});
  // The outer braces make an array with one object. Since PutHostnames does not run, cnameTo and
  // edgeHostnameId must agree with the edge hostname entered above.
  const json hostnames = {{{"cnameType", "EDGE_HOSTNAME"},
                           {"cnameFrom", "shop.example.com"},
                           {"cnameTo", "shop.example.com.edge.orbisk.example"},
                           {"certProvisioningType", "DEFAULT"},
                           {"edgeHostnameId", "ehn_123456"}}};
  property.Versions.All = {
      {.RuleFormat = kFormat, .Rules = DefaultRule({origin}), .Hostnames = hostnames},
      {.RuleFormat = kFormat, .Rules = DefaultRule({origin, uses_include}), .Hostnames = hostnames},
      {.RuleFormat = kFormat,
       .Note = "Cache images for a day",
       .Rules = DefaultRule({origin, uses_include, caching("1d")}),
       .Hostnames = hostnames},
  };

  const json body = {{"notifyEmails", {"ops@example.com"}}};
  // Needs the versions in place, as Submit refuses a version that does not exist. Complete leaves
  // nothing pending, so a new activation can be submitted at once.
  for (const char* network : {"STAGING", "PRODUCTION"}) {
    activations.Complete({.Owner = property.ID, .Version = 2, .Network = network, .Body = body});
    include_activations.Complete({.Owner = include.ID, .Version = 1, .Network = network, .Body = body});
  }
}

}  // namespace orbisk::test
