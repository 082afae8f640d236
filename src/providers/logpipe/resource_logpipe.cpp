// orbisk_logpipe: one log stream. The ID is the stream's, in decimal. A stream passes through "ACTIVATING" and
// "DEACTIVATING", which every change waits out, reading the stream every ten minutes until the operation's time-out.
#include <algorithm>
#include <optional>

#include "base/text.h"
#include "base/wait.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/refusal.h"
#include "core/refused_values.h"
#include "providers/logpipe/connectors.h"
#include "providers/logpipe/product.h"
#include "providers/logpipe/stream_fields.h"
#include "providers/logpipe/stream_schema.h"

namespace orbisk::logpipe_provider {
namespace {

using namespace plugin;
using logpipe::DetailedStreamVersion;

constexpr Duration kStatusPollInterval = 10min;
constexpr Duration kDefaultTimeout = 3h;

std::string_view Unprefixed(std::string_view id, std::string_view prefix) {
  if (id.starts_with(prefix)) id.remove_prefix(prefix.size());
  return id;
}

Result<int64_t> StreamID(const ResourceView& d) { return InForm(ParseInt(d.Id()), "streamID"); }

Result<std::string> waitForStreamStatusChange(const Context& ctx, const logpipe::Client& client, int64_t id,
                                              std::vector<std::string_view> statuses) {
  const Result<std::string> reached = WaitFor(
      ctx, {.target = std::move(statuses), .interval = kStatusPollInterval, .refresh = [&]() -> Result<std::string> {
              return TRY(client.GetStream(ctx, {.StreamID = id})).StreamStatus;
            }});
  if (const auto* ended = reached.As<WaitEnded>(); ended && ended->Interrupted()) {
    return Errorf("change status context terminated: {}", ctx.Err().error());
  }
  return reached;
}

// The configuration that create and update send, its faults found in the order of the attributes. An update
// carries no group, and its contract as it is planned.
Result<logpipe::StreamConfiguration> Wanted(const ResourceView& d, bool with_group) {
  logpipe::StreamConfiguration wanted{
      .CollectMidgress = d.Bool("collect_midgress"),
      .NotificationEmails = d.Strings("notification_emails"),
      .StreamName = d.String("stream_name"),
  };
  for (const int64_t id : d.Get("dataset_fields").Ints()) wanted.DatasetFields.push_back({id});
  wanted.ContractID = with_group ? std::string(Unprefixed(d.String("contract_id"), "ctr_")) : d.String("contract_id");
  if (with_group) wanted.GroupID = TRY(ParseInt(Unprefixed(d.String("group_id"), "grp_")));
  wanted.Properties = TRY(GetPropertiesList(d.Strings("properties")));
  wanted.Destination = TRY(GetConnectors(d, ConnectorBlockNames()));
  wanted.DeliveryConfiguration = TRY(GetConfig(d.Get("delivery_configuration")));
  const auto plain = ConnectorBlocksWithoutFileNames();
  if (const auto block = GetExactlyOneOf(d, {plain.begin(), plain.end()}); block.ok()) {
    wanted.DeliveryConfiguration.UploadFilePrefix.clear();
    wanted.DeliveryConfiguration.UploadFileSuffix.clear();
  }
  return wanted;
}

Status resourceLogpipeRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading a stream");
  const DetailedStreamVersion stream = TRY(Client(meta).GetStream(ctx, {.StreamID = TRY(StreamID(d))}));
  const ConnectorBlock connector = TRY(ConnectorToMap(stream.Destination, d));
  TRY(d.SetRecord(stream));
  return d.Set(connector.name, tf::Value::List({connector.element}));
}

// A create that fails is tainted, and the next apply would delete the stream and make another. The activation that the
// platform took goes on: the stream stays in the state as planned, and, since `active` reads false until the stream is
// "ACTIVATED", the next apply waits for it.
Status keepActivating(ResourceData& d, int64_t id, const Status& cut) {
  d.Warn(fmt::format("stream {} is still activating", id),
         fmt::format("{}. The stream is kept, and the next apply waits for its activation.", cut.error()));
  return {};
}

Status resourceLogpipeCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Creating stream");
  const logpipe::Client client = Client(meta);
  const bool active = d.Bool("active");
  const DetailedStreamVersion stream =
      TRY(client.CreateStream(ctx, {.StreamConfiguration = TRY(Wanted(d, true)), .Activate = active}));
  d.SetId(std::to_string(stream.StreamID));  // Before the wait: the stream exists now.
  if (active) {
    const Status activated =
        waitForStreamStatusChange(ctx, client, stream.StreamID, {logpipe::kStatusActivated}).status();
    if (!activated.ok() && !ctx.Err().ok()) return keepActivating(d, stream.StreamID, activated);
    TRY(activated);
  }
  return resourceLogpipeRead(ctx, d, meta);
}

