#include "toolkit/server/service.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/text.h"
#include "toolkit/server/conformance.h"
#include "toolkit/server/json_decoder.h"
#include "toolkit/server/message_pack.h"
#include "toolkit/server/messages.h"
#include "toolkit/server/proto/tfplugin5.pb.h"
#include "toolkit/server/published_schema.h"
#include "toolkit/server/schema_publisher.h"

namespace orbisk::tf {
namespace {

// The diagnostics' paths, placed in the configuration's blocks where it is at hand (Path::On).
void Settle(Outcome& outcome, const Schema& schema, const Value& config = {}) {
  if (schema.block) outcome.diagnostics.SettleOn(*schema.block, config);
}

// The outcome's diagnostics, with their paths settled first (Settle), and any from writing its state.
Diagnostics Deliver(Outcome outcome, const Schema& schema, proto::DynamicValue& out) {
  outcome.diagnostics.Append(ToMessage(outcome.state, schema, out));
  return std::move(outcome.diagnostics);
}

// A field of a message, as the wire has it: its tag, its length and its bytes.
std::string FieldBytes(int field, const google::protobuf::MessageLite& message) {
  std::string out;
  const size_t size = message.ByteSizeLong();
  for (uint64_t number : {uint64_t(field) << 3 | 2, uint64_t(size)}) {  // Wire type 2: length-delimited.
    for (; number >= 0x80; number >>= 7) out += static_cast<char>(number | 0x80);
    out += static_cast<char>(number);
  }
  const size_t at = out.size();
  out.resize(at + size);
  message.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(out.data() + at));
  return out;
}

template <class T>
void PublishAll(int field, const Multiplexer::Table<T>& table, Answer& pieces) {
  for (const auto& [name, served] : table) {
    served.Visit([&](const T& type) {
      google::protobuf::Arena arena;
      auto& entry = *google::protobuf::Arena::CreateMessage<proto::NamedSchema>(&arena);
      entry.set_name(std::string(name));
      SchemaPublisher().Publish(type.schema(), *entry.mutable_schema());
      pieces.push_back(FieldBytes(field, entry));
    });
  }
}

}  // namespace

// The largest answer of all, so it is made a type at a time, and holds the messages of one type at once. A repeated
// field may come in pieces, and the fields in any order.
Answer SchemaAnswerOf(const Multiplexer& multiplexer) {
  Answer pieces;
  {
    google::protobuf::Arena arena;
    auto& head = *google::protobuf::Arena::CreateMessage<proto::GetSchemaResponse>(&arena);
    head.mutable_capabilities()->set_plan_destroy(true);
    head.mutable_capabilities()->set_schema_call_optional(true);
    SchemaPublisher().Publish(multiplexer.provider_schema(), *head.mutable_provider());
    pieces.push_back(head.SerializeAsString());
  }
  PublishAll(proto::GetSchemaResponse::kResourcesFieldNumber, multiplexer.resources(), pieces);
  PublishAll(proto::GetSchemaResponse::kDataSourcesFieldNumber, multiplexer.data_sources(), pieces);
  return pieces;
}

