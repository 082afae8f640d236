resource "orbisk_iam_group" "example" {
  parent_group_id = 12345
  name            = "web team"
}