// Nothing is sent when only `active` changes.
Status updateStream(const Context& ctx, const logpipe::Client& client, int64_t id, const ResourceData& d,
                    bool activate) {
  if (!d.HasChangeExcept({"active", "timeouts"})) {
    ctx.Log().Debug("skipping updating stream #{} details", id);
    return {};
  }
  const logpipe::StreamConfiguration wanted = TRY(Wanted(d, false));
  const Status updated =
      client.UpdateStream(ctx, {.StreamID = id, .StreamConfiguration = wanted, .Activate = activate}).status();
  ctx.Log().Debug("updating stream #{} details", id);
  return updated;
}

Status activateStream(const Context& ctx, const logpipe::Client& client, int64_t id) {
  ctx.Log().Info("activating stream");
  TRY(client.ActivateStream(ctx, {id}));
  ctx.Log().Debug("waiting for the stream #{} to be activated", id);
  return waitForStreamStatusChange(ctx, client, id, {logpipe::kStatusActivated}).status();
}

Status deactivateStream(const Context& ctx, const logpipe::Client& client, int64_t id) {
  ctx.Log().Debug("deactivating stream");
  TRY(client.DeactivateStream(ctx, {id}));
  ctx.Log().Debug("waiting for the stream #{} to be deactivated", id);
  return waitForStreamStatusChange(ctx, client, id, {logpipe::kStatusDeactivated}).status();
}

Status waitForActivation(const Context& ctx, const logpipe::Client& client, int64_t id) {
  ctx.Log().Debug("waiting for stream #{} activation", id);
  return waitForStreamStatusChange(ctx, client, id, {logpipe::kStatusActivated}).status();
}

// An update sends no group, and the platform keeps the one that the stream was made in: a changed group would be
// planned again after every apply. The plan warns of it, and the update refuses it before any request.
std::optional<Error> GroupChange(const ResourceView& d) {
  if (!d.IsKnown("group_id")) return std::nullopt;
  const ValueChange change = d.GetChange("group_id");
  if (Unprefixed(change.old_value.String(), "grp_") == Unprefixed(change.new_value.String(), "grp_")) {
    return std::nullopt;
  }
  return Failure(
             fmt::format("group_id cannot be changed from {} to {}: a stream stays in the group that it was created in",
                         change.old_value.String(), change.new_value.String()),
             fmt::format(
                 "Set `group_id` back to {} to keep this stream, or replace it with `terraform apply "
                 "-replace=<its address>`, which deletes this stream, deactivating it first, and then creates one in "
                 "the new group, so a create that fails leaves no stream; with `lifecycle {{ create_before_destroy = "
                 "true }}` in its block the new stream, of the same name, is made first, and this one is kept if "
                 "that fails. {}",
                 Quote(change.old_value.String()), kReplacementWarnsToo))
      .At("group_id");
}

