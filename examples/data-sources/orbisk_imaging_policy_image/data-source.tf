data "orbisk_imaging_policy_image" "example" {
  policy {
    breakpoints {
      widths = [320, 640, 1280]
    }
    output {
      perceptual_quality = "mediumHigh"
    }
    transformations {
      max_colors {
        colors = "2"
      }
    }
    transformations {
      composite {
        gravity_var = "gravity"
        image {
          text_image {
            text = "Sale"
            fill = "#ffffff"
          }
        }
      }
    }
    variables {
      name          = "gravity"
      type          = "gravity"
      default_value = "SouthEast"
    }
  }
}

output "policy_json" {
  value = data.orbisk_imaging_policy_image.example.json
}
