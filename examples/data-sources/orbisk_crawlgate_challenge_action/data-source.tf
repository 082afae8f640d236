data "orbisk_crawlgate_challenge_action" "example" {
  config_id = 42
  action_id = "act-1"
}

# Terraform shows none of `json`, since an action may hold its reCAPTCHA secret key; this shows the rest of each.
output "json" {
  value = nonsensitive(jsonencode([
    for action in coalesce(jsondecode(data.orbisk_crawlgate_challenge_action.example.json).challengeActions, []) :
    { for key, value in action : key => value if key != "googleReCaptchaSecretKey" }
  ]))
}