// A change never starts while the stream is on its way from one status to another.
Status resourceLogpipeUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating stream");
  if (const std::optional<Error> refusal = GroupChange(d)) {
    d.MarkPartial();
    return *refusal;
  }
  const int64_t id = TRY(StreamID(d));
  const logpipe::Client client = Client(meta);
  const std::string settled = TRY(waitForStreamStatusChange(
      ctx, client, id, {logpipe::kStatusDeactivated, logpipe::kStatusActivated, logpipe::kStatusInactive}));
  const bool was_active = settled == logpipe::kStatusActivated;
  const bool active = d.Bool("active");
  if (was_active && !active && d.HasChangeExcept({"active", "timeouts"})) {
    TRY(client.CheckUpdateStream(
        {.StreamID = id, .StreamConfiguration = TRY(Wanted(d, false))}));  // Before deactivating.
  }
  if (was_active && active) {
    TRY(updateStream(ctx, client, id, d, true));
    TRY(waitForActivation(ctx, client, id));
  } else if (was_active) {
    TRY(deactivateStream(ctx, client, id));
    ctx.Log().Debug("waiting for stream #{} deactivation", id);
    TRY(waitForStreamStatusChange(ctx, client, id, {logpipe::kStatusDeactivated}));
    TRY(updateStream(ctx, client, id, d, false));
  } else {
    TRY(updateStream(ctx, client, id, d, false));
    if (active) {
      TRY(activateStream(ctx, client, id));
      TRY(waitForActivation(ctx, client, id));
    }
  }
  return resourceLogpipeRead(ctx, d, meta);
}

// Each step leaves the status that the next one starts from.
Status resourceLogpipeDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting stream");
  const int64_t id = TRY(StreamID(d));
  const logpipe::Client client = Client(meta);
  std::string status = TRY(client.GetStream(ctx, {.StreamID = id})).StreamStatus;
  if (status == logpipe::kStatusActivating) {
    TRY(waitForStreamStatusChange(ctx, client, id, {logpipe::kStatusActivated}));
    status = logpipe::kStatusActivated;
  }
  if (status == logpipe::kStatusActivated) {
    TRY(client.DeactivateStream(ctx, {id}));
    status = logpipe::kStatusDeactivating;
  }
  if (status == logpipe::kStatusDeactivating) {
    TRY(waitForStreamStatusChange(ctx, client, id, {logpipe::kStatusDeactivated}));
    status = logpipe::kStatusDeactivated;
  }
  if (status == logpipe::kStatusDeactivated || status == logpipe::kStatusInactive) {
    TRY(client.DeleteStream(ctx, {id}));
  } else {
    // The stream may go on streaming, so the user must hear that it is still there.
    d.Warn(fmt::format("stream {} was not deleted", id),
           fmt::format("The stream's status is \"{}\", from which it cannot be deleted. It is removed from the state "
                       "only, and may still be streaming.",
                       status));
  }
  d.SetId("");
  return {};
}

// The seven destinations without file names accept only the defaults.
Status validateConfig(const Context&, ResourceDiff& diff, const Meta&) {
  for (const std::string_view block : ConnectorBlocksWithoutFileNames()) {
    if (diff.Get(block).Elements().empty()) continue;
    const auto deliveries = diff.Get("delivery_configuration").Elements();
    if (deliveries.empty()) return {};
    const tf::Value &prefix = deliveries.front()["upload_file_prefix"],
                    &suffix = deliveries.front()["upload_file_suffix"];
    if (prefix.IsUnknown() || suffix.IsUnknown() || (prefix.String() == "ob" && suffix.String() == "lp")) return {};
    const std::string refusal = fmt::format("upload_file_prefix ({}) / upload_file_suffix ({}) cannot be used with {}",
                                            prefix.String(), suffix.String(), block);
    // A plan that stops here stops every destroy that plans this block too; a new stream would be refused alike.
    constexpr std::string_view kFix =
        "Leave `upload_file_prefix` and `upload_file_suffix` out, or set them to \"ob\" and \"lp\"";
    return Failure(refusal, diff.Id().empty() ? WayOutOfNewObjectRefusal(kFix)
                                              : WayOutOfPlanRefusal(fmt::format("{} to keep this stream", kFix),
                                                                    "stream", PastRefusal::kDestroyOnly));
  }
  return {};
}

// What is not yet known is checked by the plan that Terraform makes again at apply.
Status warnOfGroupChange(const Context&, ResourceDiff& diff, const Meta&) {
  if (MakesObject(diff)) return {};
  if (const std::optional<Error> refusal = GroupChange(diff)) WarnOfRefusal(diff, *refusal);
  return {};
}

// A field of a stream's configuration: where it lies in the configuration, and its type.
struct ConfigurationField {
  size_t offset = 0;
  const record::Type* type = nullptr;
};

