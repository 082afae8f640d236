# The ID is zone#name#type. The targets of an imported MX record carry their priorities: "10 mx1.example.com.".
terraform import orbisk_dns_record.www 'example.com#www.example.com#A'
