// orbisk_loadsteer_property. The ID is the domain, a colon and the property's name; only create reads `domain`.
#include <fmt/format.h>

#include "apiclient/loadsteer/property.h"
#include "base/text.h"
#include "core/getters.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/kept_for_life.h"
#include "providers/loadsteer/common/lists.h"
#include "providers/loadsteer/common/log_lines.h"
#include "providers/loadsteer/common/object_id.h"
#include "providers/loadsteer/common/product.h"
#include "providers/loadsteer/common/wait.h"

namespace orbisk::loadsteer_provider {
namespace {

using namespace plugin;
using loadsteer::HttpHeader;
using loadsteer::LivenessTest;
using loadsteer::Property;
using loadsteer::StaticRRSet;
using loadsteer::TrafficTarget;

// Shown by validateStaticTTL as a warning, so a configuration that still sets `static_ttl` goes on
// working.
constexpr char kTTLNotice[] =
    "static_ttl is deprecated and will be ignored. Use static_rr_sets to apply static ttls to records";
// Names the same three protocols that validateTestObject tests for; a change to one needs the
// other.
constexpr char kTestObjectNeeded[] =
    "attribute 'test_object' is required when 'test_object_protocol' is set to 'HTTP', 'HTTPS' or 'FTP'";

// Looks at neither argument: the notice is the same whatever the number. It is a warning and not
// an error, so the plan goes on.
tf::Diagnostics validateStaticTTL(const tf::Value&, const tf::Path&) {
  tf::Diagnostics diagnostics;
  diagnostics.AddWarning(kTTLNotice);
  return diagnostics;
}

// Both bounds are allowed: 30 and 3600 pass, 29 and 3601 fail. A null or unknown value passes
// because there is no number to compare yet.
tf::Diagnostics validateDynamicTTL(const tf::Value& value, const tf::Path&) {
  if (value.IsNull() || value.IsUnknown()) return {};
  if (value.Int() < 30 || value.Int() > 3600) return Error("dynamic_ttl value must be between 30 and 3600");
  return {};
}

// The 32-bit timeout as the decimal that the user wrote, not as its exact binary value, which would differ on every
// plan.
tf::Value WidenedTimeout(const LivenessTest& test) { return tf::Value(std::stod(fmt::format("{}", test.TestTimeout))); }

// Keeps an absent list apart from an empty one: no Rdata gives a null in state, an empty Rdata
// gives an empty list. It only serves the way to the state; populatePropertyObject does the
// reverse.
tf::Value RdataOf(const StaticRRSet& set) {
  if (!set.Rdata) return tf::Value();
  return tf::Value(*set.Rdata);
}

// Ignores case, so `static` and `Static` count as STATIC. The checks, the record and the state all
// ask here, which keeps them agreed on which properties carry no targets of their own.
bool IsStatic(std::string_view type) { return ToUpper(type) == "STATIC"; }

// Where a create or an update lays the configuration over what the platform holds: the texts that a property must have,
// and the computed numbers, keep the platform's when left out; every other value keeps it unless the plan changes it;
// the flags are as planned.
constexpr FieldRules kKept{.keep = Keep::kUnplanned};
// Used, among others, for the two weighted hash bit counts, which a configuration cannot set.
// Where the plan holds 0 for them, an update sends back the platform's number.
constexpr FieldRules kFilled{.keep = Keep::kZero};
// Used for `name` and `type`, without which there is no property to address or to check.
constexpr FieldRules kNeeded{.present = true, .keep = Keep::kZero};

// A row's Field ties an attribute to a member of the record, and that one link serves both ways:
// d.Record() fills the record from it and d.SetRecord() writes the state. Rows tied to a function
// instead, RdataOf and WidenedTimeout, need the opposite direction written by hand in
// populatePropertyObject.
Block Schema() {
  // `datacenter_id` is what targets are matched by, both when the state is put in order and when a
  // reordering is kept out of the plan.
  const Block traffic_target = {
      {"datacenter_id",
       Int().Optional().Field(&TrafficTarget::DatacenterId).Description(about::traffic_target::kDatacenterId)},
      {"enabled", Bool().Optional().Field(&TrafficTarget::Enabled).Description(about::traffic_target::kEnabled)},
      {"weight", Float().Optional().Field(&TrafficTarget::Weight).Description(about::traffic_target::kWeight)},
      {"servers",
       SetOf(String()).Optional().Field(&TrafficTarget::Servers).Description(about::traffic_target::kServers)},
      // INTENDED: the platform's own name of a target is neither sent nor read.
      {"name",
       String()
           .Optional()
           .Deprecated("The attribute `name` has been deprecated. Any reads or writes on this attribute are ignored")
           .Description("Ignored: the platform's name of a target is neither sent nor read")},
      {"handout_cname",
       String().Optional().Field(&TrafficTarget::HandoutCName).Description(about::traffic_target::kHandoutCName)},
  };
  // `type` is the key by which record sets are matched between the state and the platform's
  // answer.
  const Block static_rr_set = {
      {"type", String().Optional().Field(&StaticRRSet::Type).Description(about::static_rr_set::kType)},
      {"ttl", Int().Optional().Field(&StaticRRSet::TTL).Description(about::static_rr_set::kTTL)},
      // Read into the record by hand, as a list that may be absent.
      {"rdata", ListOf(String()).Optional().Field(&RdataOf).Description(about::static_rr_set::kRdata)},
  };
  const Block http_header = {
      {"name", String().Optional().Field(&HttpHeader::Name).Description(about::liveness_test::kHeaderName)},
      {"value", String().Optional().Field(&HttpHeader::Value).Description(about::liveness_test::kHeaderValue)},
  };
  // Tests are matched by `name` when they go to the state. Two attributes have defaults that reach
  // the record when left out: `peer_certificate_verification` is true and `test_object_port` is
  // 80.
  const Block liveness_test = {
      {"name", String().Required().Field(&LivenessTest::Name).Description(about::liveness_test::kName)},
      {"error_penalty",
       Float().Optional().Field(&LivenessTest::ErrorPenalty).Description(about::liveness_test::kErrorPenalty)},
      {"peer_certificate_verification",
       Bool()
           .Optional()
           .Default(true)
           .Field(&LivenessTest::PeerCertificateVerification)
           .Description(std::string(about::liveness_test::kPeerCertificateVerification) + "; default true")},
      {"test_interval",
       Int().Required().Field(&LivenessTest::TestInterval).Description(about::liveness_test::kTestInterval)},
      {"test_object", String()
                          .Optional()
                          .Field(&LivenessTest::TestObject)
                          .Description(std::string(about::liveness_test::kTestObject) +
                                       "; needed for the protocols HTTP, HTTPS and FTP")},
      {"request_string",
       String().Optional().Field(&LivenessTest::RequestString).Description(about::liveness_test::kRequestString)},
      {"response_string",
       String().Optional().Field(&LivenessTest::ResponseString).Description(about::liveness_test::kResponseString)},
      {"http_error3xx",
       Bool().Optional().Field(&LivenessTest::HttpError3xx).Description(about::liveness_test::kHttpError3xx)},
      {"http_error4xx",
       Bool().Optional().Field(&LivenessTest::HttpError4xx).Description(about::liveness_test::kHttpError4xx)},
      {"http_error5xx",
       Bool().Optional().Field(&LivenessTest::HttpError5xx).Description(about::liveness_test::kHttpError5xx)},
      {"disabled", Bool().Optional().Field(&LivenessTest::Disabled).Description(about::liveness_test::kDisabled)},
      {"test_object_protocol", String()
                                   .Required()
                                   .Field(&LivenessTest::TestObjectProtocol)
                                   .Description(about::liveness_test::kTestObjectProtocol)},
      {"test_object_password", String()
                                   .Optional()
                                   .Sensitive()
                                   .Field(&LivenessTest::TestObjectPassword)
                                   .Description(about::liveness_test::kTestObjectPassword)},
      {"test_object_port", Int()
                               .Optional()
                               .Default(80)
                               .Field(&LivenessTest::TestObjectPort)
                               .Description(std::string(about::liveness_test::kTestObjectPort) + "; default 80")},
      {"ssl_client_private_key", String()
                                     .Optional()
                                     .Sensitive()
                                     .Field(&LivenessTest::SslClientPrivateKey)
                                     .Description(about::liveness_test::kSslClientPrivateKey)},
      {"ssl_client_certificate", String()
                                     .Optional()
                                     .Field(&LivenessTest::SslClientCertificate)
                                     .Description(about::liveness_test::kSslClientCertificate)},
      {"disable_nonstandard_port_warning", Bool()
                                               .Optional()
                                               .Field(&LivenessTest::DisableNonstandardPortWarning)
                                               .Description(about::liveness_test::kDisableNonstandardPortWarning)},
      {"http_header", ListOf(http_header)
                          .Optional()
                          .Field(&LivenessTest::HttpHeaders)
                          .Description(about::liveness_test::kHttpHeaders)},
      {"test_object_username", String()
                                   .Optional()
                                   .Field(&LivenessTest::TestObjectUsername)
                                   .Description(about::liveness_test::kTestObjectUsername)},
      // Read into the record by hand, narrowed to 32 bits.
      {"test_timeout", Float().Required().Field(&WidenedTimeout).Description(about::liveness_test::kTestTimeout)},
      {"timeout_penalty",
       Float().Optional().Field(&LivenessTest::TimeoutPenalty).Description(about::liveness_test::kTimeoutPenalty)},
      {"answers_required",
       Bool().Optional().Field(&LivenessTest::AnswersRequired).Description(about::liveness_test::kAnswersRequired)},
      {"resource_type",
       String().Optional().Field(&LivenessTest::ResourceType).Description(about::liveness_test::kResourceType)},
      {"recursion_requested", Bool()
                                  .Optional()
                                  .Field(&LivenessTest::RecursionRequested)
                                  .Description(about::liveness_test::kRecursionRequested)},
  };
  // Rows without a Field, such as `domain` and `static_ttl`, never pass through the record, so
  // neither a read nor an update carries them. Rows with a Field but no rules are the flags: one
  // left out is sent as planned, so a platform value of true is not kept for it.
  return {
      {"domain", String()
                     .Required()
                     .PageNote(KeptNote("property", "domain"))
                     .Description("The name of the domain that holds the property, such as `shop.example`")},
      WaitOnCompleteRow(),
      {"name", String()
                   .Required()
                   .ForceNew()
                   .Field(&Property::Name, kNeeded)
                   .Description(std::string(about::property::kName) + "; a change replaces the property")},
      {"type", String().Required().Field(&Property::Type, kNeeded).Description(about::property::kType)},
      {"ipv6", Bool().Optional().Field(&Property::Ipv6).Description(about::property::kIpv6)},
      {"score_aggregation_type", String()
                                     .Required()
                                     .Field(&Property::ScoreAggregationType, kFilled)
                                     .Description(about::property::kScoreAggregationType)},
      {"stickiness_bonus_percentage", Int()
                                          .Optional()
                                          .Field(&Property::StickinessBonusPercentage, kKept)
                                          .Description(about::property::kStickinessBonusPercentage)},
      {"stickiness_bonus_constant", Int()
                                        .Optional()
                                        .Field(&Property::StickinessBonusConstant, kKept)
                                        .Description(about::property::kStickinessBonusConstant)},
      {"health_threshold",
       Float().Optional().Field(&Property::HealthThreshold, kKept).Description(about::property::kHealthThreshold)},
      {"use_computed_targets",
       Bool().Optional().Field(&Property::UseComputedTargets).Description(about::property::kUseComputedTargets)},
      {"backup_ip", String().Optional().Field(&Property::BackupIp, kKept).Description(about::property::kBackupIp)},
      {"balance_by_download_score", Bool()
                                        .Optional()
                                        .Field(&Property::BalanceByDownloadScore)
                                        .Description(about::property::kBalanceByDownloadScore)},
      // INTENDED: accepted with a warning and never sent; an update sends back what the platform holds.
      {"static_ttl",
       Int()
           .Optional()
           .Validate(validateStaticTTL)
           .Description("Ignored, with a warning: the TTL of static records is given in `static_rr_set`")},
      {"static_rr_set", ListOf(static_rr_set)
                            .Optional()
                            .Field(&Property::StaticRRSets, kKept)
                            .Description("A static record set of the property's name, answered as written")},
      {"unreachable_threshold", Float()
                                    .Optional()
                                    .Field(&Property::UnreachableThreshold, kKept)
                                    .Description(about::property::kUnreachableThreshold)},
      {"min_live_fraction",
       Float().Optional().Field(&Property::MinLiveFraction, kKept).Description(about::property::kMinLiveFraction)},
      {"health_multiplier",
       Float().Optional().Field(&Property::HealthMultiplier, kKept).Description(about::property::kHealthMultiplier)},
      // Written by hand: a platform that reports none leaves the planned value.
      {"dynamic_ttl", Int()
                          .Optional()
                          .Default(300)
                          .Validate(validateDynamicTTL)
                          .Field(&Property::DynamicTTL, {.way = Only::kToRecord, .keep = Keep::kUnplanned})
                          .Description(std::string(about::property::kDynamicTTL) + ", from 30 to 3600; default 300")},
      {"max_unreachable_penalty", Int()
                                      .Optional()
                                      .Field(&Property::MaxUnreachablePenalty, kKept)
                                      .Description(about::property::kMaxUnreachablePenalty)},
      {"map_name", String().Optional().Field(&Property::MapName, kKept).Description(about::property::kMapName)},
      {"handout_limit",
       Int().Required().Field(&Property::HandoutLimit, kKept).Description(about::property::kHandoutLimit)},
      {"handout_mode",
       String().Required().Field(&Property::HandoutMode, kFilled).Description(about::property::kHandoutMode)},
      {"failover_delay",
       Int().Optional().Field(&Property::FailoverDelay, kKept).Description(about::property::kFailoverDelay)},
      {"backup_cname",
       String().Optional().Field(&Property::BackupCName, kKept).Description(about::property::kBackupCName)},
      {"failback_delay",
       Int().Optional().Field(&Property::FailbackDelay, kKept).Description(about::property::kFailbackDelay)},
      {"load_imbalance_percentage", Float()
                                        .Optional()
                                        .Field(&Property::LoadImbalancePercentage, kKept)
                                        .Description(about::property::kLoadImbalancePercentage)},
      {"health_max", Float().Optional().Field(&Property::HealthMax, kKept).Description(about::property::kHealthMax)},
      {"cname", String().Optional().Field(&Property::CName, kKept).Description(about::property::kCName)},
      {"comments", String().Optional().Field(&Property::Comments, kKept).Description(about::property::kComments)},
      {"vexel_demand_reporting",
       Bool().Optional().Field(&Property::VexelDemandReporting).Description(about::property::kVexelDemandReporting)},
      {"weighted_hash_bits_for_ipv4", Int()
                                          .Computed()
                                          .Field(&Property::WeightedHashBitsForIPv4, kFilled)
                                          .Description(about::property::kWeightedHashBitsForIPv4)},
      {"weighted_hash_bits_for_ipv6", Int()
                                          .Computed()
                                          .Field(&Property::WeightedHashBitsForIPv6, kFilled)
                                          .Description(about::property::kWeightedHashBitsForIPv6)},
      {"traffic_target",
       ListOf(traffic_target)
           .Optional()
           .MinItems(1)
           .Suppress(SameInAnyOrder("traffic_target", "datacenter_id", "servers", "name"))
           .Field(&Property::TrafficTargets, kKept)
           .Description("A datacenter that serves the property: its servers and its share of the traffic")},
      {"liveness_test",
       ListOf(liveness_test)
           .Optional()
           .MinItems(1)
           .Field(&Property::LivenessTests, kKept)
           .Description("A test that the platform runs against the targets' servers to tell whether they are up")},
  };
}

// The configuration over `base` (the rows' columns say which values keep it), with what the rows cannot carry: each
// test's timeout narrowed to 32 bits, and each record set's data as a list that may be absent. A static property keeps
// the platform's targets.
Property populatePropertyObject(const ResourceView& d, const Property& base) {
  // The rows do most of the work; the steps below must come after it, since they correct what this
  // call has put into the record.
  Property wanted = d.Record(base);
  // Lists that the plan leaves out keep the platform's, which need nothing of this.
  const tf::Value tests = d.Get("liveness_test");
  // The index holds for both lists because the record's tests were filled from these same blocks.
  // When the configuration lists none, the loop does not run, and the platform's tests keep the
  // timeouts they came with.
  for (size_t i = 0; i < tests.Elements().size(); ++i) {
    // The record's timeout is a 32-bit float. A written 25.1 is stored as about 25.1000004, and
    // WidenedTimeout turns it back into 25.1 by way of its shortest decimal, so the next plan sees
    // no change.
    wanted.LivenessTests[i].TestTimeout = static_cast<float>(tests[i]["test_timeout"].Float());
  }
  const tf::Value rr_sets = d.Get("static_rr_set");
  for (size_t i = 0; i < rr_sets.Elements().size(); ++i) {
    // Only a list that was given is copied. A null is not turned into an empty list, which RdataOf
    // would then show in state as something the user did not write.
    if (const tf::Value& rdata = rr_sets[i]["rdata"]; !rdata.IsNull()) wanted.StaticRRSets[i].Rdata = rdata.Strings();
  }
  // Comes last to override what the rows did with the targets. It asks for the wanted type, not
  // the base's, so a property that is being changed to static is already treated as one.
  if (IsStatic(wanted.Type)) wanted.TrafficTargets = base.TrafficTargets;
  return wanted;
}

// The platform's lists in the order that the state gives them, a record set's data too.
Status populateTerraformPropertyState(ResourceData& d, Property property, const Meta& meta) {
  // A static property shows the targets that the state already has, whatever the platform
  // returned. Any that the platform holds for it would otherwise appear as a difference that the
  // configuration is not allowed to contain.
  if (IsStatic(property.Type)) {
    property.TrafficTargets = d.Record<Property>().TrafficTargets;
  } else {
    // Targets are matched by datacenter ID, widened to 64 bits so that it compares with the
    // block's value.
    property.TrafficTargets = InStateOrder(meta.Log(kLogTag, "populateTerraformTrafficTargetState"),
                                           {"Property TrafficTarget {} NOT FOUND in returned LOADSTEER Object",
                                            "Property TrafficObject NEW State Object: {}"},
                                           d.Get("traffic_target"), "datacenter_id", std::move(property.TrafficTargets),
                                           [](const TrafficTarget& t) { return tf::Value(int64_t{t.DatacenterId}); });
  }
  // Read before SetRecord replaces the state's list, and used twice: for the order of the sets
  // and, below, for the order of the data within each.
  const tf::Value rr_sets = d.Get("static_rr_set");
  property.StaticRRSets = InStateOrder(
      meta.Log(kLogTag, "populateTerraformStaticRRSetState"),
      {"Property StaticRRSet {} NOT FOUND in returned LOADSTEER Object", "Property StaticRRSet objects left..."},
      rr_sets, "type", std::move(property.StaticRRSets), [](const StaticRRSet& set) { return tf::Value(set.Type); });
  // Bounded by both lists, as the platform may return fewer sets than the state has, or more.
  for (size_t i = 0; i < property.StaticRRSets.size() && i < rr_sets.Elements().size(); ++i) {
    auto& rdata = property.StaticRRSets[i].Rdata;
    // The same position need not mean the same set. If the state lists A and then AAAA but the
    // platform returned just AAAA, position 0 pairs A with AAAA; the types differ, and the data is
    // left as the platform gave it.
    if (rdata && rr_sets[i]["type"].String() == property.StaticRRSets[i].Type) {
      rdata = ReconcileLists(meta, rr_sets[i]["rdata"].Strings(), *rdata);
    }
  }
  // Tests are matched by name. The state's own order is used because `liveness_test` is a list,
  // where a different order would read as a change.
  property.LivenessTests = InStateOrder(
      meta.Log(kLogTag, "populateTerraformLivenessTestState"),
      {"Property LivenessTest  {} NOT FOUND in returned LOADSTEER Object", "Property LivenessTest objects left..."},
      d.Get("liveness_test"), "name", std::move(property.LivenessTests),
      [](const LivenessTest& test) { return tf::Value(test.Name); });
  // Writes the rows in one go, after the merges, so the state never holds the lists in the
  // platform's order.
  TRY(d.SetRecord(property));
  // 0 stands for a TTL that the platform did not report. With the default of 300 planned and 0
  // returned, the state keeps 300. The row for `dynamic_ttl` goes only to the record, so SetRecord
  // has not touched it.
  if (property.DynamicTTL != 0) TRY(d.Set("dynamic_ttl", tf::Value(int64_t{property.DynamicTTL})));
  return {};
}

// Runs while planning, through planProperty, because the rule links two attributes of a test and a
// validator of a single attribute sees only its own value.
Status validateTestObject(const Context& ctx, ResourceDiff& d, const Meta&) {
  ctx.Log().Debug("Validating test_object");
  const tf::Value tests = d.Get("liveness_test");
  for (size_t i = 0; i < tests.Elements().size(); ++i) {
    // The dotted path of one test, such as "liveness_test.0.", which IsKnown needs to ask about a
    // single attribute inside the list.
    const std::string at = fmt::format("liveness_test.{}.", i);
    // An object known only at apply is checked then.
    if (!d.IsKnown(at + "test_object") || !d.IsKnown(at + "test_object_protocol")) continue;
    const std::string protocol = tests[i]["test_object_protocol"].String();
    // Other protocols pass without an object, for instance a plain TCP test, which has nothing to
    // fetch.
    const bool needs_object = protocol == "HTTP" || protocol == "HTTPS" || protocol == "FTP";
    // An object that was left out and one written as empty text are treated alike. The first test
    // that fails ends the check.
    if (needs_object && tests[i]["test_object"].String().empty()) return Error(kTestObjectNeeded);
  }
  return {};
}

// Holds both sides of one rule: a static property has no targets, any other has at least one.
// `step` is "Create" or "Update" and becomes part of the message, as in "property Create failed".
Status CheckTargets(const Context& ctx, const ResourceView& d, std::string_view name, std::string_view step) {
  // Taken from the plan alone, without a base, so targets that only the platform knows of do not
  // count.
  const Property planned = d.Record<Property>();
  const bool has_targets = !planned.TrafficTargets.empty();
  if (IsStatic(planned.Type) && has_targets) {
    ctx.Log().Error("Property {} {} failed. Static property cannot have traffic targets", name, step);
    return Errorf("property {} failed. Static property cannot have traffic targets", step);
  }
  if (!IsStatic(planned.Type) && !has_targets) {
    ctx.Log().Error("Property {} {} failed. Property must have one or more traffic targets", name, step);
    return Errorf("property {} failed. Property must have one or more traffic targets", step);
  }
  return {};
}

// A property as the log shows it: its own values; its targets, record sets and tests are named, not shown.
Property Scalars(Property property) {
  // Works on its own copy, so the caller's property keeps its lists. Clearing the tests also keeps
  // their TestObjectPassword and SslClientPrivateKey out of the debug lines that print a property.
  property.TrafficTargets.clear();
  property.StaticRRSets.clear();
  property.LivenessTests.clear();
  return property;
}

// Waits for the change to spread and folds a failure into one message with the step, such as
// "property Update failed [...]". Create, update and delete use it so that they word this alike.
Status Await(const Context& ctx, const ResourceView& d, std::string_view domain, const Meta& meta,
             std::string_view step) {
  const Status waited = AwaitPropagation(ctx, d, domain, meta, fmt::format("Property {}", step));
  if (!waited.ok()) return Errorf("property {} failed [{}]", step, waited.error().Text());
  return {};
}

// Unlike its namesake for maps, it writes no log line; a malformed ID is simply returned to the
// caller.
Result<ObjectAddress> AddressOf(const ResourceView& d) { return ParseResourceStringID(d.Id()); }

Status resourceLOADSTEERv1PropertyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Property: {}", d.Id());
  const ObjectAddress address = TRY(AddressOf(d));
  const auto property = Client(meta).GetProperty(ctx, address.name, address.domain);
  // Has to be tested before the general failure below. A property deleted outside Terraform is not
  // an error here: clearing the ID drops it from the state, and the next plan offers to create it
  // again.
  if (property.Is(api::ErrNotFound)) {
    d.SetId("");
    return {};
  }
  if (!property.ok()) {
    ctx.Log().Error("Property Read failed: {}", property.error());
    return Errorf("property Read failed: {}", property.error());
  }
  // Passes a copy of the property, which the function reorders, so the log line after it still
  // prints the platform's answer.
  TRY(populateTerraformPropertyState(d, *property, meta));
  Say(ctx, LogLevel::kDebug, "READ {}", Scalars(*property));
  return {};
}

// The ID is stored as soon as the platform has the property, so that a failed wait taints it and a stopped one keeps
// it.
Status resourceLOADSTEERv1PropertyCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  const std::string domain = TRY(GetStringValue("domain", d));
  // GetRecord can fail, unlike the plain d.Record() used elsewhere, and its error ends the create
  // before the first request. Only the name is taken from it; the full record is built later, over
  // a base.
  const std::string name = TRY(GetRecord<Property>(d)).Name;
  // The targets are checked before anything is sent, so a wrong combination of type and targets
  // leaves the platform untouched.
  TRY(CheckTargets(ctx, d, name, "Create"));
  ctx.Log().Info("Creating property [{}] in domain [{}]", name, domain);
  // The client supplies the starting values of a new property. On a create this base plays the
  // part that the platform's current record plays on an update.
  Property base = Client(meta).NewProperty(ctx, name);
  const Property proposed = populatePropertyObject(d, base);
  Say(ctx, LogLevel::kDebug, "Proposed New Property: [{}]", Scalars(proposed));
  const auto created = Client(meta).CreateProperty(ctx, proposed, domain);
  if (!created.ok()) {
    ctx.Log().Error("Property Create failed: {}", created.error());
    return Errorf("property Create failed: {}", created.error().Text());
  }
  // The answer may hold no status. A default one takes its place, so the log line and the check
  // for a denial need no special case.
  const auto status = created->Status.value_or(loadsteer::ResponseStatus{});
  Say(ctx, LogLevel::kDebug, "Property Create status: {}", status);
  // Must come before SetId, so that a denied property leaves no ID behind.
  TRY(Denied(ctx, status));
  // The platform's spelling of the name wins when the answer includes the resource; if not, the
  // name that was sent is used.
  const std::string made = created->Resource ? created->Resource->Name : proposed.Name;
  d.SetId(ObjectID(domain, made));
  ctx.Log().Debug("Generated Property resource ID: {}", d.Id());
  TRY(Await(ctx, d, domain, meta, "Create"));
  // The closing read fills the computed attributes, such as the weighted hash bits, which are
  // known only from the platform.
  return resourceLOADSTEERv1PropertyRead(ctx, d, meta);
}

