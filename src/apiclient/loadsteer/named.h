// The objects that a domain holds by name (properties, load-feedback resources and the three kinds of map): the rows
// that reach a kind of them, and the one way of carrying each row out. A create or an update logs its name, then sends
// nothing unless the object passes Validate(object), which each kind declares beside its record; a removal does the
// same, and logs a refusal where its kind says so.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/loadsteer/client.h"
#include "apiclient/loadsteer/status.h"

namespace orbisk::loadsteer {

struct NamedKind {
  std::string_view record;     // "Property": the word of the refusals.
  std::string_view kind_path;  // Where the paths name the kind by a value of their own, its value after the domain's.
  api::Op list, get, create, update, remove;
  bool remove_logs_refusal = true;
};

// The rows of a kind: `names` are those of list, get, create, update and remove, and `all` and `one` are the paths of
// the list and of one object. Create and update send the same request.
struct NamedRows {
  std::string_view record;
  std::string_view all, one;
  std::array<std::string_view, 5> names;
  std::string_view build_failure, remove_build_failure, send_failure;
  std::string_view kind_path = {};
  bool remove_logs_refusal = true;
};

constexpr NamedKind Named(const NamedRows& rows) {
  const auto saving = [&](std::string_view name) {
    return api::Op{.name = name,
                   .method = "PUT",
                   .path = rows.one,
                   .content_type = kMediaType,
                   .accept = {200, 201},
                   .build_failure = rows.build_failure,
                   .send_failure = rows.send_failure,
                   .logged = false};
  };
  return {.record = rows.record,
          .kind_path = rows.kind_path,
          .list = {.name = rows.names[0], .method = "GET", .path = rows.all},
          .get = {.name = rows.names[1], .method = "GET", .path = rows.one},
          .create = saving(rows.names[2]),
          .update = saving(rows.names[3]),
          .remove = {.name = rows.names[4],
                     .method = "DELETE",
                     .path = rows.one,
                     .content_type = kMediaType,
                     .build_failure = rows.remove_build_failure,
                     .send_failure = rows.send_failure,
                     .logged = false},
          .remove_logs_refusal = rows.remove_logs_refusal};
}

// The path values of the kind's list, and of one of its objects.
inline std::vector<std::string> Where(const NamedKind& kind, std::string_view domain) {
  std::vector<std::string> values = {std::string(domain)};
  if (!kind.kind_path.empty()) values.emplace_back(kind.kind_path);
  return values;
}

inline std::vector<std::string> Where(const NamedKind& kind, std::string_view domain, std::string_view name) {
  std::vector<std::string> values = Where(kind, domain);
  values.emplace_back(name);
  return values;
}

template <class T>
Result<std::vector<T>> ListNamed(const Client& client, const Context& ctx, const NamedKind& kind,
                                 std::string_view domain) {
  return TRY(client.Send<ItemList<T>>(ctx, kind.list, {.path = Where(kind, domain)})).Items;
}

template <class T>
Result<T> GetNamed(const Client& client, const Context& ctx, const NamedKind& kind, std::string_view name,
                   std::string_view domain) {
  return client.Send<T>(ctx, kind.get, {.path = Where(kind, domain, name)});
}

// `row` is the kind's create or update.
template <class T>
Result<Written<T>> SaveNamed(const Client& client, const Context& ctx, const NamedKind& kind, const api::Op& row,
                             const T& object, std::string_view domain) {
  ctx.Log().Debug("{}", row.name);
  TRY(ValidationFailed(ctx, kind.record, Validate(object), false));
  return client.Send<Written<T>>(ctx, row, {.path = Where(kind, domain, object.Name), .body = object});
}

template <class T>
Result<ResponseStatus> RemoveNamed(const Client& client, const Context& ctx, const NamedKind& kind, const T& object,
                                   std::string_view domain) {
  ctx.Log().Debug("{}", kind.remove.name);
  TRY(ValidationFailed(ctx, kind.record, Validate(object), kind.remove_logs_refusal));
  const ResponseBody answer =
      TRY(client.Send<ResponseBody>(ctx, kind.remove, {.path = Where(kind, domain, object.Name)}));
  return answer.Status.value_or(ResponseStatus{});
}

}  // namespace orbisk::loadsteer
