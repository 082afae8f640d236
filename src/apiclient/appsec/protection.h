// The protection switches of a policy one at a time: each read gives all eight, each write sends one, false too.
// IP/geo and network layer write the same switch; the bot-management switch is written only with the others, by
// UpdatePolicyProtections.
#pragma once

#include <string>
#include <vector>

#include "apiclient/appsec/record_templates.h"
#include "base/record.h"

namespace orbisk::appsec {

// The eight switches, as each record that carries them writes them.
template <Written written, MalwareSwitch malware>
struct Switches {
  bool ApplyAPIConstraints = false;
  bool ApplyApplicationLayerControls = false;
  bool ApplyCrawlgateControls = false;
  bool ApplyMalwareControls = false;  // Not listed, so never written or read, where the record has no such switch.
  bool ApplyNetworkLayerControls = false;
  bool ApplyRateControls = false;
  bool ApplyReputationControls = false;
  bool ApplySlowPostControls = false;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(ApplyAPIConstraints, "applyApiConstraints"),
                                         FIELD(ApplyApplicationLayerControls, "applyApplicationLayerControls"),
                                         FIELD(ApplyCrawlgateControls, "applyCrawlgateControls"),
                                         FIELD(ApplyNetworkLayerControls, "applyNetworkLayerControls"),
                                         FIELD(ApplyRateControls, "applyRateControls"),
                                         FIELD(ApplyReputationControls, "applyReputationControls"),
                                         FIELD(ApplySlowPostControls, "applySlowPostControls")};
    const auto place = malware == MalwareSwitch::kInOrder ? fields.begin() + 3 : fields.end();
    if (malware != MalwareSwitch::kNone) fields.insert(place, FIELD(ApplyMalwareControls, "applyMalwareControls"));
    if (written == Written::kWhenOn) {
      for (record::Field& field : fields) field.OmitEmpty();
    }
    return fields;
  }
};

// The switches of a policy, each written only when on.
using ProtectionSwitches = Switches<Written::kWhenOn>;

// The records of one operation: the request names a policy and one switch, the only member of a write's body (a
// read sends none); the answer holds all the switches.
#define APPSEC_PROTECTION_REQUEST(Operation, Switch, key)                                                          \
  struct Operation##Request {                                                                                      \
    int ConfigID = 0;                                                                                              \
    int Version = 0;                                                                                               \
    std::string PolicyID;                                                                                          \
    bool Switch = false;                                                                                           \
                                                                                                                   \
    FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Switch, key)); \
  };                                                                                                               \
  struct Operation##Response : ProtectionSwitches {}

APPSEC_PROTECTION_REQUEST(GetAPIConstraintsProtection, ApplyAPIConstraints, "applyApiConstraints");
APPSEC_PROTECTION_REQUEST(UpdateAPIConstraintsProtection, ApplyAPIConstraints, "applyApiConstraints");

APPSEC_PROTECTION_REQUEST(GetIPGeoProtection, ApplyApplicationLayerControls, "applyNetworkLayerControls");
APPSEC_PROTECTION_REQUEST(GetIPGeoProtections, ApplyNetworkLayerControls, "applyNetworkLayerControls");
APPSEC_PROTECTION_REQUEST(UpdateIPGeoProtection, ApplyNetworkLayerControls, "applyNetworkLayerControls");

APPSEC_PROTECTION_REQUEST(GetMalwareProtection, ApplyMalwareControls, "applyMalwareControls");
APPSEC_PROTECTION_REQUEST(GetMalwareProtections, ApplyMalwareControls, "applyMalwareControls");
APPSEC_PROTECTION_REQUEST(UpdateMalwareProtection, ApplyMalwareControls, "applyMalwareControls");

APPSEC_PROTECTION_REQUEST(GetNetworkLayerProtection, ApplyNetworkLayerControls, "applyNetworkLayerControls");
APPSEC_PROTECTION_REQUEST(GetNetworkLayerProtections, ApplyNetworkLayerControls, "applyNetworkLayerControls");
APPSEC_PROTECTION_REQUEST(UpdateNetworkLayerProtection, ApplyNetworkLayerControls, "applyNetworkLayerControls");
APPSEC_PROTECTION_REQUEST(RemoveNetworkLayerProtection, ApplyNetworkLayerControls, "applyNetworkLayerControls");

APPSEC_PROTECTION_REQUEST(GetRateProtection, ApplyRateControls, "applyRateControls");
APPSEC_PROTECTION_REQUEST(GetRateProtections, ApplyRateControls, "applyRateControls");
APPSEC_PROTECTION_REQUEST(UpdateRateProtection, ApplyRateControls, "applyRateControls");

APPSEC_PROTECTION_REQUEST(GetReputationProtection, ApplyReputationControls, "applyReputationControls");
APPSEC_PROTECTION_REQUEST(GetReputationProtections, ApplyReputationControls, "applyReputationControls");
APPSEC_PROTECTION_REQUEST(UpdateReputationProtection, ApplyReputationControls, "applyReputationControls");
APPSEC_PROTECTION_REQUEST(RemoveReputationProtection, ApplyReputationControls, "applyReputationControls");

APPSEC_PROTECTION_REQUEST(GetSlowPostProtection, ApplySlowPostControls, "applySlowPostControls");
APPSEC_PROTECTION_REQUEST(GetSlowPostProtections, ApplySlowPostControls, "applySlowPostControls");
APPSEC_PROTECTION_REQUEST(UpdateSlowPostProtection, ApplySlowPostControls, "applySlowPostControls");

APPSEC_PROTECTION_REQUEST(GetWAFProtection, ApplyApplicationLayerControls, "applyApplicationLayerControls");
APPSEC_PROTECTION_REQUEST(GetWAFProtections, ApplyApplicationLayerControls, "applyApplicationLayerControls");
APPSEC_PROTECTION_REQUEST(UpdateWAFProtection, ApplyApplicationLayerControls, "applyApplicationLayerControls");

#undef APPSEC_PROTECTION_REQUEST

}  // namespace orbisk::appsec
