# Once the challenges are published: waits until the enrollment's change asks for them and tells the service. Destroying
# it only forgets it.
resource "orbisk_certdesk_dv_validation" "www" {
  enrollment_id = 10003
  sans          = ["static.example.com"]
}
