/*
 * Reads the caching tier through its data sources and compares the resulting state with what the
 * sandboxed platform holds. Tests put their data straight into tier_cache, then apply a
 * configuration made of data blocks, so that State() shows how the platform's camelCase JSON
 * becomes snake_case attributes. The rest is about the edges: filters, members that are left out,
 * failures of the platform, and secrets that must reach the state but not the log.
 */
#include "tests/providers/tiercache/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

using TierCacheDataSources = TierCacheTest;

// Fills the nested parts of the settings so that their mapping can be compared. The secret is
// spelled out again in the tests that search the log for it, so both must change together. The log
// pipe's ID, 6000000000, does not fit in 32 bits.
constexpr char kMultiCDN[] = R"({
  "enableSoftAlerts": true,
  "swdk": {"conditionalSamplingFrequency": "ZERO", "enabled": true, "forwardType": "ORIGIN_ONLY",
           "requestType": "EDGE_ONLY", "samplingFrequency": "ONE_TENTH"},
  "cdns": [{"cdnCode": "dn1", "enabled": true, "httpsOnly": true, "ipAclCidrs": ["192.0.2.0/24"], "cdnAuthKeys": [
    {"authKeyName": "k", "expiryDate": "2030-01-01", "headerName": "X-Key", "secret": "twenty-four-secret-bytes"}]}],
  "logPipes": {"logPipeIds": [6000000000], "enabled": true, "samplingRate": 10},
  "origins": [{"hostname": "origin.example.com", "originId": "o1", "propertyId": 11}]})";

// Doubled braces come out of fmt as single ones. Both arguments land inside quotes, so they are
// plain text here, unlike the members of Settings, which bring their own quotes.
std::string Location(const std::string& name, const std::string& traffic_type) {
  return fmt::format(
      "data \"orbisk_tiercache_location\" \"it\" {{\nlocation_name = \"{}\"\ntraffic_type = \"{}\"\n}}\n", name,
      traffic_type);
}

TEST_F(TierCacheDataSources, LocationsAreListedAndFoundByNameAndTrafficType) {
  // A second "Europe", placed first and without traffic types. The look-up must go past it to the
  // one that has WEB_ENHANCED_TLS, and may not stop at the first equal name.
  tier_cache.Locations.insert(tier_cache.Locations.begin(), json{{"locationName", "Europe"}});
  ApplyOnly(Location("Europe", "WEB_ENHANCED_TLS") + R"(data "orbisk_tiercache_locations" "it" {})");
  EXPECT_THAT(State("data.orbisk_tiercache_location.it"),
              HasMembers(R"({"id": "orbisk_tiercache_location", "location_id": "tc-web-eu", "traffic_type_id": 3})"));
  // Members that the platform leaves out are listed as 0, "" and an empty list, and the locations
  // keep the platform's order.
  EXPECT_THAT(State("data.orbisk_tiercache_locations.it"),
              HasMembers(R"({"id": "orbisk_tiercache_locations", "locations": [
      {"location_id": 0, "multi_cdn_location_id": "", "traffic_types": []},
      {"location_name": "US East"},
      {"location_id": 2, "location_name": "Europe", "multi_cdn_location_id": "020",
       "traffic_types": [{"traffic_type": "WEB_ENHANCED_TLS", "traffic_type_id": 3, "location_id": "tc-web-eu"}]}]})"));

  // Names are compared with their case, so "europe" finds nothing.
  EXPECT_THAT(PlanFails(Location("europe", "WEB_ENHANCED_TLS")),
              HasError("No matching location", "no location with given location name and traffic type"));
  // An unknown traffic type fails with a message that names the accepted LIVE_VOD, not as a
  // look-up without a match.
  EXPECT_THAT(PlanFails(Location("Europe", "live")), HasError("LIVE_VOD"));
}

