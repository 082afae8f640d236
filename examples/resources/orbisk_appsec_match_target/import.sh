# The configuration's number and the target's.
terraform import orbisk_appsec_match_target.site 43253:2000
