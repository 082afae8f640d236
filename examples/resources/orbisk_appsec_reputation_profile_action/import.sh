# Configuration, policy and reputation profile.
terraform import orbisk_appsec_reputation_profile_action.web 43253:ab12_67890:2001