namespace {

// The private data of a state that an import made, until an apply changes it. Terraform keeps it with the state, read
// after read, and hands it to the plan; other private data passes through untouched. The import itself answers
// kImporting, which the read that Terraform makes of the imported object turns into kImported: that read is of an
// object not yet stored.
constexpr std::string_view kImported = "orbisk:imported";
constexpr std::string_view kImporting = "orbisk:importing";

Diagnostics PrepareProviderConfig(const Service& service, const proto::PrepareConfigRequest& request,
                                  proto::ValueResponse& response) {
  const Schema& schema = service.multiplexer().provider_schema();
  const Value config = TRY(FromMessage(request.config(), schema, "configuration"));
  return Deliver({config, service.multiplexer().Validate(config)}, schema, *response.mutable_value());
}

Diagnostics Configure(const Service& service, const proto::ConfigureRequest& request, proto::DiagnosticsResponse&) {
  const Value config = TRY(FromMessage(request.config(), service.multiplexer().provider_schema(), "configuration"));
  return service.multiplexer().Configure(service.NewContext(), config, request.terraform_version());
}

// The values that a request can carry megabytes of are read where they lie.
using ConfigRequest = Carrying<proto::ConfigRequest, proto::ConfigRequest::kConfigFieldNumber>;
using ReadRequest = Carrying<proto::ReadRequest, proto::ReadRequest::kStateFieldNumber>;
using ChangeRequest = Carrying<proto::ChangeRequest, proto::ChangeRequest::kPriorFieldNumber,
                               proto::ChangeRequest::kPlannedFieldNumber, proto::ChangeRequest::kConfigFieldNumber>;

Diagnostics ValidateResource(const Service& service, ConfigRequest& request, proto::DiagnosticsResponse&) {
  const ResourceType& type = TRY(service.multiplexer().Resource(request.message.type_name()))->type();
  return type.Validate(TRY(FromBytes(std::move(request.values[0]), type.schema(), "configuration")));
}

Diagnostics ValidateDataSource(const Service& service, ConfigRequest& request, proto::DiagnosticsResponse&) {
  const DataSourceType& type = TRY(service.multiplexer().DataSource(request.message.type_name()))->type();
  return type.Validate(TRY(FromBytes(std::move(request.values[0]), type.schema(), "configuration")));
}

Result<Value> Upgraded(const ResourceType& type, proto::UpgradeRequest& request) {
  if (request.version() > type.schema().version) {
    return Errorf("The state has schema version {}, and this provider knows versions up to {}. Use a newer provider.",
                  request.version(), type.schema().version);
  }
  if (request.version() < 0) return Errorf("The state has the invalid schema version {}.", request.version());
  if (request.raw_state().json().empty() && !request.raw_state().flat_map().empty()) {
    return Error("The state is in the flat-map form of Terraform 0.11 and earlier, which this provider cannot read.");
  }
  // Freed once it has been read, before the answer is made.
  const std::string text = std::move(*request.mutable_raw_state()->mutable_json());
  // A state of the schema's own version has no step to go through, so it needs no tree to go through it.
  if (request.version() == type.schema().version) return ReadStoredState(text, ObjectType(type.schema()));
  Json stored = TRY(Json::Parse(text).Wrap("invalid JSON"));
  return FitStoredState(TRY(type.Upgrade(request.version(), std::move(stored))), ObjectType(type.schema()));
}

Diagnostics UpgradeResourceState(const Service& service, proto::UpgradeRequest& request,
                                 proto::ValueResponse& response) {
  const ResourceType& type = TRY(service.multiplexer().Resource(request.type_name()))->type();
  const Value state = TRY(Upgraded(type, request).Titled("Cannot read the stored state"));
  return ToMessage(state, type.schema(), *response.mutable_value());
}

// The error diagnostic that words the read's failure gains the front end's paragraph, if it gives one.
void ExplainFailedRead(const Configuration& configured, std::string_view type, Outcome& outcome) {
  if (outcome.failure.ok() || !configured.explain_failed_read) return;
  const Error& failure = outcome.failure.error();
  const std::string more = configured.explain_failed_read(type, failure);
  if (more.empty()) return;
  Diagnostics explained;
  bool found = false;
  for (const Diagnostic& diagnostic : outcome.diagnostics.all()) {
    std::string detail = diagnostic.detail;
    if (diagnostic.severity == Diagnostic::Severity::kWarning) {
      explained.AddWarning(diagnostic.summary, std::move(detail), diagnostic.path);
      continue;
    }
    if (!found && diagnostic.summary == failure.Summary() && detail == failure.Detail()) {
      found = true;
      detail = detail.empty() ? more : fmt::format("{}\n\n{}", detail, more);
    }
    explained.AddError(diagnostic.summary, std::move(detail), diagnostic.path);
  }
  outcome.diagnostics = std::move(explained);
}

Diagnostics ReadResource(const Service& service, ReadRequest& request, proto::ReadResponse& response) {
  const auto* served = TRY(service.multiplexer().Resource(request.message.type_name()));
  const ResourceType& type = served->type();
  const Value state = TRY(FromBytes(std::move(request.values[0]), type.schema(), "state"));
  const Configuration configured = TRY(served->configured());
  const bool importing = request.message.private_data() == kImporting;
  response.set_private_data(importing ? std::string(kImported) : request.message.private_data());
  Outcome outcome = type.Read(configured.Within(service.NewContext()), state, *configured.meta);
  if (!importing) ExplainFailedRead(configured, request.message.type_name(), outcome);
  Settle(outcome, type.schema());
  return Deliver(std::move(outcome), type.schema(), *response.mutable_state());
}

// A text can be megabytes long and is in a change three times, so the request's bytes of each value are let go as soon
// as it has been read, and the values hold such a text once. They are read from the last to the first: the request's
// bytes lie in the order of its values, and a text that must be gathered, of about the size of the bytes that one value
// lets go, finds room where two values that lie side by side let theirs go, and no new room beyond.
Result<Change> ChangeOf(ChangeRequest& request, const Schema& schema) {
  Change change;
  SharedTexts shared;
  auto& [prior, planned, config] = request.values;
  change.config = TRY(FromBytes(std::move(config), schema, "configuration", &shared));
  change.planned = TRY(FromBytes(std::move(planned), schema, "planned state", &shared));
  change.prior = TRY(FromBytes(std::move(prior), schema, "prior state", &shared));
  change.imported = request.message.private_data() == kImported || request.message.private_data() == kImporting;
  return change;
}

// In a trace log, an apply's entries name the type and what the apply does to the object, so that a test can tell
// which type's create or update sent each request.
Context ApplyingContext(const Context& ctx, std::string_view type_name, const Change& change) {
  if (!Logger::Enabled(LogLevel::kTrace)) return ctx;
  const std::string_view what = change.planned.IsNull() ? "delete" : change.prior.IsNull() ? "create" : "update";
  return ctx.WithLog(ctx.Log().With("resource", type_name).With("change", what));
}

// Runs a plan or an apply, and fills what their responses have in common.
template <auto Step, class Response>
Diagnostics ChangeResource(const Service& service, ChangeRequest& request, Response& response) {
  const auto* served = TRY(service.multiplexer().Resource(request.message.type_name()));
  const ResourceType& type = served->type();
  std::optional<Change> change = TRY(ChangeOf(request, type.schema()));
  const Configuration configured = TRY(served->configured());
  // An apply leaves a state that is no longer as the import left it.
  const bool applying = std::is_same_v<Response, proto::ApplyResponse>;
  response.set_private_data(applying && change->imported ? std::string() : request.message.private_data());
  response.set_legacy_type_system(type.LegacyTypeSystem());
  Context ctx = configured.Within(service.NewContext());
  if (applying) ctx = ApplyingContext(ctx, request.message.type_name(), *change);
  Outcome outcome = (type.*Step)(ctx, *change, *configured.meta);
  Settle(outcome, type.schema(), change->config);
  // Its texts, of megabytes each, are let go before the answer's bytes are written beside what is kept of them.
  change.reset();
  if constexpr (std::is_same_v<Response, proto::PlanResponse>) {
    for (const Path& path : outcome.requires_replace) ToMessage(path, *response.add_requires_replace());
  }
  return Deliver(std::move(outcome), type.schema(), *response.mutable_state());
}

Diagnostics ImportResourceState(const Service& service, const proto::ImportRequest& request,
                                proto::ImportResponse& response) {
  const auto* served = TRY(service.multiplexer().Resource(request.type_name()));
  if (!IsValidUtf8(request.id())) return Failure("Invalid import ID", "The ID is not valid UTF-8.");
  const Configuration configured = TRY(served->configured());
  Outcome outcome = served->type().Import(configured.Within(service.NewContext()), request.id(), *configured.meta);
  Settle(outcome, served->type().schema());
  if (outcome.state.IsNull() || outcome.diagnostics.HasError()) return std::move(outcome.diagnostics);
  auto& imported = *response.add_resources();
  imported.set_type_name(request.type_name());
  imported.set_private_data(std::string(kImporting));
  return Deliver(std::move(outcome), served->type().schema(), *imported.mutable_state());
}

Diagnostics ReadDataSource(const Service& service, ConfigRequest& request, proto::ValueResponse& response) {
  const auto* served = TRY(service.multiplexer().DataSource(request.message.type_name()));
  const DataSourceType& type = served->type();
  const Value config = TRY(FromBytes(std::move(request.values[0]), type.schema(), "configuration"));
  const Configuration configured = TRY(served->configured());
  Outcome outcome = type.Read(configured.Within(service.NewContext()), config, *configured.meta);
  Settle(outcome, type.schema(), config);
  return Deliver(std::move(outcome), type.schema(), *response.mutable_value());
}

// A crash would lose the results of every other call under way.
Diagnostics Guarded(const std::function<Diagnostics()>& call) {
  try {
    return call();
  } catch (const std::exception& exception) {
    return Error(exception.what());
  } catch (...) {
    return Error("unknown exception");
  }
}

// The value that an answer carries, which comes first in it, and may be megabytes long.
proto::DynamicValue* CarriedValue(proto::ValueResponse& response) {
  return response.has_value() ? response.mutable_value() : nullptr;
}
template <class Response>
proto::DynamicValue* CarriedValue(Response& response) {
  if constexpr (requires { response.mutable_state(); })
    return response.has_state() ? response.mutable_state() : nullptr;
  return nullptr;
}

template <class In, class Out>
Method Bind(const Service& service, Diagnostics (*answer)(const Service&, In&, Out&)) {
  return [&service, answer](Request bytes) {
    google::protobuf::Arena arena;
    auto& response = *google::protobuf::Arena::CreateMessage<Out>(&arena);
    const Diagnostics diagnostics = Guarded([&]() -> Diagnostics {
      std::remove_const_t<In> request;
      if (Parse(std::exchange(bytes, {}), request)) return answer(service, request, response);
      return Failure("Malformed request", "The request is not a message of plug-in protocol 5.");
    });
    for (const Diagnostic& diagnostic : diagnostics.all()) ToMessage(diagnostic, *response.add_diagnostics());
    return AnswerOf(response, CarriedValue(response));
  };
}

// GetSchema's answer: the one that the build made, or else one made now, or one without schemas that carries what
// stopped it.
Answer SchemaAnswer(const Service& service) {
  if (const std::string_view published = PublishedSchema(); !published.empty()) return {published};
  Answer answer;
  const Diagnostics diagnostics = Guarded([&]() -> Diagnostics {
    answer = SchemaAnswerOf(service.multiplexer());
    return {};
  });
  if (diagnostics.all().empty()) return answer;
  proto::GetSchemaResponse failed;
  for (const Diagnostic& diagnostic : diagnostics.all()) ToMessage(diagnostic, *failed.add_diagnostics());
  return PiecesOf(failed.SerializeAsString());
}

}  // namespace

