// The hypermedia links of the network-list API. Nothing follows them, but the data source shows them as they came.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::networklist {

// Leaves out whichever part is empty. It is held in a std::optional by the records below, so a
// link that never came stays distinct from one that came with empty parts.
struct LinkInfo {
  std::string Href;
  std::string Method;

  FIELDS(FIELD(Href, "href").OmitEmpty(), FIELD(Method, "method").OmitEmpty());
};

// For links that are given without a method. The href is written even when it is empty.
struct HrefLink {
  std::string Href;

  FIELDS(FIELD(Href, "href"));
};

// Unlike LinkInfo it always writes both parts: an empty one gives {"href":"","method":""}, where
// an empty LinkInfo gives {}.
struct MethodLink {
  std::string Href;
  std::string Method;

  FIELDS(FIELD(Href, "href"), FIELD(Method, "method"));
};

// The link of a listing as a whole, not of one list in it. CreateLinks is the counterpart that is
// always written.
struct NetworkListsResponseLinks {
  std::optional<LinkInfo> Create;

  FIELDS(FIELD(Create, "create").OmitEmpty());
};

// Each link is optional by itself, so an entry of the listing shows just those that came with it.
struct NetworkListsLinks {
  std::optional<LinkInfo> ActivateInProduction;
  std::optional<LinkInfo> ActivateInStaging;
  std::optional<LinkInfo> AppendItems;
  std::optional<LinkInfo> Retrieve;
  std::optional<LinkInfo> StatusInProduction;
  std::optional<LinkInfo> StatusInStaging;
  std::optional<LinkInfo> Update;

  FIELDS(FIELD(ActivateInProduction, "activateInProduction").OmitEmpty(),
         FIELD(ActivateInStaging, "activateInStaging").OmitEmpty(), FIELD(AppendItems, "appendItems").OmitEmpty(),
         FIELD(Retrieve, "retrieve").OmitEmpty(), FIELD(StatusInProduction, "statusInProduction").OmitEmpty(),
         FIELD(StatusInStaging, "statusInStaging").OmitEmpty(), FIELD(Update, "update").OmitEmpty());
};

// The same seven links as NetworkListsLinks, but held by value: a link missing from the answer
// shows up with empty strings instead of being left out.
struct ListLinks {
  MethodLink ActivateInProduction;
  MethodLink ActivateInStaging;
  MethodLink AppendItems;
  HrefLink Retrieve;
  HrefLink StatusInProduction;
  HrefLink StatusInStaging;
  MethodLink Update;

  FIELDS(FIELD(ActivateInProduction, "activateInProduction"), FIELD(ActivateInStaging, "activateInStaging"),
         FIELD(AppendItems, "appendItems"), FIELD(Retrieve, "retrieve"),
         FIELD(StatusInProduction, "statusInProduction"), FIELD(StatusInStaging, "statusInStaging"),
         FIELD(Update, "update"));
};

// The links of an activation, and of a list that an activation names, which has no activation details.
template <bool kWithDetails>
struct ActivationLinksOf {
  MethodLink AppendItems;
  HrefLink Retrieve;
  HrefLink StatusInProduction;
  HrefLink StatusInStaging;
  HrefLink SyncPointHistory;
  MethodLink Update;
  HrefLink ActivationDetails;  // Never written or read in the links of a named list.

  // Written by hand in place of FIELDS because the set of fields depends on the template argument.
  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(AppendItems, "appendItems"),
                                         FIELD(Retrieve, "retrieve"),
                                         FIELD(StatusInProduction, "statusInProduction"),
                                         FIELD(StatusInStaging, "statusInStaging"),
                                         FIELD(SyncPointHistory, "syncPointHistory"),
                                         FIELD(Update, "update")};
    // ActivationLinks declares seven fields and ActivationListLinks six. The member exists in
    // both, so this plain `if` compiles for either argument.
    if (kWithDetails) fields.push_back(FIELD(ActivationDetails, "activationDetails"));
    return fields;
  }
};

using ActivationListLinks = ActivationLinksOf<false>;
using ActivationLinks = ActivationLinksOf<true>;

// Held by value, so "create" is written even when the answer had no such link.
struct CreateLinks {
  MethodLink Create;

  FIELDS(FIELD(Create, "create"));
};

}  // namespace orbisk::networklist
