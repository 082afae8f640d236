data "orbisk_groups" "all" {}

output "group_names" {
  value = data.orbisk_groups.all.groups[*].group_name
}
