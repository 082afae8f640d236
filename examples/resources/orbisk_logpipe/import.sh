# The ID is the stream's, in decimal. The destination's secrets are not imported: the next apply sends them.
terraform import orbisk_logpipe.edge 12345
