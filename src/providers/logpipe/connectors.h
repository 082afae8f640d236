// The eleven kinds of destination, as one table: for each kind its block and its destination type, and for each
// member its attribute, its JSON key and place, its rule, its presence, its sensitivity, and whether the platform
// returns it or the state keeps it. The table gives the blocks of the schema, the connector that a block makes, and
// the block that a fetched destination makes again. Built on first use; read-only and thread-safe afterwards.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/logpipe/stream.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::logpipe_provider {

// The blocks in the order in which the first that is configured is taken.
std::span<const std::string_view> ConnectorBlockNames();

// Those whose destinations take no file names, in this order.
std::span<const std::string_view> ConnectorBlocksWithoutFileNames();

// The block of a destination type; empty for a type of no kind.
std::string_view ConnectorBlockOfType(std::string_view type);

// The schema of each block, by name.
struct ConnectorSchema {
  std::string_view name;
  std::string_view destination;  // What receives the logs: "An Amazon S3 bucket".
  plugin::Block block;
};
std::vector<ConnectorSchema> ConnectorBlocks();

// The attribute of the block that carries the connector's member of that name, as the client's findings name it
// ("CustomHeaderName"); empty where there is none.
std::string_view ConnectorAttributeOf(std::string_view block, std::string_view member);

// The connector that the one configured block makes; its destination type is left to the client.
Result<logpipe::Connector> GetConnectors(const plugin::ResourceView& d, std::span<const std::string_view> names);

// The block, with its one element, that a fetched destination makes; its secrets are taken from the block in `d`.
struct ConnectorBlock {
  std::string_view name;
  tf::Value element;
};
Result<ConnectorBlock> ConnectorToMap(const logpipe::Destination& destination, const plugin::ResourceView& d);

}  // namespace orbisk::logpipe_provider
