// A value that the apply will refuse before it writes anything: how the plan warns of it, and what is wrong with a
// blank one, in the words that the plan's warnings and the apply's refusals share.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/plugin/resource_data.h"
#include "toolkit/value/diagnostics.h"

namespace orbisk::plugin {

// "The apply will refuse this value: <attribute>: <message>", and a detail that says when the apply checks it.
struct RefusedValueWarning {
  std::string summary;
  std::string detail;
};
RefusedValueWarning WarningOfRefusedValue(std::string_view attribute, std::string_view message,
                                          bool after_a_read = false);

// How a value that is not blank is said: "not zero" of a number, "not empty" of anything else; and the blank itself,
// "zero" or "empty". The page, the plan's warnings and the apply's refusals say it in these words.
struct BlankWords {
  std::string_view taken;
  std::string_view blank;
};
BlankWords BlankWordsOf(bool number);

// What is wrong with the attribute's value, which the getters find none of, after the attribute's name: "is 0 here, and
// the apply takes only a value that is not zero"; of an ID written as its prefix alone, "is \"ctr_\" here, an ID's
// prefix alone, which names nothing: it counts as an empty ID, and the create takes only a value that is not empty";
// of one left null, "is not set here, and the apply needs a value". `doer` is who refuses it: "apply", "create" or
// "read" (RefuserOf).
std::string BlankAsWritten(const ResourceView& d, std::string_view key, std::string_view doer);

// Whether the apply makes the object anew, and so sends every record that its create makes: the plan creates it or
// replaces it.
inline bool MakesObject(const ResourceDiff& d) { return d.Id().empty() || d.Replaces(); }

// Who refuses a blank value of the attribute, as warnings and refusals name it: "read" in a data source, "create" where
// only the create refuses it (BlankRefusalOf), "apply" otherwise.
std::string_view RefuserOf(const ResourceView& d, std::string_view key);

// What a warning says of the attribute's blank value, BlankAsWritten's words after "it", by the attribute's refuser:
// "it is 0 here, and the apply takes only a value that is not zero".
std::string BlankAsWarned(const ResourceView& d, std::string_view key);

// Warns of each attribute whose row refuses a blank value (BlankRefusalOf) where the plan holds a blank one and the
// apply sends it: the create; an update that changes it (ResourceDiff::PlansChange, so not where a suppressor hides the
// change), where the update refuses it too; and any update that changes more than the time-outs, where every update
// sends it (BlankRefusedBy::kEveryUpdate), unless a suppressor hides its own change, which leaves the stored value to
// be sent. A value not yet known is checked once it is, and a change to one not yet known counts once it is, since it
// may turn out as stored; an attribute that `reported` already warns at is left to that warning.
void WarnOfBlankRows(ResourceDiff& d, const tf::Diagnostics& reported);

}  // namespace orbisk::plugin
