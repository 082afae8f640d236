// From a configuration to the value that is wanted, and from a plan back to what a callback reads.
#pragma once

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {

// The configuration with defaults filled in and state functions applied.
tf::Value Normalised(const Definition& attribute, const tf::Value& config);

// Gives each computed attribute that is not configured its prior value, or makes it unknown where its object is new.
tf::Value WithComputed(const Definition& attribute, const tf::Value& normalised, const tf::Value& prior);

// The plan with the prior value for what is unknown, and the configured text for a changed text with a state function.
tf::Value AsCallbacksRead(const Definition& attribute, const tf::Value& prior, const tf::Value& planned,
                          const tf::Value& config);

}  // namespace orbisk::plugin
