// The paging and filters that the lists of zones and of record sets share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "apiclient/road/operation.h"

namespace orbisk::dns {

struct ListQuery {
  int64_t Page = 0;
  int64_t PageSize = 0;
  std::string Search;
  bool ShowAll = false;
  std::string SortBy;
  std::string Types;

  api::Query& AddTo(api::Query& query) const {
    return query.AddIfSet("page", std::max<int64_t>(Page, 0))
        .AddIfSet("pageSize", std::max<int64_t>(PageSize, 0))
        .AddIfSet("search", Search)
        .Add("showAll", ShowAll)
        .AddIfSet("sortBy", SortBy)
        .AddIfSet("types", Types);
  }
};

}  // namespace orbisk::dns
