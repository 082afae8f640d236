# The ID is zone#name#type. The targets of an imported MX record carry their priorities: "10 mx1.example.com.", and
# its `priority` and `priority_increment` wait for the next plan, which takes them from the configuration.
# Attributes other than the targets are read from a set's first record, and a later update writes the whole set from them.
terraform import orbisk_dns_record.www 'example.com#www.example.com#A'
