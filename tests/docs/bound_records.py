"""Every field that a type's create or update checks in a request record before it sends a write is one that the type's
schema rows bind: a field that no row binds drops its checks from the page and the plan without a word, and its
refusal from its line.

Both come from the provider's trace log of an apply: the toolkit says which records and fields the rows of a type bind,
the road which record it checked before each request, the records in it that its checks reach and the fields that they
check, each as `Record.Member`; and each entry names the type and what the apply does to the object.
"""

import re

# "... <message>: OperationID=... resource=orbisk_dns_zone change=create OrbiskDNS=resourceDNSZoneCreate"
ENTRY = re.compile(r"\[[A-Z]+\] +provider\.terraform-provider-orbisk\S*: \[[A-Z]+\] \S+ \S+ (?P<message>.*?): "
                   r"(?:\S+=\S+ )*?resource=(?P<type>\S+) change=(?P<change>\w+)")
CHECKED = re.compile(r"checked the request record (?P<record>.+?) before a (?P<method>\S+), "
                     r"and in it \[(?P<inside>[^\]]*)\], the fields \[(?P<fields>[^\]]*)\]")
BOUND = re.compile(r"the schema's rows bind the records \[(?P<records>[^\]]*)\] and the fields \[(?P<fields>[^\]]*)\]")

# A read sends no value that the configuration writes, but the ID that the state holds or the answer of a write.
READS = {"GET", "HEAD"}

# The checked fields that no row of a type binds, each with why: by the field, as `Record.Member`; by a record, where
# one reason holds for each of its checked fields that no row binds, or for those of what it holds too, as the record
# that the type sends; or by the type, where its rows bind no record. Their checks are said on the page and warned of
# at plan only where the type does so by hand, as each reason says. An entry that the run no longer needs fails it, so
# that the table only shrinks.
FRAMEWORK = "a framework type: it has no rows, and states on its pages, with TakenBy, the checks that it says"
NO_RECORD = "its rows bind no record: the callback builds the request from the attributes by hand"
STATE_ID = "a value that the provider fills itself: the object's ID, or a part of it, which the state holds"
VERSION = ("a value that the provider fills itself: the configuration's version that the callback reads, or makes by "
           "cloning the active one, which no attribute holds")
PLACE = ("the configuration and policy that `config_id` and `security_policy_id` name, whose rows refuse a blank "
         "value (RefusesBlank): the plan warns of it at its line and the getter refuses it there; an update takes "
         "them from the state's ID")
OBJECT = ("the rule that `rule_id` or `custom_rule_id` names, whose row refuses a blank value (RefusesBlank): the plan "
          "warns of it at its line; an update takes it from the state's ID")
SCOPED = ("an application security type: its rows bind no record, and the request is built by hand from `config_id`, "
          "the version that the callback reads and the object's own attributes")
ACKNOWLEDGED = ("built by hand: the acknowledgement of a change that the apply finds pending, by the IDs of the "
                "enrollment and of the change, which no attribute holds")
RULES = ("built by hand: the rule tree is the document of `rules`, decoded by hand, whose refused members the plan "
         "and the apply name at `rules`, for the object and the version that the apply chooses")
ANSWERED = ("a value that the provider fills itself: the platform's, in its answers, which a request leaves empty as "
            "its check asks")


def place(kind, record, *members, reason=PLACE):
    return {(kind, f"orbisk::appsec::{record}.{member}"): reason for member in members}


def scoped(kind, record, *objects, config=True, policy=True):
    """The fields of an application security request that the callback fills: the configuration, the policy, the
    version and the object, each where the request has it."""
    return {**place(kind, record, *(["ConfigID"] if config else []), *(["PolicyID"] if policy else [])),
            **place(kind, record, "Version", reason=VERSION), **place(kind, record, *objects, reason=OBJECT)}


