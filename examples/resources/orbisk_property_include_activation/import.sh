# The contract, the group, the include and the network.
# `compliance_record` and `auto_acknowledge_rule_warnings` cannot be imported: add them with the next `version`.
terraform import orbisk_property_include_activation.production ctr_1-ABC:grp_10:inc_200:PRODUCTION
