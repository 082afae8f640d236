# The import ID is the origin ID. The highest version of the load balancer is taken.
terraform import orbisk_flexrules_jovarin.checkout checkout_lb
