// The paging and filters that the lists of zones and of record sets share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "apiclient/road/url.h"

namespace orbisk::dns {

struct ListQuery {
  int64_t Page = 0;
  int64_t PageSize = 0;
  std::string Search;
  bool ShowAll = false;
  std::string SortBy;
  std::string Types;

  api::Url& AddTo(api::Url& url) const {
    return url.QueryIfSet("page", std::max<int64_t>(Page, 0))
        .QueryIfSet("pageSize", std::max<int64_t>(PageSize, 0))
        .QueryIfSet("search", Search)
        .Query("showAll", ShowAll)
        .QueryIfSet("sortBy", SortBy)
        .QueryIfSet("types", Types);
  }
};

}  // namespace orbisk::dns
