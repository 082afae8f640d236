// The activations of properties.
#pragma once

#include "tests/support/sandbox/propctl/ledger.h"
#include "tests/support/sandbox/propctl/properties.h"

namespace orbisk::test::delivery {

// A ledger whose IDs are those of properties. It adds the routes and the JSON of the answers.
class Activations : public Ledger {
 public:
  Activations(Account& account, Properties& properties);

  // What every answer about activations carries.
  json Errors = json::array();
  json Warnings = json::array();

 private:
  Response Create(const Request& request);
  Response List(const Request& request);
  Response Get(const Request& request);

  // Shared by List and Get, so that both answer in one shape.
  Response Describe(const Property& property, const std::vector<Activation>& activations) const;

  // Not owned, and must outlive this object.
  Properties& properties_;
};

}  // namespace orbisk::test::delivery
