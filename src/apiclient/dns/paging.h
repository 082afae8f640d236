// The query that the lists of zones and of record sets share.
#pragma once

#include <algorithm>
#include <cstdint>

#include "apiclient/road/url.h"

namespace orbisk::dns {

template <class QueryArgs>
api::Url& AddPaging(api::Url& url, const QueryArgs& query) {
  return url.QueryIfSet("page", std::max<int64_t>(query.Page, 0))
      .QueryIfSet("pageSize", std::max<int64_t>(query.PageSize, 0))
      .QueryIfSet("search", query.Search)
      .Query("showAll", query.ShowAll)
      .QueryIfSet("sortBy", query.SortBy)
      .QueryIfSet("types", query.Types);
}

}  // namespace orbisk::dns
