# The policy's ID, its policy set's ID and the contract, separated by colons.
terraform import orbisk_imaging_policy_video.clip clip:ps-2:1-ABC