TEST_F(TierCacheDataSources, CapacitiesAndPropertiesAreFiltered) {
  // This configuration uses property 11, so of the properties in contract C-1 only 12 is left for
  // the filter `unused`.
  tier_cache.Add();
  ApplyOnly(R"(
    data "orbisk_tiercache_capacities" "all" {}
    data "orbisk_tiercache_capacities" "some" { contract_ids = ["ctr_C-1", "C-9"] }
    data "orbisk_tiercache_properties" "all" {}
    data "orbisk_tiercache_properties" "none" { contract_ids = ["C-9"] }
    data "orbisk_tiercache_properties" "some" {
      contract_ids = ["C-1"]
      unused       = true
    })");
  EXPECT_THAT(State("data.orbisk_tiercache_capacities.all")["capacities"], SizeIs(2));
  // "ctr_C-1" finds the capacity of C-1 although the state keeps the prefix as written, and C-9
  // adds nothing. The amounts count 1000 GB to a TB: 2 TB approved less 0 GB assigned leaves 2000
  // GB.
  EXPECT_THAT(State("data.orbisk_tiercache_capacities.some"), HasMembers(R"({
      "id": "orbisk_tiercache_capacities", "contract_ids": ["ctr_C-1", "C-9"], "capacities": [
        {"location_id": 1, "location_name": "US East", "contract_id": "C-1", "type": "MEDIA",
         "approved": {"value": 2, "unit": "TB"}, "assigned": {"value": 0, "unit": "GB"},
         "unassigned": {"value": 2000, "unit": "GB"}}]})"));
  // HasMembers looks only at the members it is given, so each {} stands for a property of any
  // content and the list checks their number.
  EXPECT_THAT(State("data.orbisk_tiercache_properties.all"),
              HasMembers(R"({"unused": null, "properties": [{}, {}, {}]})"));
  // A filter that matches nothing gives an empty list, neither null nor an error.
  EXPECT_EQ(State("data.orbisk_tiercache_properties.none")["properties"], json::array());
  EXPECT_THAT(State("data.orbisk_tiercache_properties.some"),
              HasMembers(R"({"id": "orbisk_tiercache_properties", "properties": [
      {"property_id": 12, "type": "MEDIA", "property_name": "live.example.com",
       "contract_id": "C-1", "group_id": 7}]})"));
}

TEST_F(TierCacheDataSources, AConfigurationIsShownWholeAndItsSecretsAreNotLogged) {
  // The members given here are laid over the sandbox's default configuration, whose other values,
  // such as "theirs" and "saved elsewhere", appear in the expected state.
  tier_cache.Add({{"multiCdnSettings", json::parse(kMultiCDN)},
                  {"capacityAlertsThreshold", 75},
                  {"lastActivatedBy", "someone"},
                  {"lastActivatedDate", "2024-05-06T07:08:09Z"},
                  {"notificationEmails", {"a@example.com"}}});
  terraform.Env["TF_LOG"] = "debug";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  const Outcome outcome = ApplyOnly(R"(data "orbisk_tiercache_configuration" "it" { id = 5000000001 })");
  // Finding X-Key shows that the settings did get into the log; without it, the missing secret
  // would prove nothing.
  EXPECT_THAT(outcome.Log, AllOf(HasSubstr("X-Key"), Not(HasSubstr("twenty-four-secret-bytes"))));
  // Compared as a whole and not by members, so an attribute added to the data source fails here
  // until it is listed. The secret does belong in the state.
  EXPECT_EQ(State("data.orbisk_tiercache_configuration.it"), json::parse(R"({
    "id": 5000000001, "config_name": "theirs", "contract_id": "C-1", "comments": "saved elsewhere", "status": "SAVED",
    "capacity_alerts_threshold": 75, "retain_idle_objects": false, "property_ids": ["11"],
    "notification_emails": ["a@example.com"],
    "last_updated_by": "operator", "last_updated_date": "2024-01-02T03:04:05Z",
    "last_activated_by": "someone", "last_activated_date": "2024-05-06T07:08:09Z",
    "locations": [{"comments": "east", "traffic_type_id": 1, "map_name": "tc-live-use",
                   "capacity": {"value": 10, "unit": "GB"}}],
    "multi_cdn_settings": {
      "enable_soft_alerts": true,
      "swdk": {"conditional_sampling_frequency": "ZERO", "enabled": true, "forward_type": "ORIGIN_ONLY",
               "request_type": "EDGE_ONLY", "sampling_frequency": "ONE_TENTH"},
      "cdns": [{"cdn_code": "dn1", "enabled": true, "https_only": true, "ip_acl_cidrs": ["192.0.2.0/24"],
                "cdn_auth_keys": [{"auth_key_name": "k", "expiry_date": "2030-01-01", "header_name": "X-Key",
                                   "secret": "twenty-four-secret-bytes"}]}],
      "log_pipes": {"log_pipe_ids": [6000000000], "enabled": true, "sampling_rate": 10},
      "origins": [{"hostname": "origin.example.com", "origin_id": "o1", "property_id": 11}]}})"));
}

