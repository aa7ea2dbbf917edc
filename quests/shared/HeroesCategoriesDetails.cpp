/*
 * Converts the hero chronicle between its text form and objects, and builds the same objects from
 * player profiles. Reading nests: the outer constructor reads the flag, hands the one shared
 * reader to a category constructor twice, and each category hands it on to its heroes, so each
 * level must consume exactly its own fields. Both categories sit in an array indexed by hero type,
 * which lookup and writing rely on.
 */
#include "quests/shared/HeroesCategoriesDetails.h"

#include <memory>
#include <utility>

#include "quests/shared/PlayerProfile.h"
#include "quests/shared/PlayerRecordWords.h"
#include "quests/shared/PortraitConfig.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "tuning/CrestConfig.h"

namespace {

// The attribute array of a comma text; empty when the text, record or array
// is missing.
template <class Config>
std::vector<int32_t> AttributesOf(const CommaString& text) {
  if (!text) return {};
  std::unique_ptr<Config> config = Config::Deserialize(*text);
  if (!config || !config->AttributeValues) return {};
  // The config is destroyed on return, so its array is moved out and not copied.
  return std::move(*config->AttributeValues);
}

std::vector<int32_t> Values(const CommaArray<int32_t>& values) { return values ? *values : std::vector<int32_t>(); }

// Rejects Count as well as unknown numbers, so a category read from text has a type that is a
// valid index into the slot array.
HeroType ReadCategoryType(TextReader& reader) {
  const HeroType type = ParsingHelpers::ReadToken<HeroType>(reader, true);
  if (type != HeroType::SaintProtector && type != HeroType::GreatestDuelist)
    throw FormatError("expected a hero category, found value " + std::to_string(static_cast<int32_t>(type)));
  return type;
}

}  // namespace

// ---- HeroDetails ----

HeroDetails::HeroDetails(TextReader& reader)
    : m_name(PlayerRecordWords::ReadName(reader)),
      m_crestAttributes(PlayerRecordWords::ReadIntArray(reader)),
      m_portraitAttributes(PlayerRecordWords::ReadIntArray(reader)) {
  // The name and both arrays are already read by the initialisers, which run in member declaration
  // order; reordering those members would change the read order.
  m_actionCount = ParsingHelpers::ReadInt(reader);
  m_pvpRank = ParsingHelpers::ReadInt(reader);
}

HeroDetails::HeroDetails(const PlayerProfile* profile, HeroType heroType, int32_t duelRank, int32_t actionCount)
    : m_actionCount(actionCount), m_pvpRank(duelRank) {
  if (profile) {
    m_name = profile->Name.value_or(std::string());
    m_crestAttributes = AttributesOf<CrestConfig>(profile->CrestSettingsSerialized);
    m_portraitAttributes = AttributesOf<PortraitConfig>(profile->PortraitSettingsSerialized);
  } else {
    m_name = DefaultGeneratedName;
    m_crestAttributes = Values(CrestConfig::CreateDefaultSetup().AttributeValues);
    m_portraitAttributes =
        Values(PortraitConfig::CreateDefaultSetup(heroType == HeroType::GreatestDuelist).AttributeValues);
  }
}

std::string HeroDetails::Serialize() const {
  std::string out;
  PlayerRecordWords::WriteName(out, m_name);
  PlayerRecordWords::WriteIntArray(out, m_crestAttributes);
  PlayerRecordWords::WriteIntArray(out, m_portraitAttributes);
  ParsingHelpers::WriteInt(out, m_actionCount);
  ParsingHelpers::WriteInt(out, m_pvpRank);
  return out;
}

// ---- HeroCategoryDetails ----

HeroCategoryDetails::HeroCategoryDetails(TextReader& reader) : m_heroType(ReadCategoryType(reader)) {
  const int32_t count = ParsingHelpers::ReadInt(reader);
  if (count < 0) throw FormatError("expected a hero count of at least 0, found " + std::to_string(count));
  // One at a time: a count larger than the text fails at its end.
  for (int32_t i = 0; i < count; ++i) m_heroes.emplace_back(reader);
}

HeroCategoryDetails::HeroCategoryDetails(const std::vector<PlayerProfile>* profiles, ::HeroType heroType)
    : m_heroType(heroType) {
  if (!profiles) return;
  // Only profile and type are passed, so each hero gets the default duel rank 19 and action count
  // 99.
  for (const PlayerProfile& p : *profiles) m_heroes.emplace_back(&p, heroType);
}

HeroCategoryDetails::HeroCategoryDetails(::HeroType heroType, const std::vector<HeroDetails>* heroes)
    : m_heroType(heroType) {
  if (heroes) m_heroes = *heroes;
}

std::string HeroCategoryDetails::Serialize() const {
  std::string out;
  ParsingHelpers::WriteWord(out, engine::EnumNames<::HeroType>::to_string(m_heroType));
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(m_heroes.size()));
  for (const HeroDetails& h : m_heroes) out += h.Serialize();
  return out;
}

// ---- HeroesCategoriesDetails ----

HeroesCategoriesDetails::HeroesCategoriesDetails(TextReader& reader)
    : HeroesCategoriesDetails(nullptr, 0) {
  // The delegated constructor has already put an empty category of the matching type in each slot.
  m_decadeEnded = ParsingHelpers::ReadBool(reader);
  for (std::size_t i = 0; i < CategoryCount; ++i) {
    HeroCategoryDetails category(reader);
    // If both categories name the same type, the later one replaces the earlier and the other slot
    // stays empty.
    m_categories[static_cast<std::size_t>(category.HeroType())] = std::move(category);
  }
  m_remainingHoursInDecade = ParsingHelpers::ReadInt(reader);
}

HeroesCategoriesDetails::HeroesCategoriesDetails(const std::vector<std::optional<HeroCategoryDetails>>* categories,
                                                 int32_t remainingHoursInDecade)
    : m_categories{HeroCategoryDetails(HeroType::SaintProtector, nullptr),
                   HeroCategoryDetails(HeroType::GreatestDuelist, nullptr)},
      m_remainingHoursInDecade(remainingHoursInDecade) {
  if (!categories) return;
  for (const std::optional<HeroCategoryDetails>& category : *categories) {
    if (!category) continue;
    // A negative type turns into a huge unsigned value, so the single upper bound check rejects it
    // too.
    const auto slot = static_cast<std::size_t>(category->HeroType());
    if (slot < CategoryCount) m_categories[slot] = *category;
  }
}

// The pointer leads into this object's own array, so it lasts no longer than the object; an empty
// category still gives a non-null pointer.
const HeroCategoryDetails* HeroesCategoriesDetails::GetHeroCategoryDetails(::HeroType heroType) const {
  const auto slot = static_cast<std::size_t>(heroType);
  return slot < CategoryCount ? &m_categories[slot] : nullptr;
}

std::string HeroesCategoriesDetails::Serialize() const {
  std::string out;
  ParsingHelpers::WriteBool(out, m_decadeEnded);
  // Written in slot order, saint protectors first, whatever order the text read had.
  for (const HeroCategoryDetails& c : m_categories) out += c.Serialize();
  out += ' ';
  ParsingHelpers::AppendInt(out, m_remainingHoursInDecade);
  return out;
}
