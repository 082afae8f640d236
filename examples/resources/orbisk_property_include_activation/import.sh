# The contract, the group, the include and the network.
# `compliance_record` and `auto_acknowledge_rule_warnings` are not imported. A compliance record added to the
# configuration afterwards is stored by the next apply without sending anything, and a PRODUCTION activation needs one
# to be destroyed: apply once after importing it. Add `auto_acknowledge_rule_warnings` together with the next change of
# version. The plan that stores them stores the time-outs too.
terraform import orbisk_property_include_activation.staging ctr_1-ABC:grp_12345:inc_200:STAGING
terraform import orbisk_property_include_activation.production ctr_1-ABC:grp_12345:inc_200:PRODUCTION
