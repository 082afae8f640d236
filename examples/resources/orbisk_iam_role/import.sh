# The ID of the role.
terraform import orbisk_iam_role.example 7000000003
