data "orbisk_crawlgate_response_action" "example" {
  config_id = 42
}

# Terraform shows none of `json`, since a challenge action may hold its reCAPTCHA secret key; this shows the rest of
# each action.
output "json" {
  value = nonsensitive(jsonencode([
    for action in coalesce(jsondecode(data.orbisk_crawlgate_response_action.example.json).responseActions, []) :
    { for key, value in action : key => value if key != "googleReCaptchaSecretKey" }
  ]))
}
