// What gets past the failed read of a stored object, worded once for every type of both styles. Every plan and
// destroy reads each object of the state first, so one read that fails stops them all; the front ends add the way
// past it to the read's failure as a paragraph of its detail (tf::FrontEnd::explain_failed_read).
//
// A read fails so for one of three reasons: the platform no longer knows the object (api::ErrNotFound), it fails to
// answer (api::ErrPlatformFailed, a status of 500 or more), or it holds the object in a form that this type cannot
// manage, which the type's read says with Unmanageable. Any other failure gains nothing.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace orbisk {

// The way past a read that finds the object gone.
inline constexpr std::string_view kGoneFromThePlatform =
    "The object is gone from the platform: it may have been deleted outside Terraform. Every plan and destroy reads it "
    "first, so each stops here while it stays in the state. To make it again from its block, run `terraform state rm "
    "<its address>` and then `terraform apply`; to manage it here no longer, run `terraform state rm <its address>` "
    "and remove its block.";

// The way past a read that the platform failed to answer, for a type whose destroy reads nothing first. What depends
// on the object is destroyed first, and the destroy of one whose type reads the platform first fails as this read
// does; Terraform reads nothing that depends on an object whose read failed, so these words alone say so.
inline constexpr std::string_view kPlatformFailedToAnswer =
    "The platform failed to answer this read. Every plan and destroy reads the object first, so each stops here until "
    "the platform answers; once it does, the next plan goes on. To destroy the object before then, run `terraform "
    "destroy -target=<its address> -refresh=false`, which does not read it and destroys what depends on it too; "
    "`terraform destroy -refresh=false` destroys the whole configuration so. Either fails where the destroy of "
    "something that it destroys reads the platform first, as long as the platform fails to answer: run `terraform "
    "state rm <that one's address>` first, which leaves that one on the platform as it is.";

// The same, for a type whose destroy reads the object too, and so fails as long as the platform does.
inline constexpr std::string_view kPlatformFailedToAnswerItsDestroyToo =
    "The platform failed to answer this read. Every plan and destroy reads the object first, so each stops here until "
    "the platform answers; once it does, the next plan goes on. Its destroy reads the platform first too, and fails as "
    "long as this read does. To leave the object on the platform as it is and manage it here no longer, run "
    "`terraform state rm <its address>` and remove its block.";

// The way past a read that finds an object which this type cannot manage.
inline constexpr std::string_view kUnmanageable =
    "Every plan and destroy reads it first, so each stops here while the platform holds it so. To destroy it, run "
    "`terraform destroy -target=<its address> -refresh=false`, which does not read it and destroys what depends on it "
    "too; `terraform destroy -refresh=false` destroys the whole configuration so. To leave it on the platform as it "
    "is and manage it here no longer, run `terraform state rm <its address>` and remove its block.";

// The failure of a read that finds the object in a form that this type cannot manage, such as an image policy that
// the platform holds as a video policy: its summary and detail say what the form is, and the way past it follows.
Error Unmanageable(const Error& failure);

// The failure of a read of an object whose destroy reads the platform first, where the type's others' do not (an MX
// record's destroy reads the entries that it leaves): its words stay as they stand.
Error ReadByItsDestroyToo(const Error& failure);

// How the destroy of the object's type begins, which says whether a destroy without the refresh gets past a read that
// the platform fails to answer.
enum class Destroying {
  kReadingNothing,  // It reads nothing of the platform first.
  kReading,         // It reads the platform first, as the read does (Subprovider::destroys_that_read lists the type).
};

// The paragraph that the detail of a stored object's failed read gains, or none.
std::string WayPastFailedRead(const Error& failure, Destroying destroying);

}  // namespace orbisk
