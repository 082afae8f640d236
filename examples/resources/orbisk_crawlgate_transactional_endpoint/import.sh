# The configuration, the security policy and the API operation.
terraform import orbisk_crawlgate_transactional_endpoint.it 42:ab12_1:op-login
