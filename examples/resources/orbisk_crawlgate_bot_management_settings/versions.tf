# Where the provider comes from, so that this folder runs wherever it is copied.
terraform {
  required_providers {
    orbisk = {
      source = "orbisk/orbisk"
    }
  }
}
