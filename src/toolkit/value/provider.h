// What the server asks of a provider and of its types, in values instead of bytes. The two styles implement it.
// Calls arrive on many threads at once. An exception from one becomes an error diagnostic of that call.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"
#include "base/json.h"
#include "toolkit/value/diagnostics.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk {

// What a configured provider hands to its callbacks. The program defines it; the toolkit only passes it on.
class Meta;

namespace tf {

// Each value is an object under the type's schema, or null where the resource does not exist.
struct Change {
  Value prior;
  Value planned;  // When planning: Terraform's proposal.
  Value config;
  bool imported = false;  // The prior state is as an import left it: nothing has been applied to it since.
};

struct Outcome {
  Value state;
  Diagnostics diagnostics;
  std::vector<Path> requires_replace;  // Of a plan.
  Status failure = {};                 // The callback's error, which the diagnostics word: its front end may add to it.
};

class ResourceType {
 public:
  virtual ~ResourceType() = default;

  virtual const Schema& schema() const = 0;

  // Whether plans may differ from the configuration, and results from the plan.
  virtual bool LegacyTypeSystem() const = 0;

  virtual Diagnostics Validate(const Value& config) const = 0;

  // Brings stored attributes of that version, which is below the schema's, to the current one. The server then fits
  // them to the schema; a state of the schema's own version it fits without calling this.
  virtual Result<Json> Upgrade(int64_t version, Json stored) const = 0;

  virtual Outcome Read(const Context& ctx, const Value& state, const Meta& meta) const = 0;
  virtual Outcome Plan(const Context& ctx, const Change& change, const Meta& meta) const = 0;
  virtual Outcome Apply(const Context& ctx, const Change& change, const Meta& meta) const = 0;
  virtual Outcome Import(const Context& ctx, const std::string& id, const Meta& meta) const = 0;
};

class DataSourceType {
 public:
  virtual ~DataSourceType() = default;

  virtual const Schema& schema() const = 0;
  virtual Diagnostics Validate(const Value& config) const = 0;
  virtual Outcome Read(const Context& ctx, const Value& config, const Meta& meta) const = 0;
};

// A type is built once, when it is first needed.
template <class T>
struct Entry {
  std::string_view name;
  std::function<std::unique_ptr<const T>()> build;
};

// A type as constant data, so that naming it touches none of its code: its name and the function that builds it. An
// entry may instead stand for the types of a family, which its file lists: `tf::FamilyOf(kMapResources)`.
template <class T>
class Listed {
 public:
  using Build = std::unique_ptr<const T> (*)();

  // A name longer than the room for it fails the build.
  consteval Listed(std::string_view name, Build build) : build_(build) {
    if (name.size() >= sizeof(name_)) throw "a type's name is longer than a listed type has room for";
    name.copy(name_, name.size());
  }

  static constexpr Listed Family(const std::span<const Listed>& family) { return Listed(&family); }

  // Held in the entry itself: reading every name then reads only the lists, and no page of text of any product.
  std::string_view name() const { return name_; }
  Build build() const { return build_; }
  const std::span<const Listed>* family() const { return family_; }

 private:
  constexpr explicit Listed(const std::span<const Listed>* family) : family_(family) {}

  char name_[56] = {};
  Build build_ = nullptr;
  const std::span<const Listed>* family_ = nullptr;
};

template <class T>
using Listing = std::span<const Listed<T>>;

template <class T>
constexpr Listed<T> FamilyOf(const Listing<T>& family) {
  return Listed<T>::Family(family);
}

// Adds the listed types, each family's in its place, to a list of entries.
template <class T>
void Append(std::vector<Entry<T>>& entries, Listing<T> listed) {
  for (const Listed<T>& type : listed) {
    if (type.family()) {
      Append(entries, *type.family());
    } else {
      entries.push_back({type.name(), type.build()});
    }
  }
}

struct Types {
  std::vector<Entry<ResourceType>> resources;
  std::vector<Entry<DataSourceType>> data_sources;
};

// One of the providers that the server multiplexes. Its types receive the Meta that its `configure` returned.
struct FrontEnd {
  std::function<Diagnostics(const Value& config)> validate;
  std::function<Result<std::shared_ptr<const Meta>>(const Context&, const Value& config,
                                                    std::string_view terraform_version)>
      configure;
  Types types;
  // The log with which each call of these types begins, taken from the configuration. Without it, the server's.
  std::function<Logger(const Meta&)> log;
  // Of the error that fails the read of a stored object of the type named: a paragraph that its detail gains, such as
  // how to get past an object that is gone, or none. The read that follows an import gets none, since nothing is stored
  // yet.
  std::function<std::string(std::string_view type, const Error&)> explain_failed_read;
};

struct Provider {
  std::string address;  // As in a `required_providers` source, with the registry's host.

  // Of the provider block, made when first needed: a launch that is only asked for the built-in schema needs none.
  std::function<Schema()> schema;

  // Configured in this order, up to the first that fails.
  std::vector<FrontEnd> front_ends;
};

}  // namespace tf
}  // namespace orbisk
