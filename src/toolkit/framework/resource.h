// Framework-style resources and data sources: small classes over a model (model.h).
//
//   class ZoneResource final : public framework::Resource<ZoneModel> {
//     Status Create(const Context& ctx, ZoneModel& plan) override {
//       Fill(plan, TRY(Client(meta()).CreateZone(ctx, ToRecord<ZoneRequest>(plan)).Titled("Create Failed")));
//       return {};
//     }
//     ...
//   };
//   std::unique_ptr<const tf::ResourceType> NewZoneResource() { return framework::Build<ZoneResource>(); }
//
// An object is made for one call and used by one thread. A failure becomes one error diagnostic; a titled error gives
// summary and detail. There is no implicit `id` and no deadline, and Terraform checks plans and results strictly.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/validation.h"
#include "toolkit/framework/model.h"
#include "toolkit/framework/timeouts.h"
#include "toolkit/value/provider.h"

namespace orbisk::framework {
namespace detail {

class ResourceEngine;
class DataSourceEngine;

class Call {
 public:
  // A resource or data source may hide this with its own.
  static constexpr std::string_view kDescription{};

  virtual ~Call() = default;

 protected:
  const Meta& meta() const { return *meta_; }

  // Shown whether the call succeeds or not; at the attribute, where it names one as a configuration writes it
  // ("location.capacity.value", Error::At), Terraform points at its line.
  void Warn(std::string_view summary, std::string_view detail = {}, std::string_view attribute = {});

 private:
  friend ResourceEngine;
  friend DataSourceEngine;

  const Meta* meta_ = nullptr;
  tf::Diagnostics diagnostics_;
};

// Each gives the value to plan or to store.
class ResourceCall : public Call {
 protected:
  tf::Value kept_after_failure_;
  bool removed_ = false;

 private:
  friend ResourceEngine;

  virtual Result<tf::Value> OnPlan(const Context& ctx, const tf::Value& state, const tf::Value& plan) = 0;
  virtual Result<tf::Value> OnApply(const Context& ctx, const tf::Value& state, const tf::Value& plan) = 0;
  virtual Result<tf::Value> OnRead(const Context& ctx, const tf::Value& state) = 0;
  virtual Result<tf::Value> OnImport(const Context& ctx, const std::string& id) = 0;
};

class DataSourceCall : public Call {
  friend DataSourceEngine;

  virtual Result<tf::Value> OnRead(const Context& ctx, const tf::Value& config) = 0;
};

template <class Call>
using Factory = std::unique_ptr<Call> (*)();

std::unique_ptr<const tf::ResourceType> Build(Block block, std::string_view description, Factory<ResourceCall> make);
std::unique_ptr<const tf::DataSourceType> Build(Block block, std::string_view description,
                                                Factory<DataSourceCall> make);

// Runs a step on the value as a model.
template <class Model, class Step>
Result<tf::Value> Edit(const tf::Value& value, Step step) {
  auto model = FromValue<Model>(value);
  TRY(step(model));
  return ToValue(model);
}

}  // namespace detail

// After a failed read, update or delete the prior state stays; after a failed create there is none.
template <class Model>
class Resource : public detail::ResourceCall {
 public:
  using Call = detail::ResourceCall;
  using Type = tf::ResourceType;

  // A resource may hide this, to adjust what the model declares.
  static Block Schema() { return detail::Codec<Model>::Describe()->block; }

 protected:
  // Each turns the model that it may change into the new state, in which nothing may stay unknown.
  virtual Status Create(const Context& ctx, Model& plan) = 0;
  virtual Status Read(const Context& ctx, Model& state) = 0;
  virtual Status Update(const Context& /*ctx*/, const Model& /*state*/, Model& /*plan*/) { return {}; }
  virtual Status Delete(const Context& ctx, const Model& state) = 0;

  // Starts from a model of nulls. Terraform then reads the resource.
  virtual Status ImportState(const Context& /*ctx*/, const std::string& /*id*/, Model& /*state*/) {
    return Failure("Import Not Supported", "This resource cannot be imported.");
  }

