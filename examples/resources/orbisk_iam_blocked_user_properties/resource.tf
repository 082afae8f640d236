# The platform cannot delete such a list: destroying the resource only removes it from the state.
resource "orbisk_iam_blocked_user_properties" "example" {
  identity_id        = "F-CO-1234567"
  group_id           = 12345
  blocked_properties = [1001, 1002]
}
