# The object in configuration 42, kept beside this file with its reCAPTCHA secret key put in; its members are the
# platform's, which gives its ID.
variable "recaptcha_secret_key" {
  type      = string
  sensitive = true
  default   = null # A key is never written in a file: give it with TF_VAR_recaptcha_secret_key. Without one, none is set.
}

resource "orbisk_crawlgate_challenge_action" "it" {
  config_id = 42
  challenge_action = jsonencode(merge(jsondecode(file("${path.module}/challenge_action.json")),
    var.recaptcha_secret_key == null ? {} : { googleReCaptchaSecretKey = var.recaptcha_secret_key }
  ))
}

# Terraform shows none of the document, since it holds the key; this shows the rest of it.
output "challenge_action" {
  value = nonsensitive(jsonencode({
    for key, value in jsondecode(orbisk_crawlgate_challenge_action.it.challenge_action) :
    key => value if key != "googleReCaptchaSecretKey"
  }))
}
