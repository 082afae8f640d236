// What each field of the policy's records means, as the attributes of the policy blocks describe it, and the texts that
// several attributes share.
#pragma once

#include <string_view>

namespace orbisk::imaging_provider {

// The description of a record's field, by the record's type name before the breakpoints and the field's JSON key, or
// else by the key alone, as a text that every record shares; empty for a field that has none.
std::string_view FieldDescription(std::string_view record, std::string_view key);

}  // namespace orbisk::imaging_provider

namespace orbisk::imaging_provider::about {

inline constexpr char kPolicyJson[] = "A JSON encoded policy";
inline constexpr char kImagePerceptualQuality[] = "The quality tier judged by perception, which overrides `quality`.";
inline constexpr char kImageQuality[] = "The fixed quality of the output, used when `perceptual_quality` is not set.";
inline constexpr char kVideoPerceptualQuality[] =
    "The quality of derivative videos. High preserves video quality with reduced byte savings while low reduces video "
    "quality to increase byte savings.";
inline constexpr char kPlaceholderVideoUrl[] =
    "Allows you to add a specific placeholder video that appears when a user first requests a video, but before Media "
    "Policy Manager processes the video. If not specified the original video plays during the processing time.";
inline constexpr char kVideoAdaptiveQuality[] =
    "Override the quality of video to serve when Media Policy Manager detects a slow connection. Specifying lower "
    "values lets users with slow connections browse your site with reduced load times without impacting the quality "
    "of videos for users with faster connections.";
inline constexpr char kBreakpoints[] = "The breakpoint widths (in pixels) to use to create derivative images/videos.";
inline constexpr char kHosts[] = "Hosts that are allowed for image/video URLs within transformations or variables.";

}  // namespace orbisk::imaging_provider::about
