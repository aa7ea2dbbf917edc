/*
 * Turns a gated content value into the texts the player reads: how to unlock it, and the title,
 * header, description and bullet points of its celebration. The lookup runs in two stages: NamesOf
 * maps the content to language id names, and the public getters resolve those names through the
 * realm state. Masters and the gold reward need live data, so GetHeaderLabel and
 * GetDescriptionLabel treat them separately. Much of the mapping works on the numeric value of the
 * enum, so the ranges and tables here must move together with any change in its order. The pending
 * list of unlocks belongs to the base class and is trimmed here on construction.
 */
#include "realm/client/ClientGatedContent.h"

#include <algorithm>

#include "quests/client/ClientLordDetails.h"
#include "realm/client/ClientRealmState.h"
#include "base/CompositeFormat.h"

namespace ZarizadirEzoder {

// The base is built first, so Initialise works on whatever pending list the base constructor
// leaves behind.
ClientGatedContent::ClientGatedContent(ClientRealmState& realmState) : GatedContent(realmState) { Initialise(); }

ClientGatedContent::ClientGatedContent(TextReader& reader, ClientRealmState& realmState)
    : GatedContent(reader, realmState) {
  // The list may just have been read from the stream and still contain the unlock that is on
  // offer; removing it here keeps it from being pending a second time.
  Initialise();
}

// The downcast is unchecked. It holds because both constructors accept nothing but a
// ClientRealmState.
ClientRealmState& ClientGatedContent::State() const { return static_cast<ClientRealmState&>(*m_realmState); }

void ClientGatedContent::Initialise() { RemoveLastUnlocked(State().ActiveUnlockContentType); }

void ClientGatedContent::RemoveLastUnlocked(GatedContentType content) {
  // The end check matters: erasing end() is undefined, and the content may well not be pending. A
  // duplicate further back in the list stays.
  auto it = std::find(m_lastUnlocked.begin(), m_lastUnlocked.end(), content);
  if (it != m_lastUnlocked.end()) m_lastUnlocked.erase(it);
}

namespace {

// The localized text is itself the format string, so the value lands wherever the language puts
// its placeholder.
std::string Formatted(const ClientRealmState& state, LocalizedStringID id, int64_t value) {
  return StringFormat(state.Text(id), value);
}

}  // namespace

// Tries the fixed objectives first, then searches the honour-level rewards. Each path returns a
// string, so the optional is always filled and "no known requirement" shows up as empty text, not
// as nullopt.
std::optional<std::string> ClientGatedContent::UnlockRequirementsText(GatedContentType contentType) const {
  const ClientRealmState& state = State();
  switch (contentType) {
    case GatedContentType::Region2Renown: return state.Text(LocalizedStringID::Watchtower_Objective_WinMission);
    case GatedContentType::Region3Renown: return Formatted(state, LocalizedStringID::Watchtower_Objective_DuelRank, 18);
    case GatedContentType::Region4Renown: return state.Text(LocalizedStringID::Watchtower_Objective_BattleQuest);
    case GatedContentType::Region5Renown: return Formatted(state, LocalizedStringID::Watchtower_Objective_Masters, 7);
    case GatedContentType::Region6Renown: return Formatted(state, LocalizedStringID::Watchtower_Objective_DuelRank, 12);
    case GatedContentType::Masters:
      // Level indexes count from 0 and the shown honour level from 1, hence the +1; widening to 64
      // bits comes before the addition.
      return Formatted(state, LocalizedStringID::Unlock_Requirement_Honour, int64_t{FirstMasterUnlockLevel()} + 1);
    default: break;
  }
  const BattleSystemSetup* settings = state.BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return std::string();
  const auto& rewards = *settings->HonorLevelRewards;
  for (size_t i = 0; i < rewards.size(); ++i) {
    // A null entry is skipped but still uses up its index, so the position keeps matching the
    // level: a content found in rewards[4] reads as honour level 5 even if rewards[2] is null.
    if (!rewards[i] || !rewards[i]->ContentRewards) continue;
    const auto& contents = *rewards[i]->ContentRewards;
    if (std::find(contents.begin(), contents.end(), contentType) != contents.end())
      return Formatted(state, LocalizedStringID::Unlock_Requirement_Honour, static_cast<int64_t>(i) + 1);
  }
  return std::string();
}

namespace {

// The numeric value is what the range checks and table offsets below are based on.
constexpr int32_t Value(GatedContentType content) { return static_cast<int32_t>(content); }

std::string ContentName(GatedContentType content) {
  return std::string(engine::EnumNames<GatedContentType>::name(content));
}

// The id names of one unlock's title, header and description; empty names
// give the empty text.
struct UnlockNames {
  std::string Title, Header, Description;
};

// Sixteen entries for the values 42 to 57, indexed by value minus 42. The order follows the enum,
// so an entry inserted on one side only would shift the headers after it.
const char* const kPortraitHeaders[] = {
    "Portrait_Face_Male_08",    "Portrait_Face_Male_09",    "Portrait_Face_Female_12",    "Portrait_Face_Female_13",
    "Portrait_Helmet_Male_04",  "Portrait_Helmet_Male_05",  "Portrait_Helmet_Male_07",    "Portrait_Clothes_Male_03",
    "Portrait_Clothes_Male_06", "Portrait_Clothes_Male_12", "Portrait_Hat_Female_01",     "Portrait_Hat_Female_05",
    "Portrait_Hat_Female_07",   "Portrait_Clothes_Female_11", "Portrait_Clothes_Female_12", "Portrait_Clothes_Female_18"};
// Crest numbers for the values 61 to 69, which follow no formula; from 70 on the number is
// computed in NamesOf.
const int kFirstCrests[] = {6, 8, 11, 17, 24, 29, 36, 20, 38};
// Eight entries for the values 34 to 41, indexed by value minus 34.
const char* const kCrestHeaders[] = {"Acorn", "Keys", "Arrows", "Swan", "Crow", "Maces", "Stag", "Axes"};
// Three entries for the values 58 to 60, indexed by value minus 58.
const char* const kColourHeaders[] = {"Black", "Orange", "Scarlet"};

// Pads to the two-digit form of the crest ids: 6 gives "06", 38 stays "38".
std::string TwoDigits(int number) { return std::string(number < 10 ? "0" : "").append(std::to_string(number)); }

// Named cases come before the numeric ranges, and a value that matches neither returns three empty
// names. A new enum value therefore shows blank texts until it gets a case or a range here.
UnlockNames NamesOf(GatedContentType content) {
  const int32_t v = Value(content);
  // The name is looked up only for values inside the enum, as the content may be a cast number
  // outside it.
  const std::string name = v >= 0 && v < Value(GatedContentType::Count) ? ContentName(content) : std::string();
  const std::string newBuilding = "Unlock_Title_NewBuilding";
  const std::string armySetup = "Unlock_Title_ArmySetup";
  // For these first twelve values the ids are assembled from the enum's own name, so renaming one
  // of them also changes the language ids it asks for.
  if (v >= 0 && v <= 11) return {newBuilding, "Unlock_Header_" + name, "Unlock_Description_" + name};
  switch (content) {
    case GatedContentType::Missions: return {armySetup, "Unlock_Header_Missions", "Unlock_Description_Missions"};
    case GatedContentType::BattleQuests: return {armySetup, "Unlock_Header_BattleQuests", "Unlock_Description_BattleQuests"};
    case GatedContentType::Dueling: return {armySetup, "Unlock_Header_Raid", "Unlock_Description_Raid"};
    case GatedContentType::VikingOutpost: return {armySetup, "Outpost_Title", "Unlock_Description_VikingOutposts"};
    case GatedContentType::Castle: return {newBuilding, "Unlock_Header_Castle", "Unlock_Description_Castle"};
    case GatedContentType::SkullCap:
      return {"Unlock_Title_PortraitItem", "Unlock_Header_HeadWear_SkullCapHood", "Unlock_Description_HeadWear"};
    case GatedContentType::GoldReward: return {"Unlock_Title_Gold", "Unlock_Header_Gold", "Unlock_Description_Gold"};
    case GatedContentType::Cathedral: return {"SaintProtectorPrize_Title", "Cathedral_Header", "Cathedral_Description"};
    case GatedContentType::Masters: return {armySetup, "Unlock_Header_Masters", "Unlock_Description_Masters"};
    case GatedContentType::Crafting: return {armySetup, "Unlock_Header_Crafting", "Unlock_Description_Crafting"};
    case GatedContentType::Tracking: return {"Unlock_Header_Tracking", "Unlock_Header_Tracking", "Unlock_Description_Tracking"};
    case GatedContentType::CrestSetup: return {armySetup, "Unlock_Header_CoatOfArms", "Unlock_Description_CoatOfArms"};
    default: break;
  }
  if (v >= 23 && v <= 27) {
    // Value 23 gives region 2 and value 27 gives region 6.
    const std::string region = std::to_string(v - 21);
    return {"Unlock_Title_NewRegion", "Region" + region + "_Name", "Unlock_Description_Region" + region};
  }
  if (v >= 29 && v <= 32) return {"Unlock_Title_UnitSlot", "Unlock_Header_UnitSlot", "Unlock_Description_UnitSlot"};
  if (v >= 34 && v <= 41)
    return {"Unlock_Title_CoatOfArmsItem", std::string("Unlock_Header_Crest_") + kCrestHeaders[v - 34],
            "Unlock_Description_Crest"};
  if (v >= 42 && v <= 57) return {"Unlock_Title_PortraitItem", kPortraitHeaders[v - 42], "Unlock_Core_PortraitItemUnlock"};
  if (v >= 58 && v <= 60)
    return {"Unlock_Title_CoatOfArmsItem", std::string("Unlock_Header_Colour_") + kColourHeaders[v - 58],
            "Unlock_Description_Colour"};
  if (v >= 61 && v <= 89) {
    // Two numbering schemes meet at 70: value 61 takes 6 from the table, value 69 takes 38, value
    // 70 computes to 39 and value 89 to 58.
    const int number = v <= 69 ? kFirstCrests[v - 61] : 39 + (v - 70);
    return {"Unlock_Title_CoatOfArmsItem", "CR_Crest_" + TwoDigits(number), "Unlock_Description_Crest"};
  }
  // Masters share one title. Their header and description stay empty here because the two label
  // getters take them from the realm state.
  if (v >= 93 && v <= 107) return {"Unlock_Title_MasterUnlocked", {}, {}};
  return {};
}

}  // namespace

std::string ClientGatedContent::UnlockedTitle(GatedContentType content) const {
  return State().TextByName(NamesOf(content).Title);
}

std::string ClientGatedContent::GetHeaderLabel(GatedContentType content) const {
  const int32_t v = Value(content);
  // Must cover the same range as the master entry in NamesOf; a master left out of it would get an
  // empty header.
  if (v >= 93 && v <= 107) return State().MasterName(ContentToMasterType(content));
  return State().TextByName(NamesOf(content).Header);
}

std::string ClientGatedContent::GetDescriptionLabel(GatedContentType content) const {
  const int32_t v = Value(content);
  if (v >= 93 && v <= 107) return State().MasterFlavourText(ContentToMasterType(content));
  std::string text = State().TextByName(NamesOf(content).Description);
  if (content == GatedContentType::GoldReward) {
    const auto* lord = State().LordDetails();
    // The gold description is a format string that takes the amount of the last honour-level
    // award, or 0 while there are no lord details.
    return StringFormat(text, int64_t{lord ? lord->LastHonorLevelGoldAward() : 0});
  }
  return text;
}

std::vector<std::string> ClientGatedContent::UnlockedBulletPoints(GatedContentType content) {
  // Builds ids from the enum name, a kind and a number from 1, for example
  // "Unlock_Description_Stable_Unit1" to "_Unit3". The counts passed below must match the ids the
  // language has.
  auto units = [&](int count, const char* kind) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back("Unlock_Description_" + ContentName(content) + "_" + kind + std::to_string(i));
    return names;
  };
  // The regions use their number instead of the enum name: region(2, 3) gives
  // "Unlock_Description_Region2_Benefit1" to "_Benefit3".
  auto region = [](int region, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
      names.push_back("Unlock_Description_Region" + std::to_string(region) + "_Benefit" + std::to_string(i));
    return names;
  };
  switch (content) {
    case GatedContentType::ArcheryRange: return units(4, "Unit");
    case GatedContentType::Stable:
    case GatedContentType::Workshop:
    case GatedContentType::KnightsManor: return units(3, "Unit");
    case GatedContentType::VikingBarracks: return units(5, "Unit");
    case GatedContentType::RegionUnlock2: return region(2, 3);
    case GatedContentType::RegionUnlock3: return region(3, 2);
    case GatedContentType::RegionUnlock4: return region(4, 1);
    case GatedContentType::RegionUnlock5: return region(5, 1);
    default: return {};
  }
}

GatedContentUnlockDetails ClientGatedContent::GetUnlockDetails(GatedContentType content) const {
  return GatedContentUnlockDetails(UnlockedTitle(content), GetHeaderLabel(content), GetDescriptionLabel(content),
                                   UnlockedBulletPoints(content));
}

// Walks the levels in ascending order and each level's contents in listed order, so the lowest
// level that has a match decides. It relies on the spelling of the enum names, not on their
// values.
GatedContentType ClientGatedContent::FirstMasterUnlock() const {
  const BattleSystemSetup* settings = State().BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return static_cast<GatedContentType>(0);
  for (const auto& reward : *settings->HonorLevelRewards) {
    if (!reward || !reward->ContentRewards) continue;
    for (GatedContentType content : *reward->ContentRewards)
      if (engine::EnumNames<GatedContentType>::name(content).starts_with("Master")) return content;
  }
  return static_cast<GatedContentType>(0);
}

}  // namespace ZarizadirEzoder
