"""bound_records.py reads an apply's trace log as the provider writes it, and finds each checked field that a create or
an update sends and no row of its type binds."""

import unittest

from bound_records import Applies

LEAD = "2026-01-02T03:04:05.000Z [TRACE] provider.terraform-provider-orbisk: [TRACE] 2026/01/02 03:04:05"


def entry(message, kind, change):
    return f"{LEAD} {message}: OperationID=1 resource={kind} change={change} Tag=resourceThingCreate\n"


def bound(kind, records=(), fields=(), change="create"):
    return entry(f"the schema's rows bind the records [{', '.join(records)}] and the fields [{', '.join(fields)}]",
                 kind, change)


def checked(kind, record, method, fields=(), change="create", inside=()):
    message = (f"checked the request record {record} before a {method}, and in it [{', '.join(inside)}], the fields "
               f"[{', '.join(fields)}]")
    return entry(message, kind, change)


LOCAL = "ns::(anonymous namespace)::Local"
PAGED = "ns::Paged<ns::A, ns::B>"
THING = dict(records=["ns::Thing", "ns::Inner", LOCAL, PAGED],
             fields=["ns::Thing.Name", "ns::Inner.Id", f"{LOCAL}.Key", f"{PAGED}.Items"])
LOG = "".join([
    bound("orbisk_thing", **THING),
    checked("orbisk_thing", "ns::Thing", "POST", ["ns::Thing.Name", "ns::Thing.Size"]),
    checked("orbisk_thing", "ns::GetThing", "GET", ["ns::GetThing.ID"]),  # A read's record comes from the ID.
    checked("orbisk_thing", "ns::PutInner", "PUT", ["ns::PutInner.ThingID", "ns::Inner.Id"], inside=["ns::Inner"]),
    checked("orbisk_thing", PAGED, "PUT", [f"{PAGED}.Items"]),
    checked("orbisk_thing", "ns::RemoveThing", "DELETE", ["ns::RemoveThing.ID"], change="delete"),
    bound("orbisk_thing", **THING, change="update"),
    checked("orbisk_thing", LOCAL, "PATCH", [f"{LOCAL}.Key", f"{LOCAL}.Mode"], change="update"),
    checked("orbisk_thing", "ns::Thing", "PUT", ["ns::Thing.Name", "ns::Thing.Size"], change="update"),
    checked("orbisk_framed", "ns::Framed", "POST", ["ns::Framed.A"]),  # A type without rows logs none.
    bound("orbisk_stated", ["ns::Own"], ["ns::Own.A"]),
    checked("orbisk_stated", "ns::Stated", "PUT", ["ns::Stated.X", "ns::Other.Y", "ns::Other.Z"], inside=["ns::Other"]),
    checked("orbisk_stated", "ns::Whole", "PUT", ["ns::Whole.A", "ns::Part.B"], inside=["ns::Part"]),
    checked("orbisk_stated", LOCAL, "PUT", [f"{LOCAL}.Key"]),  # Bound by another type's rows only.
    # A member checked by its path in a record that the request holds.
    checked("orbisk_stated", "ns::Outer", "POST", ["ns::Held.Info.Email"], inside=["ns::Held"]),
    bound("orbisk_other"),
])


class BoundRecords(unittest.TestCase):
    def test_finds_each_checked_field_that_no_row_binds_and_each_entry_no_longer_needed(self):
        applies = Applies()
        applies.read(LOG)
        by_hand = {"orbisk_framed": "no rows", ("orbisk_thing", "ns::PutInner.ThingID"): "the state's",
                   ("orbisk_stated", "ns::Other"): "by hand, each field", ("orbisk_stated", "ns::Whole"): "by hand", ("orbisk_stated", "ns::Held"): "by hand",
                   ("orbisk_thing", "ns::Thing.Name"): "bound now", ("orbisk_other", "ns::Gone"): "no longer sent",
                   ("orbisk_unapplied", "ns::Any.A"): "not applied"}
        self.assertEqual(applies.problems(by_hand), [
            f"orbisk_stated sends {LOCAL} (create PUT) with checked fields that no row of its schema binds: "
            f"[{LOCAL}.Key]",
            "orbisk_stated sends ns::Stated (create PUT) with checked fields that no row of its schema binds: "
            "[ns::Stated.X]",
            f"orbisk_thing sends {LOCAL} (update PATCH) with checked fields that no row of its schema binds: "
            f"[{LOCAL}.Mode]",
            "orbisk_thing sends ns::Thing (create POST, update PUT) with checked fields that no row of its schema "
            "binds: [ns::Thing.Size]",
            "('orbisk_other', 'ns::Gone') is on BY_HAND, but the applies no longer need it: take it off",
            "('orbisk_thing', 'ns::Thing.Name') is on BY_HAND, but the applies no longer need it: take it off",
        ])

    def test_runs_merge_and_an_entry_that_it_cannot_read_fails(self):
        first, second = Applies(), Applies()
        first.read(bound("orbisk_thing", ["ns::Thing"], ["ns::Thing.Name"]))
        second.read(checked("orbisk_thing", "ns::Thing", "POST", ["ns::Thing.Name"]) +
                    checked("orbisk_thing", "ns::Tag", "POST", ["ns::Tag.Name"]) +
                    checked("orbisk_framed", "ns::Framed", "POST", ["ns::Framed.A"]))
        # The road's entry as it was before it named the fields.
        unread = f"{LEAD} checked the request record ns::Tag before a POST, and in it []: resource=orbisk_thing " \
                 "change=create"
        second.read(unread + "\n")
        first.merge(second)
        self.assertEqual(first.problems({}), [
            "orbisk_framed sends ns::Framed (create POST) with checked fields, and it has no rows: [ns::Framed.A]",
            "orbisk_thing sends ns::Tag (create POST) with checked fields that no row of its schema binds: "
            "[ns::Tag.Name]",
            f"bound_records.py no longer reads the log as the provider writes it: {unread.removeprefix(LEAD[:25])}",
        ])


if __name__ == "__main__":
    unittest.main()
