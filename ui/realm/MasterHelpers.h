#pragma once
// The texts and portraits of the masters, shared by the masters panel, the
// celebrations and the master quest page. Texts are looked up by id name
// ("Masters_" + master name + "_Title", ...); a name that is no id gives the
// empty text.
#include <optional>
#include <string>

#include "tuning/BattleSystemSetup.h"
#include "tuning/MasterType.h"

struct MasterObjectiveDetails;

namespace ZarizadirEzoder {

class MasterHelpers {
 public:
  static std::string GetMasterTitleString(::MasterType master);
  static std::string GetMasterNameString(::MasterType master);
  static std::string GetMasterFlavourText(::MasterType master);
  // The master's effect text with the tuning's effect value as {0}.
  static std::string GetEffectsDescription(const BattleSystemSetup::MasterDetails& details);
  // The master's demand text with the demand's target as {0}.
  static std::string GetDemandsDescription(const BattleSystemSetup::MasterDetails& details);
  // The demand text with its target, the colon text and the progress
  // towards it ("7/10"; a two-part demand adds " & " and its second count),
  // each count capped at the target.
  static std::string GetDemandsDescription(const ::MasterObjectiveDetails& objective);
  // The names of the buildings the master may work in, joined by ", ".
  static std::string GetApplicableBuildingsDescription(const BattleSystemSetup::MasterDetails& details);
  // The portrait sprite; none for None (or any value that is no master).
  static std::optional<std::string> GetImageSpriteName(::MasterType master);
};

}  // namespace ZarizadirEzoder
