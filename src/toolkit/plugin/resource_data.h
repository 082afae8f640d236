// What plugin-style callbacks read and write. Keys are dotted paths: "rule.0.name", or "rule.#" for a count.
// Null and unknown read as zero, and a block has all its members. Each object belongs to one callback.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/result.h"
#include "base/time.h"
#include "toolkit/plugin/schema.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::plugin {

struct ValueChange {
  tf::Value old_value;
  tf::Value new_value;
};

class ResourceView {
 public:
  virtual ~ResourceView() = default;

  // Empty while the object does not exist.
  virtual std::string Id() const = 0;

  // Null for a key that the schema does not have. Get("") is the whole resource.
  virtual tf::Value Get(std::string_view key) const = 0;

  // Nothing for a zero value.
  std::optional<tf::Value> GetOk(std::string_view key) const;

  std::string String(std::string_view key) const { return Get(key).String(); }
  int64_t Int(std::string_view key) const { return Get(key).Int(); }
  double Float(std::string_view key) const { return Get(key).Float(); }
  bool Bool(std::string_view key) const { return Get(key).Bool(); }
  std::vector<std::string> Strings(std::string_view key) const { return Get(key).Strings(); }

  // The prior state against the plan. While planning, an unknown value is a change; while applying, these never see
  // the callback's writes.
  virtual ValueChange GetChange(std::string_view key) const = 0;
  virtual bool HasChange(std::string_view key) const = 0;
  bool HasChanges(const std::vector<std::string_view>& keys) const;
  bool HasChangeExcept(const std::vector<std::string_view>& keys) const;

  // Whether the planned value is known, at every depth.
  virtual bool IsKnown(std::string_view key) const = 0;

  // The configuration as written, with its nulls and unknowns. Null in read, delete and import.
  virtual const tf::Value& GetRawConfig() const = 0;

  // Whether this is a data source's read, which only reads what it is given.
  virtual bool IsDataSource() const { return false; }

  // The types of the raw configuration, which a null or an empty list does not show.
  virtual std::shared_ptr<const tf::BlockSchema> Schema() const = 0;

  // The schema as declared, with the toolkit's own attributes.
  virtual const Block& Declared() const = 0;

  // The record that the schema's rows give from the values (field.h). Rows that name no field of it are left out.
  template <class R>
  R Record() const {
    return RecordFrom<R>(Declared(), Get(""));
  }

  // For an update that replaces a whole record: the current record with the values laid over it. What no row carries
  // into the record stays as it is, and so do the fields that the rows keep (field.h) where the plan leaves them zero.
  template <class R>
  R Record(const R& current) const {
    R wanted = current;
    PutOverFields(typeid(R), &current, &wanted);
    return wanted;
  }

  // The attributes whose rows name a field of the record and which the plan changes, in the order of their names.
  template <class R>
  std::vector<std::string_view> ChangedFields() const {
    return ChangedFieldsOf(typeid(R));
  }

  // For an update that replaces a whole record: each of these attributes whose field the wanted record leaves zero,
  // and which the plan does not change, takes the current record's value.
  template <class R>
  void KeepUnplanned(const R& current, R& wanted, std::initializer_list<std::string_view> keys) const {
    KeepUnplannedFields(typeid(R), &current, &wanted, keys);
  }

 private:
  void PutOverFields(const std::type_info& type, const void* current, void* wanted) const;
  std::vector<std::string_view> ChangedFieldsOf(const std::type_info& type) const;
  void KeepUnplannedFields(const std::type_info& type, const void* current, void* wanted,
                           std::initializer_list<std::string_view> keys) const;
};

// For create, read, update, delete and import, and for data sources.
class ResourceData : public ResourceView {
 public:
  // An empty ID means that the object is gone.
  virtual void SetId(std::string id) = 0;

  // Writes a whole attribute. Takes loose values: a list for a set, a block with members missing, which become zero.
  // Fails for an undeclared key or a wrong type.
  virtual Status Set(std::string_view key, const tf::Value& value) = 0;

  // Writes each attribute whose row names a field of the record, in the schema's order, up to the first failure.
  template <class R>
  Status SetRecord(const R& record) {
    return SetFields(typeid(R), &record);
  }

  // Writes a list of blocks from records, by the rows of the attribute's block.
  template <class R>
  Status SetRecords(std::string_view key, const std::vector<R>& records) {
    return SetFieldLists(key, typeid(R), records.size(), [&](size_t i) -> const void* { return &records[i]; });
  }

  // If the callback then fails, the state keeps its prior values and the ID, and none of the writes.
  virtual void MarkPartial() = 0;

  // Reaches the user whether or not the callback fails; at the attribute, where it names one as a configuration
  // writes it (Error::At), Terraform points at its line.
  virtual void Warn(std::string summary, std::string detail = {}, std::string attribute = {}) = 0;

  // For a callback with several errors to tell: each is a diagnostic, and the callback has failed whatever it returns.
  virtual void Report(const Error& error) = 0;

  // True during create, and so in the read with which a create ends.
  virtual bool IsNewResource() const = 0;

  // The time-out of the running operation, which its context already carries.
  virtual Duration Timeout() const = 0;

 private:
  Status SetFields(const std::type_info& type, const void* record);
  Status SetFieldLists(std::string_view key, const std::type_info& type, size_t count,
                       const std::function<const void*(size_t)>& element);
};

// For plan customisation, which reads its own writes.
class ResourceDiff : public ResourceView {
 public:
  // Each fails for an attribute that is not computed.
  virtual Status SetNew(std::string_view key, const tf::Value& value) = 0;
  virtual Status SetNewComputed(std::string_view key) = 0;

  // Whether the plan, with its suppressions and the writes so far, replaces the existing object: what that object
  // could not take in place then goes to a new one. False while there is none.
  virtual bool Replaces() const = 0;

  // Whether the plan, with its suppressions and the writes so far, changes the attribute: what an update sends.
  // HasChange sees the wanted value before any suppression, where a change of form alone counts; a check of what the
  // apply sends asks this, once the plan's own comparison has spoken. An unknown value is a change.
  virtual bool PlansChange(std::string_view key) const = 0;
  // Whether it changes any attribute but these, as HasChangeExcept asks of HasChange.
  bool PlansChangeExcept(const std::vector<std::string_view>& keys) const;

  // For a customisation with several refusals to tell: each is a diagnostic, and the plan fails whatever it returns.
  virtual void Report(const Error& error) = 0;

  // Reaches the user with the plan, which goes on. Terraform plans a destroy, a replacement and an import against the
  // configuration as it stands, and tells the provider none of them, so a change that only an update cannot take is
  // warned of here and refused by the update. At the attribute, where it names one as a configuration writes it
  // (Error::At), Terraform points at its line.
  virtual void Warn(std::string summary, std::string detail = {}, std::string attribute = {}) = 0;
};

}  // namespace orbisk::plugin