BY_HAND = {
    **{f"orbisk_appsec_{name}": SCOPED for name in (
        "advanced_settings_attack_payload_logging", "advanced_settings_evasive_path_match", "advanced_settings_logging",
        "advanced_settings_pragma_header", "advanced_settings_request_body", "api_constraints_protection",
        "api_request_constraints", "bypass_network_lists", "ip_geo", "ip_geo_protection", "malware_policy",
        "malware_policy_action", "malware_policy_actions", "malware_protection", "match_target",
        "match_target_sequence", "rate_policy", "rate_policy_action", "rate_protection", "reputation_profile",
        "reputation_profile_action", "reputation_protection", "selected_hostnames", "slowpost_protection",
        "waf_protection")},
    **{(f"orbisk_appsec_advanced_settings_{name}", f"orbisk::appsec::{record}.{member}"): reason
       for name, record in (("pii_learning", "ConfigVersion"), ("prefetch", "UpdateAdvancedSettingsPrefetchRequest"))
       for member, reason in (("ConfigID", PLACE), ("Version", VERSION))},
    **scoped("orbisk_appsec_attack_group", "UpdateAttackGroupRequest"),
    **scoped("orbisk_appsec_eval_group", "UpdateAttackGroupRequest"),
    **scoped("orbisk_appsec_custom_rule_action", "UpdateCustomRuleActionRequest", "RuleID"),
    **scoped("orbisk_appsec_eval", "GetWAFModeRequest"),
    **scoped("orbisk_appsec_waf_mode", "GetWAFModeRequest"),
    **scoped("orbisk_appsec_eval_penalty_box", "UpdatePenaltyBoxRequest"),
    **scoped("orbisk_appsec_penalty_box", "UpdatePenaltyBoxRequest"),
    **scoped("orbisk_appsec_eval_rule", "UpdateRuleRequest", "RuleID"),
    **scoped("orbisk_appsec_rule", "UpdateRuleRequest", "RuleID"),
    **scoped("orbisk_appsec_reputation_profile_analysis", "UpdateReputationAnalysisRequest"),
    **scoped("orbisk_appsec_rule_upgrade", "UpdateRuleUpgradeRequest"),
    **scoped("orbisk_appsec_slow_post", "GetSlowPostProtectionSettingRequest"),
    **scoped("orbisk_appsec_threat_intel", "UpdateThreatIntelRequest"),
    **scoped("orbisk_appsec_security_policy", "UpdateSecurityPolicyRequest"),
    **scoped("orbisk_appsec_security_policy_default_protections", "UpdateSecurityPolicyRequest"),
    **scoped("orbisk_appsec_security_policy_default_protections", "ConfigVersion", policy=False),
    **scoped("orbisk_appsec_siem_settings", "WrittenSiemSettings<(orbisk::appsec::SiemWrite)0>", policy=False),
    **{("orbisk_appsec_security_policy", f"orbisk::appsec::{record}.Version"): VERSION
       for record in ("CreateSecurityPolicyRequest", "CreateSecurityPolicyCloneRequest")},
    **{(f"orbisk_appsec_{name}", f"orbisk::appsec::{record}.Version"): VERSION for name, record in (
        ("custom_deny", "CreateCustomDenyRequest"), ("security_policy_rename", "UpdateSecurityPolicyRequest"),
        ("vantel_selected_hostnames", "UpdateVantelSelectedHostnamesRequest"),
        ("version_notes", "UpdateVersionNotesRequest"))},
    ("orbisk_appsec_configuration", "orbisk::appsec::CreateConfigurationCloneRequest.CreateFrom"):
        "a value that the provider fills itself: the configuration and version that `create_from_config_id` and "
        "`create_from_version` name, sent only where both are at least 1, which the check takes",
    **{(kind, field): STATE_ID for kind, field in (
        ("orbisk_appsec_configuration", "orbisk::appsec::UpdateConfigurationRequest.ConfigID"),
        ("orbisk_appsec_custom_rule", "orbisk::appsec::UpdateCustomRuleRequest.ConfigID"),
        ("orbisk_appsec_custom_rule", "orbisk::appsec::UpdateCustomRuleRequest.ID"),
        ("orbisk_certdesk_dv_enrollment", "orbisk::certdesk::UpdateEnrollmentRequest.EnrollmentID"),
        ("orbisk_certdesk_third_party_enrollment", "orbisk::certdesk::UpdateEnrollmentRequest.EnrollmentID"),
        ("orbisk_clientlist_list", "orbisk::clientlist::UpdateClientListRequest.ListID"),
        ("orbisk_clientlist_list", "orbisk::clientlist::UpdateClientListItemsRequest.ListID"),
        ("orbisk_flexrules_jovarin", "orbisk::flexrules::UpdateOriginRequest.OriginID"),
        ("orbisk_flexrules_jovarin", "orbisk::flexrules::UpdateLoadBalancerVersionRequest.OriginID"),
        ("orbisk_iam_role", "orbisk::iam::UpdateRoleRequest.ID"),
        ("orbisk_iam_user", "orbisk::iam::UnlockUserRequest.IdentityID"),
        ("orbisk_iam_user", "orbisk::iam::UpdateUserAuthGrantsRequest.IdentityID"),
        ("orbisk_iam_user", "orbisk::iam::UpdateUserInfoRequest.IdentityID"),
        ("orbisk_imaging_policy_set", "orbisk::imaging::UpdatePolicySetRequest.PolicySetID"),
        ("orbisk_property", "orbisk::propctl::UpdatePropertyVersionHostnamesRequest.PropertyID"),
        ("orbisk_scriptlet", "orbisk::scriptlets::UpdateScriptletIDRequest.ScriptletID"))},
    **{("orbisk_certdesk_dv_enrollment" if dv else "orbisk_certdesk_third_party_enrollment",
        "orbisk::certdesk::CSR.CN"):
       "filled by the callback from `common_name`, whose row refuses a blank value (RefusesBlank): the plan warns of "
       "it at its line and the getter refuses it there" for dv in (True, False)},
    **{("orbisk_certdesk_third_party_enrollment", f"orbisk::certdesk::Enrollment.{member}"):
       "a value that the provider fills itself: `third-party`, which every write of the enrollment sends"
       for member in ("CertificateType", "RA", "ValidationType")},
    "orbisk_property_bootstrap": FRAMEWORK,
    "orbisk_tiercache_configuration": FRAMEWORK,
    "orbisk_tiercache_activation": "a framework type: it has no rows",
    "orbisk_clientlist_activation": NO_RECORD,
    "orbisk_flexrules_policy_activation": NO_RECORD,
    "orbisk_logpipe": ("its rows bind no record: the callback builds the stream's configuration by hand, and the plan "
                       "warns of what its checks find, and the apply refuses it, at the attribute of each finding by "
                       "the type's own table of them"),
    **{(kind, "orbisk::certdesk::AcknowledgementRequest"): ACKNOWLEDGED
       for kind in ("orbisk_certdesk_dv_validation", "orbisk_certdesk_upload_certificate")},
    ("orbisk_certdesk_upload_certificate", "orbisk::certdesk::UploadThirdPartyCertAndTrustChainRequest"):
        "built by hand: its IDs are of the enrollment and of the change that the apply finds pending, and its "
        "certificates are an ECDSA and an RSA one, each with its trust chain, from those attributes that are set",
    **{(f"orbisk_imaging_policy_{kind}", "orbisk::imaging::UpsertPolicyRequest"):
       "built by hand: the policy is the document of `json`, whose checks the plan warns of by hand at `json` and "
       "the page says, beside the IDs in the request's path" for kind in ("image", "video")},
    **{("orbisk_imaging_policy_set", f"orbisk::imaging::{record}.ContractID"):
       "the contract that `contract_id` names without its prefix `ctr_`, which no row strips: the plan warns of an "
       "empty one by hand at `contract_id`, the apply refuses it there, and the page note says so"
       for record in ("CreatePolicySetRequest", "UpdatePolicySetRequest")},
    ("orbisk_property", "orbisk::propctl::UpdatePropertyVersionHostnamesRequest.PropertyVersion"):
        "a value that the provider fills itself: the version that the apply chooses",
    ("orbisk_property", "orbisk::propctl::UpdateRulesRequest"): RULES,
    ("orbisk_property_include", "orbisk::propctl::UpdateIncludeRuleTreeRequest"): RULES,
    **{("orbisk_scriptlet", f"orbisk::scriptlets::{record}"):
       "built by hand: the bundle is the file that `local_bundle` names, read by the apply, beside the script's ID"
       for record in ("CreateScriptletVersionRequest", "ValidateBundleRequest")},
    **{("orbisk_scriptlet", f"orbisk::scriptlets::{record}.GroupID"):
       "the number of the group that `group_id` names, with or without its prefix `grp_`, which no row parses: the "
       "plan warns of one that the check refuses by hand at `group_id`, the apply refuses it there before any "
       "request, and the page note says what the check takes" for record in (
           "CreateScriptletIDRequest", "ScriptletIDBodyRequest")},
    ("orbisk_scriptlets_activation", "orbisk::scriptlets::ActivateVersionRequest.ScriptletID"):
        "the script that `scriptlet_id` names, read as a number by the callback",
    ("orbisk_cp_code", "orbisk::propctl::UpdateCPCodeRequest"):
        "a value that the provider fills itself: a rename sends back the code's ID, contracts, products and time zone "
        "as the read just before it gives them",
    ("orbisk_edge_hostname", "orbisk::hostctl::UpdateEdgeHostnameRequest"):
        "built by hand: a patch that replaces `ttl` or `ip_behavior` with its new value, for the zone and the record "
        "name that the callback splits from the state's `edge_hostname`",
    **{("orbisk_edge_hostname", f"orbisk::propctl::EdgeHostnameCreate.{member}"):
       "from `edge_hostname`, which the callback splits into the prefix, the suffix and the network that the suffix "
       "gives: the plan names what their checks refuse by hand at `edge_hostname`"
       for member in ("DomainPrefix", "DomainSuffix", "SecureNetwork")},
    **{("orbisk_edge_hostname", f"orbisk::propctl::UseCase.{member}"):
       "built by hand: the document of `use_cases`, decoded by the callback, whose refused members the plan names "
       "by hand at `use_cases`" for member in ("Option", "Type", "UseCase")},
    **{("orbisk_property_activation", f"orbisk::propctl::Activation.{member}"): ANSWERED for member in (
        "AccountID", "ActivationID", "FallbackInfo", "FMAActivationState", "GroupID", "PropertyID", "PropertyName",
        "Status", "SubmitDate", "UpdateDate")},
    ("orbisk_property_activation", "orbisk::propctl::Activation.ActivationType"):
        "a value that the provider fills itself: an activation's own type, which the callback gives",
    ("orbisk_property_activation", "orbisk::propctl::Activation.Network"):
        "a value that the provider fills itself: the network that the callback resolves from `network`",
    ("orbisk_property_activation", "orbisk::propctl::Activation.ComplianceRecord"):
        "built by hand: the `compliance_record` block, turned into the platform's record by the callback, whose "
        "refused members the plan names by hand at the block",
    ("orbisk_property_activation", "orbisk::propctl::CreateActivationRequest.PropertyID"):
        "from `property_id`, read by the callback without its prefix: the plan warns of an empty one at its line",
    **{("orbisk_property_include", f"orbisk::propctl::CloneIncludeFrom.{member}"):
       "never sent: no attribute makes an include as the clone of another, so that the request holds no source"
       for member in ("IncludeID", "Version")},
    ("orbisk_property_include_activation", "orbisk::propctl::ActivateIncludeRequest.ComplianceRecord"):
        "built by hand: the `compliance_record` block, turned into the platform's record by the callback, whose "
        "refused members the plan names by hand at the block",
    **{("orbisk_flexrules_jovarin", f"orbisk::flexrules::{field}"):
       "a value that the provider fills itself: the platform's own, which no attribute holds" for field in (
        "LoadBalancerVersion.CreatedDate", "LoadBalancerVersion.LastModifiedDate", "LoadBalancerVersion.Version",
        "Warning.Detail", "Warning.JSONPointer", "Warning.Title", "Warning.Type")},
    ("orbisk_flexrules_jovarin", "orbisk::flexrules::LoadBalancerVersion.OriginID"):
        "the origin that `origin_id` names, which the callback puts into the version: the plan warns of one that "
        "the check refuses by hand at `origin_id`",
    ("orbisk_flexrules_jovarin", "orbisk::flexrules::UpdateLoadBalancerVersionRequest.Version"):
        "a value that the provider fills itself: the version that the apply writes",
    **{("orbisk_flexrules_policy", f"orbisk::flexrules::{field}"):
       "from `name` or `description`, which the callback sends through the policy's kind: the plan warns of what "
       "the check refuses by hand at its line" for field in (
        "CreatePolicyRequest.Description", "CreatePolicyRequest.PropertyName", "UpdatePolicy.Description",
        "UpdatePolicy.PropertyName")},
    ("orbisk_flexrules_policy", "orbisk::flexrules::CreatePolicyRequest.FlexruleID"):
        "the kind that `flexrule_code` names, which the callback looks up: the plan refuses an unknown one",
    **{("orbisk_flexrules_policy", f"orbisk::flexrules::UpdatePolicyVersion.{member}"):
       "built by hand: the document of `match_rules`, decoded by the callback, whose refused members the plan "
       "names by hand" for member in ("MatchRuleFormat", "MatchRules")},
    **{("orbisk_keystash_group_items", f"orbisk::scriptlets::UpsertItemRequest.{member}"):
       "an item's key or value, from the map `items`, which the callback writes one by one: the plan warns of one "
       "that the check refuses by hand at `items`, and the apply refuses it there before any item is written"
       for member in ("ItemID", "ItemData")},
    ("orbisk_iam_role", "orbisk::iam::CreateRoleRequest.GrantedRoles"):
        "from `granted_roles`, whose row refuses an empty list (RefusesBlank): the plan warns of it at its line",
    ("orbisk_iam_user", "orbisk::iam::CreateUserRequest.AuthGrants"):
        "built by hand: the grants are the document of `auth_grants_json`, which the callback decodes",
    **{("orbisk_iam_user", f"orbisk::iam::CreateUserRequest.Info.{member}"):
       "its table checks the members of the bound UserBasicInfo as fields of its own, not inside it; the plan "
       "warns of them by hand, from the same request" for member in ("Country", "Email", "FirstName", "LastName")},
    ("orbisk_iam_user", "orbisk::iam::UpdateUserAuthGrantsRequest.AuthGrants"):
        "built by hand: the grants are the document of `auth_grants_json`, which the callback decodes",
    ("orbisk_iam_user", "orbisk::iam::UpdateUserInfoRequest"):
        "its table checks the members of the bound UserBasicInfo as fields of its own, not inside it; the plan "
        "warns of them by hand, from the same request",
}


