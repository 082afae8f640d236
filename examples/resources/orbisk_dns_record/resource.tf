# A resource is the whole record set of one name and type. Creating it replaces a set that is already there. A set
# deleted elsewhere fails every plan with "Record not found" until `terraform state rm` forgets its resource.
resource "orbisk_dns_record" "www" {
  zone       = "example.com"
  name       = "www.example.com"
  recordtype = "A"
  ttl        = 300
  target     = ["192.0.2.10", "192.0.2.11"]
}

# Without quotes of its own, each word of a TXT target would be a string by itself.
resource "orbisk_dns_record" "spf" {
  zone       = "example.com"
  name       = "example.com"
  recordtype = "TXT"
  ttl        = 3600
  target     = ["\"v=spf1 mx -all\""]
}

# MX targets are merged into the existing set, here with the priorities 10 and 20. Destroying takes them out again.
resource "orbisk_dns_record" "mail" {
  zone               = "example.com"
  name               = "example.com"
  recordtype         = "MX"
  ttl                = 3600
  priority           = 10
  priority_increment = 10
  target             = ["mx1.example.com.", "mx2.example.com."]
}

# Most other types have attributes of their own in place of targets.
resource "orbisk_dns_record" "https" {
  zone         = "example.com"
  name         = "example.com"
  recordtype   = "HTTPS"
  ttl          = 300
  svc_priority = 1
  target_name  = "."
  svc_params   = "alpn=h2,h3"
}