template <class T>
ConfigurationField InConfiguration(T logpipe::StreamConfiguration::* member) {
  return {field::OffsetOf(member), &record::TypeOf<T>()};
}

// The findings that the checks of a create's or an update's request file for the fields of the configuration that the
// request holds, which its table checks as its own.
class ConfigurationFindings {
 public:
  template <class Request>
  ConfigurationFindings(const FieldErrors& findings, logpipe::StreamConfiguration Request::* held)
      : findings_(findings), request_(record::TypeOf<Request>()), at_(field::OffsetOf(held)) {}

  const FieldErrors& Of(const ConfigurationField& member) const {
    return FindingsOf(findings_, request_, at_ + member.offset, *member.type);
  }

 private:
  const FieldErrors& findings_;
  const record::Type& request_;
  size_t at_;
};

// The attributes that carry the fields of the configuration that the client's checks refuse. The destination's
// findings come by its members' names, under its block.
const std::vector<std::pair<std::string_view, ConfigurationField>>& FindingAttributes() {
  using logpipe::DeliveryConfiguration, logpipe::Frequency, logpipe::StreamConfiguration;
  const size_t delivery = field::OffsetOf(&StreamConfiguration::DeliveryConfiguration);
  static const std::vector<std::pair<std::string_view, ConfigurationField>> attributes = {
      {"contract_id", InConfiguration(&StreamConfiguration::ContractID)},
      {"dataset_fields", InConfiguration(&StreamConfiguration::DatasetFields)},
      {"group_id", InConfiguration(&StreamConfiguration::GroupID)},
      {"properties", InConfiguration(&StreamConfiguration::Properties)},
      {"stream_name", InConfiguration(&StreamConfiguration::StreamName)},
      {"delivery_configuration.field_delimiter",
       {delivery + field::OffsetOf(&DeliveryConfiguration::Delimiter), &record::TypeOf<std::optional<std::string>>()}},
      {"delivery_configuration.format",
       {delivery + field::OffsetOf(&DeliveryConfiguration::Format), &record::TypeOf<std::string>()}},
      {"delivery_configuration.frequency.interval_in_secs",
       {delivery + field::OffsetOf(&DeliveryConfiguration::Frequency) + field::OffsetOf(&Frequency::IntervalInSeconds),
        &record::TypeOf<int64_t>()}},
  };
  return attributes;
}

// The attribute as the configuration writes it, up to its first dot.
std::string_view TopOf(std::string_view attribute) { return attribute.substr(0, attribute.find('.')); }

// Whether the configuration of the attribute or block holds no value not yet known. A block's computed members are
// unknown in every plan, so it is the configuration that counts.
bool Configured(const ResourceView& d, std::string_view attribute) {
  return d.GetRawConfig()[attribute].IsWhollyKnown();
}

// Each finding at the attribute that carries it, in a warning's words, but those of an attribute or block not yet
// known, which the plan that Terraform makes again at apply tells, and one of a pair, which its other member tells.
// `destination` holds the destination's own findings, by its members' names.
std::vector<std::pair<std::string, std::string>> StreamFindingsAt(const ResourceView& d,
                                                                  const ConfigurationFindings& findings,
                                                                  const FieldErrors& destination) {
  std::vector<std::pair<std::string, std::string>> at;
  const auto add = [&at](std::string attribute, const FieldErrors& finding) {
    if (!finding.empty() && !finding.paired) at.emplace_back(std::move(attribute), finding.Warned());
  };
  for (const auto& [attribute, field] : FindingAttributes()) {
    if (Configured(d, TopOf(attribute))) add(std::string(attribute), findings.Of(field));
  }
  const auto names = ConnectorBlockNames();
  const Result<tf::Value::Member> block = GetExactlyOneOf(d, {names.begin(), names.end()});
  if (!block.ok() || !Configured(d, block->first)) return at;
  for (const auto& [member, finding] : destination.nested) {
    const std::string_view attribute = ConnectorAttributeOf(block->first, member);
    if (!attribute.empty()) add(fmt::format("{}.{}", block->first, attribute), finding);
  }
  return at;
}

