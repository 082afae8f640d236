# The configuration, the security policy and the detection.
terraform import orbisk_crawlgate_bot_detection_action.it 42:ab12_1:det-headless
