# The policy's ID, its policy set's ID and the contract, separated by colons.
terraform import orbisk_imaging_policy_image.banner banner:ps-1:1-ABC
