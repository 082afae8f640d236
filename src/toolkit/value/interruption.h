// What both styles do with a create that a stop cut short once its object existed. Stored as a failure, Terraform would
// taint the object, and the next apply would delete it and make another under a new ID. It is kept instead, read back
// within kClosingRead if that can still be done, and the next plan goes on from what it is. Terraform still ends the
// run as interrupted.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/context.h"
#include "toolkit/value/diagnostics.h"

namespace orbisk::tf {

// Long enough for the reads of one object, short enough for a user who asked to stop.
inline constexpr Duration kClosingRead = std::chrono::seconds(10);

// Whether a failed create, which made its object, was cut short by a stop rather than failing of itself. A time-out
// is a failure.
inline bool CutShort(const Context& ctx) { return ctx.Err().Is(ErrCanceled); }

// The warning of a kept object that could not be read back, with what is not yet known of it (the names of
// attributes), what the stop cut short and why the read failed.
inline constexpr std::string_view kInterrupted = "Creation interrupted";
std::string UnreadDetail(std::span<const std::string> unknown, std::string_view cut_short, std::string_view unread);

// The warnings alone, which a kept object keeps.
Diagnostics WarningsOf(const Diagnostics& diagnostics);

// The errors and warnings, each on a line of its own.
std::string Texts(const Diagnostics& diagnostics);

}  // namespace orbisk::tf
