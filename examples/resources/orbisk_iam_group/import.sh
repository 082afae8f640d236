# The ID of the group.
terraform import orbisk_iam_group.example 5000000001
