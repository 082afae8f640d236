# The identity ID and the group ID.
terraform import orbisk_iam_blocked_user_properties.example F-CO-1234567:12345
