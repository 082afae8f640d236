data "orbisk_dns_record_set" "www" {
  zone        = "example.com"
  host        = "www.example.com"
  record_type = "A"
}

output "addresses" {
  value = data.orbisk_dns_record_set.www.rdata
}
