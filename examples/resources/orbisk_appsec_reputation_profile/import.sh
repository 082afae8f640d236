# Configuration and reputation profile.
terraform import orbisk_appsec_reputation_profile.scrapers 43253:2002
