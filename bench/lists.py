#!/usr/bin/env python3
"""A network list of 50,000 entries in "APPEND" and a client list of 10,000 items, each planned unchanged once.

Terraform's own work on sets this large takes minutes for each plan, and applying them would take it hours, as it
compares each planned set with the result element by element. So the lists are made on the sandbox by a signed request
of this script, and the state that an apply would have left is written beside the configuration. An item that leaves
out its expiration date plans "" against null, which costs Terraform several times as much again."""
import base64
import hashlib
import hmac
import http.client
import json
import ssl
import subprocess
import time
import uuid

from measure import report, sandbox, workspace

ENTRIES, ITEMS, RUNS = 50_000, 10_000, 1
MAX_BODY = 131072  # Of what the signature covers.

NETWORK_LIST = """
resource "orbisk_networklist_network_list" "it" {
  name        = "large"
  type        = "IP"
  description = "many addresses"
  mode        = "APPEND"
  list        = flatten([for a in range(%d) : [for b in range(1000) : cidrhost("10.0.0.0/8", a * 1000 + b)]])
}
""" % (ENTRIES // 1000)

CLIENT_LIST = """
resource "orbisk_clientlist_list" "it" {
  name        = "large"
  type        = "IP"
  contract_id = "C-1"
  group_id    = 12

  dynamic "items" {
    for_each = flatten([for a in range(%d) : [for b in range(1000) : a * 1000 + b]])
    content {
      value           = cidrhost("10.0.0.0/8", items.value)
      description     = "item ${items.value}"
      tags            = ["bench"]
      expiration_date = ""
    }
  }
}
""" % (ITEMS // 1000)


def address(n):
    return f"10.{n >> 16 & 255}.{n >> 8 & 255}.{n & 255}"


def _base64_hmac(key, message):
    return base64.b64encode(hmac.new(key.encode(), message.encode(), hashlib.sha256).digest()).decode()


def post(env, path, body):
    """Sends a signed POST to the sandbox and gives the decoded answer."""
    text = json.dumps(body)
    host = env["ORBISK_HOST"]
    timestamp = time.strftime("%Y%m%dT%H:%M:%S+0000", time.gmtime())
    header = (f"HV1-HMAC-SHA256 client_token={env['ORBISK_CLIENT_TOKEN']};access_token={env['ORBISK_ACCESS_TOKEN']};"
              f"timestamp={timestamp};nonce={uuid.uuid4()};")
    content_hash = base64.b64encode(hashlib.sha256(text.encode()[:MAX_BODY]).digest()).decode()
    data = "\t".join(["POST", "https", host, path, "", content_hash, header])
    signature = _base64_hmac(_base64_hmac(env["ORBISK_CLIENT_SECRET"], timestamp), data)
    connection = http.client.HTTPSConnection(host, context=ssl.create_default_context(cafile=env["SSL_CERT_FILE"]))
    connection.request("POST", path, text, {"Authorization": header + "signature=" + signature,
                                            "Content-Type": "application/json", "Host": host})
    answer = connection.getresponse()
    if answer.status not in (200, 201):
        raise SystemExit(f"POST {path}: {answer.status} {answer.read().decode()}")
    return json.loads(answer.read())


def write_state(here, type_, attributes):
    version = json.loads(subprocess.run(["terraform", "version", "-json"], capture_output=True, check=True,
                                        text=True).stdout)["terraform_version"]
    instance = {"schema_version": 0, "attributes": attributes, "sensitive_attributes": []}
    resource = {"mode": "managed", "type": type_, "name": "it",
                "provider": 'provider["registry.terraform.io/orbisk/orbisk"]', "instances": [instance]}
    state = {"version": 4, "terraform_version": version, "serial": 1, "lineage": str(uuid.uuid4()), "outputs": {},
             "resources": [resource]}
    here.write("terraform.tfstate", json.dumps(state))


def network_list(platform, here):
    entries = [address(n) for n in range(ENTRIES)]
    made = post(platform.env, "/network-list/v2/network-lists",
                {"name": "large", "type": "IP", "description": "many addresses", "list": entries})
    write_state(here, "orbisk_networklist_network_list",
                {"id": made["uniqueId"], "name": "large", "type": "IP", "description": "many addresses",
                 "list": sorted(entries), "mode": "APPEND", "uniqueid": made["uniqueId"],
                 "network_list_id": made["uniqueId"], "sync_point": made["syncPoint"], "contract_id": "",
                 "group_id": 0})
    return NETWORK_LIST


def client_list(platform, here):
    items = [{"value": address(n), "tags": ["bench"], "description": f"item {n}", "expirationDate": ""}
             for n in range(ITEMS)]
    made = post(platform.env, "/client-list/v1/lists",
                {"contractId": "C-1", "groupId": 12, "name": "large", "type": "IP", "notes": "", "tags": [],
                 "items": items})
    write_state(here, "orbisk_clientlist_list",
                {"id": made["listId"], "name": "large", "type": "IP", "notes": "", "tags": [], "contract_id": "C-1",
                 "group_id": 12, "list_id": made["listId"], "version": made["version"],
                 "items_count": made["itemsCount"],
                 "items": [{"value": item["value"], "description": item["description"], "tags": item["tags"],
                            "expiration_date": ""} for item in items]})
    return CLIENT_LIST


with sandbox() as platform:
    # A tenth over what was measured: 0.10% of the CPU time and 40 MB, then 0.16% and 50 MB.
    for name, make, goals in [(f"{ENTRIES:,} network list entries", network_list, {"share": 0.0011, "memory": 44}),
                              (f"{ITEMS:,} client list items", client_list, {"share": 0.0018, "memory": 55})]:
        with workspace(platform.env) as here:
            here.write("main.tf", make(platform, here))
            report(name, here.unchanged_plan(RUNS), **goals)
