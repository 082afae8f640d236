# The e-mail address cannot be changed once the user exists. A new user is always sent the welcome mail.
resource "orbisk_iam_user" "example" {
  first_name = "Ann"
  last_name  = "Lee"
  email      = "ann.lee@example.com"
  country    = "USA"
  phone      = "617-555-1234"
  enable_tfa = false
  lock       = false

  auth_grants_json = jsonencode([
    { groupId = 12345, roleId = 678, isBlocked = false },
  ])
}
