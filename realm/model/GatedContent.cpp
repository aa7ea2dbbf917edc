/*
 * Keeps which contents of a realm are unlocked and tells which honour level grants a content. Cell
 * types, masters and gold costs are first mapped to a content through the tables below and then
 * share one check. That check depends on the realm mode: an outpost realm goes by a fixed list of
 * locked masters, other modes by the stored flags. The realm state is held by pointer and asked at
 * query time for its mode and battle settings, so it must outlive this object.
 */
#include "realm/model/GatedContent.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "realm/model/RealmState.h"
#include "realm/model/StreamWords.h"
#include "base/ParsingHelpers.h"
#include "tuning/BattleSystemSetup.h"

namespace VorudizovEdade {

using G = GatedContentType;
using T = ::GridCellType;

namespace {

// Searched in both directions, by cell type and by content, so an entry of either side should
// appear once only; the first match wins. The names do not always agree: KnightsManor is the
// content of KnightsQuarters, and Castle that of Base.
constexpr std::array<std::pair<G, T>, 13> kBuildings = {{{G::Slums, T::Slums},
                                                         {G::Mansions, T::Mansions},
                                                         {G::Tavern, T::Tavern},
                                                         {G::ArcheryRange, T::ArcheryRange},
                                                         {G::Market, T::Market},
                                                         {G::Stable, T::Stables},
                                                         {G::Harbour, T::Harbour},
                                                         {G::Workshop, T::Workshop},
                                                         {G::SheepFarm, T::SheepFarm},
                                                         {G::KnightsManor, T::KnightsQuarters},
                                                         {G::CattleFarm, T::CattleFarm},
                                                         {G::VikingBarracks, T::VikingBarracks},
                                                         {G::Castle, T::Base}}};

// Indexed by MasterType.
constexpr std::array<G, 15> kMasters = {
    G::MasterPriest,         G::MasterOverseer,        G::MasterSeaCaptain, G::MasterRecruitingSergeant,
    G::MasterSurveyor,       G::MasterFrenchCarpenter, G::MasterFerryman,   G::MasterBrewer,
    G::MasterPictWarchief,   G::MasterGambler,         G::MasterKnightInstructor, G::MasterIrrigator,
    G::MasterBishop,         G::MasterHunter,          G::MasterShepherd};

// The masters an outpost realm keeps locked.
constexpr std::array<G, 8> kOutpostLockedMasters = {G::MasterOverseer,      G::MasterPriest,
                                                    G::MasterRecruitingSergeant, G::MasterFerryman,
                                                    G::MasterPictWarchief,  G::MasterKnightInstructor,
                                                    G::MasterBishop,        G::MasterHunter};

// Guards the index into the unlock flags; a negative value would turn into a huge one in Slot.
bool IsContent(G content) {
  auto value = static_cast<int32_t>(content);
  return value >= 0 && value < GatedContent::ContentCount;
}

size_t Slot(G content) { return static_cast<size_t>(static_cast<int32_t>(content)); }

// Asks for the same range that IsContent accepts, so the result can index the flags.
G ReadContent(TextReader& reader) {
  return StreamWords::ReadValue<G>(reader, 0, GatedContent::ContentCount - 1, "gated content");
}

// Built once, on the first call, and shared from then on. A cost name that does not parse is
// skipped without an error, so that cost later maps to None; for a repeated cost emplace keeps the
// first content.
const std::unordered_map<int32_t, G>& GoldCostContents() {
  static const std::unordered_map<int32_t, G> table = [] {
    std::unordered_map<int32_t, G> map;
    auto add = [&map](std::string_view costName, G content) {
      if (auto cost = engine::EnumNames<GoldCostType>::parse(costName, {.accept_numbers = false}))
        map.emplace(static_cast<int32_t>(*cost), content);
    };
    add("Portrait_Face_Male_08", G::PortraitFaceMale08);
    add("Portrait_Face_Male_09", G::PortraitFaceMale09);
    add("Portrait_Face_Female_12", G::PortraitFaceFemale12);
    add("Portrait_Face_Female_13", G::PortraitFaceFemale13);
    add("Portrait_Helmet_Male_01", G::SkullCap);
    add("Portrait_Hat_Female_01", G::SkullCap);
    add("Portrait_Helmet_Male_04", G::PortraitHelmetMale04);
    add("Portrait_Helmet_Male_05", G::PortraitHelmetMale05);
    add("Portrait_Helmet_Male_07", G::PortraitHelmetMale07);
    add("Portrait_Clothes_Male_03", G::PortraitClothesMale03);
    add("Portrait_Clothes_Male_06", G::PortraitClothesMale06);
    add("Portrait_Clothes_Male_12", G::PortraitClothesMale12);
    add("Portrait_Hat_Female_05", G::PortraitHatFemale05);
    add("Portrait_Hat_Female_07", G::PortraitHatFemale07);
    add("Portrait_Clothes_Female_11", G::PortraitClothesFemale11);
    add("Portrait_Clothes_Female_12", G::PortraitClothesFemale12);
    add("Portrait_Clothes_Female_18", G::PortraitClothesFemale18);
    add("CR_Colour_04", G::CrestColor04);
    add("CR_Colour_07", G::CrestColor07);
    add("CR_Colour_08", G::CrestColor08);
    // Each crest emblem bought with gold is the content named after it.
    std::vector<int32_t> crests = {1, 3, 4, 6, 8, 11, 17, 18, 20, 24, 25, 28, 29, 31, 34, 36};
    for (int32_t n = 38; n <= 58; ++n) crests.push_back(n);
    for (int32_t n : crests) {
      // Two digits with a leading zero, which works for numbers below 100: 4 gives 04, so the cost
      // CR_Crest_04 is paired with the first content whose longer name ends in Crest04.
      std::string digits{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
      std::string suffix = "Crest" + digits;
      for (const auto& entry : engine::EnumNames<G>::entries()) {
        std::string_view name = entry.name;
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
          add("CR_Crest_" + digits, entry.value);
          break;
        }
      }
    }
    return map;
  }();
  return table;
}

}  // namespace

GatedContent::GatedContent(VorudizovEdade::RealmState& realmState) : m_realmState(&realmState) {}

GatedContent::GatedContent(TextReader& reader, VorudizovEdade::RealmState& realmState) : m_realmState(&realmState) {
  int32_t count = StreamWords::ReadCount(reader, "gated content");
  for (int32_t i = 0; i < count; ++i) m_unlockedContent[Slot(ReadContent(reader))] = true;
  std::optional<std::string> word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("gated content: expected the recent list, found the end of the text");
  // The recent list comes in two forms, told apart by the first character: a digit or a minus sign
  // starts a count followed by that many contents, anything else is the name of a single content.
  // A negative number takes the count branch and is refused there as a bad count.
  if (!word->empty() && (word->front() == '-' || (word->front() >= '0' && word->front() <= '9'))) {
    int32_t recent = ParsingHelpers::ParseInt32(*word);
    if (recent < 0 || recent > StreamWords::MaxCount) throw FormatError("gated content: bad recent count");
    for (int32_t i = 0; i < recent; ++i) m_lastUnlocked.push_back(ReadContent(reader));
  } else {
    auto content = engine::EnumNames<G>::parse(*word, {.accept_numbers = false});
    if (!content) throw FormatError("gated content: '" + *word + "' is not a content");
    // None stands for an empty list.
    if (*content != G::None) m_lastUnlocked.push_back(*content);
  }
  // Cleared only after the list has been read, so that the reader stands behind this block in
  // every mode.
  if (m_realmState->RealmMode() == RealmModeType::Outpost) m_lastUnlocked.clear();
}

// These two are refused by IsUnlocked in every realm mode, whatever their flags say.
bool GatedContent::CanBeUnlocked(GatedContentType contentType) {
  return contentType != G::GoldReward && contentType != G::Cathedral;
}

bool GatedContent::IsUnlocked(GatedContentType contentType) const {
  if (!IsContent(contentType) || !CanBeUnlocked(contentType)) return false;
  // The stored flags play no part in an outpost realm: whatever passed the test above and is not
  // on the list is open there.
  if (m_realmState->RealmMode() == RealmModeType::Outpost)
    return std::find(kOutpostLockedMasters.begin(), kOutpostLockedMasters.end(), contentType) ==
           kOutpostLockedMasters.end();
  return m_unlockedContent[Slot(contentType)];
}

bool GatedContent::IsUnlocked(::GridCellType cellType) const {
  G content = CellToContentType(cellType);
  // A cell type with no content is not gated and counts as unlocked, the opposite of the master
  // and gold cost overloads, where no content means false.
  return content == G::None || IsUnlocked(content);
}

bool GatedContent::IsUnlocked(::MasterType masterType) const {
  G content = G::None;
  auto index = static_cast<int32_t>(masterType);
  // Does its own range check instead of calling MasterToContentType, which throws, so an unknown
  // master is simply not unlocked.
  if (index >= 0 && index < 15) content = kMasters[static_cast<size_t>(index)];
  return content != G::None && IsUnlocked(content);
}

bool GatedContent::IsUnlocked(GoldCostType costType) const {
  G content = GoldCostToContentType(costType);
  return content != G::None && IsUnlocked(content);
}

// In an outpost realm this is 15 - 8 = 7.
int32_t GatedContent::UnlockedMastersCount() const {
  return static_cast<int32_t>(
      std::count_if(kMasters.begin(), kMasters.end(), [this](G content) { return IsUnlocked(content); }));
}

LocalizedStringID GatedContent::UnlockRequirementsInfo(GatedContentType contentType, int32_t& value) const {
  value = 0;
  if (contentType == G::Masters) {
    value = FirstMasterUnlockLevel() + 1;
    return LocalizedStringID::Unlock_Requirement_Honour;
  }
  const BattleSystemSetup* settings = m_realmState->BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return LocalizedStringID::None;
  const auto& levels = *settings->HonorLevelRewards;
  for (size_t i = 0; i < levels.size(); ++i) {
    // An empty level is passed over but still counts in the index: a content granted by the entry
    // at index 4 gives a value of 5.
    if (!levels[i] || !levels[i]->ContentRewards) continue;
    const auto& rewards = *levels[i]->ContentRewards;
    if (std::find(rewards.begin(), rewards.end(), contentType) != rewards.end()) {
      value = static_cast<int32_t>(i) + 1;
      return LocalizedStringID::Unlock_Requirement_Honour;
    }
  }
  return LocalizedStringID::None;
}

// Returns an index counted from 0, to which UnlockRequirementsInfo adds 1; 0 also comes back when
// there are no settings, no rewards or no match. Masters are found by the prefix of the content's
// name, not through kMasters.
int32_t GatedContent::FirstMasterUnlockLevel() const {
  const BattleSystemSetup* settings = m_realmState->BattleSystemSettings();
  if (!settings || !settings->HonorLevelRewards) return 0;
  const auto& levels = *settings->HonorLevelRewards;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i] || !levels[i]->ContentRewards) continue;
    for (G content : *levels[i]->ContentRewards)
      if (engine::EnumNames<G>::name(content).starts_with("Master")) return static_cast<int32_t>(i);
  }
  return 0;
}

