# Configuration, policy and endpoint, or configuration and policy for all endpoints.
terraform import orbisk_appsec_api_request_constraints.orders 43253:ab12_67890:624913
