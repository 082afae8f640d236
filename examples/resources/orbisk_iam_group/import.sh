# The ID of the group.
terraform import orbisk_iam_group.example 23456
