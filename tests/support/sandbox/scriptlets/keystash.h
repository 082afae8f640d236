// The key-value store. Its initialisation reads "IN_PROGRESS" for InitPolls status reads and then "INITIALIZED". A
// group and its keys are listed as they are, and a group whose last item is deleted is gone; an item written is read
// back only after ReadLag reads of it, the way the store's copies catch up, and the same holds for an item deleted.
#pragma once

#include <map>
#include <string>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class KeyStash {
 public:
  explicit KeyStash(Sandbox& sandbox);

  // By network, then name: each as the store gives it.
  std::map<std::string, std::map<std::string, json>> Namespaces;

  struct Item {
    std::string Value;  // As written: JSON text or plain text.
    bool Deleted = false;
    int LagLeft = 0;
    std::string Seen;  // What reads give until the lag is over.
    bool SeenDeleted = true;
  };
  // By "<network>/<namespace>/<group>", then key.
  std::map<std::string, std::map<std::string, Item>> Groups;

  int InitPolls = 1;
  bool Initialized = false;
  int ReadLag = 0;

  // What the examples of examples/ name and do not create: an initialised store whose namespace settings, on staging,
  // holds the group greetings with the items en and fr.
  void AddWhatTheExamplesName();

  // Stores an item as if someone else had written it, at once readable.
  void Put(const std::string& network, const std::string& name, const std::string& group, const std::string& key,
           const std::string& value);
  // The items that a read gives now, by key.
  std::map<std::string, std::string> Live(const std::string& network, const std::string& name,
                                          const std::string& group) const;

 private:
  void RouteNamespaces(Sandbox& sandbox);
  void RouteItems(Sandbox& sandbox);

  json& ExistingNamespace(const Request& request);
  std::map<std::string, Item>& ExistingGroup(const Request& request);
};

}  // namespace orbisk::test
