#include "apiclient/crawlgate/problem.h"

#include "base/text.h"

namespace orbisk::crawlgate {

std::string Problem::Text() const {
  std::string detail = Detail;
  if (!Errors.empty()) {
    std::vector<std::string> details;
    for (const Problem& error : Errors) details.push_back(error.Detail);
    detail += ": [" + Join(details, ", ") + " ]";
  }
  return fmt::format("Title: {}; Type: {}; Detail: {}", Title, Type, detail);
}

}  // namespace orbisk::crawlgate