TEST_F(TierCacheDataSources, WhatThePlatformLeavesOutIsNull) {
  // An empty comment is a value and stays "", while a null list of properties stays null.
  tier_cache.Add({{"propertyIds", nullptr}, {"comments", ""}});
  tier_cache.Add(json::parse(R"({"notificationEmails": null, "multiCdnSettings": {"cdns": [{"cdnCode": "dn1"}]}})"));
  ApplyOnly(R"(data "orbisk_tiercache_configurations" "it" {})");
  // Null and empty are kept apart: the first configuration has no addresses and shows [], the
  // second has a null and shows null. Inside the settings, missing origins and cdn_auth_keys
  // become empty lists, but missing ip_acl_cidrs and whole missing objects become null.
  EXPECT_THAT(State("data.orbisk_tiercache_configurations.it"), HasMembers(R"({
    "id": "orbisk_tiercache_configurations", "configurations": [
      {"id": 5000000001, "comments": "", "property_ids": null, "notification_emails": [], "multi_cdn_settings": null,
       "capacity_alerts_threshold": null, "last_activated_by": null, "last_activated_date": null},
      {"id": 5000000002, "notification_emails": null, "multi_cdn_settings": {
        "swdk": null, "log_pipes": null, "origins": [], "cdns": [{"cdn_auth_keys": [], "ip_acl_cidrs": null}]}}]})"));
}

TEST_F(TierCacheDataSources, EachNamesItselfWhenThePlatformFails) {
  // Always() keeps the failure in place for every read of the plan; an answer injected without it
  // would be used up by the first one.
  sandbox.Inject("GET /**", Fault::Status(503, "down").Always());
  const auto found = PlanFails(Location("Europe", "LIVE") + R"(
    data "orbisk_tiercache_locations" "it" {}
    data "orbisk_tiercache_capacities" "it" {}
    data "orbisk_tiercache_properties" "it" {}
    data "orbisk_tiercache_configuration" "it" { id = 1 }
    data "orbisk_tiercache_configurations" "it" {})");
  // One plan has to report all six, each under its own summary, since the failure of one data
  // source does not stop the others.
  for (const char* summary :
       {"reading tiercache location", "reading TierCache Locations", "Reading TierCache Capacities Failed",
        "Reading TierCache Properties", "Reading TierCache Configuration", "Reading TierCache Configurations"}) {
    EXPECT_THAT(found, HasError(summary, HasSubstr("down")));
  }
}

TEST_F(TierCacheDataSources, NoSecretInTheTrace) {
  // Both the single read and the list return these settings, so the secret could leak through
  // either and both are run.
  tier_cache.Add({{"multiCdnSettings", json::parse(kMultiCDN)}});
  ExpectNoSecretInTrace(R"(
    data "orbisk_tiercache_configuration" "it" { id = 5000000001 }
    data "orbisk_tiercache_configurations" "all" {})",
                        {"twenty-four-secret-bytes"});
}

}  // namespace
}  // namespace orbisk::test
