// From what users write, ${env.name} and "#include:file.json", to the text of a Template.
#pragma once

#include <string>
#include <string_view>

#include "base/context.h"
#include "providers/property/template/variables.h"

namespace orbisk::property_provider {

// Fails when a variable refers to itself, directly or through others, whether or not a template uses it.
Status checkCircularDependency(const TemplateVariables& variables);

// Replaces the references and then turns includes into actions, so a reference can choose a snippet. A reference to no
// variable becomes an action too, which fails only if it is executed. `source` names the text in errors.
Result<std::string> stringToTemplate(const Context& ctx, std::string_view text, const TemplateVariables& variables,
                                     std::string_view source);

}  // namespace orbisk::property_provider
