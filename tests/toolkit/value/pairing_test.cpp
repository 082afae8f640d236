/*
 * Checks that one Pairing, a table of names and struct fields, turns records into block values and
 * back. The sample record has plain fields, a list of texts, a nested list of records with its own
 * table, and a computed member.
 */
#include "toolkit/value/pairing.h"

#include <gtest/gtest.h>

namespace orbisk::tf {
namespace {

struct Server {
  std::string Host;
  std::optional<int64_t> Port;

  bool operator==(const Server&) const = default;
};

struct Pool {
  bool Enabled = false;
  double Weight = 0;
  std::vector<std::string> Tags;
  std::vector<Server> Servers;

  bool operator==(const Pool&) const = default;
};

// The server table is built first because the pool table takes it for its nested records. The size
// comes from a function and has no field, so it is written but has nowhere to be read into.
const Pairing<Pool>& PoolBlock() {
  static const Pairing<Server> server{{"host", &Server::Host}, {"port", &Server::Port}};
  static const Pairing<Pool> pool{{"enabled", &Pool::Enabled},
                                  {"weight", &Pool::Weight},
                                  {"tags", &Pool::Tags},
                                  {"server", &Pool::Servers, server},
                                  {"size", [](const Pool& record) { return Value(record.Servers.size()); }}};
  return pool;
}

TEST(Pairing, ServesBothDirections) {
  // Port 0 and no port must stay apart: one is the number 0, the other null.
  const Pool pool{.Enabled = true, .Weight = 0.1, .Tags = {"x"}, .Servers = {{"a", 0}, {"b", std::nullopt}}};
  const Value servers =
      Value::List({Value::Object({{"host", "a"}, {"port", 0}}), Value::Object({{"host", "b"}, {"port", Value()}})});
  const Value block = Value::List({Value::Object(
      {{"enabled", true}, {"weight", 0.1}, {"tags", Value::List({"x"})}, {"server", servers}, {"size", 2}})});

  EXPECT_EQ(PoolBlock().ToBlock(pool), block);
  EXPECT_EQ(PoolBlock().FromBlock(block), pool);
}

TEST(Pairing, ReadsWhatIsMissingOrUnknownAsZero) {
  const Value servers = Value::Set({Value::Object({{"port", Value::Unknown()}})});
  EXPECT_EQ(PoolBlock().FromObject(Value::Object({{"tags", Value::Unknown()}, {"server", servers}})),
            Pool{.Servers = {Server()}});
  // A null block is no record at all, rather than a record of zeros, and no record is written as
  // an empty list.
  EXPECT_EQ(PoolBlock().FromBlock(Value()), std::nullopt);
  EXPECT_EQ(PoolBlock().ToBlock(std::nullopt), Value::List({}));
}

}  // namespace
}  // namespace orbisk::tf
