// The configurations that the stories of a policy's protections and of its objects apply: each switch and setting of
// the protections, and the objects with their actions and the policy's controls.
#pragma once

#include <string>

#include "tests/providers/appsec/rules_fixture.h"

namespace orbisk::test {

// Each protection switch and the key of the protections record that it writes.
inline const std::string kProtectionSwitches[][2] = {
    {"orbisk_appsec_api_constraints_protection", "applyApiConstraints"},
    {"orbisk_appsec_ip_geo_protection", "applyNetworkLayerControls"},
    {"orbisk_appsec_malware_protection", "applyMalwareControls"},
    {"orbisk_appsec_rate_protection", "applyRateControls"},
    {"orbisk_appsec_reputation_protection", "applyReputationControls"},
    {"orbisk_appsec_slowpost_protection", "applySlowPostControls"},
    {"orbisk_appsec_waf_protection", "applyApplicationLayerControls"},
};

// Returns one configuration text in two parts: a resource for each row of the switch table, all
// named "on", then a fixed text with the settings. Terraform tells resources apart by type and
// name together, so "on" can repeat as long as no type stands twice in the table. A new row there
// adds its resource here without another change, such as `orbisk_appsec_rate_protection.on` for
// the rate protection.
inline std::string ProtectedPolicy() {
  std::string config;
  // Splits each row into its two strings. The configuration needs the type alone, since the
  // resource itself knows which key it writes.
  for (const auto& [type, key] : kProtectionSwitches) {
    // The text begins with a line break and ends at the closing brace. The break at the start of
    // the next piece is what separates two blocks, which Terraform requires to stand on lines of
    // their own; the fixed text below begins with one for the same reason.
    config += Fill(R"(
    resource "$TYPE" "on" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      enabled            = true
    })",
                   {{"$TYPE", type}});
  }
  // These blocks write their IDs out and refer to no other block, so Terraform may create and
  // destroy them in any order, the switches among them. The two request constraints share a type
  // and a policy and differ by `api_endpoint_id`: the one without it is for the policy, the other
  // for a single endpoint. "php" before "cgi" and "b" before "a" are not in alphabetical order, so
  // sorting them would give other lists than those written.
  return config + R"(
    resource "orbisk_appsec_ip_geo" "it" {
      config_id                  = 12345
      security_policy_id         = "ab12_67890"
      mode                       = "block"
      geo_network_lists          = ["GEO_1", "GEO_2"]
      ip_network_lists           = ["IP_1"]
      asn_network_lists          = ["ASN_1"]
      exception_ip_network_lists = ["ALLOW_1"]
      ukraine_geo_control_action = "alert"
    }
    resource "orbisk_appsec_siem_settings" "it" {
      config_id               = 12345
      enable_siem             = true
      enable_for_all_policies = false
      security_policy_ids     = ["ab12_67890"]
      enable_crawlgate_siem   = false
      siem_id                 = 2
    }
    resource "orbisk_appsec_advanced_settings_prefetch" "it" {
      config_id            = 12345
      enable_app_layer     = true
      all_extensions       = false
      extensions           = ["php", "cgi"]
      enable_rate_controls = true
    }
    resource "orbisk_appsec_advanced_settings_pii_learning" "it" {
      config_id           = 12345
      enable_pii_learning = true
    }
    resource "orbisk_appsec_advanced_settings_logging" "it" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      logging = jsonencode({
        override        = true
        allowSampling   = false
        cookies         = { type = "only", values = ["b", "a"] }
        customHeaders   = { type = "all" }
        standardHeaders = { type = "all" }
      })
    }
    resource "orbisk_appsec_api_request_constraints" "policy" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      action             = "alert"
    }
    resource "orbisk_appsec_api_request_constraints" "orders" {
      config_id          = 12345
      security_policy_id = "ab12_67890"
      api_endpoint_id    = 624913
      action             = "deny"
    })";
}

