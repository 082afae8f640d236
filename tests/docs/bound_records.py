"""Every request record that a type's create or update checks before it sends a write is one that the type's schema
rows bind, or holds one that they bind: a record that no row binds drops its checks from the page and the plan without
a word.

Both come from the provider's trace log of an apply: the toolkit says which records the rows of a type bind, the road
which record it checked before each request, and each entry names the type and what the apply does to the object.
"""

import re

# "... <message>: OperationID=... resource=orbisk_dns_zone change=create OrbiskDNS=resourceDNSZoneCreate"
ENTRY = re.compile(r"\[[A-Z]+\] +provider\.terraform-provider-orbisk\S*: \[[A-Z]+\] \S+ \S+ (?P<message>.*?): "
                   r"(?:\S+=\S+ )*?resource=(?P<type>\S+) change=(?P<change>\w+)")
CHECKED = re.compile(r"checked the request record (?P<record>.+) before a (?P<method>\S+), "
                     r"and in it \[(?P<inside>.*)\]")
BOUND = re.compile(r"the schema's rows bind the records \[(?P<records>[^\]]*)\]")

# A read sends no value that the configuration writes, but the ID that the state holds or the answer of a write.
READS = {"GET", "HEAD"}

# The records that a type's callbacks build by hand, each with why: a type's whole entry where none of its rows binds a
# record. Their checks are said on the page and warned of at plan only where the type does so by hand, if it does. An
# entry that the run no longer needs fails it, so that the table only shrinks.
FRAMEWORK = "a framework type: it has no rows, and states on its pages, with TakenBy, the checks that it says"
NO_RECORD = "its rows bind no record: the callback builds the request from the attributes by hand"
ACKNOWLEDGED = ("built by hand: the acknowledgement of a change that the apply finds pending, by the IDs of the "
                "enrollment and of the change, which no attribute holds")
RULES = ("built by hand: the rule tree is the document of `rules`, decoded by hand, for the version that the apply "
         "chooses")
SCOPED = ("an application security type: its rows bind no record, and the request is built by hand from `config_id`, "
          "the version that the callback reads and the object's own attributes")


BY_HAND = {
    **{f"orbisk_appsec_{name}": SCOPED for name in (
        "advanced_settings_attack_payload_logging", "advanced_settings_evasive_path_match", "advanced_settings_logging",
        "advanced_settings_pragma_header", "advanced_settings_request_body", "api_constraints_protection",
        "api_request_constraints", "bypass_network_lists", "ip_geo", "ip_geo_protection", "malware_policy",
        "malware_policy_action", "malware_policy_actions", "malware_protection", "match_target",
        "match_target_sequence", "rate_policy", "rate_policy_action", "rate_protection", "reputation_profile",
        "reputation_profile_action", "reputation_protection", "selected_hostnames", "slowpost_protection",
        "waf_protection")},
    "orbisk_property_bootstrap": FRAMEWORK,
    "orbisk_tiercache_configuration": FRAMEWORK,
    "orbisk_tiercache_activation": "a framework type: it has no rows",
    "orbisk_clientlist_activation": NO_RECORD,
    "orbisk_flexrules_policy_activation": NO_RECORD,
    "orbisk_logpipe": NO_RECORD,
    **{(kind, "orbisk::certdesk::AcknowledgementRequest"): ACKNOWLEDGED
       for kind in ("orbisk_certdesk_dv_validation", "orbisk_certdesk_upload_certificate")},
    ("orbisk_certdesk_upload_certificate", "orbisk::certdesk::UploadThirdPartyCertAndTrustChainRequest"):
        "built by hand: its IDs are of the enrollment and of the change that the apply finds pending, and its "
        "certificates are an ECDSA and an RSA one, each with its trust chain, from those attributes that are set",
    **{(f"orbisk_imaging_policy_{kind}", "orbisk::imaging::UpsertPolicyRequest"):
       "built by hand: the policy is the document of `json`, whose checks the plan warns of by hand at `json` and "
       "the page says, beside the IDs in the request's path" for kind in ("image", "video")},
    ("orbisk_property", "orbisk::propctl::UpdatePropertyVersionHostnamesRequest"):
        "built by hand: the hostnames are the `hostnames` blocks, turned into the platform's, for the version that "
        "the apply chooses; their checks are the blocks' own",
    ("orbisk_property", "orbisk::propctl::UpdateRulesRequest"): RULES,
    ("orbisk_property_include", "orbisk::propctl::UpdateIncludeRuleTreeRequest"): RULES,
    **{("orbisk_scriptlet", f"orbisk::scriptlets::{record}"):
       "built by hand: the bundle is the file that `local_bundle` names, read by the apply, beside the script's ID"
       for record in ("CreateScriptletVersionRequest", "ValidateBundleRequest")},
    ("orbisk_clientlist_list", "orbisk::clientlist::UpdateClientListItemsRequest"):
        "built by hand: what to append, update and delete, worked out against the items that the platform holds at "
        "that moment, which only the apply reads",
    ("orbisk_iam_role", "orbisk::iam::UpdateRoleRequest"):
        "its one check is of the role's ID, which the state holds; the role that it carries is the bound RoleRequest",
    ("orbisk_iam_user", "orbisk::iam::UnlockUserRequest"): "it holds the user's ID alone, which the state holds",
    ("orbisk_iam_user", "orbisk::iam::UpdateUserAuthGrantsRequest"):
        "built by hand: the grants are the document of `auth_grants_json`, which the callback decodes, and the ID is "
        "the state's",
    ("orbisk_iam_user", "orbisk::iam::UpdateUserInfoRequest"):
        "its table checks the members of the bound UserBasicInfo as fields of its own, not inside it; the plan "
        "warns of them by hand, from the same request",
}


