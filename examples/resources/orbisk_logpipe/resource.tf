# A stream sends the chosen fields of its properties' log lines to exactly one destination block. The platform never
# returns the destination's secrets: the state keeps what was configured, and an import leaves them empty.
resource "orbisk_logpipe" "edge" {
  active         = true
  contract_id    = "ctr_1-ABC"
  group_id       = "grp_12345"
  properties     = ["prp_12345"]
  stream_name    = "edge logs"
  dataset_fields = [1000, 1002, 1100]

  delivery_configuration {
    format             = "JSON"
    upload_file_prefix = "edge"
    upload_file_suffix = "log"
    frequency {
      interval_in_secs = 30
    }
  }

  s3_connector {
    display_name      = "edge logs"
    bucket            = "example-logs"
    path              = "edge"
    region            = "us-east-1"
    access_key        = var.s3_access_key
    secret_access_key = var.s3_secret_access_key
  }
}

# The defaults are the sandbox's; give the bucket's own keys with -var, or with TF_VAR_s3_access_key and
# TF_VAR_s3_secret_access_key.
variable "s3_access_key" {
  type      = string
  sensitive = true
  default   = "sandbox-access-key"
}

variable "s3_secret_access_key" {
  type      = string
  sensitive = true
  default   = "sandbox-secret-access-key"
}