// $MALWARE names the malware policy whose actions the policy sets, $PROFILE the reputation profile.
inline constexpr char kPolicyObjects[] = R"(
    locals {
      config = 12345
      policy = "ab12_67890"
    }
    resource "orbisk_appsec_rate_policy" "it" {
      config_id   = local.config
      rate_policy = jsonencode({ name = "burst", matchType = "path", type = "WAF", averageThreshold = 5,
                                 burstThreshold = 8, clientIdentifier = "ip", sameActionOnIpv6 = true,
                                 useXForwardForHeaders = false, pathUriPositiveMatch = true })
    }
    resource "orbisk_appsec_reputation_profile" "it" {
      for_each           = toset(["scrapers", "bots"])
      config_id          = local.config
      reputation_profile = jsonencode({ name = each.key, context = "WEBSCRP", threshold = 7 })
    }
    resource "orbisk_appsec_malware_policy" "it" {
      for_each       = toset(["uploads", "forms"])
      config_id      = local.config
      malware_policy = jsonencode({ name = each.key, hostnames = ["www.example.com"], paths = ["/${each.key}"] })
    }
    resource "orbisk_appsec_rate_policy_action" "it" {
      config_id          = local.config
      security_policy_id = local.policy
      rate_policy_id     = orbisk_appsec_rate_policy.it.rate_policy_id
      ipv4_action        = "deny"
      ipv6_action        = "deny_custom_622900"
    }
    resource "orbisk_appsec_reputation_profile_action" "it" {
      config_id             = local.config
      security_policy_id    = local.policy
      reputation_profile_id = orbisk_appsec_reputation_profile.it["$PROFILE"].reputation_profile_id
      action                = "alert"
    }
    resource "orbisk_appsec_malware_policy_action" "it" {
      config_id          = local.config
      security_policy_id = local.policy
      malware_policy_id  = orbisk_appsec_malware_policy.it["$MALWARE"].malware_policy_id
      action             = "deny"
      unscanned_action   = "alert"
    }
    resource "orbisk_appsec_malware_policy_actions" "it" {
      config_id          = local.config
      security_policy_id = "ab12_67891"
      malware_policy_actions = jsonencode({ malwarePolicyActions = [
        { id = orbisk_appsec_malware_policy.it["forms"].malware_policy_id, action = "alert", unscannedAction = "none" }
      ] })
    }
    resource "orbisk_appsec_slow_post" "it" {
      config_id                  = local.config
      security_policy_id         = local.policy
      slow_rate_action           = "abort"
      duration_threshold_timeout = 20
    }
    resource "orbisk_appsec_penalty_box" "it" {
      config_id              = local.config
      security_policy_id     = local.policy
      penalty_box_protection = true
      penalty_box_action     = "deny"
    }
    resource "orbisk_appsec_eval_penalty_box" "it" {
      config_id              = local.config
      security_policy_id     = local.policy
      penalty_box_protection = true
      penalty_box_action     = "alert"
    }
    resource "orbisk_appsec_reputation_profile_analysis" "it" {
      config_id                             = local.config
      security_policy_id                    = local.policy
      forward_to_http_header                = true
      forward_shared_ip_to_http_header_siem = true
    })";

// `malware` must be "uploads" or "forms", and `profile` "scrapers" or "bots": they index the
// resources made with for_each, and Terraform refuses a key that is not in the set. Both sets are
// created whatever is passed, so applying PolicyObjects("uploads", "bots") and then
// PolicyObjects("forms", "bots") keeps both malware policies and changes only which one the action
// refers to. The references to IDs also make Terraform create each object before its action. The
// resource for several malware actions uses a second policy, ab12_67891, and so does not write to
// the policy of the single action.
inline std::string PolicyObjects(const std::string& malware, const std::string& profile) {
  // Each placeholder is replaced inside its quotes and brackets, so "forms" gives
  // `it["forms"].malware_policy_id`. The `${each.key}` in the text is left for Terraform, as it
  // matches neither placeholder. The values are not escaped, so a quote in one would end the
  // string early.
  return Fill(kPolicyObjects, {{"$MALWARE", malware}, {"$PROFILE", profile}});
}

}  // namespace orbisk::test
