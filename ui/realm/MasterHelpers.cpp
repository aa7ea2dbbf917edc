/*
 * Turns a master, its tuning details or its objective progress into display text, and a master
 * into its portrait name. The text methods go through TextOf, which builds the id name, except for
 * the building list, which uses the names of the cell types. Nothing is stored between calls.
 */
#include "ui/realm/MasterHelpers.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "engine/core/enum_names.h"
#include "quests/shared/MasterObjectiveDetails.h"
#include "realm/grid/ClientGridCell.h"
#include "shell/Client.h"
#include "ui/framework/Localize.h"

namespace ZarizadirEzoder {

namespace {

// The suffix picks which text of the master is read: Priest with "_Title" looks up
// Masters_Priest_Title. Renaming an enumerator therefore changes the ids that are looked up.
std::string TextOf(::MasterType master, const char* suffix) {
  const std::string name = "Masters_" + std::string(engine::EnumNames<::MasterType>::to_string(master)) + suffix;
  return std::string(Client::Instance().LanguageManager().GetLocalizedString(name));
}

}  // namespace

std::string MasterHelpers::GetMasterTitleString(::MasterType master) { return TextOf(master, "_Title"); }
std::string MasterHelpers::GetMasterNameString(::MasterType master) { return TextOf(master, "_Name"); }
std::string MasterHelpers::GetMasterFlavourText(::MasterType master) { return TextOf(master, "_Description"); }

std::string MasterHelpers::GetEffectsDescription(const BattleSystemSetup::MasterDetails& details) {
  return StringFormat(TextOf(details.MasterType, "_Effect"), details.EffectValue);
}

std::string MasterHelpers::GetDemandsDescription(const BattleSystemSetup::MasterDetails& details) {
  // Details without an objective put 0 into the demand text.
  return StringFormat(TextOf(details.MasterType, "_Demand"), details.Objective ? details.Objective->ObjectiveValue : 0);
}

// For a target of 10 with progress 12 and 3, a two-part demand ends in "10/10 & 3/10". Both parts
// are measured against the same ObjectiveCount.
std::string MasterHelpers::GetDemandsDescription(const ::MasterObjectiveDetails& objective) {
  const int32_t count = objective.ObjectiveCount;
  std::string text = StringFormat(TextOf(objective.MasterType, "_Demand"), count);
  text += Localize(LocalizedStringID::Miscellaneous_ColonSeparator);
  text += std::to_string(std::min(objective.ProgressCount1, count)) + "/" + std::to_string(count);
  if (objective.HasSecondaryObjective())
    text += " & " + std::to_string(std::min(objective.ProgressCount2, count)) + "/" + std::to_string(count);
  return text;
}

std::string MasterHelpers::GetApplicableBuildingsDescription(const BattleSystemSetup::MasterDetails& details) {
  std::string text;
  if (!details.LegalBuildings) return text;
  // The separator goes in only once some text exists, so there is none at the start or the end. A
  // master without a building list gives the empty text.
  for (::GridCellType type : *details.LegalBuildings) {
    const std::string name = Localize(ClientGridCell::GetLocalizedNameID(type, false, ::ResourceType::None));
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// The sprite names don't follow the enumerator names: Surveyor uses RE_master_townplanner, and
// Hunter has no "master" part. A new master needs its own case here, or callers get no portrait.
std::optional<std::string> MasterHelpers::GetImageSpriteName(::MasterType master) {
  switch (master) {
    case ::MasterType::Priest: return "RE_master_priest";
    case ::MasterType::Overseer: return "RE_master_overseer";
    case ::MasterType::OldSeaCaptain: return "RE_master_old_sea_captain";
    case ::MasterType::RecruitingSergeant: return "RE_master_recruiting_sergent";
    case ::MasterType::Surveyor: return "RE_master_townplanner";
    case ::MasterType::FrenchCarpenter: return "RE_master_carpenter";
    case ::MasterType::Ferryman: return "RE_master_ferryman";
    case ::MasterType::MasterBrewer: return "RE_master_master_brewer";
    case ::MasterType::PictWarchief: return "RE_master_pict";
    case ::MasterType::Gambler: return "RE_master_gambler";
    case ::MasterType::KnightInstructor: return "RE_master_knight_instructor";
    case ::MasterType::IrrigationMaster: return "RE_master_irrigation";
    case ::MasterType::Bishop: return "RE_master_bishop";
    case ::MasterType::Hunter: return "RE_hunter";
    case ::MasterType::Shepherd: return "RE_shepherd";
    default: return std::nullopt;
  }
}

}  // namespace ZarizadirEzoder