// A property cannot move: writing the new domain's would leave the old one behind. Its name replaces it.
constexpr KeptObject kProperty{.word = "property", .noun = "property"};

// Called for each plan. A changed domain only draws a warning here and is refused by the update,
// whereas an incomplete liveness test already fails the plan.
Status planProperty(const Context& ctx, ResourceDiff& d, const Meta& meta) {
  WarnOfChanges(d, kProperty, {"domain"});
  return validateTestObject(ctx, d, meta);
}

// Fetches the property, lays the plan over it and sends the whole record back. Name and domain
// come from the stored ID.
Status resourceLOADSTEERv1PropertyUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Updating Property: {}", d.Id());
  const ObjectAddress address = TRY(AddressOf(d));
  // Only the domain needs refusing. A changed `name` is marked ForceNew, so Terraform replaces the
  // property and does not call an update for it.
  TRY(RefuseChanges(d, kProperty, {"domain"}));
  // A static property is left out, since populatePropertyObject puts back the platform's targets
  // for it. Targets that the plan does not change need no check either, because the record then
  // keeps the platform's.
  if (!IsStatic(d.Record<Property>().Type) && d.HasChange("traffic_target"))
    TRY(CheckTargets(ctx, d, address.name, "Update"));
  // A property that has vanished fails the update here, where a read would quietly drop it from
  // the state.
  const auto current = Client(meta).GetProperty(ctx, address.name, address.domain);
  if (!current.ok()) {
    ctx.Log().Error("Property Update failed: {}", current.error());
    return Error(current.error().Text());
  }
  Say(ctx, LogLevel::kDebug, "Updating Property BEFORE: {}", Scalars(*current));
  // The platform's record is the base, so values that the plan does not mention go back as they
  // were and are not reset.
  const Property proposed = populatePropertyObject(d, *current);
  Say(ctx, LogLevel::kDebug, "Updating Property PROPOSED: {}", Scalars(proposed));
  const auto status = Client(meta).UpdateProperty(ctx, proposed, address.domain);
  if (!status.ok()) {
    ctx.Log().Error("Property Update failed: {}", status.error());
    return Errorf("property Update failed: {}", status.error().Text());
  }
  Say(ctx, LogLevel::kDebug, "Property Update  status: {}", *status);
  // A denial is logged at debug level and returned as the error. It ends the update before the
  // wait, as there is no change to wait for.
  TRY(Denied(ctx, *status, LogLevel::kDebug));
  TRY(Await(ctx, d, address.domain, meta, "Update"));
  // If the context has ended by now, the read is left out and the update still succeeds, since the
  // platform has accepted the change.
  if (!ctx.Err().ok()) return {};
  return resourceLOADSTEERv1PropertyRead(ctx, d, meta);
}

