# A policy set by its ID and its contract, with or without the "ctr_" prefix.
terraform import orbisk_imaging_policy_set.example ps-3:ctr_1-ABC