Methods Service::AllMethods() {
  const auto stop = [this](Request) {
    Stop();
    return Answer();
  };
  return {
      {"/tfplugin5.Provider/GetSchema", [this](Request) { return SchemaAnswer(*this); }},
      {"/tfplugin5.Provider/PrepareProviderConfig", Bind(*this, PrepareProviderConfig)},
      {"/tfplugin5.Provider/ValidateResourceTypeConfig", Bind(*this, ValidateResource)},
      {"/tfplugin5.Provider/ValidateDataSourceConfig", Bind(*this, ValidateDataSource)},
      {"/tfplugin5.Provider/UpgradeResourceState", Bind(*this, UpgradeResourceState)},
      {"/tfplugin5.Provider/Configure", Bind(*this, Configure)},
      {"/tfplugin5.Provider/ReadResource", Bind(*this, ReadResource)},
      {"/tfplugin5.Provider/PlanResourceChange", Bind(*this, ChangeResource<&ResourceType::Plan, proto::PlanResponse>)},
      {"/tfplugin5.Provider/ApplyResourceChange",
       Bind(*this, ChangeResource<&ResourceType::Apply, proto::ApplyResponse>)},
      {"/tfplugin5.Provider/ImportResourceState", Bind(*this, ImportResourceState)},
      {"/tfplugin5.Provider/ReadDataSource", Bind(*this, ReadDataSource)},
      {"/tfplugin5.Provider/Stop", stop},
  };
}

void Service::Stop() {
  const std::scoped_lock lock(mutex_);
  if (stop_.request_stop()) stop_ = {};  // It is false once the service is closed.
}

void Service::Close() {
  const std::scoped_lock lock(mutex_);
  stop_.request_stop();
}

Context Service::NewContext() const {
  const Context ctx(clock_());
  const std::scoped_lock lock(mutex_);
  return ctx.WithCancel(stop_.get_token());
}

}  // namespace orbisk::tf
