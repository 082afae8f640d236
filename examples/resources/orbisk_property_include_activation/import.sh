# The contract, the group, the include and the network.
# `compliance_record` and `auto_acknowledge_rule_warnings` cannot be imported: leave them out of the configuration, and
# add them with the next change of `version`. Until then, destroying a PRODUCTION activation fails for want of a
# compliance record.
terraform import orbisk_property_include_activation.production ctr_1-ABC:grp_10:inc_200:PRODUCTION