void WarnOfStreamFindings(ResourceDiff& d, const ConfigurationFindings& findings,
                          const logpipe::Connector& destination) {
  for (const auto& [attribute, message] : StreamFindingsAt(d, findings, destination.Findings())) {
    WarnOfRefusedValue(d, attribute, message);
  }
}

// The IDs that the request cannot be made of, which the apply refuses before any request in the words of their
// reading: the group, which only a create sends, and the properties.
void WarnOfUnreadableIDs(ResourceDiff& d, bool creating) {
  if (creating && Configured(d, "group_id")) {
    if (const auto group = ParseInt(Unprefixed(d.String("group_id"), "grp_")); !group.ok()) {
      WarnOfRefusedValue(d, "group_id", group.error().Text());
    }
  }
  if (Configured(d, "properties")) {
    if (const auto properties = GetPropertiesList(d.Strings("properties")); !properties.ok()) {
      WarnOfRefusedValue(d, "properties", properties.error().Text());
    }
  }
}

// The client's refusal of a stream's request before it is sent, at the attributes of what its checks found.
Callback NamingStreamRefusals(Status (*callback)(const Context&, ResourceData&, const Meta&)) {
  return [callback](const Context& ctx, ResourceData& d, const Meta& meta) -> Status {
    const Status status = callback(ctx, d, meta);
    const auto* refused = status.ok() ? nullptr : status.error().As<RefusedFields>();
    if (!refused) return status;
    const ConfigurationFindings findings =
        *refused->record == typeid(logpipe::CreateStreamRequest)
            ? ConfigurationFindings(refused->findings, &logpipe::CreateStreamRequest::StreamConfiguration)
            : ConfigurationFindings(refused->findings, &logpipe::UpdateStreamRequest::StreamConfiguration);
    return RefusalNaming(
        status.error(),
        StreamFindingsAt(d, findings, findings.Of(InConfiguration(&logpipe::StreamConfiguration::Destination))));
  };
}

// What the client's checks will refuse of the request that the create or the update sends, told at plan; the apply
// refuses it before any request. An update that changes only `active`, or only what a suppressor waves away, sends no
// configuration.
Status warnOfRefusedStream(const Context&, ResourceDiff& diff, const Meta&) {
  const bool creating = MakesObject(diff);
  if (!creating && !diff.PlansChangeExcept({"active", "timeouts"})) return {};
  WarnOfUnreadableIDs(diff, creating);
  const Result<logpipe::StreamConfiguration> wanted = Wanted(diff, creating);
  if (!wanted.ok()) return {};  // Refused at apply in the words of what failed; a value not yet known is told then.
  logpipe::StreamConfiguration configuration = *wanted;
  if (!configuration.Destination) return {};
  configuration.Destination->SetDestinationType();  // As the client does before it checks.
  const logpipe::Connector destination = *configuration.Destination;
  configuration.Destination.reset();  // Its findings come by its members.
  const FieldErrors findings = creating ? Validate(logpipe::CreateStreamRequest{.StreamConfiguration = configuration})
                                        : Validate(logpipe::UpdateStreamRequest{.StreamConfiguration = configuration});
  WarnOfStreamFindings(diff,
                       creating ? ConfigurationFindings(findings, &logpipe::CreateStreamRequest::StreamConfiguration)
                                : ConfigurationFindings(findings, &logpipe::UpdateStreamRequest::StreamConfiguration),
                       destination);
  return {};
}

Resource resourceLogpipe() {
  return {
      .schema = LogpipeSchema(),
      .create = NamingStreamRefusals(resourceLogpipeCreate),
      .read = resourceLogpipeRead,
      .update = NamingStreamRefusals(resourceLogpipeUpdate),
      .remove = resourceLogpipeDelete,
      .import = ImportStatePassthrough,
      .customize_diff = All({validateConfig, warnOfGroupChange, warnOfRefusedStream}),
      .timeouts = {.fallback = kDefaultTimeout},
      .description =
          "Manage a log stream: what it collects from which properties, in what format, and the one "
          "destination that receives it",
      .log = {kLogTag, "resourceLogpipe"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewLogpipeResource() { return plugin::Build(resourceLogpipe); }

}  // namespace orbisk::logpipe_provider
