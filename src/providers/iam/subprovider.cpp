/*
 * Ties the type names that configurations use for identity and access to the functions that build
 * them, and hands both tables to the core in one constant, along with the secret member that
 * requests and answers carry.
 */
#include "providers/iam/subprovider.h"

#include "providers/iam/product.h"

namespace orbisk::iam_provider {

namespace {

constexpr tf::Listed<tf::ResourceType> kPluginResources[] = {
    {"orbisk_iam_blocked_user_properties", NewBlockedUserPropertiesResource},
    {"orbisk_iam_group", NewGroupResource},
    {"orbisk_iam_role", NewRoleResource},
    {"orbisk_iam_user", NewUserResource},
};

constexpr tf::Listed<tf::DataSourceType> kPluginDataSources[] = {
    {"orbisk_iam_grantable_roles", NewGrantableRolesDataSource},
    {"orbisk_iam_groups", NewGroupsDataSource},
    {"orbisk_iam_roles", NewRolesDataSource},
    tf::FamilyOf(kReferenceListDataSources),
};

// Set-password requests send it, and reset-password answers return it.
constexpr session::SecretMember kSecrets[] = {{"newPassword"}};

}  // namespace

// The header's extern declaration gives this const external linkage.
constinit const Subprovider kSubprovider = {
    .plugin = {.resources = kPluginResources, .data_sources = kPluginDataSources}, .secrets = kSecrets};

}  // namespace orbisk::iam_provider