// An unknown master throws in the mapping, before anything is unlocked.
void GatedContent::Unlock(::MasterType masterType) { Unlock(MasterToContentType(masterType)); }

GatedContentType GatedContent::CellToContentType(::GridCellType cell) {
  for (const auto& [content, type] : kBuildings)
    if (type == cell) return content;
  return G::None;
}

::GridCellType GatedContent::ContentTypeToCell(GatedContentType content) {
  for (const auto& [c, type] : kBuildings)
    if (c == content) return type;
  return T::None;
}

GatedContentType GatedContent::MasterToContentType(::MasterType masterType) {
  auto index = static_cast<int32_t>(masterType);
  // 15 is the size of kMasters and is also written out in the master overload of IsUnlocked, so a
  // new master means changing both.
  if (index < 0 || index >= 15) {
    std::string message = "MasterToContentType: ";
    message += engine::EnumNames<::MasterType>::name(masterType);
    throw std::out_of_range(message);
  }
  return kMasters[static_cast<size_t>(index)];
}

::MasterType GatedContent::ContentToMasterType(GatedContentType contentType) {
  // The position in kMasters is the MasterType value, so reordering that table would change which
  // master a content stands for.
  for (size_t i = 0; i < kMasters.size(); ++i)
    if (kMasters[i] == contentType) return static_cast<::MasterType>(static_cast<int32_t>(i));
  return ::MasterType::None;
}

GatedContentType GatedContent::GoldCostToContentType(GoldCostType costType) {
  const auto& table = GoldCostContents();
  // Several costs may lead to one content: Portrait_Helmet_Male_01 and Portrait_Hat_Female_01 are
  // both entered with SkullCap.
  auto it = table.find(static_cast<int32_t>(costType));
  return it == table.end() ? G::None : it->second;
}

}  // namespace VorudizovEdade