// The ID goes last, after the denial check and the wait, so a delete that fails at any step keeps
// the property in state.
Status resourceLOADSTEERv1PropertyDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Deleting Property: {}", d.Id());
  const ObjectAddress address = TRY(AddressOf(d));
  // The client deletes by record, so the property is read first. One that is already gone makes
  // the delete fail with the read's error.
  const auto current = Client(meta).GetProperty(ctx, address.name, address.domain);
  if (!current.ok()) {
    ctx.Log().Error("Property Delete failed: {}", current.error());
    return Errorf("property Delete failed: {}", current.error().Text());
  }
  Say(ctx, LogLevel::kDebug, "Deleting Property: {}", Scalars(*current));
  const auto status = Client(meta).DeleteProperty(ctx, *current, address.domain);
  if (!status.ok()) {
    ctx.Log().Error("Property Delete failed: {}", status.error());
    return Errorf("property Delete failed: {}", status.error().Text());
  }
  Say(ctx, LogLevel::kDebug, "Property Delete status: {}", *status);
  TRY(Denied(ctx, *status));
  TRY(Await(ctx, d, address.domain, meta, "Delete"));
  // Terraform takes an empty ID to mean that the resource no longer exists.
  d.SetId("");
  return {};
}

Status resourceLOADSTEERv1PropertyImport(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Info("Property [{}] Import", d.Id());
  const ObjectAddress address = TRY(AddressOf(d));
  // A property that cannot be found is an error on import, where a read would clear the ID: there
  // is nothing to bring into the state.
  const Property property = TRY(Client(meta).GetProperty(ctx, address.name, address.domain));
  // Taken from the ID, as a read never writes `domain`. Without it the first plan after an import
  // would show the domain as changed, and an update would be refused.
  TRY(d.Set("domain", tf::Value(address.domain)));
  TRY(WaitAfterImport(d));
  // The state has no lists yet, so there is no order to restore. For a static property the targets
  // are taken from this empty state, and none appear.
  TRY(populateTerraformPropertyState(d, property, meta));
  ctx.Log().Info("Property [{}] [{}] Imported", d.Id(), property.Name);
  return {};
}

