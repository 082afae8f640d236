# The import ID is the policy's name. A legacy policy of that name is taken before a shared one.
terraform import orbisk_flexrules_policy.redirects edge_redirects
