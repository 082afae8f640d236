/*
 * Walks a value by its type's table and gathers what is wrong with it as a tree of FieldErrors.
 * ValidateAs runs the type's own check, then goes into record fields, items, or the value behind
 * one that may be absent; CheckFields hands a field's rules to ApplyRules, which comes back to
 * ValidateAs for nested values. The Filing chosen at the entry is passed down unchanged, so it
 * governs the whole tree. The remaining functions turn a finished tree into text or into an Error.
 */
#include "base/validation.h"

#include <algorithm>

#include "base/record_layout.h"
#include "base/text.h"

namespace orbisk {
namespace {

using record::Kind;
using record::Ref;
using record::Rule;

// A tree that JoinValidationErrors put into an error comes out as a tree again, so a custom check
// can file nested findings through a plain Status. Another error shrinks to its text.
FieldErrors FindingsOf(const Status& status) {
  if (status.ok()) return {};
  const auto* findings = status.As<FieldErrors>();
  // Findings that a rule has wrapped in words of its own count as a message.
  if (findings && findings->Text() == status.error().Text()) return *findings;
  return {.message = status.error().Text()};
}

// The value as a message shows it.
std::string Show(Ref value, bool secret) {
  // An absent value shows as nothing. A secret is masked unless it is zero, so a message can still
  // show that a secret is blank.
  const auto inner = record::Unwrap(value);
  if (!inner) return "";
  if (secret && !record::IsZero(*inner)) return std::string(kMasked);
  return inner->type->kind == Kind::kString ? inner->As<std::string>() : TextOf(*inner);
}

// Leaves out empty findings, so a valid field gets no entry. emplace keeps the first finding where
// the name is already taken.
void File(FieldErrors& errors, std::string_view name, FieldErrors finding) {
  if (!finding.empty()) errors.nested.emplace(name, std::move(finding));
}

// How findings are filed: under the fields' names, or under the keys that they travel by.
enum class Filing { kByName, kByKey };

FieldErrors ValidateAs(Ref value, Filing filing);

FieldErrors CheckItems(Ref holder, const std::function<FieldErrors(Ref)>& check) {
  FieldErrors errors;
  size_t index = 0;
  for (const auto& [key, value] : record::ItemsOf(holder)) {
    // Map items are filed by key, others by position from 0. The keys sort as text, so item 10
    // comes before item 2 in the renderings.
    File(errors, holder.type->kind == Kind::kMap ? std::string(key) : std::to_string(index++), check(value));
  }
  return errors;
}

// Runs the rules in order and stops at the first finding. With rules A, kEach, B, rule A judges
// the holder and B each item. A value that passes is then validated by its own type, unless a
// kNested rule has taken over that step.
FieldErrors ApplyRules(std::span<const Rule> rules, Ref value, const void* record, bool secret, Filing filing) {
  bool nesting_implied = true;
  for (size_t i = 0; i < rules.size(); ++i) {
    const Rule& rule = rules[i];
    const bool applies = !rule.condition || rule.condition(record);
    if (rule.role == Rule::Role::kEach) {
      const auto holder = record::Unwrap(value);
      // The rules after kEach are meant for items, so they are skipped too when there is no holder
      // or the condition fails; the value's own validation still follows below.
      if (!applies || !holder) break;
      return CheckItems(*holder,
                        [&](Ref item) { return ApplyRules(rules.subspan(i + 1), item, record, secret, filing); });
    }
    // Set before the condition is looked at: a kNested rule that does not apply switches the
    // nested checks off, where having no such rule leaves them on.
    if (rule.role == Rule::Role::kNested) nesting_implied = false;
    if (!applies) continue;
    FieldErrors finding = rule.test ? FindingsOf(rule.test(value, record)) : ValidateAs(value, filing);
    if (finding.empty()) continue;
    // The rule's own message replaces the whole finding, nested ones included.
    if (rule.message) finding = {.message = ReplaceAll(*rule.message, "{}", Show(value, secret))};
    // Nested findings go back as they are: `warned` and `paired` describe a message, and here
    // there is none.
    if (finding.message.empty()) return finding;
    finding.warned = rule.warned.value_or("");
    finding.paired = rule.paired;
    // A blank value is outside the bound that a later check sets, and a page says the bound.
    for (const Rule& later : rules.subspan(i + 1)) {
      // Only a rule that checks for blank borrows a bound, from the first later rule that offers
      // one and applies. The search ends at kEach, past which the bounds are those of items.
      if (!rule.checks_blank || later.role == Rule::Role::kEach) break;
      if (later.blank_warned && (!later.condition || later.condition(record))) {
        finding.warned = *later.blank_warned;
        break;
      }
    }
    return finding;
  }
  return nesting_implied ? ValidateAs(value, filing) : FieldErrors();
}

// Of the fields at those offsets only, where there are any.
FieldErrors CheckFields(Ref value, Filing filing, const std::vector<size_t>* only = nullptr) {
  FieldErrors errors;
  for (const auto& declared : value.type->layout().fields) {
    const auto& field = declared.definition();
    if (only && std::ranges::find(*only, field.offset) == only->end()) continue;
    if (!field.rules.empty()) {
      const std::string& under = filing == Filing::kByKey && !field.key.empty() ? field.key : field.name;
      File(errors, under, ApplyRules(field.rules, field.In(value.address), value.address, field.secret, filing));
    } else if (field.embedded) {
      // The findings of an embedded record's fields move up among the holder's own, and a message
      // on the record as a whole stays under the embedded field's name. merge does not replace a
      // finding already filed under the same name. A field with neither rules nor embedding is not
      // looked into at all.
      FieldErrors inner = ValidateAs(field.In(value.address), filing);
      errors.nested.merge(inner.nested);
      File(errors, field.name, {.message = inner.message});
    }
  }
  return errors;
}

// A numeric key opens a braced block under the name of its collection; another key without a
// message writes no line and becomes the name for the level below. Rules holding 0 holding Name
// gives "Rules[0]: {", then the indented "Name: cannot be blank", then "}".
void AppendListing(const FieldErrors& errors, std::string_view name, size_t depth, std::string& out) {
  const std::string tabs(depth, '\t');
  for (const auto& [key, finding] : errors.nested) {
    if (finding.empty()) continue;
    if (!finding.message.empty()) {
      out += fmt::format("{}{}: {}\n", tabs, key, finding.message);
    } else if (ParseInt(key).ok()) {
      out += fmt::format("{}{}[{}]: {{\n", tabs, name, key);
      AppendListing(finding, "", depth + 1, out);
      out += tabs + "}\n";
    } else {
      AppendListing(finding, key, depth, out);
    }
  }
}

FieldErrors ValidateAs(Ref value, Filing filing) {
  const record::Type& type = *value.type;
  if (type.check) {
    // A finding of the type's own check ends the walk here, so the fields or items of a refused
    // value are not reported beside it.
    if (FieldErrors finding = FindingsOf(type.check(value.address)); !finding.empty()) return finding;
  }
  if (type.kind == Kind::kRecord) return CheckFields(value, filing);
  if (type.kind == Kind::kList || type.kind == Kind::kMap) {
    return CheckItems(value, [filing](Ref item) { return ValidateAs(item, filing); });
  }
  // An absent value passes; demanding its presence is left to a rule on the field.
  if (record::MayBeAbsent(type) && !record::IsZero(value)) return ValidateAs(type.item(value.address, 0), filing);
  return {};
}

}  // namespace

bool FieldErrors::empty() const {
  // Looks through the whole tree: nested entries that are themselves empty do not make a value
  // invalid.
  return message.empty() && std::ranges::all_of(nested, [](const auto& entry) { return entry.second.empty(); });
}

std::string FieldErrors::Text() const {
  if (!message.empty() || empty()) return message;
  std::vector<std::string> entries;
  for (const auto& [key, finding] : nested) {
    if (finding.empty()) continue;
    // A nested Text ends with its own period inside the parentheses, hence the ".)." of a deep
    // finding.
    entries.push_back(key + ": " + (finding.message.empty() ? "(" + finding.Text() + ")" : finding.message));
  }
  return Join(entries, "; ") + ".";
}

FieldErrors Validate(Ref value) { return ValidateAs(value, Filing::kByName); }

FieldErrors ValidateByKey(Ref value) { return ValidateAs(value, Filing::kByKey); }

FieldErrors ValidateFields(Ref value, std::vector<size_t> offsets) {
  if (value.type->kind != Kind::kRecord) Panic("ValidateFields of a value that is not a record");
  // Going straight to CheckFields passes over the record's own check, while checks of values
  // nested in the chosen fields still run.
  return CheckFields(value, Filing::kByName, &offsets);
}

Error CarryingFindings(const Error& refusal, const record::Type& type, FieldErrors findings) {
  // Keeps a pointer to the type, which must therefore outlive the error.
  return refusal.With(RefusedFields{.record = type.identity, .table = &type, .findings = std::move(findings)});
}

Error RefusalNaming(const Error& refusal, const std::vector<std::pair<std::string, std::string>>& named,
                    CheckedBy checked_by) {
  // This return also guards named.front() at the end, which needs at least one entry.
  if (named.empty()) return refusal;
  std::vector<std::string> lines;
  for (const auto& [attribute, message] : named) lines.push_back(fmt::format("{}: {}", attribute, message));
  std::string detail(refusal.Detail());
  if (!detail.empty()) detail += "\n\n";
  detail += Join(lines, "\n");
  const bool one = named.size() == 1;
  if (checked_by == CheckedBy::kRead) {
    detail += one ? "\n\nThe read checks this value before it gives anything, and stopped there."
                  : "\n\nThe read checks these values before it gives anything, and stopped there.";
  } else {
    detail += one ? "\n\nThe apply checks this value before it sends the request that carries it, and sent no such "
                    "request."
                  : "\n\nThe apply checks these values before it sends the request that carries them, and sent no "
                    "such request.";
  }
  // The refusal stays in the chain, so that what tests it (Is, As) finds it.
  return Error(std::move(detail), {refusal}).Titled(std::string(refusal.Summary())).At(named.front().first);
}

// The error holds the tree itself, which FindingsOf can take out again; ParseValidationErrors
// gives text alone.
Status JoinValidationErrors(const FieldErrors& errors) { return errors.empty() ? Status() : Error::Of(errors); }

Status ParseValidationErrors(const FieldErrors& errors) {
  if (errors.empty()) return {};
  if (!errors.message.empty()) return Error(errors.message);
  std::string listing;
  AppendListing(errors, "", 0, listing);
  // Drops the last newline. The listing has one by now, since a tree that is not empty and has no
  // message of its own writes at least one line.
  listing.pop_back();
  return Error(std::move(listing));
}

}  // namespace orbisk