// planProperty is wired in as customize_diff, which Terraform runs while planning; the other
// callbacks run on apply, refresh or import. A rule checked there stops a plan before anything is
// changed.
Resource resourceLOADSTEERv1Property() {
  return {
      .schema = Schema(),
      .create = resourceLOADSTEERv1PropertyCreate,
      .read = resourceLOADSTEERv1PropertyRead,
      .update = resourceLOADSTEERv1PropertyUpdate,
      .remove = resourceLOADSTEERv1PropertyDelete,
      .import = resourceLOADSTEERv1PropertyImport,
      .customize_diff = planProperty,
      .description =
          "Manages a property of a traffic-steering domain: a host name whose answers are steered among "
          "datacenters, with its traffic targets, static record sets and liveness tests. "
          "The password and key of a liveness test are sensitive. Where a domain of many properties is read whole, "
          "as the orbisk_loadsteer_domain data source does, Terraform's marking of them grows about with the square "
          "of the number of properties: with four targets and two liveness tests in each property, a plan that reads "
          "the domain has taken Terraform 16 s of CPU for 25 properties, 32 s for 50, 202 s for 100 and 879 s for 200, "
          "and a plan of 500 properties has taken 44 minutes, while the provider reads 500 properties in 50 ms of CPU.",
      .log = {kLogTag, "resourceLOADSTEERv1Property"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewPropertyResource() { return plugin::Build(resourceLOADSTEERv1Property); }

}  // namespace orbisk::loadsteer_provider
