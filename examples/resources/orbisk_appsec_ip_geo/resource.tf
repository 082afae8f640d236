# Block the traffic of two areas, one list of addresses and one of autonomous systems, but always let the partners'
# addresses through. A destroy switches the policy's IP/geo protection off and leaves these lists.
resource "orbisk_appsec_ip_geo" "web" {
  config_id                  = 43253
  security_policy_id         = "ab12_67890"
  mode                       = "block"
  geo_network_lists          = ["72138_COUNTRYBLOCK", "72139_REGIONBLOCK"]
  ip_network_lists           = ["40731_BLOCKLIST"]
  asn_network_lists          = ["40721_ASNLIST1"]
  exception_ip_network_lists = ["69601_PARTNERS"]
  ukraine_geo_control_action = "none"
}
