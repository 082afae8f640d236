data "orbisk_imaging_policy_video" "example" {
  policy {
    breakpoints {
      widths = [1280, 640]
    }
    output {
      perceptual_quality     = "high"
      video_adaptive_quality = "medium"
    }
  }
}

output "policy_json" {
  value = data.orbisk_imaging_policy_video.example.json
}
