/*
 * Compares two JSON texts, the first from state and the second from the configuration, and tells
 * whether a plan may ignore their difference. Suppressing adapts such a comparison to the schema's
 * callback. Most comparisons go through DecodedEqual, which decodes both texts into one record
 * type and leaves the verdict to a callback that may reorder the decoded copies first. The generic
 * comparison works on the parsed JSON itself, and the reputation profile decodes leniently and
 * then pairs its conditions one to one. The order of the two arguments matters, since some
 * tolerances run in one direction only.
 */
#include "providers/appsec/common/json_suppressors.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/custom_deny.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/reputation.h"
#include "apiclient/appsec/rule.h"
#include "base/json.h"
#include "base/text.h"
#include "providers/appsec/common/plain_log.h"

namespace orbisk::appsec_provider {
namespace {

using appsec::CreatedAtomicCondition;
using appsec::CreateReputationProfileResponse;

// `equal` gets mutable references to local records, so it can sort lists in place without touching
// the caller's texts. Record can't be deduced from a lambda, so callers name it.
template <class Record>
bool DecodedEqual(std::string_view old_text, std::string_view new_text,
                  const std::function<bool(Record&, Record&)>& equal) {
  // Text that fails to parse or decode on either side counts as a difference, so the plan shows it
  // instead of hiding it.
  if (!Json::Parse(old_text).ok() || !Json::Parse(new_text).ok()) return false;
  auto old_record = Decode<Record>(old_text);
  auto new_record = Decode<Record>(new_text);
  if (!old_record.ok() || !new_record.ok()) return false;
  return equal(*old_record, *new_record);
}

template <class Record>
bool DeeplyEqual(Record& a, Record& b) {
  return DeepEqual(a, b);
}

// Cookies, custom headers and standard headers all pass through here, which makes the order of
// their names irrelevant to the DeepEqual that follows.
void SortValues(appsec::AdvancedSettingsCookies& section) { std::ranges::sort(section.Values); }

// An empty list of names is not the same as none, though the record holds both as empty.
bool SameListsPresent(std::string_view old_text, std::string_view new_text) {
  const auto old_json = Json::Parse(old_text);
  const auto new_json = Json::Parse(new_text);
  if (!old_json.ok() || !new_json.ok()) return false;
  // True for `"values": []` but false for a missing or null `values`, and for a section that is
  // missing or not an object. So `{"cookies":{"type":"all"}}` and
  // `{"cookies":{"type":"all","values":[]}}` differ, which the decoded records could not show.
  const auto has_values = [](const Json& settings, std::string_view section) {
    const Json* found = settings.IsObject() ? settings.Find(section) : nullptr;
    return found && found->IsObject() && found->Find("values") && !found->Find("values")->IsNull();
  };
  for (const std::string_view section : {"cookies", "customHeaders", "standardHeaders"}) {
    if (has_values(*old_json, section) != has_values(*new_json, section)) return false;
  }
  return true;
}

// A failed decode is not fatal: the caller gets the profile with whatever was filled in before the
// error, and `which` tells the two sides apart in the log.
CreateReputationProfileResponse DecodeProfile(std::string_view text, std::string_view which) {
  CreateReputationProfileResponse profile;
  if (const Status decoded = DecodeInto(text, profile); !decoded.ok()) {
    PlainLog(fmt::format("unable to unmarshal {} reputation profile: {}", which, decoded.error()));
  }
  return profile;
}

// Absent reads as true; anything but a boolean is no answer.
std::optional<bool> PositiveMatch(const appsec::CreatedCondition& condition) {
  // The member is kept as raw JSON text, so `true` gives true, while the string `"true"` gives
  // nullopt, which the profile comparison treats as a difference even if both sides hold it.
  if (!condition.PositiveMatch) return true;
  const auto parsed = Json::Parse(condition.PositiveMatch->text);
  if (!parsed.ok() || !parsed->IsBool()) return std::nullopt;
  return parsed->Bool();
}

// The same texts as often in both, ignoring letter case.
bool SameTextsInAnyCase(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Sorting folded copies compares the lists as multisets: ["A","b"] equals ["B","a"], but
  // ["a","a","b"] does not equal ["a","b","b"].
  if (a.size() != b.size()) return false;
  const auto folded = [](const std::vector<std::string>& texts) {
    std::vector<std::string> lower;
    for (const std::string& text : texts) lower.push_back(FoldCase(text));
    std::ranges::sort(lower);
    return lower;
  };
  return folded(a) == folded(b);
}

// Equal, or true in state and false in the configuration.
bool FlagKept(bool old_flag, bool new_flag) { return old_flag == new_flag || (old_flag && !new_flag); }

bool SameAtomicCondition(const CreatedAtomicCondition& old_one, const CreatedAtomicCondition& new_one) {
  if (old_one.ClassName != new_one.ClassName) return false;
  // A configuration that leaves CheckIps empty accepts whatever the state holds; only a value it
  // does give has to match.
  if (old_one.CheckIps != new_one.CheckIps && !new_one.CheckIps.empty()) return false;
  if (!FlagKept(old_one.NameCase, new_one.NameCase) || !FlagKept(old_one.NameWildcard, new_one.NameWildcard) ||
      !FlagKept(old_one.ValueCase, new_one.ValueCase) || !FlagKept(old_one.ValueWildcard, new_one.ValueWildcard)) {
    return false;
  }
  if (old_one.ClassName != "HostCondition" && !FlagKept(old_one.PositiveMatch, new_one.PositiveMatch)) return false;
  return SameTextsInAnyCase(old_one.Value, new_one.Value) && SameTextsInAnyCase(old_one.Host, new_one.Host);
}

// Whether each old condition can have a new one of its own: a matching found by augmenting paths.
bool PairOneToOne(const std::vector<CreatedAtomicCondition>& olds, const std::vector<CreatedAtomicCondition>& news) {
  // For each new condition, the index of the old one holding it, or -1 while it is free.
  std::vector<int> partner_of_new(news.size(), -1);
  // Finds a new condition for one old one, moving earlier holders if need be. Taking the first
  // match would not do, because FlagKept lets an old true match both true and false. With old
  // NameCase [true, false] and new [false, true], the first old takes new 0; the second fits only
  // new 0, so the first is moved to new 1 and both are placed.
  std::function<bool(size_t, std::vector<bool>&)> place = [&](size_t old_index, std::vector<bool>& tried) {
    for (size_t n = 0; n < news.size(); ++n) {
      if (tried[n] || !SameAtomicCondition(olds[old_index], news[n])) continue;
      // Marked before the recursion, so one search visits a new condition at most once and can't
      // chase its own tail.
      tried[n] = true;
      if (partner_of_new[n] < 0 || place(partner_of_new[n], tried)) {
        partner_of_new[n] = static_cast<int>(old_index);
        return true;
      }
    }
    return false;
  };
  for (size_t o = 0; o < olds.size(); ++o) {
    // Each old condition starts with fresh marks, since a new one that led nowhere in an earlier
    // search may be reachable now.
    std::vector<bool> tried(news.size(), false);
    if (!place(o, tried)) return false;
  }
  return true;
}

}  // namespace

plugin::Suppressor Suppressing(TextComparison equivalent) {
  // The function pointer is captured by value, so the suppressor depends on nothing that ends with
  // this call.
  return [equivalent](const plugin::Difference& difference) {
    return equivalent(difference.old_text, difference.new_text);
  };
}

// There is no shortcut for identical texts, so two equal texts that are not JSON still count as
// different.
bool suppressEquivalentJSONDiffsGeneric(std::string_view old_text, std::string_view new_text) {
  const auto old_json = Json::Parse(old_text);
  const auto new_json = Json::Parse(new_text);
  return old_json.ok() && new_json.ok() && *old_json == *new_json;
}

bool suppressCustomDenyJSONDiffs(std::string_view old_text, std::string_view new_text) {
  using Deny = appsec::GetCustomDenyResponse;
  return DecodedEqual<Deny>(old_text, new_text, [](Deny& a, Deny& b) {
    const auto sorted = [](Deny& deny) {
      if (!deny.Parameters) return;
      // Value breaks ties between parameters of the same name; without it, ("a","1"), ("a","2")
      // and the reverse order could stay different after sorting. The pair holds references, which
      // spares copying both strings at each comparison.
      std::ranges::sort(*deny.Parameters, {}, [](const auto& parameter) {
        return std::pair<const std::string&, const std::string&>(parameter.Name, parameter.Value);
      });
    };
    sorted(a);
    sorted(b);
    return DeepEqual(a, b);
  });
}

bool suppressEquivalentJSONDiffsConditionException(std::string_view old_text, std::string_view new_text) {
  return old_text == new_text ||
         DecodedEqual<appsec::RuleConditionException>(old_text, new_text, DeeplyEqual<appsec::RuleConditionException>);
}

bool suppressEquivalentMalwarePolicyJSONDiffs(std::string_view old_text, std::string_view new_text) {
  return old_text == new_text ||
         DecodedEqual<appsec::MalwarePolicyBody>(old_text, new_text, DeeplyEqual<appsec::MalwarePolicyBody>);
}

bool suppressEquivalentLoggingSettingsDiffs(std::string_view old_text, std::string_view new_text) {
  using Logging = appsec::UpdateAdvancedSettingsLoggingResponse;
  if (old_text == new_text) return true;
  // Has to run on the texts, before decoding erases the difference between an empty list and none.
  if (!SameListsPresent(old_text, new_text)) return false;
  return DecodedEqual<Logging>(old_text, new_text, [](Logging& a, Logging& b) {
    if (a.Override != b.Override || a.AllowSampling != b.AllowSampling || a.Cookies.Type != b.Cookies.Type ||
        a.CustomHeaders.Type != b.CustomHeaders.Type || a.StandardHeaders.Type != b.StandardHeaders.Type) {
      return false;
    }
    // Both sides are sorted, and only once the flags and types agree; DeepEqual then compares the
    // whole records, names included.
    for (Logging* settings : {&a, &b}) {
      SortValues(settings->Cookies);
      SortValues(settings->CustomHeaders);
      SortValues(settings->StandardHeaders);
    }
    return DeepEqual(a, b);
  });
}

bool suppressEquivalentAttackPayloadLoggingSettingsDiffs(std::string_view old_text, std::string_view new_text) {
  using Logging = appsec::UpdateAdvancedSettingsAttackPayloadLoggingResponse;
  return old_text == new_text || DecodedEqual<Logging>(old_text, new_text, [](Logging& a, Logging& b) {
           // Just these four members decide; a difference in any other member of the document is
           // ignored.
           return a.Override == b.Override && a.Enabled == b.Enabled && a.RequestBody.Type == b.RequestBody.Type &&
                  a.ResponseBody.Type == b.ResponseBody.Type;
         });
}

bool suppressEquivalentReputationProfileDiffs(std::string_view old_text, std::string_view new_text) {
  const CreateReputationProfileResponse old_profile = DecodeProfile(old_text, "old");
  const CreateReputationProfileResponse new_profile = DecodeProfile(new_text, "new");
  if (old_profile.Context != new_profile.Context || old_profile.Name != new_profile.Name ||
      old_profile.SharedIPHandling != new_profile.SharedIPHandling || old_profile.Threshold != new_profile.Threshold) {
    return false;
  }
  const auto old_match = PositiveMatch(old_profile.Condition);
  const auto new_match = PositiveMatch(new_profile.Condition);
  if (!old_match || !new_match || *old_match != *new_match) return false;
  // value_or returns a temporary, which the const reference keeps alive to the end of the
  // function. An absent list counts as an empty one.
  const auto& olds = old_profile.Condition.AtomicConditions.value_or(std::vector<CreatedAtomicCondition>());
  const auto& news = new_profile.Condition.AtomicConditions.value_or(std::vector<CreatedAtomicCondition>());
  // PairOneToOne only makes sure that each old condition finds a partner, so the equal sizes are
  // what rule out an extra configured condition.
  return olds.size() == news.size() && PairOneToOne(olds, news);
}

}  // namespace orbisk::appsec_provider
