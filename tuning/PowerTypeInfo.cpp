/*
 * Answers every query about a power from one constant table with a row for each PowerType value.
 * Find turns the enum value into a row, or null when it is out of range, and the public methods
 * turn that null into none or L::None. Because the value is the row index, the rows must follow
 * the order of the enum. Sprite names are built by Prefixed; rank texts are reached by counting up
 * from the first one.
 */
#include "tuning/PowerTypeInfo.h"

#include <array>
#include <cstddef>

namespace {

using L = LocalizedStringID;

struct PowerEntry {
  const char* Sprite;  // null: no sprite
  L Name;
  L Description;
  L FirstRank;  // the "_Rank1" text; the next two follow it
  ArtifactType Artifact;
};

// Bounds the step from FirstRank, so a rank index of 3 cannot run into the text that follows.
constexpr int32_t kRankCount = 3;

// By power type, None to WarCry.
constexpr std::array<PowerEntry, static_cast<std::size_t>(PowerType::Count)> kPowers = {{
    {nullptr, L::Church_Header_BattleOrder_None, L::None, L::None, ArtifactType::None},
    {"power_last_stand", L::Church_Header_BattleOrder_LastStand, L::OrderSetup_LastStand_Description,
     L::OrderSetup_LastStand_Rank1, ArtifactType::Blood},
    {"power_overwhelm", L::Church_Header_BattleOrder_Overwhelm, L::OrderSetup_Overwhelm_Description,
     L::OrderSetup_Overwhelm_Rank1, ArtifactType::IronCrown},
    {"power_reinforce", L::Church_Header_BattleOrder_Reinforce, L::OrderSetup_Reinforce_Description,
     L::OrderSetup_Reinforce_Rank1, ArtifactType::Chalice},
    {"power_scout", L::Church_Header_BattleOrder_Scout, L::OrderSetup_Scout_Description, L::OrderSetup_Scout_Rank1,
     ArtifactType::Veil},
    {"power_shield_wall", L::Church_Header_BattleOrder_ShieldWall, L::OrderSetup_ShieldWall_Description,
     L::OrderSetup_ShieldWall_Rank1, ArtifactType::Robe},
    {"power_slay_them_all", L::Church_Header_BattleOrder_SlayThemAll, L::OrderSetup_SlayThemAll_Description,
     L::OrderSetup_SlayThemAll_Rank1, ArtifactType::Nail},
    {"power_swarm", L::Church_Header_BattleOrder_Swarm, L::OrderSetup_Swarm_Description, L::OrderSetup_Swarm_Rank1,
     ArtifactType::ThornCrown},
    {"power_take_aim", L::Church_Header_BattleOrder_TakeAim, L::OrderSetup_TakeAim_Description,
     L::OrderSetup_TakeAim_Rank1, ArtifactType::Lance},
    {"power_warcry", L::Church_Header_BattleOrder_WarCry, L::OrderSetup_WarCry_Description,
     L::OrderSetup_WarCry_Rank1, ArtifactType::Cross},
}};

const PowerEntry* Find(PowerType power) {
  if (power < PowerType::None || power >= PowerType::Count) return nullptr;
  // A row left out at the end of the table would still compile and read as zeros here, so a new
  // power needs its row added by hand.
  return &kPowers[static_cast<std::size_t>(power)];
}

// Scout with "BA_" gives "BA_power_scout". PowerType::None has a row but a null sprite, so it
// yields nullopt like a value out of range.
std::optional<std::string> Prefixed(const char* prefix, PowerType power) {
  const PowerEntry* e = Find(power);
  if (!e || !e->Sprite) return std::nullopt;
  return std::string(prefix) + e->Sprite;
}

}  // namespace

std::optional<std::string> PowerTypeInfo::GetPowerSpriteName(PowerType power) { return Prefixed("", power); }
std::optional<std::string> PowerTypeInfo::GetBattlePowerSpriteName(PowerType power) { return Prefixed("BA_", power); }
std::optional<std::string> PowerTypeInfo::GetRealmPowerSpriteName(PowerType power) { return Prefixed("RE_", power); }

// PowerType::None has a header text of its own, so L::None comes back only for values outside the
// table.
LocalizedStringID PowerTypeInfo::GetNameLocalizedStringID(PowerType power) {
  const PowerEntry* e = Find(power);
  return e ? e->Name : L::None;
}

LocalizedStringID PowerTypeInfo::GetDescriptionLocalizedStringID(PowerType power) {
  const PowerEntry* e = Find(power);
  return e ? e->Description : L::None;
}

LocalizedStringID PowerTypeInfo::GetPowerRankDescriptionLocalizedStringID(PowerType power, int32_t rankIndex) {
  const PowerEntry* e = Find(power);
  if (!e || e->FirstRank == L::None || rankIndex < 0 || rankIndex >= kRankCount) return L::None;
  // Relies on the three rank texts having consecutive IDs: rankIndex 2 for Swarm gives
  // OrderSetup_Swarm_Rank1 + 2.
  return static_cast<L>(static_cast<int32_t>(e->FirstRank) + rankIndex);
}

ArtifactType PowerTypeInfo::GetArtifactType(PowerType power) {
  const PowerEntry* e = Find(power);
  return e ? e->Artifact : ArtifactType::None;
}