def names(listed):
    return set(listed.split(", ")) - {""}


class Sent:
    """A record that a type sent: the records that it holds and checks, one of which a row may bind in its place, and
    the changes and methods that sent it."""

    def __init__(self):
        self.inside = set()
        self.by = set()


class Applies:
    """What the applies of each type said: the records that its rows bind (None for a type without rows), and the
    records that its creates and updates checked before a write (Sent)."""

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
                self.bound[kind] = names(bound["records"])
            elif checked := CHECKED.fullmatch(message):
                if checked["method"] not in READS:
                    sent = self.checked.setdefault(kind, {}).setdefault(checked["record"], Sent())
                    sent.inside = names(checked["inside"])
                    sent.by.add(f"{entry['change']} {checked['method']}")
            elif ("rows bind" in message or "request record" in message) and not self.unread:
                self.unread = entry[0]
        # Each line that names a type is an entry.
        if not self.unread and log.count(" change=") > read:
            self.unread = next(line for line in log.splitlines() if " change=" in line and not ENTRY.search(line))

    def merge(self, other):
        self.unread = self.unread or other.unread
        for kind, records in other.bound.items():
            if records is not None or kind not in self.bound:
                self.bound[kind] = records
        for kind, records in other.checked.items():
            for record, sent in records.items():
                merged = self.checked.setdefault(kind, {}).setdefault(record, Sent())
                merged.inside |= sent.inside
                merged.by |= sent.by

    def problems(self, by_hand=None):
        """A line for each record that a type sent and no row of it binds, unless the table gives its reason, and for
        each entry of the table of a type that was applied that the applies no longer need."""
        by_hand = BY_HAND if by_hand is None else by_hand
        problems, needed = [], set()
        for kind, records in sorted(self.checked.items()):
            for record, sent in sorted(records.items()):
                if ({record} | sent.inside) & (self.bound.get(kind) or set()):
                    continue
                for entry in ((kind, record), kind):
                    if entry in by_hand:
                        needed.add(entry)
                        break
                else:
                    rows = "it has no rows" if self.bound.get(kind) is None else \
                        f"its rows bind [{', '.join(sorted(self.bound[kind]))}]"
                    problems.append(f"{kind} sends {record} ({', '.join(sorted(sent.by))}), whose checks no row of "
                                    f"its schema binds: {rows}")
        if self.unread:
            problems.append(f"bound_records.py no longer reads the log as the provider writes it: {self.unread}")
        for entry in sorted(by_hand, key=str):
            kind = entry if isinstance(entry, str) else entry[0]
            if kind in self.bound and entry not in needed:
                problems.append(f"{entry} is on BY_HAND, but the applies no longer need it: take it off")
        return problems
