# The ID is the stream's, in decimal. The destination's secrets are not imported: the next plan shows its block,
# `s3_connector` here, changed, and that apply sends them.
terraform import orbisk_logpipe.edge 5000000001
