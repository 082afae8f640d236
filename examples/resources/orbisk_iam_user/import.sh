# The identity ID of the user.
terraform import orbisk_iam_user.example U-1