  // The last step of planning, after the attributes' modifiers. There is no state before the creation.
  virtual Status ModifyPlan(const Context& /*ctx*/, const Model* /*state*/, Model& /*plan*/) { return {}; }

  // Takes the place of ModifyPlan when the resource is to be destroyed.
  virtual Status PlanDestroy(const Context& /*ctx*/, const Model& /*state*/) { return {}; }

  // The values of the plan that the client's checks refuse in what the create (no state) or the update sends, each as
  // the configuration writes its attribute, with what is wrong with it: {"location.capacity.value", "must be no less
  // than 1"}. A ModifyPlan warns of those it knows. When the create or the update fails on the refusal of those checks
  // (RefusedFields), its error names them in its detail and points at the first one's line, as the warnings do.
  virtual std::vector<std::pair<std::string, std::string>> RefusedValues(const Model* /*state*/,
                                                                         const Model& /*plan*/) const {
    return {};
  }

  // In Read, for an object that is gone: `return RemoveFromState();`.
  Status RemoveFromState() {
    removed_ = true;
    return {};
  }

  // In Create, once the object exists: should a later step fail, this is stored, and Terraform marks it tainted.
  void KeepOnFailure(const Model& state) { kept_after_failure_ = ToValue(state); }

 private:
  Result<tf::Value> OnPlan(const Context& ctx, const tf::Value& state, const tf::Value& plan) final {
    const auto prior = FromValue<Model>(state);
    if (plan.IsNull()) return Gone(PlanDestroy(ctx, prior));
    return detail::Edit<Model>(plan, [&](Model& it) { return ModifyPlan(ctx, state.IsNull() ? nullptr : &prior, it); });
  }

  Result<tf::Value> OnApply(const Context& ctx, const tf::Value& state, const tf::Value& plan) final {
    const auto prior = FromValue<Model>(state);
    if (plan.IsNull()) return Gone(Delete(ctx, prior));
    Result<tf::Value> applied =
        detail::Edit<Model>(plan, [&](Model& it) { return state.IsNull() ? Create(ctx, it) : Update(ctx, prior, it); });
    if (applied.ok() || !applied.error().template As<RefusedFields>() || !applied.error().Attribute().empty()) {
      return applied;
    }
    return RefusalNaming(applied.error(), RefusedValues(state.IsNull() ? nullptr : &prior, FromValue<Model>(plan)));
  }

  Result<tf::Value> OnRead(const Context& ctx, const tf::Value& state) final {
    return detail::Edit<Model>(state, [&](Model& it) { return Read(ctx, it); });
  }

  Result<tf::Value> OnImport(const Context& ctx, const std::string& id) final {
    return detail::Edit<Model>(tf::Value::Object({}), [&](Model& it) { return ImportState(ctx, id, it); });
  }

  static Result<tf::Value> Gone(const Status& status) {
    TRY(status);
    return tf::Value();
  }
};

template <class Model>
class DataSource : public detail::DataSourceCall {
 public:
  using Call = detail::DataSourceCall;
  using Type = tf::DataSourceType;

  // A data source may hide this, to adjust what the model declares.
  static Block Schema() { return detail::Codec<Model>::Describe()->block; }

 protected:
  // Turns the configuration into the state. It may fill blocks that the configuration left empty.
  virtual Status Read(const Context& ctx, Model& data) = 0;

 private:
  Result<tf::Value> OnRead(const Context& ctx, const tf::Value& config) final {
    return detail::Edit<Model>(config, [&](Model& it) { return Read(ctx, it); });
  }
};

// Names a resource or a data source for the server, which builds its schema when it first needs it.
template <class T>
tf::Entry<typename T::Type> Register(std::string_view name);

// The resource or data source, built now: the function of a listed type. {"orbisk_zone", framework::Build<Zone>}
template <class T>
std::unique_ptr<const typename T::Type> Build() {
  return Register<T>({}).build();
}

template <class T>
tf::Entry<typename T::Type> Register(std::string_view name) {
  const detail::Factory<typename T::Call> make = []() -> std::unique_ptr<typename T::Call> {
    return std::make_unique<T>();
  };
  return {name, [make] { return detail::Build(T::Schema(), T::kDescription, make); }};
}

}  // namespace orbisk::framework