def names(listed):
    """The names of a list as the provider joins them: by ", " outside the brackets of a template or a namespace."""
    found, depth, start = set(), 0, 0
    for index, character in enumerate(listed):
        depth += (character in "<(") - (character in ">)")
        if depth == 0 and listed.startswith(", ", index):
            found.add(listed[start:index])
            start = index + 2
    return (found | {listed[start:]}) - {""}


def record_of(field):
    """The record of a field named `Record.Member`, whose member may be a path itself (`Info.Email`)."""
    depth, start = 0, field.rfind("::") + 2
    for index, character in enumerate(field):
        depth += (character in "<(") - (character in ">)")
        if depth == 0 and index >= start and character == ".":
            return field[:index]
    return field


class Sent:
    """A record that a type sent: the records in it that its checks reach, the fields that they check, and the changes
    and methods that sent it."""

    def __init__(self):
        self.inside = set()
        self.fields = set()
        self.by = set()


class Applies:
    """What the applies of each type said: the records and fields that its rows bind (None for a type without rows),
    and the records that its creates and updates checked before a write (Sent)."""

    def __init__(self):
        self.bound = {}
        self.checked = {}
        self.unread = None  # The first entry of the log that is not read as the provider writes it.

    def read(self, log):
        read = 0
        for read, entry in enumerate(ENTRY.finditer(log), 1):
            if entry["change"] not in ("create", "update"):
                continue
            kind = entry["type"]
            self.bound.setdefault(kind, None)
            message = entry["message"]
            if bound := BOUND.fullmatch(message):
                self.bound[kind] = names(bound["fields"])
            elif checked := CHECKED.fullmatch(message):
                if checked["method"] not in READS:
                    sent = self.checked.setdefault(kind, {}).setdefault(checked["record"], Sent())
                    sent.inside = names(checked["inside"])
                    sent.fields = names(checked["fields"])
                    sent.by.add(f"{entry['change']} {checked['method']}")
            elif ("rows bind" in message or "request record" in message) and not self.unread:
                self.unread = entry[0]
        # Each line that names a type is an entry.
        if not self.unread and log.count(" change=") > read:
            self.unread = next(line for line in log.splitlines() if " change=" in line and not ENTRY.search(line))

    def merge(self, other):
        self.unread = self.unread or other.unread
        for kind, fields in other.bound.items():
            if fields is not None or kind not in self.bound:
                self.bound[kind] = fields
        for kind, records in other.checked.items():
            for record, sent in records.items():
                merged = self.checked.setdefault(kind, {}).setdefault(record, Sent())
                merged.inside |= sent.inside
                merged.fields |= sent.fields
                merged.by |= sent.by

    def problems(self, by_hand=None):
        """A line for each record that a type sent with checked fields that no row of it binds, unless the table gives
        the reason of each, by the field, by the record that declares it, by the record sent or by the type; and a
        line for each entry of the table of a type that was applied that the applies no longer need."""
        by_hand = BY_HAND if by_hand is None else by_hand
        problems, needed = [], set()
        for kind, records in sorted(self.checked.items()):
            bound = self.bound.get(kind)
            for record, sent in sorted(records.items()):
                unbound = []
                for field in sorted(sent.fields - (bound or set())):
                    for entry in ((kind, field), (kind, record_of(field)), (kind, record), kind):
                        if entry in by_hand:
                            needed.add(entry)
                            break
                    else:
                        unbound.append(field)
                if not unbound:
                    continue
                rows = ", and it has no rows" if bound is None else " that no row of its schema binds"
                problems.append(f"{kind} sends {record} ({', '.join(sorted(sent.by))}) with checked fields{rows}: "
                                f"[{', '.join(unbound)}]")
        if self.unread:
            problems.append(f"bound_records.py no longer reads the log as the provider writes it: {self.unread}")
        for entry in sorted(by_hand, key=str):
            kind = entry if isinstance(entry, str) else entry[0]
            if kind in self.bound and entry not in needed:
                problems.append(f"{entry} is on BY_HAND, but the applies no longer need it: take it off")
        return problems
