#pragma once
// The hero chronicle from the realm state's 'n' section: the leaders of the
// decade in each hero category (most pledges made, most duels won), the
// hours left in the decade, and a flag that a decade has just ended.
//
// Section text: DecadeEnded, two categories, the remaining hours. A category
// is its type name, a hero count and the heroes; a hero is a name ('_' for
// blanks), crest values (count first), portrait values (count first), the
// category's action count and the duel rank.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quests/shared/HeroType.h"

class TextReader;
struct PlayerProfile;

class HeroDetails {
 public:
  static constexpr const char* DefaultGeneratedName = "Default Generated";

  explicit HeroDetails(TextReader& reader);
  // Name and heraldry from the profile; without one a generated hero with the
  // default crest and the default portrait (male for duelists).
  explicit HeroDetails(const PlayerProfile* profile, HeroType heroType, int32_t duelRank = 19,
                       int32_t actionCount = 99);

  const std::string& Name() const { return m_name; }
  void SetName(std::string v) { m_name = std::move(v); }
  const std::vector<int32_t>& CrestAttributes() const { return m_crestAttributes; }
  void SetCrestAttributes(std::vector<int32_t> v) { m_crestAttributes = std::move(v); }
  const std::vector<int32_t>& PortraitAttributes() const { return m_portraitAttributes; }
  void SetPortraitAttributes(std::vector<int32_t> v) { m_portraitAttributes = std::move(v); }
  // Pledges made for saint protectors, duels won for duelists.
  int32_t ActionCount() const { return m_actionCount; }
  void SetActionCount(int32_t v) { m_actionCount = v; }
  int32_t PvPRank() const { return m_pvpRank; }
  void SetPvPRank(int32_t v) { m_pvpRank = v; }

  std::string Serialize() const;

 private:
  std::string m_name;
  std::vector<int32_t> m_crestAttributes;
  std::vector<int32_t> m_portraitAttributes;
  int32_t m_actionCount = 0;
  int32_t m_pvpRank = 0;
};

class HeroCategoryDetails {
 public:
  explicit HeroCategoryDetails(TextReader& reader);
  // One generated-or-profile hero per profile, in order.
  HeroCategoryDetails(const std::vector<PlayerProfile>* profiles, ::HeroType heroType);
  HeroCategoryDetails(::HeroType heroType, const std::vector<HeroDetails>* heroes);

  ::HeroType HeroType() const { return m_heroType; }
  void SetHeroType(::HeroType v) { m_heroType = v; }
  // The leader; null when the category is empty.
  const HeroDetails* TopHeroDetails() const { return m_heroes.empty() ? nullptr : &m_heroes.front(); }
  // Best first.
  const std::vector<HeroDetails>& HeroesDetails() const { return m_heroes; }

  std::string Serialize() const;

 private:
  ::HeroType m_heroType;
  std::vector<HeroDetails> m_heroes;
};

class HeroesCategoriesDetails {
 public:
  // Each category lands in the slot of the type it names, so a server that
  // sends them in the other order still shows each under its own heading. A
  // type that is not a category fails the read; a slot no category names
  // stays empty.
  explicit HeroesCategoriesDetails(TextReader& reader);
  // Each category of the array (nulls skipped) in the slot of its type; a
  // slot none fills stays empty.
  HeroesCategoriesDetails(const std::vector<std::optional<HeroCategoryDetails>>* categories,
                          int32_t remainingHoursInDecade);

  bool DecadeEnded() const { return m_decadeEnded; }
  void SetDecadeEnded(bool v) { m_decadeEnded = v; }
  int32_t RemainingHoursInDecade() const { return m_remainingHoursInDecade; }
  // Null for a type that is not a category.
  const HeroCategoryDetails* GetHeroCategoryDetails(::HeroType heroType) const;

  std::string Serialize() const;

 private:
  static constexpr std::size_t CategoryCount = static_cast<std::size_t>(::HeroType::Count);

  bool m_decadeEnded = false;
  std::array<HeroCategoryDetails, CategoryCount> m_categories;
  int32_t m_remainingHoursInDecade = 0;
};
