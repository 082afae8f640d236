// A configuration with unknown values is planned again once they are known, and Terraform fails the run if that plan
// contradicts a known value of the first. The second plan may find no difference where the first saw one, and then it
// holds the prior value: with null and zero spelt the other way, or with a difference suppressed after all.
#pragma once

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {

// The planned update with unknown in place of each value that the second plan may take from the prior state instead.
tf::Value Provisional(const Definition& resource, const tf::Value& prior, const tf::Value& planned,
                      const tf::Value& config);

}  // namespace orbisk::plugin
