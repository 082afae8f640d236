terraform {
  required_providers {
    orbisk = {
      source = "orbisk/orbisk"
    }
  }
}

provider "orbisk" {
  halvrc         = "~/.halvrc"
  config_section = "default"
}
