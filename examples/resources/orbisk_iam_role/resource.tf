resource "orbisk_iam_role" "example" {
  name          = "web operator"
  description   = "Edits the web team's properties"
  granted_roles = [678, 679]
}
