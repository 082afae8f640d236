"""bound_records.py reads an apply's trace log as the provider writes it, and finds each record that a create or an
update sends and no row of its type binds."""

import unittest

from bound_records import Applies

LEAD = "2026-01-02T03:04:05.000Z [TRACE] provider.terraform-provider-orbisk: [TRACE] 2026/01/02 03:04:05"


def entry(message, kind, change):
    return f"{LEAD} {message}: OperationID=1 resource={kind} change={change} Tag=resourceThingCreate\n"


def bound(kind, *records, change="create"):
    return entry(f"the schema's rows bind the records [{', '.join(records)}]", kind, change)


def checked(kind, record, method, change="create", inside=()):
    message = f"checked the request record {record} before a {method}, and in it [{', '.join(inside)}]"
    return entry(message, kind, change)


THING = "ns::(anonymous namespace)::Local, ns::Inner, ns::Thing"
LOG = "".join([
    bound("orbisk_thing", "ns::(anonymous namespace)::Local", "ns::Inner", "ns::Thing"),
    checked("orbisk_thing", "ns::Thing", "POST"),
    checked("orbisk_thing", "ns::GetThing", "GET"),  # A read's record comes from the ID.
    checked("orbisk_thing", "ns::Tag", "PUT"),
    checked("orbisk_thing", "ns::PutInner", "PUT", inside=["ns::(anonymous namespace)::Other", "ns::Inner"]),
    checked("orbisk_thing", "ns::RemoveThing", "DELETE", change="delete"),
    bound("orbisk_thing", "ns::(anonymous namespace)::Local", "ns::Inner", "ns::Thing", change="update"),
    checked("orbisk_thing", "ns::(anonymous namespace)::Patch", "PATCH", change="update"),
    checked("orbisk_framed", "ns::Framed", "POST"),  # A type without rows logs none.
    bound("orbisk_stated", "ns::Own"),
    checked("orbisk_stated", "ns::Stated", "PUT", inside=["ns::Other"]),
    checked("orbisk_stated", "ns::(anonymous namespace)::Local", "PUT"),  # Bound by another type's rows only.
    bound("orbisk_other"),
])


class BoundRecords(unittest.TestCase):
    def test_finds_each_record_that_no_row_binds_nor_one_inside_it_and_each_entry_no_longer_needed(self):
        applies = Applies()
        applies.read(LOG)
        by_hand = {"orbisk_framed": "no rows", ("orbisk_stated", "ns::Stated"): "by hand",
                   ("orbisk_other", "ns::Gone"): "no longer sent", ("orbisk_unapplied", "ns::Any"): "not applied"}
        self.assertEqual(applies.problems(by_hand), [
            "orbisk_stated sends ns::(anonymous namespace)::Local (create PUT), whose checks no row of its schema binds: "
            "its rows bind [ns::Own]",
            "orbisk_thing sends ns::(anonymous namespace)::Patch (update PATCH), whose checks no row of its schema binds: "
            f"its rows bind [{THING}]",
            f"orbisk_thing sends ns::Tag (create PUT), whose checks no row of its schema binds: its rows bind [{THING}]",
            "('orbisk_other', 'ns::Gone') is on BY_HAND, but the applies no longer need it: take it off",
        ])

    def test_runs_merge_and_an_entry_that_it_cannot_read_fails(self):
        first, second = Applies(), Applies()
        first.read(bound("orbisk_thing", "ns::Thing"))
        second.read(checked("orbisk_thing", "ns::Thing", "POST") + checked("orbisk_thing", "ns::Tag", "POST"))
        unread = f"{LEAD} checked the request record ns::Tag before POST: resource=orbisk_thing change=create"
        second.read(unread + "\n")
        first.merge(second)
        self.assertEqual(first.problems({}), [
            "orbisk_thing sends ns::Tag (create POST), whose checks no row of its schema binds: its rows bind [ns::Thing]",
            f"bound_records.py no longer reads the log as the provider writes it: {unread.removeprefix(LEAD[:25])}",
        ])


if __name__ == "__main__":
    unittest.main()
